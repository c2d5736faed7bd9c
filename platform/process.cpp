#include "platform/process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPumpInterval = std::chrono::milliseconds(100);
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// A relative program path is taken from the caller's folder, not the
// child's new working folder.
std::string program_path(const std::string& program) {
    if (program.find('/') == std::string::npos) return program;
    std::error_code ec;
    const auto abs = std::filesystem::absolute(program, ec);
    return ec ? program : abs.string();
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        if (running()) terminate();
        pid_ = std::exchange(other.pid_, -1);
        ended_ = std::exchange(other.ended_, false);
        exit_code_ = std::exchange(other.exit_code_, -1);
        signal_ = std::exchange(other.signal_, 0);
        error_ = std::move(other.error_);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (running()) terminate();
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& work_dir) {
    if (running()) {
        error_ = "A process is already running.";
        return false;
    }
    *this = ChildProcess{};
    const std::string path = program_path(program);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!work_dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, work_dir.c_str());
    // Only stdin, stdout and stderr reach the child: a settings file, socket or lock that a
    // library opened without close-on-exec must not stay open in it.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The child starts with no blocked signals and default handlers, so terminate() reaches it
    // even when the calling thread blocks or ignores SIGTERM.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int rc = path.find('/') == std::string::npos
                       ? posix_spawnp(&pid, path.c_str(), &actions, &attr, argv.data(), environ)
                       : posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        error_ = "Cannot start " + program + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    return true;
}

void ChildProcess::record_status(int status) {
    ended_ = true;
    pid_ = -1;
    if (WIFEXITED(status)) exit_code_ = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) signal_ = WTERMSIG(status);
}

bool ChildProcess::reap(bool block) {
    if (pid_ <= 0) return ended_;
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) record_status(status);
    else if (r < 0) {  // someone else reaped it: it has ended, status unknown
        ended_ = true;
        pid_ = -1;
    }
    return ended_;
}

bool ChildProcess::running() { return pid_ > 0 && !reap(false); }

ChildProcess::WaitResult ChildProcess::wait(std::chrono::milliseconds timeout,
                                            const std::function<void()>& pump) {
    if (!started()) return WaitResult::not_started;
    const auto start = Clock::now();
    auto next_pump = start + kPumpInterval;
    while (running()) {
        const auto now = Clock::now();
        if (timeout.count() > 0 && now - start >= timeout) return WaitResult::timed_out;
        if (now >= next_pump) {
            if (pump) pump();
            next_pump = now + kPumpInterval;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return WaitResult::exited;
}

void ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (!running()) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + grace;
    while (Clock::now() < deadline) {
        if (!running()) return;
        std::this_thread::sleep_for(kPollInterval);
    }
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    reap(true);
}

}  // namespace plat
