/*
 * Carries out HTTP exchanges over libcurl and offers them through two kinds of request object.
 * exchange() sets up a handle, drives it in short steps so that the event pump can run in between,
 * and turns the outcome into a Response or an rt::Error. While it runs, two callbacks fill the
 * body and the reason through one shared Received. XMLHTTP needs an Open before each Send, while
 * FormPost needs only its URL set before Post. The time limits are shared by the whole process.
 */
#include "platform/http/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

#include "platform/event_pump.h"
#include "runtime/cp1252.h"
#include "runtime/strings.h"

namespace plat::http {
namespace {

// An exchange reads these once while it sets up, so a change leaves a running one alone.
std::atomic<long> g_connect_ms{15000}, g_total_ms{120000};

void init_curl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Received {
    std::string body;
    bool too_large = false;
    // Not owned: it points at the Response local to exchange(), which outlives the transfer.
    Response* response;
};

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* r = static_cast<Received*>(user);
    const std::size_t n = size * count;
    // Tested before the append, so the body never grows past the cap: exactly 67,108,864 bytes
    // still pass, one more stops the transfer. The flag is needed because libcurl itself reports
    // only a write error.
    if (r->body.size() + n > kLargestAnswer) {
        r->too_large = true;
        return 0;  // stops the transfer
    }
    r->body.append(data, n);
    return n;
}

// The status line's text of the last answer (the headers of an interim 100 are replaced).
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    // For "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, and the reason is what follows the
    // second. A status line without a second blank gives an empty reason.
    auto* r = static_cast<Received*>(user);
    const std::string line(data, size * count);
    if (line.starts_with("HTTP/")) {
        const std::size_t code = line.find(' ');
        const std::size_t text = code == std::string::npos ? std::string::npos : line.find(' ', code + 1);
        r->response->reason = text == std::string::npos ? std::string() : rt::Trim(line.substr(text + 1));
        while (!r->response->reason.empty() &&
               (r->response->reason.back() == '\r' || r->response->reason.back() == '\n'))
            r->response->reason.pop_back();
    }
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

bool is_web_address(const std::string& url) {
    const std::string u = rt::LCase(rt::Trim(url));
    return u.starts_with("http://") || u.starts_with("https://");
}

// A server that was reached and answered wrongly is not one that cannot be found.
[[noreturn]] void raise_bad_answer(const std::string& what, const char* message) {
    throw rt::Error(kBadAnswer, "XMLHTTP", what + (*message ? std::string(" (") + message + ")" : std::string()));
}

// `answered`: the server took the connection and sent something back.
[[noreturn]] void raise_failure(CURLcode code, const char* message, bool answered) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: throw rt::Error(kTimedOut, "XMLHTTP", "The operation timed out");
    case CURLE_UNSUPPORTED_PROTOCOL:
        // The address was http or https: an answer without a status line ("HTTP/0.9") is meant.
        if (answered) raise_bad_answer("The server's answer is no HTTP answer", message);
        // Without a connection the scheme itself was refused, for example https by a libcurl built
        // without TLS.
        [[fallthrough]];
    case CURLE_URL_MALFORMAT:
        throw rt::Error(kBadProtocol, "XMLHTTP", "The URL does not use a recognized protocol");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
        raise_bad_answer("The server's answer is no HTTP answer", message);
    case CURLE_GOT_NOTHING: raise_bad_answer("The server closed the connection without an answer", "");
    case CURLE_PARTIAL_FILE: raise_bad_answer("The server's answer was cut short", message);
    // Failed name lookups, refused connections and TLS errors all end here, so only libcurl's text
    // tells them apart.
    default:
        throw rt::Error(kCannotConnect, "XMLHTTP",
                        std::string("The system cannot locate the resource specified. ") + message);
    }
}

}  // namespace

void set_time_limits(TimeLimits limits) {
    g_connect_ms = limits.connect_ms;
    g_total_ms = limits.total_ms;
}

TimeLimits time_limits() { return {g_connect_ms.load(), g_total_ms.load()}; }

// The request must stay unchanged until this returns, because libcurl reads the POST body from the
// caller's string instead of copying it.
Response exchange(const Request& request) {
    if (!is_web_address(request.url))
        throw rt::Error(kBadProtocol, "XMLHTTP", "The URL does not use a recognized protocol");
    init_curl();
    Response response;
    Received received{{}, false, &response};
    CURL* easy = curl_easy_init();
    if (!easy) rt::raise(rt::err::out_of_memory);
    char error[CURL_ERROR_SIZE] = "";
    curl_slist* headers = nullptr;
    const std::string method = rt::UCase(rt::Trim(request.method));
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // HTTP/2 has no reason text in its answers, and on_header takes the reason from the status
    // line.
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 302 therefore comes back to the caller as an ordinary answer.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, g_connect_ms.load());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, g_total_ms.load());
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &received);
    if (method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        // With the size given, a body may contain zero bytes; otherwise libcurl would measure it
        // as a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // The whole body goes at once; no "100 Continue" round trip.
        headers = curl_slist_append(headers, "Expect:");
        // When no type is given, libcurl sends its own default for a POST,
        // application/x-www-form-urlencoded.
        if (!request.content_type.empty())
            headers = curl_slist_append(headers, ("Content-Type: " + request.content_type).c_str());
    } else if (method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    // The multi interface returns between steps; curl_easy_perform would block until the end and
    // leave no room for the pump.
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, easy);
    int running = 1;
    CURLcode result = CURLE_OK;
    while (running) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        if (running) {
            // Waits at most 50 ms and returns sooner when the connection has something to do, so
            // the loop neither spins nor starves the pump.
            curl_multi_poll(multi, nullptr, 0, 50, nullptr);
            if (request.pump_events) plat::DoEvents();
        }
    }
    int left = 0;
    // Has to come before the handle is removed, since the messages do not outlive that.
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
        if (msg->msg == CURLMSG_DONE) result = msg->data.result;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t connected_us = 0;
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected_us);
    // The text belongs to the handle and is null when the server named no type, so it is copied
    // before the cleanup.
    const char* type = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
    response.content_type = type ? type : "";
    // Everything is released before the checks below, so their exceptions leave no handle behind.
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    // Comes first: the stopped transfer also has a failing result, which raise_failure would
    // report as a server that cannot be found.
    if (received.too_large)
        throw rt::Error(kAnswerTooLarge, "XMLHTTP", "The answer is larger than 64 MiB.");
    if (result != CURLE_OK) raise_failure(result, error, connected_us > 0);
    response.status = static_cast<rt::Long>(status);
    response.body = std::move(received.body);
    return response;
}

std::string body_text(const Response& response) {
    const std::string type = rt::LCase(response.content_type);
    const std::size_t at = type.find("charset=");
    const std::string charset = at == std::string::npos ? std::string() : rt::Trim(type.substr(at + 8));
    const bool single_byte = charset.starts_with("windows-1252") || charset.starts_with("iso-8859-1") ||
                             charset.starts_with("\"windows-1252") || charset.starts_with("us-ascii");
    if (single_byte) return response.body;
    // Malformed UTF-8 means the server sent single bytes without saying so.
    const std::string back = rt::cp1252_to_utf8(rt::utf8_to_cp1252(response.body));
    return back == response.body ? rt::utf8_to_cp1252(response.body) : response.body;
}

}  // namespace plat::http

namespace msxml {

// Sends nothing yet; the address is checked in Send. Clearing the response makes Status 0 until a
// new answer arrives.
void XMLHTTP::Open(const std::string& method, const std::string& url, bool async) {
    request_ = {method, url, {}, {}, async};
    response_ = {};
    ready_state_ = 1;
}

void XMLHTTP::Send(const std::string& body) {
    if (ready_state_ != 1) rt::raise(rt::err::invalid_call, "XMLHTTP", "The request was not opened.");
    request_.body = rt::cp1252_to_utf8(body);
    if (!request_.body.empty()) request_.content_type = "text/xml; charset=UTF-8";
    // Neither this state nor the final 4 lets another Send through, so one called from the pump
    // during the exchange is refused.
    ready_state_ = 2;
    try {
        response_ = plat::http::exchange(request_);
    } catch (...) {
        // The request counts as complete after a failure too; the response is still the empty one
        // from Open.
        ready_state_ = 4;
        throw;
    }
    ready_state_ = 4;
}

void RegisterHttpClasses() {
    plat::RegisterClassOf<XMLHTTP>(kXMLHTTPClass);
    plat::RegisterClassOf<XMLHTTP>(kServerXMLHTTPClass);
}

}  // namespace msxml

namespace plat {

// An answer of any status fills `response`, so the caller has to look at Status. If the exchange
// raises, both keep their earlier values.
void FormPost::Post(const std::string& form, std::string& response) {
    http::Request request{"POST", URL, form, "application/x-www-form-urlencoded; charset=windows-1252", false};
    const http::Response answer = http::exchange(request);
    status_ = answer.status;
    response = http::body_text(answer);
}

void RegisterFormPost() { RegisterClassOf<FormPost>(kFormPostClass); }

}  // namespace plat
