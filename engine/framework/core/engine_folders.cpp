#include "engine/framework/core/engine_folders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_globals.h"
#include "platform/profile.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

namespace {
bool is_separator(char c) { return c == '\\' || c == '/'; }

bool ends_with_separator(const std::string& s) { return !s.empty() && is_separator(s.back()); }

// 0-based position of "KESTW" followed by a separator, or npos.
std::size_t development_marker(const std::string& upper) {
    for (std::size_t p = upper.find("KESTW"); p != std::string::npos; p = upper.find("KESTW", p + 1))
        if (p + 5 < upper.size() && is_separator(upper[p + 5])) return p;
    return std::string::npos;
}

}  // namespace

// here: the program folder is kept as the file system spells it, not upper-cased. Linux names
// are case-sensitive: folders whose names differ only in case are different folders, so an
// upper-cased path may name another folder or none, and paths built from it reach programs
// that open names as they are given. The folder's own spelling names the same folder that the
// upper-cased name names on a file system that ignores case.
std::string program_folder_for(const std::string& app_dir) {
    const std::string upper = rt::UCase(app_dir);
    std::size_t at = development_marker(upper);
    const bool ends_kestw = upper.size() >= 5 && upper.compare(upper.size() - 5, 5, "KESTW") == 0;
    if (at == std::string::npos && !ends_kestw) return app_dir;
    if (at == std::string::npos) at = app_dir.size() - 1;
    std::size_t cut = at;
    while (cut > 0 && !is_separator(app_dir[cut - 1])) --cut;
    return app_dir.substr(0, cut) + "LIFE";
}

std::string user_folder_for(const std::string& prog_dir, const char* kest_env) {
    if (kest_env && *kest_env) {
        std::string dir = kest_env;
        if (!ends_with_separator(dir)) dir += "\\";
        dir += "Rovo";
        return DirFound(dir) ? dir : prog_dir;
    }
    const std::string ini = rt::Left(prog_dir, std::max<rt::Long>(0, rt::Len(prog_dir) - 4)) + "KESTAPP.INI";
    const std::string user_path = plat::GetPrivateProfileString("SYSTEM", "USERPATH", "", ini);
    if (!user_path.empty() && DirFound(user_path)) {
        std::string dir = user_path + (rt::drive_of(prog_dir).empty() ? prog_dir : prog_dir.substr(2));
        if (DirFound(dir)) return dir;
    }
    return prog_dir;
}

void SetPaths() {
    const std::string app_dir = rt::app_path();
    ProgDir = program_folder_for(app_dir);
    // A folder that cannot be entered leaves the current folder as it was.
    std::error_code ignored;
    if (ProgDir != app_dir) std::filesystem::current_path(rt::resolve_path(ProgDir), ignored);
    UserDir = user_folder_for(ProgDir, std::getenv("KEST"));
    RatesDir = ProgDir + "\\RATES\\";
}

}  // namespace engine
