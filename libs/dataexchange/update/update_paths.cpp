// Paths that come from the other side of the update protocol, kept inside the base folder.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "libs/dataexchange/update/cls_update.h"
#include "libs/dataexchange/update/update_internal.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestUIMSUpdate {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void refuse(const std::string& path, const char* why) {
    throw rt::Error(75, {}, std::string("Path/File access error: ") + why + ": " + path);
}

bool under(const fs::path& path, const fs::path& folder) {
    const std::string p = path.string(), f = folder.string();
    return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/');
}

// The deepest folder of the path that exists, with its links resolved.
fs::path existing_ancestor(fs::path path) {
    std::error_code ec;
    while (!path.empty() && !fs::exists(path, ec)) path = path.parent_path();
    return fs::canonical(path, ec);
}

}  // namespace

fs::path base_folder(const std::string& base) {
    std::error_code ec;
    const fs::path root = fs::canonical(rt::resolve_path(base), ec);
    if (ec || !fs::is_directory(root)) throw rt::Error(76, {}, "Path not found: " + base);
    return root;
}

std::string contained_path(const std::string& base, const std::string& path) {
    if (path.find('\0') != std::string::npos) refuse(path, "a NUL in the name");
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    if (p.starts_with("//")) refuse(path, "a network share");
    if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') refuse(path, "a drive");
    const fs::path root = base_folder(base);
    // The base folder as written, so that a path that already holds it stays as it is.
    std::string written = base;
    std::replace(written.begin(), written.end(), '\\', '/');
    while (!written.empty() && written.back() == '/') written.pop_back();
    std::string relative;
    if (!written.empty() && rt::UCase(p).starts_with(rt::UCase(written) + "/"))
        relative = p.substr(written.size());
    else if (path.starts_with("/") && under(fs::path(p).lexically_normal(), root))
        relative = p.substr(root.string().size());
    else if (path.starts_with("/"))
        refuse(path, "an absolute path outside the program folder");
    else
        relative = p;
    fs::path local = root;
    for (const fs::path& part : fs::path(relative)) {
        const std::string s = part.string();
        if (s == "..") refuse(path, "a step out of its folder");
        if (s.empty() || s == "." || s == "/") continue;
        local /= part;
    }
    if (local == root) refuse(path, "no file name");
    // A folder on the way, or the file itself, may be a link: where it leads must be inside.
    if (!under(existing_ancestor(local), root)) refuse(path, "a link out of the program folder");
    return local.string();
}

timespec time_of(double serial) {
    std::tm tm{};
    tm.tm_year = rt::Year(serial) - 1900;
    tm.tm_mon = rt::Month(serial) - 1;
    tm.tm_mday = rt::Day(serial);
    tm.tm_hour = rt::Hour(serial);
    tm.tm_min = rt::Minute(serial);
    tm.tm_sec = rt::Second(serial);
    tm.tm_isdst = -1;
    return {std::mktime(&tm), 0};
}

}  // namespace KestUIMSUpdate
