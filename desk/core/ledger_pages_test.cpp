// The pages of a ledger text: where form feeds break it, what each page holds, and where the
// next page starts, for printing and the viewer alike.
#include "desk/core/ledger_pages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace desk {
namespace {

struct PagingCase {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> pages;
};

void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class LedgerPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(LedgerPaging, PagesHoldTheirLines) {
    const PagingCase& c = GetParam();
    const std::vector<LedgerPage> pages = ledger_pages(c.text);
    ASSERT_EQ(pages.size(), c.pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].lines, c.pages[p]) << "page " << p + 1;
        EXPECT_EQ(pages[p].last, p + 1 == pages.size()) << "page " << p + 1;
    }
}

// The worked rule: a form feed that begins a line starts a new page with that line (the feed
// printed as a blank); one later in a line ends the page after that line.
INSTANTIATE_TEST_SUITE_P(
    Rules, LedgerPaging,
    ::testing::Values(
        PagingCase{"NoFormFeedIsOnePage", "a\r\nb\r\nc\r\n", {{"a", "b", "c"}}},
        PagingCase{"EmptyFileIsOneEmptyPage", "", {{}}},
        PagingCase{"FeedAtLineStartBeginsThePage", "a\r\n\fb\r\nc\r\n", {{"a"}, {" b", "c"}}},
        PagingCase{"FeedLaterEndsThePageAfterTheLine", "a\r\nb\f\r\nc\r\n", {{"a", "b "}, {"c"}}},
        PagingCase{"LineOfOnlyAFeedBeginsThePage", "a\r\n\f\r\nb\r\n", {{"a"}, {" ", "b"}}},
        PagingCase{"TrailingFeedLineStartsNoPage", "a\r\nb\r\n\f\r\n", {{"a", "b"}}},
        PagingCase{"TrailingFeedAfterTextStartsNoPage", "a\r\nb\f\r\n", {{"a", "b "}}},
        PagingCase{"FeedBeforeTheFirstLineMakesNoBlankPage", "\fa\r\nb\r\n", {{" a", "b"}}},
        PagingCase{"EndingFeedThenBeginningFeedIsOneBreak", "a\f\r\n\fb\r\n", {{"a "}, {" b"}}},
        PagingCase{"LastLineWithoutLineEnd", "a\r\n\fb", {{"a"}, {" b"}}},
        PagingCase{"LoneLineFeedsAndReturnsEndLines", "a\nb\rc\r\n\fd\n", {{"a", "b", "c"}, {" d"}}},
        PagingCase{"StyleCodesStayInTheLine", "x\x1b(s3Bbold\x1b(s0B\r\n", {{"x\x1b(s3Bbold\x1b(s0B"}}},
        PagingCase{"FivePages", "1\r\n\f2\r\n\f3\r\n\f4\r\n\f5\r\n", {{"1"}, {" 2"}, {" 3"}, {" 4"}, {" 5"}}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return std::string(info.param.name); });

// Reading page by page from each recorded start gives the same pages as the whole walk, and
// a page longer than any fixed read (the old 5280 bytes) is read to its form feed.
TEST(LedgerPaging, EachStartReadsItsPageWhole) {
    std::string text;
    for (int p = 1; p <= 3; ++p) {
        if (p > 1) text += "\f";
        for (int line = 0; line < 120; ++line) text += "page " + std::to_string(p) + " line " + std::string(60, '.') + "\r\n";
    }
    ASSERT_GT(text.size(), 3 * 5280u);
    const std::vector<LedgerPage> pages = ledger_pages(text);
    ASSERT_EQ(pages.size(), 3u);
    std::size_t start = 0;
    for (const LedgerPage& expected : pages) {
        const LedgerPage read = read_ledger_page(text, start);
        EXPECT_EQ(read.lines.size(), 120u);
        EXPECT_EQ(read.lines, expected.lines);
        start = read.next;
    }
    EXPECT_EQ(start, text.size());
    // A start past the end of a file that has since shrunk reads an empty last page.
    const LedgerPage beyond = read_ledger_page(text, text.size() + 10);
    EXPECT_TRUE(beyond.lines.empty());
    EXPECT_TRUE(beyond.last);
}

}  // namespace
}  // namespace desk
