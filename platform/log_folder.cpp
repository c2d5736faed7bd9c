#include "platform/log_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

std::string default_log_folder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/kest";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/kest";
    return "kest";
}

}  // namespace

void set_log_folder(std::string folder) { configured_folder() = std::move(folder); }

std::string log_folder() {
    return configured_folder().empty() ? default_log_folder() : configured_folder();
}

void set_fallback_log_path(std::string path) { configured_fallback() = std::move(path); }

std::string fallback_log_path() {
    if (!configured_fallback().empty()) return configured_fallback();
    return (std::filesystem::path(log_folder()) / "KestErrorLog.txt").string();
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
