#include "desk/core/item_line.h"

#include <algorithm>

#include "runtime/text_lines.h"

namespace desk {

namespace {
constexpr rt::Long kLastItem = 150;
}

rt::Array<std::string> g_aryLineItems(0, kLastItem);

void SplitCsvLine(const std::string& line, rt::Integer& count) {
    const std::vector<std::string> items = rt::split_items(line);
    count = static_cast<rt::Integer>(std::min<std::size_t>(items.size(), kLastItem));
    for (rt::Integer k = 1; k <= count; ++k) g_aryLineItems(k) = items[static_cast<std::size_t>(k - 1)];
}

void reset_item_line() { g_aryLineItems.clear(); }

}  // namespace desk
