#include "runtime/folder_listing.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "runtime/file_stamp.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace rt {
namespace {

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = lcase_char(c);
    return out;
}

struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    // Listed after the folder's last change had certainly passed: a change made later gets
    // another time stamp, so a name not listed is not there.
    bool settled = false;
    int lists = 0;
    // The notices' watch on the folder, and whether every notice since the listing was taken in.
    int watch = -1;
    bool followed = false;
    // Each name under its folded spelling; a folder on a file system that tells case apart may
    // hold a name in several spellings.
    std::unordered_map<std::string, std::vector<std::string>> names;

    void add(const std::string& name) {
        std::vector<std::string>& spellings = names[folded(name)];
        if (std::find(spellings.begin(), spellings.end(), name) == spellings.end()) spellings.push_back(name);
    }
    void remove(const std::string& name) {
        const auto it = names.find(folded(name));
        if (it == names.end()) return;
        std::erase(it->second, name);
        if (it->second.empty()) names.erase(it);
    }
};

std::mutex g_mutex;
std::unordered_map<std::string, Listing> g_listings;
// The notices of this process (-1: none yet), and the folders each watch stands for.
int g_notices = -1;
bool g_no_notices = false;
std::unordered_map<int, std::vector<std::string>> g_watched;
constexpr std::uint32_t kWatched = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_ONLYDIR;

// A forked child shares its parent's notices, whose reader takes them from both: the child
// starts its own when it needs them, and lists its folders again. The fork waits for the
// listings to be left whole.
void lock_for_fork() { g_mutex.lock(); }
void unlock_after_fork() { g_mutex.unlock(); }
void forget_notices_in_child() {
    if (g_notices >= 0) ::close(g_notices);
    g_notices = -1;
    g_no_notices = false;
    for (auto& [folder, listing] : g_listings) {
        listing.watch = -1;
        listing.followed = false;
    }
    g_watched.clear();
    g_mutex.unlock();
}

int notices() {
    if (g_notices < 0 && !g_no_notices) {
        static const bool registered =
            ::pthread_atfork(lock_for_fork, unlock_after_fork, forget_notices_in_child) == 0;
        g_notices = registered ? ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
        g_no_notices = g_notices < 0;
    }
    return g_notices;
}

void stop_following(int watch) {
    const auto it = g_watched.find(watch);
    if (it == g_watched.end()) return;
    for (const std::string& folder : it->second) {
        Listing& l = g_listings[folder];
        l.watch = -1;
        l.followed = false;
    }
    g_watched.erase(it);
}

void take_notice(const inotify_event& e) {
    if (e.mask & IN_Q_OVERFLOW) {
        for (auto& [folder, listing] : g_listings) listing.followed = false;
        return;
    }
    if (e.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
        if (!(e.mask & IN_IGNORED)) ::inotify_rm_watch(g_notices, e.wd);
        stop_following(e.wd);
        return;
    }
    const auto it = g_watched.find(e.wd);
    if (it == g_watched.end() || e.len == 0) return;
    const std::string name = e.name;
    for (const std::string& folder : it->second) {
        Listing& l = g_listings[folder];
        if (e.mask & (IN_CREATE | IN_MOVED_TO)) l.add(name);
        else if (e.mask & (IN_DELETE | IN_MOVED_FROM)) l.remove(name);
    }
}

// Every change of a followed folder made so far: the kernel queues a notice before the call
// that made the change returns, in whatever process made it.
void take_notices() {
    if (g_notices < 0) return;
    alignas(inotify_event) char buffer[16384];
    while (true) {
        const ssize_t n = ::read(g_notices, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        for (const char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            take_notice(*e);
            p += sizeof(inotify_event) + e->len;
        }
    }
}

// The watch comes before the listing: whatever changes while the folder is listed arrives as
// a notice after it, and a name's last notice says whether it is there.
void follow(Listing& l, const std::string& folder) {
    if (l.watch >= 0 || notices() < 0) return;
    const int watch = ::inotify_add_watch(g_notices, folder.c_str(), kWatched);
    if (watch < 0) return;
    l.watch = watch;
    std::vector<std::string>& folders = g_watched[watch];
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

void relist(Listing& l, const std::string& folder, const struct stat& st) {
    if (l.watch >= 0 && (l.device != st.st_dev || l.inode != st.st_ino)) {
        // Another folder under the same name: the watch follows the old one.
        ::inotify_rm_watch(g_notices, l.watch);
        stop_following(l.watch);
    }
    if (++l.lists >= 2) follow(l, folder);
    l.device = st.st_dev;
    l.inode = st.st_ino;
    l.modified = st.st_mtim;
    l.settled = stamp_has_passed(st.st_mtim);  // asked before the listing
    l.names.clear();
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string_view n = e->d_name;
            if (n != "." && n != "..") l.add(std::string(n));
        }
        ::closedir(d);
    }
    l.followed = l.watch >= 0;
}

bool same_folder(const Listing& l, const struct stat& st) { return l.device == st.st_dev && l.inode == st.st_ino; }

bool same_stamp(const Listing& l, const struct stat& st) {
    return same_folder(l, st) && l.modified.tv_sec == st.st_mtim.tv_sec && l.modified.tv_nsec == st.st_mtim.tv_nsec;
}

// The folder's listing, up to date; nullptr when `dir` is no folder. `listed_name`, when given
// and found in a listing of the current stamp that has not settled, is taken without listing
// again: a name just seen there is there.
Listing* current_listing(const std::string& dir, const std::string* listed_name = nullptr) {
    const std::string folder = dir.empty() ? "." : dir;
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    take_notices();
    Listing& l = g_listings[folder];
    if (l.followed && same_folder(l, st)) return &l;
    if (same_stamp(l, st) && (l.settled || (listed_name && l.names.count(*listed_name)))) return &l;
    relist(l, folder, st);
    return &l;
}

}  // namespace

std::string find_folded(const std::string& dir, const std::string& comp) {
    const std::string key = folded(comp);
    std::lock_guard lock(g_mutex);
    const Listing* l = current_listing(dir, &key);
    if (l == nullptr) return {};
    const auto it = l->names.find(key);
    return it == l->names.end() ? std::string() : *std::min_element(it->second.begin(), it->second.end());
}

std::vector<std::string> matching_names(const std::string& dir, const std::string& mask) {
    std::vector<std::string> out;
    {
        std::lock_guard lock(g_mutex);
        const Listing* l = current_listing(dir);
        if (l == nullptr) return out;
        if (mask.find_first_of("*?") == std::string::npos) {
            const auto it = l->names.find(folded(mask));
            if (it != l->names.end()) out = it->second;
        } else {
            for (const auto& [key, spellings] : l->names)
                for (const std::string& name : spellings)
                    if (wildcard_match(name, mask)) out.push_back(name);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace rt
