#include "libs/desktop/email/mail_program.h"

#include <chrono>

#include "platform/class_factory.h"
#include "platform/process.h"
#include "runtime/basic_types.h"
#include "runtime/cp1252.h"

namespace KestUIDMSEmail {

namespace {

constexpr int kToolMissing = 127;  // the child could not exec the program

[[noreturn]] void raise_exit(int code) {
    switch (code) {
        case 2: throw rt::Error(32011, "MAPIEmail", "Attachment not found");
        case 3: throw rt::Error(429, "MAPIEmail", "No mail program is installed for " + std::string(kMailProgram) + " to open.");
        case kToolMissing: throw rt::Error(429, "MAPIEmail", plat::not_installed_text(kMailProgram));
        case 5: throw rt::Error(32012, "MAPIEmail", "Unable to open attachment");
        default: throw rt::Error(32002, "MAPIEmail", "Unspecified failure has occurred");
    }
}

}  // namespace

std::vector<std::string> mail_program_arguments(const std::string& subject, const std::string& body,
                                                const std::string& attachment) {
    return {"--utf8", "--subject", rt::cp1252_to_utf8(subject), "--body", rt::cp1252_to_utf8(body), "--attach",
            rt::cp1252_to_utf8(attachment)};
}

// here: Linux has no messaging interface to sign on to; the desktop's xdg-email stands in its
// place and hands subject, body and attachment to the user's own mail program, which signs
// on, shows the message and sends it. A cancel there cannot be seen from here.
void compose_in_mail_program(const std::string& subject, const std::string& body, const std::string& attachment) {
    plat::ChildProcess mailer;
    if (!mailer.start(kMailProgram, mail_program_arguments(subject, body, attachment)))
        throw rt::Error(429, "MAPIEmail", plat::not_installed_text(kMailProgram));
    // xdg-email hands the message to the mail program and returns; one that hangs is stopped.
    if (mailer.wait(std::chrono::seconds(60)) == plat::ChildProcess::WaitResult::timed_out) {
        mailer.terminate();
        throw rt::Error(32002, "MAPIEmail", "Unspecified failure has occurred");
    }
    if (mailer.ended_abnormally() || mailer.exit_code() != 0) raise_exit(mailer.exit_code());
}

}  // namespace KestUIDMSEmail
