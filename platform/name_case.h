#pragma once
// Names (class names, INI sections and keys, registry keys) compare without
// regard to case, as the original platform compares them.
#include <string>
#include <string_view>

#include "runtime/strings.h"

namespace plat {

inline std::string name_key(std::string_view s) { return rt::UCase(s); }

inline bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (rt::ucase_char(a[i]) != rt::ucase_char(b[i])) return false;
    return true;
}

// Blanks and tabs removed at both ends.
inline std::string_view trim_blanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

}  // namespace plat
