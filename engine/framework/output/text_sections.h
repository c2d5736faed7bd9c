#pragma once
// Texts of the named text sections (the footnote sections whose captions the print
// windows show) and the case-blind replace used when field codes are expanded.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

// The sections as the footnote file fills them: upper-case names, the first text
// index of each, and one text list addressed as section start + entry.
struct TextSections {
    std::vector<std::string> names;
    std::vector<Integer> starts;
    std::vector<std::string> texts;  // entries 0 to 500
};

// start := first text index of the first section named `name` (upper-cased); 0 when none.
void FindTextSection(const TextSections& sections, std::string_view name, Integer& start);
// The text at the section's start + entry; "" past the end of the list.
std::string GetSectionText(const TextSections& sections, std::string_view name, Integer entry);

// Replaces every occurrence of `search` in `text`, ignoring case; the replacement
// is inserted as given and is not searched again. An empty search changes nothing.
void ReplaceEvery(std::string_view search, std::string_view replacement, std::string& text);

}  // namespace engine
