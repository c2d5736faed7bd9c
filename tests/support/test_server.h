#pragma once
// For tests: the loopback test server started as a child process in one of its modes. The
// proxy settings are cleared and the HTTP time limits shortened to 2 s (10 s when sanitised),
// so a test that waits on a silent server fails in seconds; the client service, which
// commits to its database many times for each client it is sent, gets 30 s for an answer
// (an import takes a third of a second on an idle machine, and can take more than 2 s on
// a loaded one).
// The server is stopped with SIGTERM at the end.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/http/http_client.h"

namespace kest::testing {

inline constexpr const char* kTestServer = KEST_BUILD_DIR "/tests/support/kest_test_server";

// A sanitised build runs several times slower, on both sides of an exchange: its tests wait
// five times as long.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr long kTimeScale = 5;
#else
inline constexpr long kTimeScale = 1;
#endif

// The HTTP time limits of a test, scaled for the build.
inline plat::http::TimeLimits test_time_limits(long connect_ms, long total_ms) {
    return {connect_ms * kTimeScale, total_ms * kTimeScale};
}

class TestServer {
public:
    // `args`: the mode and its value ("--script", file); `log`: the request log file.
    TestServer(const std::vector<std::string>& args, const std::string& log) : log_(log) {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(name);
        const bool service = !args.empty() && args.front() == "--client-service";
        plat::http::set_time_limits(test_time_limits(2000, service ? 30000 : 2000));
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            std::vector<std::string> all = {kTestServer, "--log", log};
            all.insert(all.end(), args.begin(), args.end());
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(kTestServer, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        char line[32] = "";
        std::FILE* in = ::fdopen(out[0], "r");
        if (in && std::fgets(line, sizeof line, in)) port_ = std::atoi(line);
        if (in) std::fclose(in);
    }
    ~TestServer() { stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // What the server logged so far.
    std::string log() const {
        std::ifstream in(log_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    std::string log_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace kest::testing
