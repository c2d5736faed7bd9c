#include "libs/util/fileio/file_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSFileIO {
namespace fs = std::filesystem;
namespace {

constexpr rt::Long kDeviceUnavailable = 68;

rt::Long windows_error_number(int error_number, std::string_view path) {
    switch (error_number) {
    case ENOENT: {
        const std::string parent = rt::parent_path(rt::resolve_path(path));
        return parent.empty() || rt::dir_exists(parent) ? rt::err::file_not_found
                                                        : rt::err::path_not_found;
    }
    case ENOTDIR: return rt::err::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS: return rt::err::permission_denied;
    case EEXIST: return rt::err::file_exists;
    case ENAMETOOLONG:
    case EINVAL: return rt::err::bad_file_name_or_number;
    case EXDEV: return rt::err::rename_across_drives;
    case ENOSPC: return rt::err::disk_full;
    case EISDIR:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY: return rt::err::path_file_access;
    default: return rt::err::device_io;
    }
}

}  // namespace

void raise_system_error(int error_number, std::string_view path) {
    rt::raise(windows_error_number(error_number, path));
}

int windows_attributes(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    int attributes = S_ISDIR(st.st_mode) ? kAttrDirectory : kAttrArchive;
    if ((st.st_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
    if (rt::file_name(path).starts_with('.')) attributes |= kAttrHidden;
    return attributes;
}

char drive_letter(std::string_view name) {
    if (name.size() < 2 || name[1] != ':') return 0;
    const char c = rt::ucase_char(name[0]);
    return c >= 'A' && c <= 'Z' ? c : 0;
}

void check_drive(std::string_view name) {
    const char letter = drive_letter(name);
    if (letter != 0 && !rt::dir_exists(rt::drive_root(rt::lcase_char(letter))))
        rt::raise(kDeviceUnavailable);
}

std::vector<FoundFile> matching_files(const std::string& folder, std::string_view pattern) {
    std::vector<FoundFile> found;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code entry_ec;
        const std::string name = entry.path().filename().string();
        if (name.starts_with('.') || !entry.is_regular_file(entry_ec)) continue;
        if (!rt::wildcard_match(name, pattern)) continue;
        const auto length = static_cast<std::int64_t>(entry.file_size(entry_ec));
        found.push_back({name, entry_ec ? 0 : length});
    }
    if (ec) raise_system_error(ec.value(), folder);
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

char drive_of(std::string_view name) {
    if (const char letter = drive_letter(name); letter != 0) return letter;
    std::error_code ec;
    const fs::path full = fs::weakly_canonical(fs::absolute(rt::resolve_path(name), ec), ec);
    for (char c = 'a'; c <= 'z'; ++c) {
        const fs::path root = fs::weakly_canonical(rt::drive_root(c), ec);
        if (root.empty()) continue;
        const auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
        if (r == root.end()) return rt::ucase_char(c);
    }
    return 0;
}

void check_writable(std::string_view name) {
    const int attributes = windows_attributes(rt::resolve_path(name));
    if (attributes >= 0 && (attributes & (kAttrReadOnly | kAttrDirectory)) != 0)
        rt::raise(rt::err::path_file_access);
}

void remove_one_file(std::string_view name) {
    const std::string path = rt::resolve_path(name);
    const int attributes = windows_attributes(path);
    if (attributes >= 0 && (attributes & (kAttrReadOnly | kAttrDirectory)) != 0)
        rt::raise(rt::err::path_file_access);
    std::error_code ec;
    if (!fs::remove(path, ec)) raise_system_error(ec ? ec.value() : ENOENT, name);
}

}  // namespace KestBMSFileIO
