#include "desk/core/item_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace desk {
namespace {

std::vector<std::string> split(const std::string& line) {
    rt::Integer count = -1;
    SplitCsvLine(line, count);
    std::vector<std::string> items;
    for (rt::Integer i = 1; i <= count; ++i) items.push_back(g_aryLineItems(i));
    return items;
}

using Items = std::vector<std::string>;

TEST(SplitCsvLine, SeparatorsAndQuotes) {
    const std::pair<std::string, Items> cases[] = {
        {"", {}},
        {"1,100 2 , 200", {"1", "100", "2", "200"}},
        {"\"\",\"\"", {"", ""}},
        {"\"a, b\" c", {"a, b", "c"}},
        {"\"Smith\"son,x", {"Smithson", "x"}},
        {"  ,, ,", {}},
        {"\"open, to the end", {"open, to the end"}},
        {"a\"b c\"d", {"a", "b cd"}},  // an opening quote always begins an item
        {"1.5,-2,\"\"", {"1.5", "-2", ""}},
    };
    for (const auto& [line, items] : cases) EXPECT_EQ(split(line), items) << line;
}

TEST(SplitCsvLine, EntriesAboveTheCountKeepOlderItems) {
    split("a b c");
    split("x");
    EXPECT_EQ(g_aryLineItems(1), "x");
    EXPECT_EQ(g_aryLineItems(2), "b");
    EXPECT_EQ(g_aryLineItems(3), "c");
}

TEST(SplitCsvLine, ItemsPastTheTableAreDropped) {
    std::string line;
    for (int i = 1; i <= 160; ++i) line += std::to_string(i) + ",";
    const Items items = split(line);
    ASSERT_EQ(items.size(), 150u);
    EXPECT_EQ(items.back(), "150");
}

}  // namespace
}  // namespace desk
