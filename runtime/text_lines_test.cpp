#include "runtime/text_lines.h"

#include <gtest/gtest.h>

#include "runtime/paths.h"
#include "runtime/test_scratch.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, EveryLineEndOfTheSuitesFiles) {
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\rb\n", {"a", "", "b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::split_lines(c.text), c.lines) << c.text;
    const rt::TextLine second = rt::line_at("one\r\ntwo\nthree", 5);
    EXPECT_EQ(second.text, "two");
    EXPECT_EQ(second.next, 9u);
    EXPECT_EQ(rt::line_at("one\r\ntwo", 5).next, 8u) << "the last line ends at the end of the text";
}

class FileLines : public ScratchFolder {};

TEST_F(FileLines, AFileReadsAsItsTextSplitsAndAMissingOneRaises) {
    rt::write_file(at("a.txt"), "x\r\ny\n");
    EXPECT_EQ(rt::file_lines(at("a.txt")), (Lines{"x", "y"}));
    try {
        rt::file_lines(at("missing.txt"));
        ADD_FAILURE();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 53);
    }
}

struct ItemCase {
    const char* name;
    const char* line;
    rt::Long start;
    std::vector<std::string> items;
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.name; }

class ItemLine : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ItemLine, ItemsAsWritten) { EXPECT_EQ(rt::split_items(GetParam().line, GetParam().start), GetParam().items); }

INSTANTIATE_TEST_SUITE_P(
    Lines, ItemLine,
    ::testing::Values(ItemCase{"quoted_comma_stays", R"("Smith, John",1,20)", 1, {"Smith, John", "1", "20"}},
                      ItemCase{"double_comma_makes_no_item", "a,,b", 1, {"a", "b"}},
                      ItemCase{"empty_quotes_are_an_item", R"(a,"",b)", 1, {"a", "", "b"}},
                      ItemCase{"text_after_closing_quote_joins", R"("x"y z)", 1, {"xy", "z"}},
                      ItemCase{"quote_inside_an_item_starts_another", R"(a"b c")", 1, {"a", "b c"}},
                      ItemCase{"tab_is_ordinary", "a\tb c", 1, {"a\tb", "c"}},
                      ItemCase{"empty_line", "", 1, {}},
                      ItemCase{"start_below_one_is_one", "p,q", -4, {"p", "q"}},
                      ItemCase{"start_inside_the_line", "p,q,r", 3, {"q", "r"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
