/*
 * Drives KestDBArray::clsValues through arrays held in a Variant and checks the comma-closed texts
 * it writes, the arrays it refills from such texts and the errors it raises. Tables take the
 * column as first subscript and the row as second, use cells from 1 up, and are written one whole
 * column after another. One parameterised test runs the same steps for three table products
 * through member pointers, while the Wayfarn list is tested by itself. Read-backs pass through a
 * temporary file in the fixture's folder, so an array must be sized before it is filled.
 */
#include "libs/dataexchange/dbarray/cls_values.h"

#include "libs/dataexchange/exchange_test_support.h"
#include "tests/support/row_name.h"

namespace {

using namespace exchange_test;
using KestDBArray::clsValues;

// Texts of cells (1..C, 1..R) column by column, the order of the values string.
std::vector<std::string> cells_of(const Variant& v) {
    // A 2 by 3 table gives (1,1), (1,2), (1,3), (2,1), (2,2), (2,3). Column 0 and row 0 are left
    // out, and comparing texts lets an Integer 0 equal the String "0".
    std::vector<std::string> out;
    const VarArray& a = v.array();
    for (rt::Long c = 1; c <= a.ubound(1); ++c)
        for (rt::Long r = 1; r <= a.ubound(2); ++r) out.push_back(a(c, r).text());
    return out;
}

// The three two-dimensional products behave alike; only their routine names differ.
struct Product {
    // Also spliced into the expected error source, so it must be spelled as in the routine names.
    const char* name;
    std::string (clsValues::*initialize)(rt::Integer, rt::Integer, Variant&);
    std::string (clsValues::*expand)(rt::Integer, rt::Integer, Variant&);
    std::string (clsValues::*to_text)(Variant&);
    // A member pointer carries no default arguments: calls through it give folder and session id,
    // while the direct calls below leave the session id out.
    bool (clsValues::*from_text)(const std::string&, Variant&, const std::string&, const std::string&);
};
// GoogleTest finds this by argument lookup and prints the name instead of the bytes of the struct.
void PrintTo(const Product& p, std::ostream* os) { *os << p.name; }

struct TableProducts : ExchangeTest, ::testing::WithParamInterface<Product> {};

TEST_P(TableProducts, InitializeExpandWriteAndRead) {
    const Product& p = GetParam();
    clsValues values;
    Variant table;
    // Two columns of three rows make six fields, and the last one is closed by a comma too.
    EXPECT_EQ((values.*p.initialize)(2, 3, table), "0,0,0,0,0,0,");
    EXPECT_TRUE(table.array()(0, 1).is_empty()) << "column 0 stays empty";
    EXPECT_TRUE(table.array()(1, 0).is_empty()) << "row 0 stays empty";
    table.array().set({1, 1}, "a");
    table.array().set({2, 3}, "f");
    // Growing from 3 to 5 rows puts two zeros after each column's old cells, so "f" at (2,3) moves
    // from field 6 to field 8.
    EXPECT_EQ((values.*p.expand)(2, 5, table), "a,0,0,0,0,0,0,f,0,0,") << "old cells, then the new rows, per column";

    // The table already has 5 rows; asking for the same count is an error, not a call without
    // effect.
    const rt::Error refused = error_of([&] { (values.*p.expand)(2, 5, table); });
    EXPECT_EQ(refused.number, 50019);
    EXPECT_EQ(refused.source, std::string("KestDBArray.clsValues.Expand") + p.name + "Array()");
    EXPECT_TRUE(refused.description.ends_with("row count.requested=5 current=5")) << refused.description;
    // Six rows would be a valid growth, so the third column alone causes this error.
    EXPECT_EQ(error_of([&] { (values.*p.expand)(3, 6, table); }).number, 9) << "the column count cannot change";
    EXPECT_EQ(table.array().ubound(2), 5);

    // The target is sized to 2 by 5 first, since the read-back fills the bounds it finds.
    Variant back;
    (values.*p.initialize)(2, 5, back);
    ASSERT_TRUE((values.*p.from_text)("a,0,0,0,0,0,0,f,0,0,", back, temp, "V1"));
    EXPECT_EQ(cells_of(back), cells_of(table));
    EXPECT_TRUE(leftovers().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Products, TableProducts,
    ::testing::Values(Product{"Alma", &clsValues::InitializeAlmaArray, &clsValues::ExpandAlmaArray,
                              &clsValues::ConvertAlmaArrayToString, &clsValues::ConvertAlmaStringToArray},
                      Product{"Weftwork", &clsValues::InitializeWeftworkArray, &clsValues::ExpandWeftworkArray,
                              &clsValues::ConvertWeftworkArrayToString, &clsValues::ConvertWeftworkStringToArray},
                      Product{"Fernhollow", &clsValues::InitializeFernhollowArray, &clsValues::ExpandFernhollowArray,
                              &clsValues::ConvertFernhollowArrayToString,
                              &clsValues::ConvertFernhollowStringToArray}),
    kest::testing::RowName());

TEST_F(ExchangeTest, ASchedule22By120IsOneTextOf2640Fields) {
    clsValues values;
    Variant schedule = VarArray(VarType::Single, {{0, 22}, {0, 120}});
    // Quarters up to 22120 / 4 = 5530 are exact in a Single, so the texts survive the round trip.
    // With r below 1000 no two cells are equal, and a wrong cell order would show.
    for (rt::Long c = 1; c <= 22; ++c)
        for (rt::Long r = 1; r <= 120; ++r) schedule.array().set({c, r}, rt::Single(c * 1000 + r) / 4);
    const std::string text = values.ConvertAlmaArrayToString(schedule);
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 2640);
    EXPECT_TRUE(text.starts_with("250.25,250.5,250.75,251,"));
    Variant back = VarArray(VarType::Single, {{0, 22}, {0, 120}});
    ASSERT_TRUE(values.ConvertAlmaStringToArray(text, back, temp));
    EXPECT_EQ(cells_of(back), cells_of(schedule));
    // The array is still full from the read-back, so this also shows that old values do not
    // survive initialising.
    EXPECT_EQ(values.InitializeAlmaArray(22, 120, back), repeat("0,", 2640));
}

TEST_F(ExchangeTest, BlankCellsAreWrittenAndLeftAsZero) {
    Variant table = VarArray(VarType::Variant, {{0, 2}, {0, 2}});
    table.array().set({1, 1}, "1.5");
    // Cell (1,2) holds only blanks and (2,2) is never set; both come out as 0.
    table.array().set({1, 2}, "  ");
    table.array().set({2, 1}, rt::Single{2.5f});
    EXPECT_EQ(clsValues().ConvertAlmaArrayToString(table), "1.5,0,2.5,0,");
    // Writing changes the caller's table: the blank cell now holds the Integer 0 itself.
    EXPECT_EQ(table.array()(1, 2).type(), VarType::Integer);
    EXPECT_EQ(table.array()(2, 2).text(), "0");
    // The first dimension ends at 0, so there is no column to write although four rows exist.
    Variant no_columns = VarArray(VarType::Variant, {{0, 0}, {0, 4}});
    EXPECT_EQ(clsValues().ConvertAlmaArrayToString(no_columns), "");
    Variant nulls = VarArray(VarType::Variant, {{0, 1}, {0, 1}});
    nulls.array().set({1, 1}, Variant::null());
    EXPECT_EQ(error_of([&] { clsValues().ConvertAlmaArrayToString(nulls); }).number, 94);
}

TEST_F(ExchangeTest, ReadBackFillsTheArrayAsSized) {
    clsValues values;
    Variant table = VarArray(VarType::Variant, {{0, 2}, {0, 2}});
    // Fields fill column 1 before column 2, so "3" lands in (2,1).
    ASSERT_TRUE(values.ConvertAlmaStringToArray("1,2,3,4,", table, temp));
    EXPECT_EQ(cells_of(table), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(table.array()(2, 1).type(), VarType::String);
    Variant list;
    values.InitializeWayfarnArray(5, list);
    // The file holds this text and a line end. The second field is empty, the fourth is the empty
    // one before the line end, and the fifth lies past the end of the file; all three read as 0.
    ASSERT_TRUE(values.ConvertWayfarnStringToArray("1,,3,", list, temp));
    EXPECT_EQ(texts_of(list), (std::vector<std::string>{"1", "0", "3", "0", "0"}));
    // An array without dimensions has no bounds to fill and raises the subscript error.
    Variant unsized = VarArray();
    EXPECT_EQ(error_of([&] { values.ConvertAlmaStringToArray("1,", unsized, temp); }).number, 9);
    EXPECT_TRUE(leftovers().empty());
}

// Initialising re-creates the caller's array as Variants whatever it held: its cells hold the
// Integer 0, and a read-back into it then holds texts.
TEST_F(ExchangeTest, InitializeMakesAnArrayOfVariants) {
    clsValues values;
    for (const VarType held : {VarType::Single, VarType::String, VarType::Variant}) {
        SCOPED_TRACE(static_cast<int>(held));
        // The old bounds go as well as the old type: 4 by 4 becomes 2 by 2, hence four zeros.
        Variant table = VarArray(held, {{0, 4}, {0, 4}});
        EXPECT_EQ(values.InitializeAlmaArray(2, 2, table), "0,0,0,0,");
        EXPECT_EQ(table.array().element_type(), VarType::Variant);
        EXPECT_EQ(table.array()(1, 1).type(), VarType::Integer);
        ASSERT_TRUE(values.ConvertAlmaStringToArray("1.5,2,3,4,", table, temp));
        EXPECT_EQ(table.array()(1, 1).type(), VarType::String);
        EXPECT_EQ(table.array()(1, 1).text(), "1.5");
        Variant list = VarArray(held, {{0, 1}});
        EXPECT_EQ(values.InitializeWayfarnArray(2, list), "0,0,");
        EXPECT_EQ(list.array().element_type(), VarType::Variant);
        EXPECT_EQ(list.array()(1).type(), VarType::Integer);
    }
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(ExchangeTest, WayfarnIsAList) {
    clsValues values;
    Variant list;
    EXPECT_EQ(values.InitializeWayfarnArray(0, list), "");
    EXPECT_EQ(list.array().ubound(1), 0);
    EXPECT_EQ(values.InitializeWayfarnArray(3, list), "0,0,0,");
    // Unlike a table's blank cell, an empty list element stays empty in the text.
    list.array().set({2}, "");
    EXPECT_EQ(values.ConvertWayfarnArrayToString(list), "0,,0,") << "a list is written as it is";
    const rt::Error e = error_of([&] { values.ConvertWayfarnArrayToString(Variant("x")); });
    EXPECT_EQ(e.source, "KestDBArray.clsValues.ConvertWayfarnArrayToString()");
}

}  // namespace
