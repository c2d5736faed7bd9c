#include "libs/desktop/email/frm_email.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "libs/desktop/email/mail_sender.h"
#include "platform/http/smtp_mail.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestUIDMSEmail {

namespace {

constexpr int kTwips = 15;

// fault: an address goes into the mail server's commands and the message's headers, where a
// control character (a line break above all) or an angle bracket would end the address and
// let the rest of the text act as a command or header of its own; such a text is refused.
bool changes_the_command(const std::string& address) {
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u < ' ' || u == 0x7F || c == '<' || c == '>') return true;
    }
    return false;
}

// The first "@" must not be first, and at least `after` characters must follow it; the texts
// are compared as they stand.
bool address_valid(const std::string& address, rt::Long after) {
    const rt::Long at = rt::InStr(address, "@");
    return !(at < 2 || at >= rt::Len(address) - (after - 1)) && !changes_the_command(address);
}

template <class W>
W* place(W* w, int left, int top, int width, int height) {
    w->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
    return w;
}

std::string text_of(const QLineEdit* box) { return plat::qt::from_q(box->text()); }

class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

std::string validation_message(const EmailFields& f) {
    if (f.sender_name.empty()) return "Sender's Name is required.";
    if (f.sender_email.empty()) return "Sender's E-mail is required.";
    if (!address_valid(f.sender_email, 4)) return "Sender's E-mail is not a valid E-mail address.";
    if (f.recipient_name.empty()) return "Recipient's Name is required.";
    if (f.recipient_email.empty()) return "Recipient's E-mail is required.";
    if (!address_valid(f.recipient_email, 5)) return "Recipient's E-mail is not a valid E-mail address.";
    return {};
}

// here: the options file is named by the path it has on this desktop, as a Windows path
// would name no file the user can find here.
std::string send_failed_message(const std::string& attachment) {
    const std::size_t rovo = attachment.find("\\Rovo\\");
    const std::string folder = rovo == std::string::npos ? std::string() : attachment.substr(0, rovo);
    return "An error occurred: Unable to send email message.\r\nMake sure your SMTP server is correctly defined in " +
           rt::shown_path(folder + "\\Rovo\\AlmaOptions.ini") + ".";
}

frmEmail::frmEmail(QWidget* parent) : QDialog(parent) {
    setWindowTitle("E-mail");
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setFixedSize(6135 / kTwips, 5895 / kTwips);
    // The layout is in twips for the classic 8-point dialog font; a larger one clips the captions.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    place(new QLabel("Complete the fields below and click the send button.", this), 120, 120, 4695, 255);
    auto row = [this](const char* caption, int top) {
        // here: the desktop's fonts run wider than the designed ones, so the captions get
        // 1425 twips where 1335 would cut their last letters.
        place(new QLabel(caption, this), 240, top, 1425, 255);
        return place(new QLineEdit(this), 1680, top, 4215, 285);
    };
    txtSenderName = row("Sender's Name:", 600);
    txtSenderEmail = row("Sender's E-mail:", 1080);
    txtRecipientName = row("Recipient's Name:", 1560);
    txtRecipientEmail = row("Recipient's E-mail:", 2040);
    txtSubject = row("Subject:", 2520);
    place(new QLabel("Message:", this), 240, 3000, 2895, 255);
    txtMessage = place(new QPlainTextEdit(kPlaceholder, this), 240, 3240, 5655, 1335);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtMessage->installEventFilter(this);
    lblAttachment = place(new QLabel("Attachment(s):", this), 240, 4800, 5655, 255);
    lblAttachment->hide();
    auto* divide = place(new QFrame(this), 240, 5160, 5655, 135);
    divide->setFrameShape(QFrame::HLine);
    cmdSend = place(new QPushButton("&Send", this), 3360, 5400, 1215, 375);
    cmdCancel = place(new QPushButton("&Cancel", this), 4680, 5400, 1215, 375);
    cmdSend->setAutoDefault(false);
    cmdCancel->setDefault(true);  // Enter in a text box closes without sending
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { handled("cmdCancel_Click", [this] { reject(); }); });
}

EmailFields frmEmail::fields() const {
    return {text_of(txtSenderName),     text_of(txtSenderEmail), text_of(txtRecipientName),
            text_of(txtRecipientEmail), text_of(txtSubject),     plat::qt::from_q(txtMessage->toPlainText())};
}

template <class F>
void frmEmail::handled(const char* handler, F&& body) {
    try {
        body();
    } catch (...) {
        const rt::Error e = KestError::current_error();
        KestError::log_only(m_objError, std::string("KESTUIDMSEmail.frmEmail.") + handler + "()", e, {}, {},
                            KestError::kDefaultIniFileName);
        plat::MsgBox(e.description, plat::vbOKOnly, "E-mail error");
    }
}

bool frmEmail::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtMessage && event->type() == QEvent::FocusIn && m_blnFirstTimeFocus)
        handled("txtMessage_GotFocus", [this] {
            m_blnFirstTimeFocus = false;
            txtMessage->clear();
        });
    return QDialog::eventFilter(watched, event);
}

void frmEmail::cmdSend_Click() {
    handled("cmdSend_Click", [this] { send(); });
}

void frmEmail::send() {
    const EmailFields f = fields();
    if (const std::string refusal = validation_message(f); !refusal.empty()) {
        plat::MsgBox(refusal, plat::vbOKOnly, "E-mail error");
        return;
    }
    std::unique_ptr<MailSender> mail;
    {
        BusyPointer busy;
        try {
            mail = plat::CreateObjectAs<MailSender>(kMailSenderClass);
        } catch (const rt::Error&) {
        }
    }
    if (!mail) {
        plat::MsgBox("Unable to establish connection to a mail client.", plat::vbOKOnly, "E-mail");
        return;
    }
    bool sent = false;
    {
        BusyPointer busy;
        mail->Host = m_strSMTPServer;
        mail->From = f.sender_email;
        mail->FromName = f.sender_name;
        mail->AddAddress(f.recipient_email, f.recipient_name);
        if (!m_strAttachment.empty()) mail->AddAttachment(m_strAttachment);
        mail->Subject = f.subject;
        // The message box keeps the user's line breaks; mail lines end CR LF.
        mail->Body = rt::Replace(f.message, "\n", "\r\n") + "\r\n" + f.sender_email;
        try {
            mail->Send();
            sent = true;
        } catch (const rt::Error&) {
        }
    }
    plat::MsgBox(sent ? "Your E-mail has been sent from " + f.sender_email + " to " + f.recipient_email + "."
                      : send_failed_message(m_strAttachment),
                 plat::vbOKOnly, "E-mail");
    accept();
}

void MailSender::Send() {
    message_.host = Host;
    message_.from = From;
    message_.from_name = FromName;
    message_.subject = Subject;
    message_.body = Body;
    plat::smtp::send(message_);
}

}  // namespace KestUIDMSEmail
