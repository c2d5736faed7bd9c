#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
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
// The starter's process id, in the environment of a program it spawned (end_with_starter).
constexpr const char* kStarterVariable = "KEST_STARTER";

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

std::vector<char*> argument_vector(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// This process's environment, with the starter's id in place of any inherited one.
std::vector<std::string> spawned_environment() {
    const std::string prefix = std::string(kStarterVariable) + "=";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).substr(0, prefix.size()) != prefix) env.emplace_back(*e);
    env.push_back(prefix + std::to_string(::getpid()));
    return env;
}

// posix_spawn with what exec_child does by hand: default signals, none blocked, only the
// standard three descriptors, the working folder.
int spawn_child(pid_t& pid, const std::string& path, char* const* argv, const std::string& work_dir,
                const std::string& error_file) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    // Opened before the change of folder: a relative name is the starter's.
    if (!error_file.empty())
        ::posix_spawn_file_actions_addopen(&actions, 2, error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!work_dir.empty()) ::posix_spawn_file_actions_addchdir_np(&actions, work_dir.c_str());
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> env = spawned_environment();
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int code = ::posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, envp.data());
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
    return code;
}

}  // namespace

ChildProcess::ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    if (this != &other) {
        if (running()) terminate();
        close_handle();
        pid_ = std::exchange(other.pid_, -1);
        handle_ = std::exchange(other.handle_, -1);
        ended_ = std::exchange(other.ended_, false);
        exit_code_ = std::exchange(other.exit_code_, -1);
        signal_ = std::exchange(other.signal_, 0);
        error_ = std::move(other.error_);
        start_error_ = std::exchange(other.start_error_, 0);
    }
    return *this;
}

ChildProcess::~ChildProcess() {
    if (running()) terminate();
    close_handle();
}

void ChildProcess::close_handle() {
    if (handle_ >= 0) ::close(handle_);
    handle_ = -1;
}

void ChildProcess::started_as(pid_t pid) {
    pid_ = pid;
    // Without a pidfd (an old kernel) the waits fall back to short sleeps.
    handle_ = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

std::string ChildProcess::path_to_start(const std::string& program) {
    if (running()) {
        error_ = "A process is already running.";
        return {};
    }
    *this = ChildProcess{};
    const std::string path = program_path(program);
    if (path.empty()) {
        error_ = "Cannot start " + program + ": " + std::strerror(ENOENT);
        start_error_ = ENOENT;
    }
    return path;
}

bool ChildProcess::spawn(const std::string& program, const std::vector<std::string>& args,
                         const std::string& work_dir, const std::string& error_file) {
    const std::string path = path_to_start(program);
    if (path.empty()) return false;
    std::vector<char*> argv = argument_vector(program, args);
    pid_t pid = -1;
    if (const int code = spawn_child(pid, path, argv.data(), work_dir, error_file); code != 0) {
        error_ = "Cannot start " + program + ": " + std::strerror(code);
        start_error_ = code;
        return false;
    }
    started_as(pid);
    return true;
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& work_dir) {
    const std::string path = path_to_start(program);
    if (path.empty()) return false;
    std::vector<char*> argv = argument_vector(program, args);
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
    started_as(pid);
    return true;
}

void ChildProcess::record_status(int status) {
    ended_ = true;
    pid_ = -1;
    close_handle();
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
        close_handle();
    }
    return ended_;
}

bool ChildProcess::running() { return pid_ > 0 && !reap(false); }

void ChildProcess::await_end(std::chrono::milliseconds limit) {
    if (handle_ < 0) {
        std::this_thread::sleep_for(limit.count() < 0 ? kPollInterval : std::min(limit, std::chrono::milliseconds(kPollInterval)));
        return;
    }
    pollfd ended{handle_, POLLIN, 0};
    const int ms = limit.count() < 0 ? -1 : static_cast<int>(std::min<long long>(limit.count(), 1 << 30));
    if (::poll(&ended, 1, ms) < 0 && errno != EINTR) std::this_thread::sleep_for(kPollInterval);
}

ChildProcess::WaitResult ChildProcess::wait(std::chrono::milliseconds timeout,
                                            const std::function<void()>& pump) {
    if (!started()) return WaitResult::not_started;
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const auto start = Clock::now();
    const auto deadline = start + timeout;
    auto next_pump = start + kPumpInterval;
    while (running()) {
        const auto now = Clock::now();
        if (timeout.count() > 0 && now >= deadline) return WaitResult::timed_out;
        if (pump && now >= next_pump) {
            pump();
            next_pump = Clock::now() + kPumpInterval;
            continue;
        }
        // Rounded up, so that a wait never wakes just before its moment and spins.
        auto until = [&](Clock::time_point t) { return duration_cast<milliseconds>(t - now) + milliseconds(1); };
        milliseconds limit(-1);
        if (timeout.count() > 0) limit = until(deadline);
        if (pump) limit = limit.count() < 0 ? until(next_pump) : std::min(limit, until(next_pump));
        await_end(limit);
    }
    return WaitResult::exited;
}

void ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (!running()) return;
    ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + grace;
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        if (!running()) return;
        await_end(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) + std::chrono::milliseconds(1));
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
    std::vector<char*> argv = argument_vector(program, args);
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

void end_with_starter() {
    const char* starter = std::getenv(kStarterVariable);
    if (starter == nullptr) return;
    const pid_t expected = static_cast<pid_t>(std::atol(starter));
    // What this program starts in turn is not tied to that starter.
    ::unsetenv(kStarterVariable);
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != expected) ::_exit(127);
}

}  // namespace plat
