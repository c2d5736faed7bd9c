#pragma once
// Cutting one comma-and-blank separated line of items into the shared line item table.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// Entries 1 to the count of the last split; entries above it keep older items.
extern rt::Array<std::string> g_aryLineItems;  // 0 to 150

// Splits `line` into g_aryLineItems(1..count) as rt::split_items does. Items past 150 are
// dropped: the count stops at 150.
void SplitCsvLine(const std::string& line, rt::Integer& count);

void reset_item_line();

}  // namespace desk
