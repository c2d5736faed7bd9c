// The loopback server's mail sink: it speaks enough SMTP for a mail client to hand over a
// message, accepts any sender, recipient and login, and writes each message to a file.
#include <sys/socket.h>
#include <sys/time.h>

#include <fstream>
#include <vector>

#include "tests/support/loopback_services.h"

namespace loopback {
namespace {

// Runs one SMTP session per call of serve: read_line cuts the incoming bytes into lines, the first
// word of each picks the reply, and MAIL and RCPT gather the envelope that store writes ahead of
// the message text. The socket and the unread bytes are members that serve sets anew, so one sink
// can serve only one connection at a time. The message count is not reset, so file numbers run on
// across connections.
class SmtpSink : public Service {
public:
    SmtpSink(const std::string& folder, Log& log) : folder_(folder), log_(log) {}

    void serve(int fd) override {
        // Ten seconds without a byte make recv fail; read_line then gives false and the session
        // ends, so a silent client cannot hold the server.
        timeval limit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        fd_ = fd;
        // Bytes left over from the previous connection would otherwise be read as this client's
        // first commands.
        buffer_.clear();
        reply("220 kest-test-sink ESMTP");
        std::string from;
        std::vector<std::string> to;
        for (std::string line; read_line(line);) {
            const std::string verb = upper(line.substr(0, line.find(' ')));
            // A login is never written down.
            log_.line(verb == "AUTH" ? std::string("AUTH ****") : line);
            if (verb == "EHLO") {
                // A hyphen after the code says that more lines follow, a space marks the last one.
                // The AUTH line is what leads a client to log in.
                reply("250-kest-test-sink\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME");
            } else if (verb == "HELO" || verb == "RSET" || verb == "NOOP") {
                reply("250 OK");
            } else if (verb == "AUTH") {
                login(line);
            } else if (verb == "MAIL") {
                // Keeps all that follows the colon, brackets included: "MAIL FROM:<a>" gives
                // "<a>". With no colon, npos + 1 wraps to 0 and the whole line is kept.
                from = line.substr(line.find(':') + 1);
                to.clear();
                reply("250 OK");
            } else if (verb == "RCPT") {
                to.push_back(line.substr(line.find(':') + 1));
                reply("250 OK");
            } else if (verb == "DATA") {
                reply("354 End data with <CR><LF>.<CR><LF>");
                // False means the connection ended before the closing dot: no file is written and
                // no number is used up.
                if (!store(from, to)) return;
                reply("250 OK queued");
            } else if (verb == "QUIT") {
                reply("221 Bye");
                return;
            } else {
                reply("502 Command not implemented");
            }
        }
    }

private:
    static std::string upper(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    void reply(const std::string& text) {
        const std::string line = text + "\r\n";
        ::send(fd_, line.data(), line.size(), MSG_NOSIGNAL);
    }

    bool read_line(std::string& line) {
        std::size_t end;
        // One recv may bring half a line or several lines. With "NOOP\r\nQU" in the buffer the
        // caller gets "NOOP", and "QU" waits for the next call.
        while ((end = buffer_.find("\r\n")) == std::string::npos) {
            char chunk[8192];
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
        line = buffer_.substr(0, end);
        buffer_.erase(0, end + 2);
        return true;
    }

    // AUTH PLAIN with or without its answer on the line, AUTH LOGIN with its two prompts.
    void login(const std::string& line) {
        std::string rest;
        // For "AUTH PLAIN abc" the next space is at 10, so 10 - 5 = 5 characters are taken:
        // "PLAIN".
        const std::string mechanism = upper(line.substr(5, line.find(' ', 5) == std::string::npos ? std::string::npos
                                                                                                : line.find(' ', 5) - 5));
        if (mechanism == "LOGIN") {
            reply("334 VXNlcm5hbWU6");
            // Read here and dropped, so the answer reaches neither the log nor the command loop in
            // serve.
            read_line(rest);
            reply("334 UGFzc3dvcmQ6");
            read_line(rest);
        } else if (line.find(' ', 5) == std::string::npos) {
            reply("334 ");
            read_line(rest);
        }
        reply("235 Authentication successful");
    }

    bool store(const std::string& from, const std::vector<std::string>& to) {
        std::string message = "X-Sink-From: " + from + "\r\n";
        for (const std::string& r : to) message += "X-Sink-To: " + r + "\r\n";
        for (std::string line;;) {
            if (!read_line(line)) return false;
            if (line == ".") break;
            // Undoes the client's dot doubling: "..x" is stored as ".x". A lone "." has already
            // ended the loop.
            message += (line.starts_with("..") ? line.substr(1) : line) + "\r\n";
        }
        // The temporary stream closes at the end of this statement, so the file is complete before
        // serve replies that the message is queued.
        std::ofstream(folder_ + "/message-" + std::to_string(++count_) + ".eml", std::ios::binary) << message;
        log_.line("(message " + std::to_string(count_) + " stored)");
        return true;
    }

    std::string folder_;
    Log& log_;
    int fd_ = -1;
    int count_ = 0;
    std::string buffer_;
};

}  // namespace

std::unique_ptr<Service> smtp_sink(const std::string& folder, Log& log) {
    return std::make_unique<SmtpSink>(folder, log);
}

}  // namespace loopback
