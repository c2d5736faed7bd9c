#pragma once
// The library's reader of lines of items (rt::split_items) into a field table.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace KestBSKRead {

using rt::Integer;
using rt::Long;

inline constexpr Long kItemLimit = 1000;

// The library's line splitter: items 1 on into `fields`, redimensioned 0 to 1000 and
// emptied first. A 1001st item raises 9, logged as the module's.
bool ParseTextLine(const std::string& line, rt::Array<std::string>& fields, Integer start = 1);

}  // namespace KestBSKRead
