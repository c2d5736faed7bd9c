// The Marrowby tables' texts, built here from the layout (18 or 13 plain cells, 4 list cells
// of 100 values, row ends) rather than from the writer.
#include "libs/dataexchange/bmsarray/cls_array.h"

#include "libs/dataexchange/exchange_test_support.h"

namespace {

using namespace exchange_test;
using KestBMSArray::clsArray;

// One list cell as text is 100 values of two characters each plus the cell's own "~", 201
// characters in all.
const std::string kZeroList = repeat("0|", 100) + "~";

// Columns 1 to 18 are plain cells of one "~" each, columns 19 to 22 are lists and "^" ends the
// row: 18 + 4 * 201 + 1 = 823.
TEST_F(ExchangeTest, PolicyTableOf22ColumnsIsOneRowOf823Characters) {
    clsArray array;
    Variant policy;
    const std::string text = array.InitializeMarrowbyPolicyArray(22, 1, policy);
    EXPECT_EQ(text, repeat("~", 18) + repeat(kZeroList, 4) + "^");
    EXPECT_EQ(text.size(), 823u);
    // Cells are indexed (column, row), so (19, 1) is the first list cell of the only row. Its list
    // is built with bounds from 1, not 0.
    EXPECT_EQ(policy.array()(19, 1).array().lbound(1), 1);
    EXPECT_EQ(policy.array()(19, 1).array()(100).type(), VarType::Single);

    // Here the caller dimensions the table before the read. A list that is read in has an empty
    // element 0, unlike one that is built, but its values still run from 1 to 100, so both write
    // the same text.
    Variant back = VarArray(VarType::Variant, {{0, 22}, {0, 1}});
    ASSERT_TRUE(array.ConvertMarrowbyPolicyStringToArray(text, 22, 1, back));
    EXPECT_EQ(back.array()(18, 1).text(), "");
    const VarArray& list = back.array()(22, 1).array();
    EXPECT_EQ(list.ubound(1), 100);
    EXPECT_TRUE(list(0).is_empty());
    EXPECT_EQ(list(100).text(), "0");
    EXPECT_EQ(array.ConvertMarrowbyPolicyArrayToString(back), text) << "reads back to the same text";
}

TEST_F(ExchangeTest, AssetTableOf17ColumnsHasItsOwnListColumns) {
    Variant asset;
    const std::string text = clsArray().InitializeMarrowbyAssetArray(17, 2, asset);
    // Lists sit in columns 12 to 14 and 17, with plain cells in 1 to 11, 15 and 16: 11 + 3 * 201 +
    // 2 + 201 + 1 = 818.
    const std::string row = repeat("~", 11) + repeat(kZeroList, 3) + "~~" + kZeroList + "^";
    EXPECT_EQ(row.size(), 818u);
    EXPECT_EQ(text, row + row);
    Variant narrow;
    // A table of 10 columns ends before the first list column, 19, so a row is ten "~" and its
    // "^".
    EXPECT_EQ(clsArray().InitializeMarrowbyPolicyArray(10, 2, narrow), repeat("~", 10) + "^" + repeat("~", 10) + "^");
}

TEST_F(ExchangeTest, ListValuesReadAsSingles) {
    clsArray array;
    Variant policy = VarArray(VarType::Variant, {{0, 20}, {0, 2}});
    policy.array().set({1, 2}, "untouched");
    // The 18 "~" close columns 1 to 18, which leaves "12.5||-5|" as the list of column 19 and an
    // empty column 20. The one "^" ends row 1, so row 2 is never reached.
    ASSERT_TRUE(array.ConvertMarrowbyPolicyStringToArray("a" + repeat("~", 18) + "12.5||-5|~~^", 20, 2, policy));
    EXPECT_EQ(policy.array()(1, 1).text(), "a");
    const VarArray& list = policy.array()(19, 1).array();
    ASSERT_EQ(list.ubound(1), 3);
    EXPECT_EQ(list(1).number(), 12.5);
    EXPECT_EQ(list(2).number(), 0.0) << "an empty value reads as 0";
    EXPECT_EQ(list(3).number(), -5.0) << "a negative value keeps its sign";
    EXPECT_EQ(list(1).type(), VarType::Single);
    EXPECT_EQ(policy.array()(20, 1).array().ubound(1), 1) << "an empty list cell is one value 0";
    EXPECT_EQ(policy.array()(1, 2).text(), "untouched") << "rows the text does not reach keep their cells";

    // Writing needs 100 values in a list cell. Column 19 now holds three, so the fourth subscript
    // is out of range (9).
    const rt::Error short_list = error_of([&] { array.ConvertMarrowbyPolicyArrayToString(policy); });
    EXPECT_EQ(short_list.number, 9);
    EXPECT_EQ(error_of([&] { array.ConvertMarrowbyPolicyStringToArray(repeat("~", 18) + "1|x|~", 20, 2, policy); }).number, 13);
}

// Each list value reads as the number "0" followed by its text denotes.
// A list value is the number that "0" followed by its text denotes: a blank or a plus sign
// before the digits makes that no number, and the read fails (13).
TEST_F(ExchangeTest, ListValuesReadAsTheNumberTheirTextGives) {
    // With the "0" in front, ".5" is read as "0.5" and "3 " as "03 ", while " 3" turns into "0 3"
    // and "+5" into "0+5", which are no numbers.
    const struct {
        const char* value;
        double expected;
        rt::Long error;
    } cases[] = {{"12.5", 12.5, 0}, {"", 0, 0},   {"   ", 0, 0},    {".5", 0.5, 0},         {"3 ", 3, 0},
                 {"-5", -5, 0},     {" 3", 0, 13}, {"+5", 0, 13},  {"1E+20", 1e20f, 0}};
    clsArray array;
    for (const auto& c : cases) {
        Variant policy = VarArray(VarType::Variant, {{0, 19}, {0, 1}});
        // The 18 separators pass over the plain cells, so the value under test is the only one in
        // the list of column 19.
        const std::string text = repeat("~", 18) + c.value + "|~^";
        if (c.error != 0) {
            EXPECT_EQ(error_of([&] { array.ConvertMarrowbyPolicyStringToArray(text, 19, 1, policy); }).number, c.error)
                << "value '" << c.value << "'";
            continue;
        }
        ASSERT_TRUE(array.ConvertMarrowbyPolicyStringToArray(text, 19, 1, policy)) << "value '" << c.value << "'";
        // List values are Singles, so the expected number is rounded to float before the
        // comparison.
        EXPECT_EQ(policy.array()(19, 1).array()(1).number(), static_cast<double>(static_cast<float>(c.expected)))
            << "value '" << c.value << "'";
    }
}

TEST_F(ExchangeTest, MarrowbyTextsWithoutClosingSeparatorsReadTheSame) {
    clsArray array;
    Variant a = VarArray(VarType::Variant, {{0, 3}, {0, 2}});
    // Neither the last cell nor the row is closed here, and the text stops before column 3.
    ASSERT_TRUE(array.ConvertMarrowbyAssetStringToArray("x~y", 3, 2, a));
    EXPECT_EQ(a.array()(1, 1).text(), "x");
    EXPECT_EQ(a.array()(2, 1).text(), "y");
    Variant b = VarArray(VarType::Variant, {{0, 3}, {0, 2}});
    b.array().set({2, 1}, "kept");
    ASSERT_TRUE(array.ConvertMarrowbyAssetStringToArray("", 3, 2, b));
    EXPECT_EQ(b.array()(1, 1).text(), "");
    EXPECT_EQ(b.array()(2, 1).text(), "kept");
    // Three row ends do not fit a table dimensioned for two rows, so the read fails with subscript
    // out of range.
    EXPECT_EQ(error_of([&] { array.ConvertMarrowbyAssetStringToArray("^^^", 3, 2, b); }).number, 9)
        << "more rows than the table has";
    Variant web;
    // With the last argument true, the read works on a Variant that holds no array yet.
    ASSERT_TRUE(array.ConvertMarrowbyAssetStringToArray("q~", 3, 2, web, true));
    EXPECT_EQ(web.array()(1, 1).text(), "q");
}

TEST_F(ExchangeTest, AShortAssetListIsLoggedWithWhereTheWriterStopped) {
    clsArray array;
    Variant asset;
    array.InitializeMarrowbyAssetArray(13, 1, asset);
    // Column 12 keeps its whole list and column 13 gets 50 values, so writing stops at value 51.
    // The log must show that position as row, column and value.
    asset.array().set({13, 1}, VarArray(VarType::Single, {{1, 50}}));
    const rt::Error e = error_of([&] { array.ConvertMarrowbyAssetArrayToString(asset); });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "KestBMS/UIWArray.clsArray.ConvertMarrowbyAssetArrayToString()");
    EXPECT_NE(central_log().find("UserMessage=l_intIndex1=1 l_intIndex2=13 l_intIndex3=51"), std::string::npos)
        << central_log();
    // A list cell without a list fails at its first value, after a whole list before it.
    Variant two;
    array.InitializeMarrowbyAssetArray(17, 1, two);
    two.array().set({13, 1}, "no list");
    EXPECT_EQ(error_of([&] { array.ConvertMarrowbyAssetArrayToString(two); }).number, 13);
    // The trailing " Line#" pins the last index to exactly 1; without it the search would also
    // accept 10 or 100.
    EXPECT_NE(central_log().find("UserMessage=l_intIndex1=1 l_intIndex2=13 l_intIndex3=1 Line#"), std::string::npos)
        << central_log();
}

// Only the blanks at the very start of the text go: "  lead" becomes "lead", while " b " in the
// second cell keeps both of its blanks.
TEST_F(ExchangeTest, LeadingBlanksOfTheFirstCellAreLost) {
    Variant a = VarArray(VarType::Variant, {{0, 2}, {0, 1}});
    a.array().set({1, 1}, "  lead");
    a.array().set({2, 1}, " b ");
    EXPECT_EQ(clsArray().ConvertMarrowbyPolicyArrayToString(a), "lead~ b ~^");
}

}  // namespace
