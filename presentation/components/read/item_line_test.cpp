// The item splitter that the job file and bridge file readers share, and the library's
// line splitter with its limit of 1000 items.
#include "presentation/components/read/item_line.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

namespace KestBSKRead {
namespace {

struct ItemCase {
    const char* name;
    const char* line;
    Long start;
    std::vector<std::string> items;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class ItemLine : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemLine, ItemsAsWritten) { EXPECT_EQ(SplitItems(GetParam().line, GetParam().start), GetParam().items); }

INSTANTIATE_TEST_SUITE_P(
    Lines, ItemLine,
    ::testing::Values(ItemCase{"quoted_comma_stays", R"("Smith, John",1,20)", 1, {"Smith, John", "1", "20"}},
                      ItemCase{"double_comma_makes_no_item", "a,,b", 1, {"a", "b"}},
                      ItemCase{"empty_quotes_are_an_item", R"(a,"",b)", 1, {"a", "", "b"}},
                      ItemCase{"text_after_closing_quote_joins", R"("x"y z)", 1, {"xy", "z"}},
                      ItemCase{"tab_is_ordinary", "a\tb c", 1, {"a\tb", "c"}},
                      ItemCase{"start_below_one_is_one", "p,q", -4, {"p", "q"}},
                      ItemCase{"start_inside_the_line", "p,q,r", 3, {"q", "r"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParseTextLine, FillsAThousandFieldsAndRefusesMore) {
    std::string line;
    for (int i = 1; i <= 1000; ++i) line += std::to_string(i) + ",";
    rt::Array<std::string> fields(0, 3);
    fields(1) = "old";
    EXPECT_TRUE(ParseTextLine("a", fields, 1));
    EXPECT_EQ(fields.ubound(), 1000);
    EXPECT_EQ(fields(1), "a");
    EXPECT_EQ(fields(2), "");
    EXPECT_TRUE(ParseTextLine(line, fields, 1));
    EXPECT_EQ(fields(1000), "1000");
    const rt::Error e = rt::testing::error_of([&] { ParseTextLine(line + "1001", fields, 1); });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "KestBSKRead.GenericModule.ParseTextLine()");
    EXPECT_EQ(fields(1000), "1000");
}

}  // namespace
}  // namespace KestBSKRead
