#pragma once
// Mailing the PDF ledger from the preview: the options the options string gives the mail,
// handed to the e-mail library with the PDF.
#include <string>
#include <vector>

#include "libs/desktop/email/email_message.h"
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

// The library's optional MAPIEmail arguments from the options.
KestUIDMSEmail::MailOptions mail_options(const EmailOptions& options);

}  // namespace engine
