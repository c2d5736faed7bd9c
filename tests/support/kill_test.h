#pragma once
// Kill tests: how many times a test kills its writer (the test's own number, or
// KEST_KILL_ROUNDS when set: scripts/kill-soak sets it for a long run), and a writer run in a
// child process that is killed at a given moment.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace kest::testing {

inline int kill_rounds(int rounds) {
    const char* set = std::getenv("KEST_KILL_ROUNDS");
    const int n = set ? std::atoi(set) : 0;
    return n > 0 ? n : rounds;
}

// Runs `work` in a child process and kills the child after `delay`, unless it ended first;
// false when the child could not be started. The child never returns to the test.
template <class Work>
bool kill_after(std::chrono::microseconds delay, Work work) {
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid;
}

}  // namespace kest::testing
