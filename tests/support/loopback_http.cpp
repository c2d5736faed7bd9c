// The HTTP side of the loopback server: reading one request, logging it, answering it, and
// the scripted mode's rules.
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/loopback_services.h"

namespace loopback {
namespace {

// Handles one HTTP exchange on an already accepted connection. HttpService::serve() reads the
// request, merges query and form parameters, logs the result, asks the subclass's answer() for a
// reply and sends it; it leaves the socket open for its caller to close. Scripted is such a
// subclass: it loads its rules once, when constructed, and replies with the first that matches.
// Sending loops because a socket may take only part of the bytes, and it stops quietly once the
// peer is gone, with MSG_NOSIGNAL holding back the SIGPIPE.
void send_all(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// The request's head and body; false when the client sent no complete request.
bool read_request(int fd, HttpRequest& request) {
    // The five seconds limit each recv, not the request as a whole; a client silent for longer
    // makes recv fail and the request count as incomplete.
    timeval limit{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string data;
    char buffer[65536];
    std::size_t head_end = std::string::npos;
    // The head may arrive in pieces, so the search for the blank line is repeated after each one.
    // The last piece may already hold the start of the body.
    while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    std::istringstream head(data.substr(0, head_end));
    std::string line, version;
    std::getline(head, line);
    std::istringstream first(line);
    first >> request.method >> request.target >> version;
    std::size_t length = 0;
    while (std::getline(head, line)) {
        // getline cuts at the LF only, which leaves the CR of each line end behind.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon), value = line.substr(colon + 1);
        // Header names are case-insensitive in HTTP; lowering them lets the comparisons below use
        // one spelling. Values keep their case.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        value.erase(0, value.find_first_not_of(' '));
        if (name == "content-length") length = std::stoul(value);
        if (name == "content-type") request.content_type = value;
    }
    // Skips the four bytes of the blank line and keeps what came along with the head. Without a
    // Content-Length that is the whole body.
    request.body = data.substr(head_end + 4);
    while (request.body.size() < length) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }
    const std::size_t question = request.target.find('?');
    // Without a "?" the position is npos, and substr then takes the whole target as the path.
    request.path = request.target.substr(0, question);
    request.query = question == std::string::npos ? std::string() : request.target.substr(question + 1);
    return true;
}

// A later value replaces an earlier one and a name without "=" gets an empty value: "a=1&b&a=2"
// leaves a=2 and b="".
void add_parameters(const std::string& text, std::map<std::string, std::string>& into) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t eq = pair.find('=');
        // The pair is split before decoding, so an encoded "&" or "=" stays part of its name or
        // value.
        if (!pair.empty()) into[url_decoded(pair.substr(0, eq))] = eq == std::string::npos ? "" : url_decoded(pair.substr(eq + 1));
        start = end + 1;
    }
}

void log_request(Log& log, const HttpRequest& r) {
    log.line(r.method + " " + r.target);
    for (const auto& [key, value] : r.parameters) log.line("  " + key + "=" + value);
    if (r.body.empty()) return;
    if (r.body.size() > 4096) {
        log.line("  body: " + std::to_string(r.body.size()) + " bytes");
        return;
    }
    std::string flat;
    // Line ends are written as visible escapes to keep the body on one line of the log.
    for (const char c : r.body) flat += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    log.line("  body=" + flat);
}

// An unknown escape yields the character itself, so a doubled backslash gives one; a lone
// backslash at the end is kept.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

// Empty fields count: two tabs in a row give an empty field between them. The result has at least
// one element, even for an empty line.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        out.push_back(line.substr(start, tab - start));
    out.push_back(line.substr(start));
    return out;
}

struct Rule {
    std::string method, path;
    HttpAnswer answer;
    std::string when;  // a text the request's body must hold
};

// A rule is one line of tab-separated fields: method, path, status, reason, body, then options in
// any number. As tabs separate fields, a tab inside the body has to be written as \t.
class Scripted : public HttpService {
public:
    Scripted(const std::string& file, Log& log) : HttpService(log) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::vector<std::string> f = fields_of(line);
            // Empty lines, "#" lines and lines with fewer than five fields are passed over without
            // a message.
            if (line.empty() || line[0] == '#' || f.size() < 5) continue;
            Rule rule{f[0], f[1], {}, {}};
            rule.answer.status = std::stoi(f[2]);
            rule.answer.reason = f[3];
            // After "@" comes a file name; its bytes are used unchanged, without unescaping.
            if (f[4].starts_with("@")) {
                std::ifstream body(f[4].substr(1), std::ios::binary);
                rule.answer.body.assign(std::istreambuf_iterator<char>(body), {});
            } else {
                rule.answer.body = unescaped(f[4]);
            }
            for (std::size_t k = 5; k < f.size(); ++k) {
                if (f[k].starts_with("delay=")) rule.answer.delay_ms = std::stoi(f[k].substr(6));
                if (f[k] == "truncate") rule.answer.truncate = true;
                if (f[k] == "raw") rule.answer.raw = true;
                if (f[k].starts_with("type=")) rule.answer.content_type = f[k].substr(5);
                // Pads with "x" or cuts: "abc" becomes "abcxx" with size=5 and "ab" with size=2.
                if (f[k].starts_with("size=")) rule.answer.body.resize(std::stoul(f[k].substr(5)), 'x');
                if (f[k].starts_with("when=")) rule.when = f[k].substr(5);
            }
            rules_.push_back(std::move(rule));
        }
    }

protected:
    HttpAnswer answer(const HttpRequest& request) override {
        // The first match wins, so narrow rules must stand before wide ones. A rule without
        // "when=" fits every body, since an empty text is found in any string.
        for (const Rule& r : rules_)
            if ((r.method == "*" || r.method == request.method) && (r.path == "*" || r.path == request.path) &&
                request.body.find(r.when) != std::string::npos)
                return r.answer;
        return {404, "Not Found", "No rule for " + request.method + " " + request.path};
    }

private:
    std::vector<Rule> rules_;
};

}  // namespace

Log::Log(const std::string& file) {
    if (!file.empty()) f_ = std::fopen(file.c_str(), "ab");
}

Log::~Log() {
    if (f_) std::fclose(f_);
}

void Log::line(const std::string& text) {
    // An empty file name or a failed open leaves no file, and logging then does nothing.
    if (!f_) return;
    std::fputs((text + "\n").c_str(), f_);
    // Flushed line by line, so a test can read the log while the server still runs.
    std::fflush(f_);
}

std::string url_decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // Only a "%" with two hex digits after it is decoded: "a%20b+c" gives "a b c", while
            // "100%" stays as it is.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void HttpService::serve(int connection) {
    HttpRequest request;
    if (!read_request(connection, request)) {
        log_.line("(an incomplete request)");
        return;
    }
    // The query goes in first, so a form field of the same name in the body replaces it.
    add_parameters(request.query, request.parameters);
    if (request.content_type.find("application/x-www-form-urlencoded") != std::string::npos)
        add_parameters(request.body, request.parameters);
    log_request(log_, request);
    const HttpAnswer a = answer(request);
    if (a.delay_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delay_ms));
    // A raw body is the entire response, so a script can send a malformed one; status, headers and
    // truncation play no part.
    if (a.raw) {
        send_all(connection, a.body);
        return;
    }
    // A truncated answer promises more than it sends: 10 bytes are announced as 36. The added 16
    // keeps the promise too high even for an empty body.
    const std::size_t promised = a.truncate ? a.body.size() * 2 + 16 : a.body.size();
    send_all(connection, "HTTP/1.1 " + std::to_string(a.status) + " " + a.reason + "\r\nContent-Type: " +
                             a.content_type + "\r\nContent-Length: " + std::to_string(promised) +
                             "\r\nConnection: close\r\n\r\n" + a.body);
}

std::unique_ptr<Service> scripted(const std::string& script_file, Log& log) {
    return std::make_unique<Scripted>(script_file, log);
}

}  // namespace loopback
