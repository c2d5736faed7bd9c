#pragma once
// The lines of a text file as line-by-line readers take them.
#include <string>
#include <vector>

namespace KestBMSString {

// Lines ended by CR LF, a lone CR or a lone LF; a last line without an end counts too.
std::vector<std::string> file_lines(const std::string& file_name);

}  // namespace KestBMSString
