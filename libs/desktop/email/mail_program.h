#pragma once
// The user's own mail program, reached through the desktop's xdg-email: it opens a new
// message with the subject, the body and the file attached, and the user picks the
// recipients and sends it there.
#include <string>
#include <vector>

namespace KestUIDMSEmail {

inline constexpr const char* kMailProgram = "xdg-email";

// The argument vector handed to xdg-email (texts as UTF-8). Every value follows its option,
// so a subject or a file name that begins with "-" stays a value.
std::vector<std::string> mail_program_arguments(const std::string& subject, const std::string& body,
                                                const std::string& attachment);

// Opens the message. No mail program gives 429; xdg-email's failures give the mail errors
// 32002 (failure), 32011 (attachment not found) and 32012 (attachment cannot be opened).
void compose_in_mail_program(const std::string& subject, const std::string& body, const std::string& attachment);

}  // namespace KestUIDMSEmail
