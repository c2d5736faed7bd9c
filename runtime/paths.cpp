#include "runtime/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "runtime/dates.h"
#include "runtime/file_group.h"
#include "runtime/flush_together.h"
#include "runtime/folder_listing.h"
#include "runtime/handover_file.h"
#include "runtime/io_error.h"
#include "runtime/strings.h"

namespace rt {

namespace {

std::mutex g_drive_mutex;
std::map<char, std::string> g_drive_roots;

std::string default_data_home() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

bool is_dir(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string join_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

// Separators normalised and a leading drive letter replaced by its root folder.
std::string normalise(std::string_view name) {
    std::string s(name);
    std::replace(s.begin(), s.end(), '\\', '/');
    if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) {
        std::string rest = s.substr(2);
        while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
        s = join_path(drive_root(s[0]), rest);
    }
    return s;
}

void check_rc(int rc, const std::string& path) {
    if (rc != 0) raise_io_error(errno, path);
}

}  // namespace

namespace {

Long io_error_number(int e, const std::string& path) {
    Long n;
    switch (e) {
    case ENOENT: n = dir_exists(parent_path(path)) ? err::file_not_found : err::path_not_found; break;
    case ENOTDIR: n = err::path_not_found; break;
    case EACCES: case EPERM: case EROFS: case EISDIR: case ETXTBSY: case EBUSY: case ENOTEMPTY: case EEXIST:
        n = err::path_file_access; break;
    case ENOSPC: case EDQUOT: n = err::disk_full; break;
    case ENAMETOOLONG: n = err::bad_file_name; break;
    default: n = err::device_io; break;
    }
    return n;
}

}  // namespace

void raise_io_error(int e, const std::string& path) {
    const Long n = io_error_number(e, path);
    raise(n, {}, error_text(n) + ": " + path);
}

void raise_write_error(int e, const std::string& path) {
    const Long n = io_error_number(e, path);
    throw WriteError(n, error_text(n) + ": " + path + " (" + std::strerror(e) + ")", e);
}

void set_drive_root(char letter, std::string folder) {
    std::lock_guard lock(g_drive_mutex);
    g_drive_roots[lcase_char(letter)] = std::move(folder);
}

std::string drive_root(char letter) {
    char l = lcase_char(letter);
    {
        std::lock_guard lock(g_drive_mutex);
        auto it = g_drive_roots.find(l);
        if (it != g_drive_roots.end()) return it->second;
    }
    return default_data_home() + "/kest/drives/" + std::string(1, l);
}

std::string resolve_path(std::string_view name) {
    std::string s = normalise(name);
    if (s.empty()) return s;
    std::string out = s.front() == '/' ? "/" : "";
    // A name that exists as spelled needs no search: every folder above it exists too. Without
    // empty components it is already the path the loop below would build.
    bool searching = !exists(s);
    const bool plain = s.find("//") == std::string::npos;
    if (!searching && plain) return s;
    // A missing file in a folder that exists as spelled (the usual miss: a file not made yet)
    // needs the search of its own name only.
    const std::size_t last = s.find_last_of('/');
    if (plain && last != std::string::npos && last + 1 < s.size() && last > 0) {
        const std::string dir = s.substr(0, last), comp = s.substr(last + 1);
        if (comp != "." && comp != ".." && is_dir(dir)) {
            const std::string found = find_folded(dir, comp);
            return join_path(dir, found.empty() ? comp : found);
        }
    }
    std::size_t pos = 0;
    while (pos <= s.size()) {
        std::size_t slash = s.find('/', pos);
        std::string comp = s.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        pos = slash == std::string::npos ? s.size() + 1 : slash + 1;
        if (comp.empty()) continue;
        if (searching && comp != "." && comp != ".." && !exists(join_path(out, comp))) {
            const std::string found = find_folded(out, comp);
            if (found.empty()) searching = false;
            else comp = found;
        }
        out = join_path(out, comp);
    }
    if (!s.empty() && s.back() == '/' && out.back() != '/') out += '/';
    return out;
}

std::string shown_path(std::string_view path) { return resolve_path(path); }

bool file_exists(std::string_view name) { return is_file(resolve_path(name)); }
bool dir_exists(std::string_view name) { return !name.empty() && is_dir(resolve_path(name)); }

std::string parent_path(std::string_view path) {
    std::size_t p = path.find_last_of('/');
    if (p == std::string_view::npos) return ".";
    if (p == 0) return "/";
    return std::string(path.substr(0, p));
}

std::string file_name(std::string_view path) {
    std::size_t p = path.find_last_of("/\\");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

bool wildcard_match(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lcase_char(pattern[p]) == lcase_char(name[n]))) {
            ++n; ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // "*.*" also matches names without a dot, as on the original file system.
    return p == pattern.size() || pattern.substr(p) == ".*";
}

std::vector<std::string> dir_list(std::string_view pattern, bool folders) {
    std::string full = resolve_path(pattern);
    std::string dir = parent_path(full), mask = file_name(full);
    if (mask.empty()) mask = "*";
    std::vector<std::string> out;
    for (const std::string& e : matching_names(dir, mask)) {
        std::string p = join_path(dir, e);
        if (folders ? is_dir(p) : is_file(p)) out.push_back(e);
    }
    return out;
}

void kill(std::string_view pattern) {
    std::string full = resolve_path(pattern);
    std::string dir = parent_path(full);
    std::vector<std::string> names = dir_list(pattern, false);
    if (names.empty()) raise(err::file_not_found, {}, error_text(err::file_not_found) + ": " + full);
    for (const std::string& n : names) check_rc(::unlink(join_path(dir, n).c_str()), join_path(dir, n));
}

void file_copy(std::string_view from, std::string_view to) { write_file(to, read_file(from)); }

void name_as(std::string_view from, std::string_view to) {
    std::string src = resolve_path(from), dst = resolve_path(to);
    if (!exists(src)) raise_io_error(ENOENT, src);
    if (exists(dst)) {
        // Another file, even one whose name differs only in case, is never renamed over.
        if (src != dst) raise(err::file_exists, {}, error_text(err::file_exists) + ": " + dst);
        // Only the case changes: the file takes the caller's spelling.
        dst = join_path(parent_path(dst), file_name(normalise(to)));
    }
    check_rc(::rename(src.c_str(), dst.c_str()), dst);
}

std::int64_t file_len(std::string_view name) {
    std::string p = resolve_path(name);
    struct stat st;
    check_rc(::stat(p.c_str(), &st), p);
    return st.st_size;
}

double file_datetime(std::string_view name) {
    std::string p = resolve_path(name);
    struct stat st;
    check_rc(::stat(p.c_str(), &st), p);
    std::tm tm{};
    std::time_t t = st.st_mtime;
    localtime_r(&t, &tm);
    return DateTimeSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
}

void mkdir(std::string_view name) {
    std::string p = resolve_path(name);
    check_rc(::mkdir(p.c_str(), 0777), p);
}

void rmdir(std::string_view name) {
    std::string p = resolve_path(name);
    if (::rmdir(p.c_str()) != 0) raise_io_error(errno == ENOENT ? ENOTDIR : errno, p);
}

void mkdir_all(std::string_view name) {
    std::string p = resolve_path(name);
    for (std::size_t i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        std::string part = p.substr(0, i);
        if (!is_dir(part) && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) raise_io_error(errno, part);
    }
}

std::string read_file(std::string_view name) {
    std::string p = resolve_path(name);
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) raise_io_error(errno, p);
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            raise_io_error(e, p);
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

namespace {

// Writes all of `bytes`: 0, or the errno of the write that failed (EIO for one that wrote
// nothing).
int write_fully(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

void write_all(int fd, std::string_view bytes, const std::string& path) {
    if (const int e = write_fully(fd, bytes); e != 0) {
        ::close(fd);
        raise_io_error(e, path);
    }
}

}  // namespace

void write_file(std::string_view name, std::string_view bytes) {
    std::string p = resolve_path(name);
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) raise_io_error(errno, p);
    write_all(fd, bytes, p);
    if (::close(fd) != 0) raise_io_error(errno, p);
}

namespace {

// A link is followed, so the file it points to gets the new bytes and the link stays a link.
std::string link_target(const std::string& p) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char* real = ::realpath(p.c_str(), nullptr);
    if (!real) return p;  // a dangling link is replaced like a missing file
    std::string out = real;
    std::free(real);
    return out;
}

// The hidden temporary a replace of `file` writes first: "." + name + "." + six characters.
std::string temporary_prefix(const std::string& file) { return "." + file + "."; }

bool is_temporary_of(const std::string& entry, const std::string& prefix) {
    constexpr std::size_t kUnique = 6;
    if (entry.size() != prefix.size() + kUnique || entry.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(entry.begin() + prefix.size(), entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A writer holds a lock on its temporary from making it until it is renamed into place; the
// lock ends with the writer's process, however it ends. A temporary nobody holds is left by a
// writer that was killed, and goes on the next replace of that file. Where the file system
// keeps no locks, only a temporary older than a writer could take goes.
void remove_stale_temporary(const std::string& path) {
    constexpr std::time_t kStaleSeconds = 10 * 60;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held, named;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)) {
        const bool unheld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool no_locks = !unheld && errno != EWOULDBLOCK;
        const bool stale = unheld || (no_locks && std::time(nullptr) - held.st_mtime > kStaleSeconds);
        // The name may have gone to another writer's temporary since it was opened.
        if (stale && ::lstat(path.c_str(), &named) == 0 && same_file(held, named)) ::unlink(path.c_str());
    }
    ::close(fd);
}

// The folder as it is now: a writer killed a moment ago, after this process last looked, has
// left its temporary all the same.
void remove_stale_temporaries(const std::string& dir, const std::string& file) {
    const std::string prefix = temporary_prefix(file);
    for (const std::string& entry : matching_names(dir, prefix + "??????"))
        if (is_temporary_of(entry, prefix)) remove_stale_temporary(join_path(dir, entry));
    // A writer that works on another's temporary (the merge that joins pages into a
    // document's) writes a temporary of that temporary: it goes the same way.
    for (const std::string& entry : matching_names(dir, "." + prefix + "??????.??????")) {
        const std::string outer = entry.substr(1, prefix.size() + 6);
        if (is_temporary_of(outer, prefix) && is_temporary_of(entry, temporary_prefix(outer)))
            remove_stale_temporary(join_path(dir, entry));
    }
}

std::shared_ptr<const int> holding(int fd) {
    return std::shared_ptr<const int>(new int(fd), [](const int* f) {
        if (*f >= 0) ::close(*f);
        delete f;
    });
}

}  // namespace

AsideWriter::AsideWriter(std::string_view name, bool flush) : flush_(flush) {
    aside_.target = link_target(resolve_path(name));
    const std::string dir = parent_path(aside_.target);
    remove_stale_temporaries(dir, file_name(aside_.target));
    for (int attempt = 0;; ++attempt) {
        std::string tmpl = join_path(dir, temporary_prefix(file_name(aside_.target)) + "XXXXXX");
        fd_ = ::mkstemp(tmpl.data());
        if (fd_ < 0) raise_write_error(errno, aside_.target);
        const int lock = ::open(tmpl.c_str(), O_RDONLY | O_CLOEXEC);
        const bool locked = lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0;
        const bool no_locks = lock >= 0 && !locked && errno != EWOULDBLOCK;
        // Another writer's clean-up may have taken the name between its making and the lock.
        struct stat mine, named;
        const bool kept = ::fstat(fd_, &mine) == 0 && ::lstat(tmpl.c_str(), &named) == 0 && same_file(mine, named);
        if ((locked || no_locks) && kept) {
            aside_.temporary = tmpl;
            aside_.hold = holding(locked ? lock : -1);
            if (!locked && lock >= 0) ::close(lock);
            break;
        }
        if (lock >= 0) ::close(lock);
        ::close(fd_);
        fd_ = -1;
        if (kept) ::unlink(tmpl.c_str());
        if (attempt == 8) raise_write_error(EBUSY, aside_.target);
    }
    struct stat st;
    mode_t mode;
    if (::stat(aside_.target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
}

AsideWriter::~AsideWriter() { drop(); }

void AsideWriter::drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!aside_.temporary.empty()) ::unlink(aside_.temporary.c_str());
    aside_.temporary.clear();
    aside_.hold.reset();
}

void AsideWriter::fail(int e) {
    drop();
    raise_write_error(e, aside_.target);
}

void AsideWriter::write(std::string_view bytes) {
    if (fd_ < 0) fail(EBADF);
    if (const int e = write_fully(fd_, bytes); e != 0) fail(e);
}

Aside AsideWriter::finish() {
    if (fd_ < 0) fail(EBADF);
    int e = !flush_ || ::fsync(fd_) == 0 ? 0 : errno;
    if (::close(fd_) != 0 && e == 0) e = errno;
    fd_ = -1;
    if (e != 0) fail(e);
    Aside whole = aside_;
    aside_.temporary.clear();
    aside_.hold.reset();
    return whole;
}

void AsideWriter::commit() { put_in_place(finish(), flush_); }

Aside write_aside(std::string_view name, std::string_view bytes, bool flush) {
    AsideWriter writer(name, flush);
    writer.write(bytes);
    return writer.finish();
}

// The new file is whole on the disk before it takes the name (finish flushed it); the flush of
// the folder then makes the rename last. A folder whose flush fails has the new file in place,
// and that it may not outlast a crash is said all the same, naming the folder.
void put_in_place(const Aside& aside, bool flush) {
    if (::rename(aside.temporary.c_str(), aside.target.c_str()) != 0) {
        const int e = errno;
        ::unlink(aside.temporary.c_str());
        raise_write_error(e, aside.target);
    }
    if (!flush || flush_later(aside.target)) return;
    const std::string folder = parent_path(aside.target);
    if (const int e = flush_folder(folder); e != 0) raise_write_error(e, folder);
}

namespace {

// A file that only carries a case to the next process needs no flush: a crash of the
// machine ends the run that would read it anyway.
void replace(std::string_view name, std::string_view bytes, bool flush) {
    AsideWriter writer(name, flush);
    writer.write(bytes);
    writer.commit();
}

}  // namespace

void replace_file(std::string_view name, std::string_view bytes) { replace(name, bytes, true); }

void replace_handover_file(std::string_view name, std::string_view bytes) { replace(name, bytes, false); }

bool is_safe_name(std::string_view s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool reaches_outside_folder(std::string_view part) {
    return std::any_of(part.begin(), part.end(), [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20; });
}

std::string app_path() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    return parent_path(std::string_view(buf, static_cast<std::size_t>(n)));
}

}  // namespace rt
