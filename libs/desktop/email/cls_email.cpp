/*
 * Hands a message with an attached PDF to the user's mail program, or fills in and runs a form
 * that sends it. MAPIEmail checks the browser version, builds subject and body from the two arrays
 * and goes on through compose; SendEmail goes straight to compose with the caller's text. Both
 * keep a step number that moves forward with the work, and fail_at puts it into the error they
 * raise. emailPrompt works apart from that road: it builds the form, waits for it to close and
 * records whether it was cancelled. The three share one error object, cleared at the start of both
 * compose methods.
 */
#include "libs/desktop/email/cls_email.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWindow>
#include <optional>

#include "libs/desktop/email/frm_email.h"
#include "libs/desktop/email/mail_program.h"
#include "libs/desktop/email/mail_sender.h"
#include "libs/util/registry/cls_registry_check.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace KestUIDMSEmail {

namespace {

const std::string kMapiRoutine = "KESTUIDMSEmail.clsEmail.MAPIEmail()";
const std::string kPromptRoutine = "KESTUIDMSEmail.clsEmail.emailPrompt()";

// The browser version the registry holds; none when the key is not there.
// here: a Linux desktop has no Windows browser key and no old messaging software to refuse,
// so a key that is not there passes the check where the registry's failure would stop the
// mail; a key that is there is checked as it stands.
std::optional<std::string> installed_browser_version() {
    auto check = plat::CreateObjectAs<KestBMSRegistry::clsRegistryCheck>("KESTBMSREGISTRY.clsREGISTRYCHECK");
    try {
        return check->GetIEVersion();
    } catch (const rt::Error& e) {
        // Number 2 is the missing key and becomes an empty result; other registry errors go on to
        // the caller, which reports them under its step 30.
        if (e.number == 2) return std::nullopt;
        throw;
    }
}

void refuse_old_browser(const std::string& attachment) {
    throw rt::Error(5010, "MAPIEMAIL",
                    "Your current Windows Messaging software is not compatible with the KEST component.\r\n"
                    "The pdf file " + attachment +
                        " has been created and can can be attached to an external email system.\r\n"
                        "If you have any questions, please refer to your system requirements documentation.");
}

}  // namespace

clsEmail::clsEmail() = default;
clsEmail::~clsEmail() = default;

// Called from the catch blocks, because it takes the error from current_error() and not from an
// argument. It logs first, then raises a new error with the number and description the error
// object now holds, so the caller and the object agree. A mail program failure in MAPIEmail
// arrives with the source "<570>KESTUIDMSEmail.clsEmail.MAPIEmail()".
void clsEmail::fail_at(int step, const std::string& routine) {
    const rt::Error e = KestError::current_error();
    m_objError.LogTheError(e.number, routine, e.description, routine, "", static_cast<rt::Integer>(step), true,
                           KestError::kDefaultIniFileName, "");
    const std::string mark = "<" + std::to_string(step) + ">";
    throw rt::Error(m_objError.Number(), mark + routine, mark + m_objError.Description());
}

void clsEmail::compose(const std::string& subject, const std::string& body, const std::string& attachment, int& step,
                       int send_step) {
    // `step` is the caller's own variable and is set before the call, so that the caller's catch
    // block already sees the new number when the mail program fails.
    step = send_step;
    compose_in_mail_program(subject, body, attachment);
}

rt::Variant clsEmail::MAPIEmail(const rt::Variant& p_aryData, const rt::Variant& p_aryAgentData,
                                const std::string& p_strAttachmentName, const MailOptions& options) {
    m_objError.InitializeErrorFields();
    // The number names the work under way and must be raised before the work it stands for: 30
    // registry, 80 version text, 120 version check, 280 subject and body, 570 mail program.
    int step = 30;
    try {
        const std::optional<std::string> text = installed_browser_version();
        step = 80;
        // browser_version raises on an empty text, so a missing key must bypass it; the empty
        // version is not numeric and passes the check below.
        const std::string version = text ? browser_version(*text) : std::string();
        step = 120;
        if (browser_too_old(version)) refuse_old_browser(p_strAttachmentName);
        step = 280;
        const std::string body = mail_body(p_aryData.array(), p_aryAgentData.array(), options);
        compose(mail_subject(options.Subject), body, p_strAttachmentName, step, 570);
    } catch (const rt::Error& e) {
        if (e.number == 32001) return {};  // the user cancelled in the mail program
        fail_at(step, kMapiRoutine);
    } catch (...) {
        fail_at(step, kMapiRoutine);
    }
    return {};
}

bool clsEmail::SendEmail(const std::string& p_strAttachmentName, const std::string& p_strSubject,
                         const std::string& p_strMessage) {
    m_objError.InitializeErrorFields();
    int step = 10;
    try {
        // An empty subject or message goes out as a single blank.
        compose(p_strSubject.empty() ? " " : p_strSubject, p_strMessage.empty() ? " " : p_strMessage,
                p_strAttachmentName, step, 19);
        return true;
    } catch (const rt::Error& e) {
        if (e.number == 32001) return false;
        fail_at(step, kMapiRoutine);
    }
}

bool clsEmail::emailPrompt(const std::string& p_strSMTPServer, const std::string& p_strSenderName,
                           const std::string& p_strSenderEmail, const std::string& p_strRecipientName,
                           const std::string& p_strRecipientEmail, const std::string& p_strSubject,
                           const std::string& p_strMessage, const std::string& p_strAttachmentPath) {
    return KestError::guarded(m_objError, kPromptRoutine, [&] {
        // Checked before the form is built, so a refused call leaves the form and the Cancel()
        // answer of an earlier call as they were.
        if (rt::Trim(p_strSMTPServer).empty()) throw rt::Error(5, kPromptRoutine, "No SMTP server was given.");
        // The member owns the form, which therefore outlives exec() until the next prompt or the
        // end of this object.
        m_frmEmail = std::make_unique<frmEmail>();
        frmEmail& form = *m_frmEmail;
        form.m_strSMTPServer = p_strSMTPServer;
        auto fill = [](QLineEdit* box, const std::string& text) { box->setText(plat::qt::to_q(rt::Trim(text))); };
        fill(form.txtSenderName, p_strSenderName);
        fill(form.txtSenderEmail, p_strSenderEmail);
        fill(form.txtRecipientName, p_strRecipientName);
        fill(form.txtRecipientEmail, p_strRecipientEmail);
        fill(form.txtSubject, p_strSubject);
        // True when no message was given, blanks included; the message box is then left unfilled.
        form.m_blnFirstTimeFocus = rt::Trim(p_strMessage).empty();
        if (!form.m_blnFirstTimeFocus) form.txtMessage->setPlainText(plat::qt::to_q(rt::Trim(p_strMessage)));
        if (!p_strAttachmentPath.empty()) {
            form.m_strAttachment = rt::Trim(p_strAttachmentPath);
            form.lblAttachment->setText(form.lblAttachment->text() + " " + plat::qt::to_q(form.m_strAttachment));
            form.lblAttachment->show();
        }
        // Owned by the active window: centred on it and kept out of the task bar.
        if (QWidget* owner = QApplication::activeWindow(); owner && owner->windowHandle()) {
            // winId() makes Qt create the native window now; before that windowHandle() would be
            // null, as the form has not been shown yet.
            form.winId();
            form.windowHandle()->setTransientParent(owner->windowHandle());
            form.move(owner->geometry().center() - form.rect().center());
        }
        // exec() blocks until the form closes, so the flag is set only after the user has
        // finished.
        m_blnCancel = form.exec() != QDialog::Accepted;
        return false;
    });
}

void ShowMAPIEmailFailure(const rt::Error& e) {
    const std::string number = "(" + std::to_string(e.number) + ") ";
    plat::MsgBox(number + (e.number == 429 ? "E-mail client is not MAPI compliant.  Message was not sent."
                                           : "Error in E-mail component.  Message was not sent."),
                 plat::vbOKOnly, "KestUIDMSEmail.clsEmail.MAPIEmail()");
}

void RegisterClasses() {
    plat::RegisterClassOf<clsEmail>(kClassName);
    plat::RegisterClassOf<MailSender>(kMailSenderClass);
    KestBMSRegistry::RegisterClasses();  // the browser check object the compose creates by name
}

}  // namespace KestUIDMSEmail
