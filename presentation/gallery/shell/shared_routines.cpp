#include "presentation/gallery/shell/shared_routines.h"

#include <unistd.h>

#include "presentation/gallery/shell/start_up.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace gallery {

bool CheckFileExists(const std::string& path) {
    try {
        return !path.empty() && rt::file_exists(path);
    } catch (const rt::Error&) {
        return false;
    }
}

// A folder that can be made the current one: it exists and may be entered.
bool CheckDirExists(const std::string& path) {
    try {
        return !path.empty() && rt::dir_exists(path) && ::access(rt::resolve_path(path).c_str(), X_OK) == 0;
    } catch (const rt::Error&) {
        return false;
    }
}

bool has_separator(std::string_view path) { return path.find_first_of("\\/") != std::string_view::npos; }

std::string ResolvePath(const std::string& path) {
    const std::string text = rt::Trim(path);
    if (!has_separator(text)) return ProgramDir + "\\" + text;
    if (rt::InStr(text, "..") > 0) return ParentDir + rt::Mid(text, 3);
    if (rt::InStr(text, ":") > 0) return text;
    return ProgramDrive + text;
}

void ReplaceAll(std::string_view find, std::string_view replacement, std::string& text) {
    if (find.empty()) return;
    // fault: a replacement holding the text it replaces would be found again for ever (a
    // hang); the search goes on behind such a replacement.
    const std::size_t skip = replacement.find(find) == std::string_view::npos ? 0 : replacement.size();
    std::size_t at = text.find(find);
    while (at != std::string::npos) {
        text.replace(at, find.size(), replacement);
        at = text.find(find, at + skip);
    }
}

std::string FileExtension(const std::string& name) {
    const Long dot = rt::InStr(name, ".");
    return dot == 0 ? std::string() : rt::LCase(rt::Mid(name, dot));
}

Integer CountTextLines(std::string_view text) {
    Long lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++lines;
    return rt::to_integer(lines);
}

}  // namespace gallery
