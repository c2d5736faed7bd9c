// Paths that come from the other side of the update protocol: resolved against the base
// folder as the absolute form does, and refused only when the file they name lies outside it.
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

// The deepest part of the path that exists (a link that leads nowhere counts as missing).
fs::path existing_base(fs::path path) {
    std::error_code ec;
    while (!path.empty() && path != path.parent_path() && !fs::exists(path, ec)) path = path.parent_path();
    return path;
}

// That part with its links resolved.
fs::path existing_ancestor(const fs::path& path) {
    std::error_code ec;
    return fs::canonical(existing_base(path), ec);
}

}  // namespace

fs::path base_folder(const std::string& base) {
    std::error_code ec;
    const fs::path root = fs::canonical(rt::resolve_path(base), ec);
    if (ec || !fs::is_directory(root)) throw rt::Error(76, {}, "Path not found: " + base);
    return root;
}

std::string joined_path(const std::string& base, const std::string& path) {
    if (base.empty() || rt::UCase(path).find(rt::UCase(base)) != std::string::npos) return path;
    std::string folder = base, rest = path;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.erase(0, 1);
    return folder + "\\" + rest;
}

std::string contained_path(const std::string& base, const std::string& path) {
    if (path.find('\0') != std::string::npos) refuse(path, "a NUL in the name");
    const fs::path root = base_folder(base);
    const bool holds_base = rt::UCase(path).find(rt::UCase(base)) != std::string::npos;
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    // A share or a drive of its own is another place, whatever the join would make of it.
    if (!holds_base && p.starts_with("//")) refuse(path, "a network share");
    if (!holds_base && p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':')
        refuse(path, "another drive");
    std::string joined = joined_path(base, path);
    std::replace(joined.begin(), joined.end(), '\\', '/');
    if (joined.starts_with("//")) refuse(path, "a network share");
    bool climbs = false;
    for (const fs::path& part : fs::path(joined)) climbs = climbs || part == "..";
    // Steps up are taken as written; what is left is found as the file system spells it
    // (drives mapped, every existing component matched ignoring case).
    const fs::path local =
        fs::absolute(fs::path(rt::resolve_path(fs::path(joined).lexically_normal().string()))).lexically_normal();
    // Links on the way, and the file itself when it is one, lead where they lead: that file is
    // the one read or replaced, and it must lie inside.
    const fs::path found = existing_base(local);
    const fs::path rest = local.lexically_relative(found);
    fs::path real = (existing_ancestor(local) / (rest == "." ? fs::path() : rest)).lexically_normal();
    if (!real.has_filename()) real = real.parent_path();
    if (!under(real, root)) {
        const fs::path written = fs::absolute(fs::path(rt::resolve_path(base))).lexically_normal();
        if (climbs) refuse(path, "a step out of its folder");
        refuse(path, under(local, written) || under(local, root) ? "a link out of the program folder"
                                                                 : "outside the program folder");
    }
    if (real == root) refuse(path, "no file name");
    return real.string();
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
