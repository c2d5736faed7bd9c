#include "engine/framework/core/session_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "runtime/paths.h"

namespace engine {

SessionLock::~SessionLock() { release(); }

SessionLock::Result SessionLock::acquire(const std::string& user_dir, const std::string& session) {
    release();
    const std::string path = rt::resolve_path(user_dir + "\\" + session + ".lck");
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return Result::unavailable;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Result::held;
    const bool busy = errno == EWOULDBLOCK;
    release();
    return busy ? Result::busy : Result::unavailable;
}

void SessionLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace engine
