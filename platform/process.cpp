#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>
#include <utility>

extern char** environ;

namespace plat {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPumpInterval = std::chrono::milliseconds(100);
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// A relative program path is taken from the caller's folder, not the child's new working
// folder; a bare name is looked up in PATH here, before the fork. Empty when not found.
std::string program_path(const std::string& program) {
    std::error_code ec;
    if (program.find('/') != std::string::npos) {
        const auto abs = std::filesystem::absolute(program, ec);
        return ec ? program : abs.string();
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate, ec)) return candidate;
        if (colon == std::string_view::npos) return {};
        dirs.remove_prefix(colon + 1);
    }
}

// Runs in the child between fork and exec: async-signal-safe calls only. The child dies
// with the thread that started it, so an engine never outlives a workbench that was killed.
[[noreturn]] void exec_child(const char* path, char* const* argv, const char* work_dir, pid_t parent,
                             int report_fd) {
    sigset_t none;
    sigemptyset(&none);
    for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
    int error = 0;
    if (work_dir != nullptr && ::chdir(work_dir) != 0) error = errno;
    if (error == 0) {
        // Only stdin, stdout and stderr reach the child: a settings file, socket or lock that
        // a library opened without close-on-exec must not stay open in it.
        if (report_fd > 3) ::close_range(3, report_fd - 1, 0);
        ::close_range(report_fd + 1, ~0U, 0);
        ::execve(path, argv, environ);
        error = errno;
    }
    (void)!::write(report_fd, &error, sizeof error);
    ::_exit(127);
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
    if (path.empty()) {
        error_ = "Cannot start " + program + ": " + std::strerror(ENOENT);
        return false;
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error_ = "Cannot start " + program + ": " + std::strerror(errno);
        return false;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) exec_child(path.c_str(), argv.data(), work_dir.empty() ? nullptr : work_dir.c_str(), parent, report[1]);
    const int fork_error = errno;
    ::close(report[1]);
    int error = pid < 0 ? fork_error : 0;
    if (pid > 0) {
        // The report pipe closes on a successful exec; otherwise it carries the reason.
        ssize_t n;
        do {
            n = ::read(report[0], &error, sizeof error);
        } while (n < 0 && errno == EINTR);
        if (n != sizeof error) error = 0;
    }
    ::close(report[0]);
    if (error != 0) {
        if (pid > 0) {
            pid_ = pid;
            reap(true);
            *this = ChildProcess{};
        }
        error_ = "Cannot start " + program + ": " + std::strerror(error);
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

pid_t start_detached(const std::string& program, const std::vector<std::string>& args, const std::string& work_dir,
                     std::string* error) {
    auto fail = [&](int code) {
        if (error) *error = "Cannot start " + program + ": " + std::strerror(code);
        return pid_t{0};
    };
    const std::string path = program_path(program);
    if (path.empty()) return fail(ENOENT);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return fail(errno);
    // A go-between starts the program and ends at once, so the program is nobody's child
    // and no zombie is left behind; it sends back the program's id or the reason it failed.
    const pid_t go_between = ::fork();
    if (go_between == 0) {
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        ::posix_spawn_file_actions_init(&actions);
        // Nobody reads what it writes: a pipe of the caller's kept open by it would hold up
        // whoever waits for the caller's output to end.
        for (int fd = 0; fd <= 2; ++fd)
            ::posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
        if (!work_dir.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, work_dir.c_str());
        ::posix_spawnattr_init(&attributes);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        pid_t started = 0;
        const int code = ::posix_spawn(&started, path.c_str(), &actions, &attributes, argv.data(), environ);
        const long answer = code == 0 ? long(started) : -long(code);
        (void)!::write(report[1], &answer, sizeof answer);
        ::_exit(0);
    }
    const int fork_error = errno;
    ::close(report[1]);
    long answer = -long(fork_error);
    if (go_between > 0) {
        if (::read(report[0], &answer, sizeof answer) != sizeof answer) answer = -long(ECHILD);
        ::waitpid(go_between, nullptr, 0);
    }
    ::close(report[0]);
    return answer > 0 ? pid_t(answer) : fail(int(-answer));
}

bool open_with_desktop(const std::string& path) { return start_detached("xdg-open", {path}) != 0; }

}  // namespace plat
