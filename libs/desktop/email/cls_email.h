#pragma once
// KestUIDMSEmail.clsEmail: hands a finished illustration PDF to e-mail, either in the user's
// own mail program (MAPIEmail, SendEmail) or through the library's own form, which sends over
// SMTP (emailPrompt).
#include <memory>
#include <string>

#include "libs/desktop/email/email_message.h"
#include "libs/util/error/cls_error.h"
#include "platform/class_factory.h"
#include "runtime/variant.h"

namespace KestUIDMSEmail {

inline constexpr const char* kClassName = "KestUIDMSEmail.clsEmail";

class frmEmail;

class clsEmail : public plat::ComObject {
public:
    clsEmail();
    ~clsEmail() override;

    // Composes the message about the client (elements 1, 4 to 8) and the agent (1, 3 to 6)
    // with the PDF attached and opens it in the user's mail program. The result is empty.
    rt::Variant MAPIEmail(const rt::Variant& p_aryData, const rt::Variant& p_aryAgentData,
                          const std::string& p_strAttachmentName, const MailOptions& options = {});
    // The same with the caller's subject and message; True once the mail program has it.
    bool SendEmail(const std::string& p_strAttachmentName, const std::string& p_strSubject,
                   const std::string& p_strMessage);
    // Shows the e-mail form filled in from the arguments; always False.
    bool emailPrompt(const std::string& p_strSMTPServer, const std::string& p_strSenderName = "",
                     const std::string& p_strSenderEmail = "", const std::string& p_strRecipientName = "",
                     const std::string& p_strRecipientEmail = "", const std::string& p_strSubject = "",
                     const std::string& p_strMessage = "", const std::string& p_strAttachmentPath = "");
    // True when the last form shown was closed without a send attempt.
    bool Cancel() const { return m_blnCancel; }

    const KestError::clsError& error_object() const { return m_objError; }

private:
    // The mail program's road shared by both compose methods; `step` becomes `send_step`, the
    // step each method reports for a failure in the mail program.
    void compose(const std::string& subject, const std::string& body, const std::string& attachment, int& step,
                 int send_step);
    [[noreturn]] void fail_at(int step, const std::string& routine);

    KestError::clsError m_objError;
    std::unique_ptr<frmEmail> m_frmEmail;
    bool m_blnCancel = false;
};

// The box a caller of MAPIEmail shows for its failure: 429, a mail program that does not take
// the message, any other number a failure of the component; either way it was not sent.
void ShowMAPIEmailFailure(const rt::Error& e);

// Registers the class, the SMTP mail component its form creates and the registry library
// whose browser check it creates.
void RegisterClasses();

}  // namespace KestUIDMSEmail
