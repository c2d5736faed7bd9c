#include "runtime/flush_together.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "runtime/io_error.h"
#include "runtime/paths.h"

namespace rt {
namespace {

FlushTogether* g_flushing = nullptr;

}  // namespace

int flush_folder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;  // a folder this user may not read: nothing of it can be flushed
    int e = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems keep no flush for a folder at all: their renames last as they are.
    if (e == EINVAL || e == ENOTSUP) e = 0;
    return e;
}

FlushTogether::FlushTogether() : outer_(g_flushing), unwinding_(std::uncaught_exceptions()) { g_flushing = this; }

FlushTogether::~FlushTogether() noexcept(false) {
    g_flushing = outer_;
    if (std::uncaught_exceptions() == unwinding_) {
        flush();
        return;
    }
    try {
        flush();
    } catch (...) {
        // The error the scope ends on is the one to tell.
    }
}

void FlushTogether::flush() {
    std::set<std::string> folders;
    folders.swap(folders_);
    std::string failed;
    int reason = 0;
    for (const std::string& folder : folders)
        if (const int e = flush_folder(folder); e != 0 && reason == 0) {
            reason = e;
            failed = folder;
        }
    if (reason != 0) raise_write_error(reason, failed);
}

void flush_each_file_alone() { g_flushing = nullptr; }

bool flush_later(const std::string& path) {
    if (g_flushing == nullptr) return false;
    g_flushing->folders_.insert(parent_path(path));
    return true;
}

}  // namespace rt
