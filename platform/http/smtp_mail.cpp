/*
 * Sends one message through libcurl as an SMTP transaction with a MIME body. send() first refuses
 * addresses that are not a single mailbox, then builds the envelope, the headers and the parts,
 * and blocks until the transfer ends. It works under the same time limits as the HTTP client.
 * Header texts pass through header_text, on which mailbox builds too. The failures raised here
 * share one number, so only their text tells them apart.
 */
#include "platform/http/smtp_mail.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>
#include <mutex>

#include "platform/http/http_client.h"
#include "runtime/base64.h"
#include "runtime/basic_types.h"
#include "runtime/cp1252.h"

namespace plat::smtp {

namespace {

constexpr rt::Long kSendFailed = 32002;

// An address for the envelope: only what lies between angle brackets, no line breaks.
std::string envelope(const std::string& address) { return "<" + header_text(address) + ">"; }

// These deleters let send() leave by an exception at any step, such as an unreadable attachment,
// without leaking what it has built so far.
struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The address is cleaned with header_text for the message as well, so a line break in it cannot
// split the error text.
void require_one_mailbox(const std::string& address, const char* role) {
    if (!is_one_mailbox(address))
        throw rt::Error(kSendFailed, "SMTP", std::string("The ") + role + " '" + header_text(address) +
                                                 "' is not one e-mail address");
}

}  // namespace

bool holds_mailbox_delimiters(const std::string& address) {
    for (const char c : address) {
        // Where char is signed, a byte such as E9 would be negative and pass for a control
        // character.
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F || std::string_view("<>,;\"()[]\\:").find(c) != std::string_view::npos) return true;
    }
    return false;
}

bool is_one_mailbox(const std::string& address) {
    const std::size_t at = address.find('@');
    if (at == 0 || at == std::string::npos || at + 1 == address.size() || address.find('@', at + 1) != std::string::npos)
        return false;
    // header_text would turn such an address into an encoded word, which is no mailbox for the
    // envelope.
    for (const char c : address)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return !holds_mailbox_delimiters(address);
}

// Each CR and each LF becomes one blank, so a CRLF leaves two. A single byte from 80 up encodes
// the whole text: "Café" becomes "=?UTF-8?B?Q2Fmw6k=?=".
std::string header_text(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    bool ascii = true;
    for (const char c : out) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    return ascii ? out : "=?UTF-8?B?" + rt::base64_encode(rt::cp1252_to_utf8(out)) + "?=";
}

std::string mailbox(const std::string& name, const std::string& address) {
    const std::string at = header_text(address);
    if (name.empty()) return "<" + at + ">";
    std::string quoted = header_text(name);
    // An encoded word is not decoded inside quotes, so it has to stand bare.
    if (quoted.starts_with("=?")) return quoted + " <" + at + ">";
    std::string escaped;
    // A bare quote in the name would end the quoted string early: Ann "Bo" Lee is written as "Ann
    // \"Bo\" Lee".
    for (const char c : quoted) escaped += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    return "\"" + escaped + "\" <" + at + ">";
}

void send(const Message& m) {
    // Anything else would let an address add a recipient, or a malformed envelope.
    require_one_mailbox(m.from, "sender");
    require_one_mailbox(m.to, "recipient");
    // Separate from the HTTP client's flag; libcurl counts repeated initializations, so both may
    // run.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlDeleter> easy(curl_easy_init());
    if (!easy) throw rt::Error(kSendFailed, "SMTP", "The mail could not be prepared");
    CURL* c = easy.get();
    char error[CURL_ERROR_SIZE] = "";
    const std::string url = "smtp://" + header_text(m.host);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, plat::http::time_limits().connect_ms);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, plat::http::time_limits().total_ms);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const std::string from = envelope(m.from);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // The append copies the text, so the temporary may go. The list itself is not copied and has
    // to live until the transfer is over.
    std::unique_ptr<curl_slist, ListDeleter> rcpt(curl_slist_append(nullptr, envelope(m.to).c_str()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    curl_slist* raw = nullptr;
    for (const std::string& h : {"From: " + mailbox(m.from_name, m.from), "To: " + mailbox(m.to_name, m.to),
                                 "Subject: " + header_text(m.subject)})
        raw = curl_slist_append(raw, h.c_str());
    std::unique_ptr<curl_slist, ListDeleter> headers(raw);
    // Despite its name, this option carries the mail's headers here; libcurl adds the MIME ones
    // itself.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const std::string body = rt::cp1252_to_utf8(m.body);
    // Copies the bytes into the part.
    curl_mime_data(text, body.data(), body.size());
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "8bit");
    if (!m.attachment.empty()) {
        curl_mimepart* file = curl_mime_addpart(mime.get());
        // The contents are read only during the transfer, so the file must stay in place until
        // then. The recipient sees the base name of the path.
        if (curl_mime_filedata(file, m.attachment.c_str()) != CURLE_OK)
            throw rt::Error(kSendFailed, "SMTP", "The attachment " + m.attachment + " cannot be read");
        curl_mime_type(file, "application/octet-stream");
        // Mail travels as lines of text, which arbitrary file bytes would not survive unencoded.
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    const CURLcode code = curl_easy_perform(c);
    // libcurl may fail without filling the buffer; the general text for the code then stands in.
    if (code != CURLE_OK)
        throw rt::Error(kSendFailed, "SMTP", std::string("Sending failed: ") + (error[0] ? error : curl_easy_strerror(code)));
}

}  // namespace plat::smtp
