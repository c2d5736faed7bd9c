#pragma once
// Small routines both halves of the presentation program call: file and folder tests,
// the completion of a folder named in a job, text replacement and line counting.
#include <string>
#include <string_view>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;
using rt::Long;
using rt::Single;

bool CheckFileExists(const std::string& path);
bool CheckDirExists(const std::string& path);
// A folder of a job completed against the program folder: a bare name lies in it, "..\x"
// beside it, a name with a drive letter stays, a rooted name goes on the program's drive.
std::string ResolvePath(const std::string& path);
// Case-sensitive; the search goes on where the replacement was put.
void ReplaceAll(std::string_view find, std::string_view replacement, std::string& text);
// From the first "." to the end, lower-cased; "" without a dot.
std::string FileExtension(const std::string& name);
// 1 plus the CR LF pairs of the text.
Integer CountTextLines(std::string_view text);

// A path separator of either kind: names from Windows data and our own folders mix them.
bool has_separator(std::string_view path);

}  // namespace gallery
