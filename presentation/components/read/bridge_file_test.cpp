// The presentation bridge file in both forms: the value table's four arrays, the order of
// the names, the sizes the reader adds, line breaks, and the files it refuses.
#include "presentation/components/read/bridge_file.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKRead {
namespace {

// The arrays outlive each read, so a test can look at what a failed read left behind.
struct ValueTable {
    rt::Array2<rt::Double> values;
    rt::Array<std::string> key_value, key_id;
    rt::Array<Integer> key_order;

    // Overwrites the same Bridge.1 each time and uses a new reader object; errors pass through to
    // the test.
    bool read(const std::string& text) {
        rt::write_file("Bridge.1", text);
        return clsBridge().ReadBridgeFile("Bridge.1", values, key_value, key_id, key_order);
    }
    // Starts at element 0, so the first number in the result is the entry count.
    std::vector<Integer> order() const {
        std::vector<Integer> v;
        for (Long i = 0; i <= key_order.ubound(); ++i) v.push_back(key_order(i));
        return v;
    }
};

// The two key lines plus the two added sizes make 4 entries, and sorting gives alpha (2),
// bridgecolumns (3), bridgerows (4), zeta (1).
TEST(BridgeFile, KeywordForm) {
    ValueTable t;
    // Covers leading blanks, capitals, a marker with blanks around it, and numbers parted by
    // commas, blanks or line ends.
    ASSERT_TRUE(t.read("  KEYWORD bridge\r\nzeta=1\r\nalpha = 2\r\n [values] \r\n2 3\r\n1,2\r\n3 4\r\n5,6\r\n"));
    EXPECT_EQ(t.order(), (std::vector<Integer>{4, 2, 3, 4, 1}));
    const std::vector<std::pair<std::string, std::string>> entries{
        {"zeta", "1"}, {"alpha", "2"}, {"bridgecolumns", "2"}, {"bridgerows", "3"}};
    // The entries themselves keep their file order; only key_order is sorted.
    for (Long i = 1; i <= 4; ++i) {
        EXPECT_EQ(t.key_id(i), entries[std::size_t(i - 1)].first) << i;
        EXPECT_EQ(t.key_value(i), entries[std::size_t(i - 1)].second) << i;
    }
    EXPECT_EQ(t.values.ubound(1), 2);
    EXPECT_EQ(t.values.ubound(2), 3);
    // The column comes first: the rows are 1 2, 3 4 and 5 6, so column 2 of row 1 is 2 and column
    // 1 of row 2 is 3.
    EXPECT_EQ(t.values(2, 1), 2);
    EXPECT_EQ(t.values(1, 2), 3);
    EXPECT_EQ(t.values(2, 3), 6);
    // Column 0 exists but is not filled from the file.
    EXPECT_EQ(t.values(0, 3), 0);
}

TEST(BridgeFile, KeyLinesWithoutNamesAndWithBreaks) {
    ValueTable t;
    // Counts of 0 and 0 are accepted: the table has only its element (0, 0) and no number is read.
    ASSERT_TRUE(t.read("keyword\r\nname=a=b\r\nloose text\r\n\r\nnote=one/n/two/n/\r\n<VALUES>\r\n0 0\r\n"));
    EXPECT_EQ(t.key_id(1), "name");
    EXPECT_EQ(t.key_value(1), "a=b");
    EXPECT_EQ(t.key_id(2), "");
    EXPECT_EQ(t.key_value(2), "loose text");
    EXPECT_EQ(t.key_id(3), "");  // a blank line is an entry too
    EXPECT_EQ(t.key_value(4), "one\r\ntwo\r\n");
    // Entries without a name sort first.
    EXPECT_EQ(t.key_id(t.key_order(1)), "");
    EXPECT_EQ(t.key_id(t.key_order(2)), "");
    EXPECT_EQ(t.key_id(t.key_order(3)), "bridgecolumns");
}

// The expected order lists positions in ids, counted from 1, not the names themselves.
struct SortCase {
    const char* name;
    std::vector<std::string> ids;
    std::vector<Integer> order;
};
// Failure messages then show the case name instead of the raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class KeySort : public ::testing::TestWithParam<SortCase> {};

TEST_P(KeySort, EqualNamesNeedNotKeepTheirLineOrder) {
    const auto& ids = GetParam().ids;
    // With no names n is 0: both arrays hold just element 0 and the sort has nothing to do.
    const auto n = static_cast<Integer>(ids.size());
    rt::Array<std::string> id(0, n);
    rt::Array<Integer> order(0, n);
    for (Integer i = 1; i <= n; ++i) {
        id(i) = ids[std::size_t(i - 1)];
        order(i) = i;
    }
    SortKeywords(order, id, n);
    std::vector<Integer> got;
    for (Integer i = 1; i <= n; ++i) got.push_back(order(i));
    EXPECT_EQ(got, GetParam().order);
}

// In b_b_b_a the first pass gives 1 2 4 3, and the selection then swaps positions 1 and 3 to give
// 4 2 1 3, so the equal names end up as 2, 1, 3. The cases with bytes from 0x80 up fail if bytes
// are compared in place of characters: the euro sign is U+20AC and sorts after U+00E9, though its
// byte 0x80 is the smaller.
INSTANTIATE_TEST_SUITE_P(Names, KeySort,
                         ::testing::Values(SortCase{"b_a_c_a", {"b", "a", "c", "a"}, {2, 4, 1, 3}},
                                           SortCase{"b_b_b_a", {"b", "b", "b", "a"}, {4, 2, 1, 3}},
                                           SortCase{"ascending", {"a", "a", "b"}, {1, 2, 3}},
                                           SortCase{"one", {"z"}, {1}}, SortCase{"none", {}, {}},
                                           SortCase{"euro_after_accents", {"\x80", "\xe9", "z"}, {3, 2, 1}},
                                           SortCase{"dagger_after_y_diaeresis", {"\x86", "\xff"}, {2, 1}},
                                           SortCase{"prefix_first", {"ab", "a"}, {2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quote mark uses up one of the 15 characters, and a comma line whose text begins with the word
// is taken for the keyword form.
TEST(BridgeFile, FormOfTheFirstLine) {
    const struct {
        const char* line;
        bool keyword;
    } cases[] = {{"   KEYWORDS", true}, {"keyword", true}, {"123456789keyword", false}, {"12345678keyword", true},
                 {"\"keyword\",1,2", true}, {"\"Smith\",1,20", false}};
    for (const auto& c : cases) EXPECT_EQ(IsKeywordForm(c.line), c.keyword) << c.line;
}

TEST(BridgeFile, CommaForm) {
    ValueTable t;
    std::string rows;
    for (int r = 1; r <= 20; ++r) rows += std::to_string(r) + "\r\n";
    // The comma inside the quotes belongs to the name, and the 20 rows of one column follow one to
    // a line.
    ASSERT_TRUE(t.read("\"Smith, John\",1,20,,\"\",x/n/y\r\n" + rows));
    EXPECT_EQ(t.key_value(1), "Smith, John");
    EXPECT_EQ(t.key_value(4), "");
    EXPECT_EQ(t.key_value(5), "x\r\ny");
    // Sized to the item limit however few items the line has.
    EXPECT_EQ(t.key_value.ubound(), 1000);
    // Element 0 carries the limit and element 1 stays 0, as this form sorts nothing.
    EXPECT_EQ(t.order(), (std::vector<Integer>{1000, 0}));
    EXPECT_EQ(t.key_id.ubound(), 1);
    EXPECT_EQ(t.values.ubound(1), 1);
    EXPECT_EQ(t.values.ubound(2), 20);
    EXPECT_EQ(t.values(1, 3), 3);
}

TEST(BridgeFile, Failures) {
    ValueTable t;
    const rt::Error missing = rt::testing::error_of([&] {
        clsBridge().ReadBridgeFile("none\\Bridge.4", t.values, t.key_value, t.key_id, t.key_order);
    });
    EXPECT_EQ(missing.number, 50001);
    EXPECT_EQ(missing.description, "The bridge file '" + rt::resolve_path("none\\Bridge.4") + "' was not found.");
    EXPECT_EQ(missing.source, "KestBSKRead.clsBridge.ReadBridgeFile()");
    // The file is looked for before any array is resized.
    EXPECT_FALSE(t.key_order.allocated());

    // The three files run out at different points: at the first line, before a marker, and at the
    // fourth of 2 x 2 numbers.
    EXPECT_BASIC_ERROR(62, t.read(""));
    EXPECT_BASIC_ERROR(62, t.read("keyword\r\na=1\r\n"));
    EXPECT_BASIC_ERROR(62, t.read("keyword\r\n[values]\r\n2 2\r\n1 2 3\r\n"));
    // A count of -1 gets through the conversion and fails when the table is sized; 40000 already
    // fails as a 16-bit Integer.
    EXPECT_BASIC_ERROR(9, t.read("\"a\",-1,2\r\n"));
    EXPECT_BASIC_ERROR(6, t.read("\"a\",40000,2\r\n"));
    // Makes 1001 filled items, one more than the line may hold.
    std::string wide;
    for (int i = 0; i <= 1000; ++i) wide += "1,";
    EXPECT_BASIC_ERROR(9, t.read(wide + "\r\n"));
    // The fuzzer's finding: 20 bytes whose counts asked for a table of 8.6 GB before one value
    // was read. It is refused before it is sized; the table passed in stays.
    t.values.redim(0, 1, 0, 1);
    // A value to recognise the old table by after the refused reads.
    t.values(1, 1) = 42;
    EXPECT_BASIC_ERROR(7, t.read("\"x\",32767,32767\r\n"));
    EXPECT_BASIC_ERROR(7, t.read("keyword\r\n[VALUES]\r\n32767 32767\r\n1 2 3\r\n"));
    EXPECT_BASIC_ERROR(7, t.read("\"x\",5000,5000\r\n"));  // 200 MB for a line of 16 bytes
    EXPECT_EQ(t.values.ubound(1), 1);
    EXPECT_EQ(t.values(1, 1), 42);
    // The last number may end with the file, without a line break.
    EXPECT_TRUE(t.read("\"x\",1,3\r\n1,2,3"));
    EXPECT_EQ(t.values(1, 3), 3);
}

// A table the file ends in the middle of: sized as its counts say, the values read so far
// in place, then past the end.
TEST(BridgeFile, AShortTableKeepsTheValuesReadBeforeTheEnd) {
    ValueTable t;
    // Only 3 of 900 numbers are there, so column 4 of row 1 still holds the 0 it was sized with.
    EXPECT_BASIC_ERROR(62, t.read("keyword\r\na=1\r\n[values]\r\n30 30\r\n1,2,3\r\n"));
    EXPECT_EQ(t.values.ubound(1), 30);
    EXPECT_EQ(t.values.ubound(2), 30);
    EXPECT_EQ((std::vector<rt::Double>{t.values(1, 1), t.values(2, 1), t.values(3, 1), t.values(4, 1)}),
              (std::vector<rt::Double>{1, 2, 3, 0}));
    EXPECT_EQ(t.key_value(1), "1") << "the keys stay as read";
    // 501 x 501 is 251,001 cells, under the limit, so the table replaces the 30 by 30 one before
    // the read fails.
    EXPECT_BASIC_ERROR(62, t.read("\"x\",500,500\r\n5"));
    EXPECT_EQ(t.values.ubound(1), 500);
    EXPECT_EQ(t.values(1, 1), 5);
}

}  // namespace
}  // namespace KestBSKRead
