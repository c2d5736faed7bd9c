#pragma once
// Child processes: started from an argument vector (never through a shell),
// waited for while the caller's event loop keeps running, terminated. A child that its
// starter no longer waits for ends with it, so nothing it started keeps writing its files.
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace plat {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;
    // A child still running is terminated and reaped: no orphan, no zombie.
    ~ChildProcess();

    // Starts `program` (a path, or a bare name looked up in PATH) with
    // `args` as argv[1..] in `work_dir` (empty: the current folder).
    // False when it could not be started; error_message() says why.
    bool start(const std::string& program, const std::vector<std::string>& args,
               const std::string& work_dir = {});
    // The same for a program of this suite, which ties itself to its starter as it begins
    // (end_with_starter): started with posix_spawn, which copies nothing of a large starter.
    // With `error_file` its error stream goes to that file, made afresh.
    bool spawn(const std::string& program, const std::vector<std::string>& args,
               const std::string& work_dir = {}, const std::string& error_file = {});

    enum class WaitResult { exited, timed_out, not_started };
    // Waits for the end of the child, woken by it: no polling. `pump` runs every 100 ms
    // meanwhile. A zero or negative time-out waits without limit.
    WaitResult wait(std::chrono::milliseconds timeout = std::chrono::milliseconds(0),
                    const std::function<void()>& pump = {});

    // True while the child has not ended (reaps it when it has).
    bool running();
    // SIGTERM, then SIGKILL after `grace`; the child is reaped.
    void terminate(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0 || ended_; }
    bool ended() const { return ended_; }
    // Exit status of a child that called exit; -1 otherwise.
    int exit_code() const { return exit_code_; }
    // True when the child ended by a signal (crash, kill).
    bool ended_abnormally() const { return signal_ != 0; }
    int term_signal() const { return signal_; }
    const std::string& error_message() const { return error_; }
    // The system's error number of a spawn that failed (ENOENT, EACCES, ENOEXEC ...); else 0.
    int start_error() const { return start_error_; }

private:
    bool reap(bool block);
    void record_status(int status);
    void started_as(pid_t pid);
    // The program's path, after a check that no child runs; empty (and error_message()) when
    // it cannot be started.
    std::string path_to_start(const std::string& program);
    // Sleeps until the child ends or `limit` has passed (negative: no limit).
    void await_end(std::chrono::milliseconds limit);
    void close_handle();

    pid_t pid_ = -1;
    int handle_ = -1;  // pidfd: readable once the child has ended
    bool ended_ = false;
    int exit_code_ = -1;
    int signal_ = 0;
    int start_error_ = 0;
    std::string error_;
};

// Starts `program` (a path, or a bare name looked up in PATH) with `args` in `work_dir`
// (empty: the current folder) as a process in a session of its own that nobody waits for: it
// outlives the caller. Its process id, or 0 when it could not be started (`error`, when
// given, then says why).
pid_t start_detached(const std::string& program, const std::vector<std::string>& args,
                     const std::string& work_dir = {}, std::string* error = nullptr);

// The desktop's opener (xdg-open) with the path as its only argument: a document, a log or a
// help page opens in the program the desktop keeps for its kind. False when the opener
// could not be started.
bool open_with_desktop(const std::string& path);

// Called first by a program of this suite that ChildProcess::spawn may start: when its starter
// asked for it, the program ends with the starter (killed with it), and ends at once when the
// starter has gone already.
void end_with_starter();

}  // namespace plat
