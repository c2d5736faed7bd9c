// The project's loopback server for tests that cross a real socket: it binds 127.0.0.1 on a
// port the system picks, prints the port on its first line, serves one connection at a time
// and ends after an idle spell or on SIGTERM. HTTP answers are HTTP/1.1 with
// "Connection: close".
//
//   kest_test_server [--log FILE] [--idle SECONDS] MODE
//   --script FILE          answers from rules: METHOD<TAB>PATH<TAB>STATUS<TAB>REASON<TAB>BODY[<TAB>OPTIONS]
//                          (PATH "*" is any path; BODY "@file" is a file's bytes; \r \n \t \\ in BODY;
//                          OPTIONS "delay=MS", "truncate", "size=N" (the body padded to N bytes),
//                          "raw" (the body alone, no status line or headers: garbage, or nothing),
//                          "type=CONTENT-TYPE", "when=TEXT" (only for a body holding TEXT)); the first
//                          rule that fits answers
//   --client-service INI   the client web service over the client database the INI names:
//                          /list, /find, /import and /export
//   --smtp DIR             a mail sink: every message is written to DIR/message-<n>.eml
//   --update-root DIR      the program-file update page, publishing the files of DIR
//
// Every request is logged: its request line, its decoded parameters and its body.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/loopback_services.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void on_term(int) { g_stop = 1; }

struct Options {
    std::string log, script, service_ini, smtp_dir, update_root;
    int idle_seconds = 30;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--log") o.log = value;
        else if (flag == "--idle") o.idle_seconds = std::stoi(value);
        else if (flag == "--script") o.script = value;
        else if (flag == "--client-service") o.service_ini = value;
        else if (flag == "--smtp") o.smtp_dir = value;
        else if (flag == "--update-root") o.update_root = value;
        else std::fprintf(stderr, "unknown option %s\n", flag.c_str());
    }
    return o;
}

int listen_on_loopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    std::signal(SIGTERM, on_term);
    std::signal(SIGPIPE, SIG_IGN);
    int port = 0;
    const int listener = listen_on_loopback(port);
    if (listener < 0) {
        std::perror("kest_test_server");
        return 1;
    }
    loopback::Log log(options.log);
    std::unique_ptr<loopback::Service> service;
    try {
        if (!options.smtp_dir.empty())
            service = loopback::smtp_sink(options.smtp_dir, log);
        else if (!options.service_ini.empty())
            service = loopback::client_service(options.service_ini, log);
        else if (!options.update_root.empty())
            service = loopback::update_server(options.update_root, log);
        else
            service = loopback::scripted(options.script, log);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kest_test_server: %s\n", e.what());
        return 1;
    }
    std::printf("%d\n", port);
    std::fflush(stdout);

    auto last = std::chrono::steady_clock::now();
    while (!g_stop) {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                service->serve(connection);
                ::close(connection);
            }
            last = std::chrono::steady_clock::now();
        }
        if (std::chrono::steady_clock::now() - last > std::chrono::seconds(options.idle_seconds)) break;
    }
    ::close(listener);
    return 0;
}
