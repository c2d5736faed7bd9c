#include "runtime/path_text.h"

#include <cctype>

namespace rt {

namespace {
bool is_separator(char c) { return c == '\\' || c == '/'; }
}  // namespace

std::string without_trailing_separator(std::string_view path) {
    while (path.size() > 1 && is_separator(path.back())) path.remove_suffix(1);
    return std::string(path);
}

std::string with_trailing_separator(std::string_view path) {
    std::string out(path);
    if (out.empty() || !is_separator(out.back())) out += '\\';
    return out;
}

std::string folder_part(std::string_view path) {
    const std::size_t cut = path.find_last_of("\\/");
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string drive_of(std::string_view path) {
    const bool drive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    return drive ? std::string(path.substr(0, 2)) : std::string();
}

bool is_rooted(std::string_view path) { return (!path.empty() && is_separator(path[0])) || !drive_of(path).empty(); }

}  // namespace rt
