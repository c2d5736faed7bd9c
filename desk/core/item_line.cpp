#include "desk/core/item_line.h"

namespace desk {

namespace {
constexpr rt::Long kLastItem = 150;
}

rt::Array<std::string> g_aryLineItems(0, kLastItem);

void SplitCsvLine(const std::string& line, rt::Integer& count) {
    count = 0;
    bool in_quotes = false;
    bool in_item = false;
    bool dropping = false;  // past the last entry of the table
    auto begin_item = [&] {
        in_item = true;
        if (count == kLastItem) {
            dropping = true;
            return;
        }
        ++count;
        g_aryLineItems(count).clear();
    };
    for (char c : line) {
        if (c == '"') {
            in_quotes = !in_quotes;
            if (in_quotes) begin_item();
            continue;
        }
        if (!in_quotes && (c == ',' || c == ' ')) {
            in_item = false;
            continue;
        }
        if (!in_item) begin_item();
        if (!dropping) g_aryLineItems(count) += c;
    }
}

void reset_item_line() { g_aryLineItems.clear(); }

}  // namespace desk
