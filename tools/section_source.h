#pragma once
// The shape the readable sources of the report files share: "[section]" lines, then
// "key = value" lines; blank lines and lines starting with "#" are notes of the source only.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

// A fault of a source, with the line it stands on.
struct SectionSourceError : std::runtime_error {
    SectionSourceError(int line, const std::string& message);
    int line;
};

// The text without blanks, tabs and carriage returns around it.
std::string trim_field(std::string_view s);

// A whole number of the source from low to high; anything else is an error at `line`.
long source_number(const std::string& text, int line, long low, long high, const std::string& what);

// Calls on_section with each "[...]" line and on_setting with each key and value (both
// trimmed); `line` holds the number of the line being handled.
void read_section_source(std::string_view source, int& line,
                         const std::function<void(const std::string&)>& on_section,
                         const std::function<void(const std::string&, const std::string&)>& on_setting);

}  // namespace tools
