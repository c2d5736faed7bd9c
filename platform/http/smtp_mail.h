#pragma once
// Sending one message over SMTP with libcurl: a plain-text body and, when given, one file
// attached as a MIME part. Texts are Windows-1252 and go out as UTF-8.
#include <string>

namespace plat::smtp {

struct Message {
    std::string host;  // "name" or "name:port"; port 25 when none is given
    std::string from, from_name;
    std::string to, to_name;
    std::string attachment;  // a file path, or empty
    std::string subject;
    std::string body;
};

// Sends the message; a sender or recipient that is not exactly one mailbox, a server that
// cannot be reached or refuses the envelope, or an attachment that cannot be read raise
// rt::Error with the reason.
void send(const Message& message);

// Whether the address holds what would end one mailbox or begin another ("a@b.test>, <c@d.test"):
// angle brackets, commas, semicolons, quotes, parentheses, blanks or control characters.
bool holds_mailbox_delimiters(const std::string& address);
// One plain address: a local part, one "@" and a domain, in printable ASCII without delimiters.
bool is_one_mailbox(const std::string& address);

// "Name <address>" with the name as an encoded word when it is not plain ASCII; line breaks
// in any header text become blanks, so no caller's text can add a header of its own.
std::string header_text(const std::string& text);
std::string mailbox(const std::string& name, const std::string& address);

}  // namespace plat::smtp
