#pragma once
// One engine run per session at a time: an advisory lock on <UserDir>/<session>.lck, held
// for the life of the process and dropped by the system when it ends, however it ends.
#include <string>

namespace engine {

class SessionLock {
public:
    SessionLock() = default;
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    enum class Result { held, busy, unavailable };
    // busy: another process holds the session. unavailable: no lock file can be made there
    // (the run's own files will fail the same way and say so).
    Result acquire(const std::string& user_dir, const std::string& session);
    void release();

private:
    int fd_ = -1;
};

}  // namespace engine
