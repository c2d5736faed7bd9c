#pragma once
// Lines of items as the suite's job and bridge lines are written: commas and blanks
// separate items outside double quotes, runs of separators count once, an opening quote
// always starts an item (so "" is an empty item), text after a closing quote joins the
// quoted item, and a double quote is never part of an item.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;
using rt::Long;

inline constexpr Long kItemLimit = 1000;

// Every item of the line from the 1-based position `start` on (below 1 taken as 1).
// How many items a reader keeps is the reader's own rule.
std::vector<std::string> SplitItems(std::string_view line, Long start = 1);

// The library's line splitter: items 1 on into `fields`, redimensioned 0 to 1000 and
// emptied first. A 1001st item raises 9, logged as the module's.
bool ParseTextLine(const std::string& line, rt::Array<std::string>& fields, Integer start = 1);

}  // namespace KestBSKRead
