#pragma once
// frmEmail: the e-mail dialog. The caller fills it in; the user completes the sender, the
// recipient, the subject and a message and clicks Send, which mails the attachment over SMTP.
#include <QDialog>
#include <string>

#include "libs/util/error/cls_error.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace KestUIDMSEmail {

struct EmailFields {
    std::string sender_name, sender_email, recipient_name, recipient_email, subject, message;
};

// The first validation message the fields fail, or "" when they pass.
std::string validation_message(const EmailFields& f);

// "...defined in <folder>\Rovo\AlmaOptions.ini." names the options file above the attachment.
std::string send_failed_message(const std::string& attachment);

inline constexpr const char* kPlaceholder = "<Type your personal message here.>";

class frmEmail : public QDialog {
public:
    explicit frmEmail(QWidget* parent = nullptr);

    std::string m_strSMTPServer;
    std::string m_strAttachment;
    bool m_blnFirstTimeFocus = true;

    QLineEdit *txtSenderName, *txtSenderEmail, *txtRecipientName, *txtRecipientEmail, *txtSubject;
    QPlainTextEdit* txtMessage;
    QLabel* lblAttachment;
    QPushButton *cmdSend, *cmdCancel;

    EmailFields fields() const;
    void cmdSend_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send();
    // Runs an event handler: a failure nobody expects is logged under the handler's name and
    // shown, since no caller is above an event to take it; the form stays as it was.
    template <class F>
    void handled(const char* handler, F&& body);

    KestError::clsError m_objError;
};

}  // namespace KestUIDMSEmail
