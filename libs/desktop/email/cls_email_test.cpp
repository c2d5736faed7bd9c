/*
 * Tests the mail texts, the road through the user's mail program and the e-mail form. The text
 * tests call the building functions directly. The mail program tests put a small script named
 * xdg-email first on PATH and read back the arguments it was given. The form tests start a local
 * SMTP server that stores what it receives, and queue the user's answer with when_shown before
 * emailPrompt, which blocks while the form is open. Message boxes are recorded and not shown, so
 * that their wording can be compared.
 */
#include "libs/desktop/email/cls_email.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "libs/desktop/email/frm_email.h"
#include "libs/desktop/modal_test_support.h"
#include "libs/util/registry/cls_registry_api.h"
#include "libs/util/registry/registry_classes.h"
#include "platform/http/smtp_mail.h"
#include "platform/message_box.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/support/test_server.h"

namespace KestUIDMSEmail {
namespace {

// The body reads these fields counting from 1: the name is element 1, the class 4, the state 5,
// the benefit 6, the plan 7 and the product 8.
rt::VarArray demo_client() {
    return rt::make_text_array({"Demo, Alice", "", "", "Non-Tobacco", "OH", "250000", "UL", "Larkspur Flex UL"});
}
// Both defaults can be replaced with empty texts, to reach the branches of mail_body that drop the
// second address line and the phone.
rt::VarArray demo_agent(const std::string& second_line = "Columbus, OH 43215", const std::string& phone = "614-555-0100") {
    return rt::make_text_array({"Sample Agent", "", "Larkspur Agency", "100 Larkspur Way", second_line, phone});
}

// No premium is set for this body, so the benefit comes from the client's element 6: "250000"
// becomes $250,000.00.
const std::string kStandardBody =
    "Your Alma Illustration for the following client has been attached to this e-mail message.\r\n"
    "If you have any questions concerning it, please feel free to contact me.\r\n\r\n"
    "Client's Name: Demo, Alice\r\nClass: Non-Tobacco\r\nState: OH\r\nPlan: UL\r\nProduct: Larkspur Flex UL\r\n"
    "Benefit: $250,000.00\r\n\r\n"
    "Agent's Name: Sample Agent\r\nAgency: Larkspur Agency\r\nAddress: \r\n     100 Larkspur Way\r\n"
    "     Columbus, OH 43215\r\nPhone: 614-555-0100";

TEST(MailBody, StandardBodyAndItsVariants) {
    EXPECT_EQ(mail_body(demo_client(), demo_agent(), {}), kStandardBody);

    MailOptions hidden;
    hidden.HideAddress = hidden.HideClass = true;
    hidden.Intro = "Hello Alice,";
    hidden.Conclusion = "Regards.";
    hidden.BenefitName = "Death Benefit";
    // A premium other than zero takes the place of the client's 250000 in the benefit line.
    hidden.Premium = 1234.5;
    const std::string body = mail_body(demo_client(), demo_agent(), hidden);
    EXPECT_TRUE(body.starts_with("Hello Alice,\r\n\r\nClient's Name: Demo, Alice\r\nState: OH\r\n")) << body;
    EXPECT_NE(body.find("Death Benefit: $1,234.50\r\n\r\nRegards.\r\n\r\nAgent's Name"), std::string::npos) << body;
    EXPECT_TRUE(body.ends_with("Agency: Larkspur Agency\r\n\r\nPhone: 614-555-0100")) << "phone after an empty line";

    MailOptions no_phone;
    no_phone.HideAgency = true;
    // With the second address line and the phone both empty, the body must end right after the
    // street, without a trailing line break.
    EXPECT_TRUE(mail_body(demo_client(), demo_agent("", ""), no_phone)
                    .ends_with("Agent's Name: Sample Agent\r\nAddress: \r\n     100 Larkspur Way"));
    MailOptions no_body;
    no_body.HideMessageBody = true;
    EXPECT_EQ(mail_body(demo_client(), demo_agent(), no_body), " ");
}

TEST(MailBody, SubjectAndBrowserVersion) {
    EXPECT_EQ(mail_subject(""), "Alma Illustration");
    EXPECT_EQ(mail_subject("  Review  "), "Review");
    EXPECT_EQ(mail_subject("   "), "") << "blanks are a subject, trimmed to nothing";
    // The first two parts are compared with 5: "4.72.3110.0" gives 4.72 and is too old,
    // "5.00.2920.0" gives 5.00 and is not. "6" has one part and is taken whole, and "x.y" is not a
    // number, so it is not refused.
    const struct {
        const char* text;
        bool too_old;
    } rows[] = {{"4.72.3110.0", true}, {"5.00.2920.0", false}, {"5.50", false}, {"6", false}, {"x.y", false}};
    for (const auto& r : rows) EXPECT_EQ(browser_too_old(browser_version(r.text)), r.too_old) << r.text;
    EXPECT_BASIC_ERROR(9, browser_version(""));  // an empty version has no first part
}

// A recording xdg-email first on PATH: it writes each argument followed by a NUL.
class MailProgram : public ::testing::Test {
protected:
    // The old PATH is copied before use_mailer changes it; an unset PATH is kept as an empty text,
    // since a std::string must not be built from a null pointer.
    MailProgram() : saved_path(std::getenv("PATH") ? std::getenv("PATH") : "") {
        plat::RegisterClasses();
        KestBMSRegistry::RegisterClasses();
        std::filesystem::create_directory(dir.file("bin"));
        // The blanks and the semicolon would split this name if a shell ever read it as part of a
        // command line.
        pdf = dir.file("Alice; rm -rf x.pdf");
        rt::write_file(pdf, "%PDF-1.4\n");
        // The arguments are written to a file beside the script. A NUL ends each one because the
        // body itself contains line breaks.
        use_mailer("printf '%s\\0' \"$@\" > \"$(dirname \"$0\")/args\"\n");
    }
    // PATH belongs to the whole process, so later tests would otherwise still look in this
    // fixture's folder.
    ~MailProgram() override { ::setenv("PATH", saved_path.c_str(), 1); }

    // May be called again to change the script: the file is overwritten, and PATH is built from
    // the saved value, so the folder is not added twice.
    void use_mailer(const std::string& script) {
        const std::string file = dir.file("bin/xdg-email");
        rt::write_file(file, "#!/bin/sh\n" + script);
        // The script needs the execute permission to be started as a program.
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        ::setenv("PATH", (dir.file("bin") + ":" + saved_path).c_str(), 1);
    }
    std::vector<std::string> recorded() {
        // The separator is built by count because the literal "\0" would convert to an empty
        // string. The NUL after the last argument leaves one empty piece at the end: "a", NUL,
        // "b", NUL splits into "a", "b" and "". Just that piece is dropped, so a last argument
        // that is really empty is kept.
        std::vector<std::string> args = rt::Split(rt::read_file(dir.file("bin/args")), std::string(1, '\0'));
        if (!args.empty() && args.back().empty()) args.pop_back();
        return args;
    }

    plat::testing::ScratchFolder dir;
    std::string saved_path, pdf;
    clsEmail mail;
};

TEST_F(MailProgram, HandsSubjectBodyAndPdfToTheUsersMailProgram) {
    // MAPIEmail returns the same empty result when the user cancels, so the recorded arguments are
    // the proof that the message was handed over.
    EXPECT_TRUE(mail.MAPIEmail(rt::Variant(demo_client()), rt::Variant(demo_agent()), pdf).is_empty());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"--utf8", "--subject", "Alma Illustration", "--body", kStandardBody,
                                                    "--attach", pdf}));
    EXPECT_TRUE(std::filesystem::exists(pdf)) << "the file name never reaches a shell";
}

TEST_F(MailProgram, FailuresCarryTheStepAndTheMailErrors) {
    // The script starts but ends with a failure code, which is a different error, 32011, from
    // having no mail tool at all, 429.
    use_mailer("exit 2\n");
    rt::Error e = rt::testing::error_of([&] { mail.MAPIEmail(rt::Variant(demo_client()), rt::Variant(demo_agent()), pdf); });
    EXPECT_EQ(e.number, 32011);
    EXPECT_EQ(e.source, "<570>KESTUIDMSEmail.clsEmail.MAPIEmail()");
    // SendEmail reports its own step under the routine name of MAPIEmail.
    e = rt::testing::error_of([&] { mail.SendEmail(pdf, "", ""); });
    EXPECT_EQ(e.number, 32011);
    EXPECT_EQ(e.source, "<19>KESTUIDMSEmail.clsEmail.MAPIEmail()");

    ::setenv("PATH", dir.file("nowhere").c_str(), 1);
    e = rt::testing::error_of([&] { mail.MAPIEmail(rt::Variant(demo_client()), rt::Variant(demo_agent()), pdf); });
    EXPECT_EQ(e.number, 429) << "no mail tool";
    // The error object keeps the number after the raise, so a caller can still ask for it.
    EXPECT_EQ(mail.error_object().Number(), 429);

    KestBMSRegistry::clsRegistryAPI api;
    // PATH still leads nowhere, yet the result is 5010 and not 429: the version check comes before
    // the mail program is looked for.
    ASSERT_TRUE(api.Save(KestBMSRegistry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", "Version", "4.72.3110.0"));
    e = rt::testing::error_of([&] { mail.MAPIEmail(rt::Variant(demo_client()), rt::Variant(demo_agent()), pdf); });
    EXPECT_EQ(e.number, 5010);
    // The step mark stands before the description as well as before the source.
    EXPECT_TRUE(e.description.starts_with("<120>Your current Windows Messaging software is not compatible")) << e.description;
    EXPECT_NE(e.description.find("The pdf file " + pdf + " has been created"), std::string::npos);

    // A browser key without a version stops the mail at the version's first part.
    ASSERT_TRUE(api.Save(KestBMSRegistry::HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Internet Explorer", "Version", ""));
    e = rt::testing::error_of([&] { mail.MAPIEmail(rt::Variant(demo_client()), rt::Variant(demo_agent()), pdf); });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "<80>KESTUIDMSEmail.clsEmail.MAPIEmail()");
}

// What a caller of MAPIEmail shows for each failure the tests above raise.
TEST(MailFailure, IsShownByItsNumberAndSaysTheMessageWasNotSent) {
    const auto messages = plat::use_scripted_messages();
    ShowMAPIEmailFailure(rt::Error(429, "clsEmail", "no mail tool"));
    ShowMAPIEmailFailure(rt::Error(32011, "clsEmail", "the mail tool failed"));
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].prompt, "(429) E-mail client is not MAPI compliant.  Message was not sent.");
    EXPECT_EQ(messages->shown()[1].prompt, "(32011) Error in E-mail component.  Message was not sent.");
    for (const auto& shown : messages->shown()) EXPECT_EQ(shown.title, "KestUIDMSEmail.clsEmail.MAPIEmail()");
    // Takes the recording handler out again, as it is set for the whole process and not for this
    // test alone.
    plat::set_message_handler(nullptr);
}

// The e-mail form, sending to the test server's mail sink.
QApplication& app() { return kest::desktop_testing::qt_app(); }

// Must be called before emailPrompt: the form's exec() does not return until the queued answer has
// closed it.
void when_shown(std::function<void(frmEmail*)> answer) { kest::desktop_testing::when_shown<frmEmail>(std::move(answer)); }

TEST(EmailForm, AddressChecks) {
    // Both addresses have the shortest accepted ending: four characters after the "@" for the
    // sender, five for the recipient. The rows below with one character fewer are refused.
    EmailFields f{"Pat", "a@bcde", "Lee", "c@defgh", "", ""};
    EXPECT_EQ(validation_message(f), "");
    const struct {
        const char* name;
        std::function<void(EmailFields&)> change;
        const char* message;
    } rows[] = {
        {"no sender name", [](EmailFields& x) { x.sender_name = ""; }, "Sender's Name is required."},
        {"blank names pass", [](EmailFields& x) { x.sender_name = x.recipient_name = "  "; }, ""},
        {"no sender address", [](EmailFields& x) { x.sender_email = ""; }, "Sender's E-mail is required."},
        {"sender 3 after @", [](EmailFields& x) { x.sender_email = "a@bcd"; }, "Sender's E-mail is not a valid E-mail address."},
        {"sender @ first", [](EmailFields& x) { x.sender_email = "@bcdefg"; }, "Sender's E-mail is not a valid E-mail address."},
        {"sender first @ judged", [](EmailFields& x) { x.sender_email = "a@b@cd"; }, ""},
        {"no recipient name", [](EmailFields& x) { x.recipient_name = ""; }, "Recipient's Name is required."},
        {"no recipient address", [](EmailFields& x) { x.recipient_email = ""; }, "Recipient's E-mail is required."},
        {"recipient 4 after @", [](EmailFields& x) { x.recipient_email = "c@defg"; }, "Recipient's E-mail is not a valid E-mail address."},
        {"recipient that adds one", [](EmailFields& x) { x.recipient_email = "client@c.test>, <evil@x.test"; },
         "Recipient's E-mail is not a valid E-mail address."},
        {"recipient with a line break", [](EmailFields& x) { x.recipient_email = "c@defgh\r\nRCPT TO:<e@x.test>"; },
         "Recipient's E-mail is not a valid E-mail address."},
        {"sender with a tab", [](EmailFields& x) { x.sender_email = "a\t@cdef"; }, "Sender's E-mail is not a valid E-mail address."},
        // Only the "@" and what follows it are judged otherwise.
        {"recipient list", [](EmailFields& x) { x.recipient_email = "c@defgh;d@efghi"; }, ""},
        {"sender with a blank", [](EmailFields& x) { x.sender_email = "a b@cdef"; }, ""},
        {"sender with a comma", [](EmailFields& x) { x.sender_email = "a,b@example.com"; }, ""},
    };
    for (const auto& r : rows) {
        // Each row changes a fresh copy of the valid fields, so one row's fault cannot hide or
        // cause another's.
        EmailFields g = f;
        r.change(g);
        EXPECT_EQ(validation_message(g), r.message) << r.name;
    }
    // The options file is named in the folder above the attachment's own: a PDF in Rovo\Out leads
    // to AlmaOptions.ini in Rovo.
    EXPECT_EQ(send_failed_message("C:\\Alma\\Rovo\\Out\\a.pdf"),
              "An error occurred: Unable to send email message.\r\nMake sure your SMTP server is correctly defined in " +
                  rt::shown_path("C:\\Alma\\Rovo\\AlmaOptions.ini") + ".");
    // Without an attachment there is no folder to start from, and the message still has to name a
    // file.
    EXPECT_TRUE(send_failed_message("").ends_with("defined in /Rovo/AlmaOptions.ini."));
}

class EmailFormSend : public ::testing::Test {
protected:
    // The server is given the scratch folder's path, so `dir` must stay declared before `server`:
    // members are built in declaration order and destroyed in reverse.
    EmailFormSend() : server({"--smtp", dir.path()}, dir.file("smtp.log")) {
        // Qt needs its application object before the first widget is made.
        app();
        plat::RegisterClasses();
        RegisterClasses();
        messages = plat::use_scripted_messages();
        pdf = dir.file("Alice.pdf");
        std::string bytes = "%PDF-1.4\n";
        // Seven shares no factor with 256, so the sequence 0, 7, 14 and so on passes through all
        // 256 byte values. The attachment thus holds NULs, line breaks and high bytes, which a
        // text-only path would damage.
        for (int i = 0; i < 3000; ++i) bytes += static_cast<char>(i * 7 % 256);
        rt::write_file(pdf, bytes);
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }

    plat::testing::ScratchFolder dir;
    kest::testing::TestServer server;
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
    std::string pdf;
    clsEmail mail;
};

// Collects six bits per character and gives out a byte whenever eight are there. For "JVBE" the
// values are 9, 21, 1 and 4: after "V" there are 12 bits, one byte leaves and 4 stay, and after
// "E" the result is "%PD".
std::string decode_base64(const std::string& text) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const std::size_t v = digits.find(c);
        // Line breaks and the "=" padding are not digits and are passed over; the fewer than eight
        // bits left at the end are dropped.
        if (v == std::string::npos) continue;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// The form belongs to the window that was active: centred on it, out of the task bar.
TEST_F(EmailFormSend, TheActiveWindowOwnsTheForm) {
    QWidget owner;
    owner.setGeometry(100, 100, 900, 700);
    owner.show();
    QApplication::setActiveWindow(&owner);
    if (QApplication::activeWindow() != &owner) GTEST_SKIP() << "this platform activates no window";
    // Read while the form is on screen and kept out here, so that the checks can run after
    // emailPrompt has returned.
    const QWindow* parent = nullptr;
    QPoint centre;
    when_shown([&](frmEmail* form) {
        parent = form->windowHandle() ? form->windowHandle()->transientParent() : nullptr;
        centre = form->geometry().center();
        // Closes the form; without it emailPrompt would go on waiting.
        form->cmdCancel->click();
    });
    mail.emailPrompt(host(), "Sample Agent", "agent@lark.example", "Demo, Alice", "alice@demo.example", "", "", "");
    EXPECT_EQ(parent, owner.windowHandle());
    EXPECT_LE((centre - owner.geometry().center()).manhattanLength(), 10) << "centred within a frame's width";
}

TEST_F(EmailFormSend, SendsBodyAndAttachmentToTheSmtpServer) {
    when_shown([&](frmEmail* form) {
        // The focus event has to be handled before the text goes in. The mail checked below has
        // the sender's address on the line after this text, although the test never types it
        // there.
        form->txtMessage->setFocus();
        QApplication::processEvents();
        form->txtMessage->insertPlainText("Here is your illustration.");
        EXPECT_TRUE(kest::desktop_testing::keep_screenshot(form, "email-form"));
        form->cmdSend->click();
    });
    // The result is false for a sent mail too, so success is read from the stored mail, the
    // message box and Cancel().
    EXPECT_FALSE(mail.emailPrompt(host(), "Sample Agent", "agent@lark.example", "Demo, Alice", "alice@demo.example",
                                  "Your illustration", "", pdf));
    const std::string eml = rt::read_file(dir.file("message-1.eml"));
    EXPECT_TRUE(eml.starts_with("X-Sink-From: <agent@lark.example>\r\nX-Sink-To: <alice@demo.example>\r\n")) << eml;
    EXPECT_NE(eml.find("Subject: Your illustration"), std::string::npos);
    EXPECT_NE(eml.find("\r\n\r\nHere is your illustration.\r\nagent@lark.example\r\n"), std::string::npos) << eml;
    const std::size_t part = eml.find("Content-Transfer-Encoding: base64");
    ASSERT_NE(part, std::string::npos);
    // The attachment's data starts after the empty line that ends the part's headers, hence the 4
    // for its two line breaks, and runs to the next boundary line. Base64 has no "-" digit, so the
    // data cannot be taken for a boundary.
    const std::size_t data = eml.find("\r\n\r\n", part) + 4;
    EXPECT_EQ(decode_base64(eml.substr(data, eml.find("\r\n--", data) - data)), rt::read_file(pdf));
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Your E-mail has been sent from agent@lark.example to alice@demo.example.");
    EXPECT_FALSE(mail.Cancel());
}

// Whatever reaches the sending road, one address is one recipient: nothing else goes out.
TEST_F(EmailFormSend, AnAddressThatIsNotExactlyOneMailboxIsNeverSent) {
    for (const char* to : {"client@c.test>, <evil@x.test", "a@b@c.test", "a@b.test\r\nRCPT TO:<e@x.test>", "", "@b.test",
                           "caf\xE9@b.test"}) {
        // Goes to the mail component directly, past the form and its own checks, so the refusal
        // seen here is the component's.
        plat::smtp::Message m{host(), "agent@lark.example", "Agent", to, "Client", "", "Subject", "Body"};
        EXPECT_EQ(rt::testing::error_of([&] { plat::smtp::send(m); }).number, 32002) << to;
        EXPECT_FALSE(plat::smtp::is_one_mailbox(to)) << to;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("message-1.eml")));
    for (const char* good : {"alice@demo.example", "first.last+tag@x-y.example", "o'neil@b.test"})
        EXPECT_TRUE(plat::smtp::is_one_mailbox(good)) << good;
}

TEST_F(EmailFormSend, RefusalsKeepTheFormOpenAndAFailedSendNamesTheOptionsFile) {
    when_shown([&](frmEmail* form) {
        form->cmdSend->click();  // the sender's address has three characters after "@"
        EXPECT_TRUE(form->isVisible());
        // Four characters after the "@" are just enough, so the second click gets past the address
        // check and fails at the server instead.
        form->txtSenderEmail->setText("agent@lark");
        form->m_strSMTPServer = "127.0.0.1:1";  // nothing listens there
        // Nothing is clicked after this, so the failed send must itself end the form for
        // emailPrompt to return.
        form->cmdSend->click();
    });
    mail.emailPrompt(host(), "Sample Agent", "agent@lar", "Demo, Alice", "alice@demo.example", "", "", "C:\\Alma\\Rovo\\Out\\a.pdf");
    ASSERT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(messages->shown()[0].prompt, "Sender's E-mail is not a valid E-mail address.");
    EXPECT_EQ(messages->shown()[0].title, "E-mail error");
    EXPECT_EQ(messages->shown()[1].prompt, send_failed_message("C:\\Alma\\Rovo\\Out\\a.pdf"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("message-1.eml")));

    // A blank server name is refused before a form exists, so no answer has to be queued.
    EXPECT_EQ(rt::testing::error_of([&] { mail.emailPrompt("  "); }).source, "KESTUIDMSEmail.clsEmail.emailPrompt()");
}

}  // namespace
}  // namespace KestUIDMSEmail
