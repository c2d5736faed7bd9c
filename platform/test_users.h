#pragma once
// For tests: a check run by a user who does not own the test's files. Root may write anywhere,
// so a test run as root (as CI runs) makes the check in a child process as `nobody`; any
// other user is already one who cannot write what is made read-only.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace plat::testing {

inline constexpr uid_t kNobody = 65534;

// The check's result, from the child when there is one (a child that fails to become
// nobody fails the check).
inline bool as_other_user(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace plat::testing
