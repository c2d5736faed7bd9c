#include "runtime/flush_together.h"

#include <fcntl.h>
#include <unistd.h>

#include "runtime/paths.h"

namespace rt {
namespace {

FlushTogether* g_flushing = nullptr;

void flush_path(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return;  // gone since: nothing of it to keep
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FlushTogether::FlushTogether() : outer_(g_flushing) { g_flushing = this; }

FlushTogether::~FlushTogether() {
    flush();
    g_flushing = outer_;
}

void FlushTogether::flush() {
    std::set<std::string> folders;
    for (const std::string& file : files_) {
        flush_path(file, O_RDONLY);
        folders.insert(parent_path(file));
    }
    for (const std::string& folder : folders) flush_path(folder, O_RDONLY | O_DIRECTORY);
    files_.clear();
}

void flush_each_file_alone() { g_flushing = nullptr; }

bool flush_later(const std::string& path) {
    if (g_flushing == nullptr) return false;
    g_flushing->files_.insert(path);
    return true;
}

}  // namespace rt
