#pragma once
// Mailing the PDF ledger from the preview: the options the options string gives the mail,
// and the e-mail class that hands the file to the desktop's mail program (xdg-email).
#include <string>
#include <vector>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

struct EmailOptions {
    bool HideAddress = false, HideAgency = false, HideClass = false, HidePhone = false;
    std::string BenefitName;
    double BenefitAmount = 0;
    bool HideMessageBody = false;
    std::string Subject, Intro, Conclusion;
};

// Reads the keys of the options string; a text key's value runs to the next ":" and is
// ignored without one. `benefit_amount` is the default the ":BENAMT=" key replaces.
EmailOptions read_email_options(const std::string& options, double benefit_amount, const std::string& company,
                                const std::string& plan_name);

// The mail program of the desktop: a message about the client with the PDF attached.
namespace KestUIDMSEmail {
class clsEmail : public plat::ComObject {
public:
    // Raises 53 when the attachment does not exist and 429 when no mail program could be
    // started.
    void MAPIEmail(const std::vector<std::string>& client_data, const std::vector<std::string>& agent_data,
                   const std::string& attachment, const EmailOptions& options);

    // The mail program's argument vector, for the tests.
    static std::vector<std::string> mail_arguments(const std::vector<std::string>& client_data,
                                                   const std::vector<std::string>& agent_data,
                                                   const std::string& attachment, const EmailOptions& options);
    static std::string mail_program;  // "xdg-email"
};
void RegisterClasses();
}  // namespace KestUIDMSEmail

}  // namespace engine
