#pragma once
// For the link tests: a runtime folder of the test's own, set as XDG_RUNTIME_DIR while it
// lives (a socket's path has room for about a hundred characters: a short folder in /tmp),
// and a peer that takes the lines sent to a topic on a real socket.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat::qt {

class ScratchRuntimeFolder {
public:
    ScratchRuntimeFolder() {
        char folder[] = "/tmp/kest-dde-XXXXXX";
        if (::mkdtemp(folder) == nullptr) ADD_FAILURE() << "no scratch runtime folder";
        path_ = folder;
        const char* xdg = std::getenv("XDG_RUNTIME_DIR");
        saved_ = xdg != nullptr ? xdg : "";
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~ScratchRuntimeFolder() {
        std::filesystem::remove_all(path_);
        if (saved_.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    }
    ScratchRuntimeFolder(const ScratchRuntimeFolder&) = delete;
    ScratchRuntimeFolder& operator=(const ScratchRuntimeFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_, saved_;
};

// The other program's end of the link, in a thread of its own: the sender waits for its
// answer. Every line is answered "ok"; `on_command` runs before the answer.
class StandInPeer {
public:
    explicit StandInPeer(const std::string& path) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(listener_, 4);
        thread_ = std::thread([this] { serve(); });
    }
    ~StandInPeer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    StandInPeer(const StandInPeer&) = delete;
    StandInPeer& operator=(const StandInPeer&) = delete;
    std::vector<std::string> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::function<void()> on_command;

private:
    void serve() {
        for (;;) {
            const int peer = ::accept(listener_, nullptr, nullptr);
            if (peer < 0) return;
            std::string line;
            char c = 0;
            while (::read(peer, &c, 1) == 1 && c != '\n') line += c;
            {
                std::lock_guard lock(mutex_);
                received_.push_back(line);
            }
            if (on_command) on_command();
            // A knock that only checks the link is alive hangs up unanswered: no SIGPIPE for it.
            if (::send(peer, "ok\n", 3, MSG_NOSIGNAL) < 0) line.clear();
            ::close(peer);
        }
    }
    int listener_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> received_;
};

}  // namespace plat::qt
