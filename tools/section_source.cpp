#include "tools/section_source.h"

#include <sstream>

namespace tools {

SectionSourceError::SectionSourceError(int line_number, const std::string& message)
    : std::runtime_error("line " + std::to_string(line_number) + ": " + message), line(line_number) {}

std::string trim_field(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

long source_number(const std::string& text, int line, long low, long high, const std::string& what) {
    std::size_t used = 0;
    long v = 0;
    try {
        v = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size()) throw SectionSourceError(line, what + " is not a number: " + text);
    if (v < low || v > high)
        throw SectionSourceError(line, what + " " + text + " outside " + std::to_string(low) + " to " +
                                           std::to_string(high));
    return v;
}

void read_section_source(std::string_view source, int& line,
                         const std::function<void(const std::string&)>& on_section,
                         const std::function<void(const std::string&, const std::string&)>& on_setting) {
    std::istringstream in{std::string(source)};
    std::string raw;
    line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const std::string text = trim_field(raw);
        if (text.empty() || text[0] == '#') continue;
        if (text.front() == '[' && text.back() == ']') {
            on_section(text);
            continue;
        }
        const std::size_t eq = text.find('=');
        if (eq == std::string::npos) throw SectionSourceError(line, "expected key = value");
        on_setting(trim_field(text.substr(0, eq)), trim_field(text.substr(eq + 1)));
    }
}

}  // namespace tools
