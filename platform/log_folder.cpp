#include "platform/log_folder.h"

#include <filesystem>
#include <fstream>

#include "platform/user_folders.h"
#include "runtime/paths.h"

namespace plat {
namespace {

std::string& configured_folder() {
    static std::string folder;
    return folder;
}

std::string& configured_fallback() {
    static std::string path;
    return path;
}

}  // namespace

void set_log_folder(std::string folder) { configured_folder() = std::move(folder); }

std::string log_folder() {
    return configured_folder().empty() ? user_data_home() : configured_folder();
}

void set_fallback_log_path(std::string path) { configured_fallback() = std::move(path); }

std::string fallback_log_path() {
    if (!configured_fallback().empty()) return configured_fallback();
    return rt::resolve_path("c:\\KestErrorLog.txt");
}

bool append_log_line(const std::string& path, const std::string& line) {
    std::error_code ec;
    const std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream out(p, std::ios::binary | std::ios::app);
    if (!out) return false;
    out << line << "\r\n";
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace plat
