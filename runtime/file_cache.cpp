#include "runtime/file_cache.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

#include "runtime/file_stamp.h"
#include "runtime/paths.h"

namespace rt {
namespace {

struct CachedFile {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    bool settled = false;  // read after the stamp's tick had passed
    std::shared_ptr<const std::string> bytes;
};

std::mutex g_cache_mutex;
std::unordered_map<std::string, CachedFile> g_cache;

bool same_file(const CachedFile& c, const struct stat& st) {
    return c.bytes && c.settled && c.device == st.st_dev && c.inode == st.st_ino && c.size == st.st_size &&
           c.modified.tv_sec == st.st_mtim.tv_sec && c.modified.tv_nsec == st.st_mtim.tv_nsec;
}

std::shared_ptr<const std::string> cached(const std::string& path, const struct stat& st) {
    {
        std::lock_guard lock(g_cache_mutex);
        const auto hit = g_cache.find(path);
        if (hit != g_cache.end() && same_file(hit->second, st)) return hit->second.bytes;
    }
    const bool settled = stamp_has_passed(st.st_mtim);  // asked before the read
    auto bytes = std::make_shared<const std::string>(read_file(path));
    CachedFile entry{st.st_dev, st.st_ino, st.st_size, st.st_mtim, settled, bytes};
    if (static_cast<off_t>(bytes->size()) != st.st_size) entry.settled = false;  // it changed while read
    std::lock_guard lock(g_cache_mutex);
    g_cache[path] = std::move(entry);
    return bytes;
}

}  // namespace

std::shared_ptr<const std::string> read_file_cached(std::string_view name) {
    const std::string path = resolve_path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::make_shared<const std::string>(read_file(name));
    return cached(path, st);
}

std::shared_ptr<const std::string> read_file_cached_if_there(std::string_view name) {
    const std::string path = resolve_path(name);
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return nullptr;
    return cached(path, st);
}

void reset_file_cache() {
    std::lock_guard lock(g_cache_mutex);
    g_cache.clear();
}

}  // namespace rt
