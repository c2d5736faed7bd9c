#pragma once
// Windows-style path text, as data and settings spell paths: "\" or "/" separate, and a
// drive letter may lead. Only text is looked at; resolve_path finds the files.
#include <string>
#include <string_view>

namespace rt {

// The path less its trailing separators ("\" alone stays).
std::string without_trailing_separator(std::string_view path);
// The path ending in a separator: "\" is added unless it ends in one.
std::string with_trailing_separator(std::string_view path);
// The text up to and including the last separator; "" without one.
std::string folder_part(std::string_view path);
// "C:" of a path that starts with a drive letter, else "".
std::string drive_of(std::string_view path);
// Starts at a root: a separator or a drive letter.
bool is_rooted(std::string_view path);

}  // namespace rt
