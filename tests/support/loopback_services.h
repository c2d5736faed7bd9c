#pragma once
// What the loopback test server answers in each of its modes, and its request log.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace loopback {

// Appends lines to the log file, each written through at once so a test reads it at any time.
class Log {
public:
    explicit Log(const std::string& file);
    ~Log();
    void line(const std::string& text);

private:
    std::FILE* f_ = nullptr;
};

class Service {
public:
    virtual ~Service() = default;
    // Talks with one client on the connected socket until the exchange ends.
    virtual void serve(int connection) = 0;
};

// One HTTP request as it came, with its parameters decoded from the query and a form body.
struct HttpRequest {
    std::string method, target, path, query, body, content_type;
    std::map<std::string, std::string> parameters;
};

struct HttpAnswer {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    std::string content_type = "text/plain; charset=windows-1252";
    int delay_ms = 0;
    bool truncate = false;  // promise more bytes than are sent, then close
    bool raw = false;       // send the body alone, no status line or headers (nothing when empty)
};

// A service that answers HTTP requests one per connection: it reads and logs the request
// and sends what `answer` gives.
class HttpService : public Service {
public:
    explicit HttpService(Log& log) : log_(log) {}
    void serve(int connection) override;

protected:
    virtual HttpAnswer answer(const HttpRequest& request) = 0;
    Log& log_;
};

// "%XX" and "+" decoded.
std::string url_decoded(const std::string& text);

std::unique_ptr<Service> scripted(const std::string& script_file, Log& log);
std::unique_ptr<Service> client_service(const std::string& ini_file, Log& log);
std::unique_ptr<Service> smtp_sink(const std::string& folder, Log& log);
std::unique_ptr<Service> update_server(const std::string& root, Log& log);

}  // namespace loopback
