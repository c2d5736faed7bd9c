#pragma once
// Test helper: fsync and fdatasync that fail as a failing disk fails them (EIO, "Input/output
// error") for what lies under the path the environment names, and go to the system for
// everything else:
//   KEST_FSYNC_FAILS=<path>          every flush of a file or folder under <path> fails
//   KEST_FSYNC_FAILS=folders:<path>  only the flushes of folders fail
// <path> is spelled as the system spells it (no link in it). A test program includes this in
// exactly one of its sources, whose definitions then take the C library's place in it; a
// program a test starts gets them preloaded from the library kest_fsync_failure.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace kest_fsync_failure {

inline constexpr const char* kVariable = "KEST_FSYNC_FAILS";

inline bool fails(int fd) {
    const char* named = std::getenv(kVariable);
    if (named == nullptr || *named == '\0') return false;
    std::string_view under = named;
    const bool folders_only = under.starts_with("folders:");
    if (folders_only) under.remove_prefix(8);
    char link[48], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof path) return false;
    const std::string_view p(path, static_cast<std::size_t>(n));
    if (!p.starts_with(under) || (p.size() > under.size() && p[under.size()] != '/')) return false;
    struct stat st;
    return !folders_only || (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode));
}

inline int flush(long call, int fd) {
    if (!fails(fd)) return static_cast<int>(::syscall(call, fd));
    errno = EIO;
    return -1;
}

// For a test's own process: the flushes under `path` fail while it lives.
class FailingFlushes {
public:
    explicit FailingFlushes(const std::string& path) {
        if (const char* old = std::getenv(kVariable)) previous_ = old;
        ::setenv(kVariable, path.c_str(), 1);
    }
    ~FailingFlushes() {
        if (previous_) ::setenv(kVariable, previous_->c_str(), 1);
        else ::unsetenv(kVariable);
    }
    FailingFlushes(const FailingFlushes&) = delete;
    FailingFlushes& operator=(const FailingFlushes&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace kest_fsync_failure

extern "C" int fsync(int fd) { return kest_fsync_failure::flush(SYS_fsync, fd); }
extern "C" int fdatasync(int fd) { return kest_fsync_failure::flush(SYS_fdatasync, fd); }
