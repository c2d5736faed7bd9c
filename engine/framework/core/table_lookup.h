#pragma once
// The keyed lookup table file table.itf: numbered sections of text rows, one picked by the
// current case's values.
#include <string>

#include "runtime/bounded_array.h"

namespace engine {

using rt::Integer;

inline constexpr rt::Long kTableIndexStart = 1000;  // 1-based position of index entry 1
inline constexpr rt::Long kTableEntrySize = 10;
inline constexpr Integer kMaxListItems = 100;

// The result text of the best row of `section` in <ProgDir>\table.itf, or the trimmed
// fallback. May set 956, 1401, 1402, 1403 or 1406.
std::string TableLookup(Integer section, const std::string& fallback);

// Splits at commas into items 1, 2, ... (at most 100, untrimmed); stops after a comma
// whose rest begins, after blanks, with an apostrophe. An empty last piece is no item.
void SplitList(const std::string& text, rt::Array<std::string>& items, Integer& count);

// The section header text that names `section`: "#" and at least three digits.
std::string section_header_name(Integer section);

}  // namespace engine
