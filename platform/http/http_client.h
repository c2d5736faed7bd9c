#pragma once
// HTTP for the libraries that talk to web services, over libcurl: HTTP/1.1, http and https
// only, no redirects followed, no proxy for the loopback address, time limits on connecting
// and on the whole exchange, and a cap on the size of an answer. On top of it the request
// objects the libraries create by class name: the XML parser's request object and the form
// poster of the business build.
#include <cstddef>
#include <string>

#include "platform/class_factory.h"
#include "runtime/basic_types.h"

namespace plat::http {

struct Request {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string content_type;  // sent with a body
    // Lets the caller's message loop run every 50 ms while the exchange lasts.
    bool pump_events = false;
};

struct Response {
    rt::Long status = 0;
    std::string reason;        // the status line's text ("Not Found")
    std::string content_type;  // as the server named it
    std::string body;          // the bytes as they came
};

struct TimeLimits {
    long connect_ms = 15000;
    long total_ms = 120000;
};
// Tests shorten the limits, so a silent server fails a test in seconds.
void set_time_limits(TimeLimits limits);
TimeLimits time_limits();

inline constexpr std::size_t kLargestAnswer = std::size_t{64} << 20;

// The numbers a failed exchange raises, as callers of the original request objects know them.
inline constexpr rt::Long kCannotConnect = -2146697211;  // 0x800C0005
inline constexpr rt::Long kTimedOut = -2147012894;       // 0x80072EE2
inline constexpr rt::Long kBadProtocol = -2147012890;    // 0x80072EE6
inline constexpr rt::Long kAnswerTooLarge = -2147024882; // 0x8007000E
inline constexpr rt::Long kBadAnswer = -2147012744;      // 0x80072F78: the server's answer is no HTTP answer

// One exchange. An answer of any status is returned; a server that cannot be reached, a time
// limit passed, an address that is not http or https, an answer past the cap and one that is
// no HTTP answer (garbage, cut short, nothing at all) raise, each saying which it was.
Response exchange(const Request& request);

// The answer's body as Windows-1252 text: decoded from UTF-8 unless the server named a
// single-byte character set (or the bytes are no UTF-8).
std::string body_text(const Response& response);

}  // namespace plat::http

namespace msxml {

inline constexpr const char* kXMLHTTPClass = "Msxml2.XMLHTTP";
inline constexpr const char* kServerXMLHTTPClass = "Msxml2.ServerXMLHTTP";

// The XML parser's request object. An asynchronous Send lets the caller's message loop run
// while it waits, and is complete (readyState 4) when it returns.
class XMLHTTP : public plat::ComObject {
public:
    void Open(const std::string& method, const std::string& url, bool async = false);
    // The text goes out as UTF-8.
    void Send(const std::string& body = {});
    rt::Long readyState() const { return ready_state_; }
    rt::Long Status() const { return response_.status; }
    std::string StatusText() const { return response_.reason; }
    std::string responseText() const { return plat::http::body_text(response_); }

private:
    plat::http::Request request_;
    plat::http::Response response_;
    rt::Long ready_state_ = 0;
};

// Registers both request classes.
void RegisterHttpClasses();

}  // namespace msxml

namespace plat {

// The form poster of the business build, known by its class identifier.
inline constexpr const char* kFormPostClass = "{C8B8BAC2-9451-11D2-BA66-0040053687FE}";

class FormPost : public ComObject {
public:
    std::string URL;
    // Posts the form text as it is (it is URL-encoded already) and gives back the answer.
    void Post(const std::string& form, std::string& response);
    // The status of the last answer (0 before one came).
    rt::Long Status() const { return status_; }

private:
    rt::Long status_ = 0;
};

void RegisterFormPost();

}  // namespace plat
