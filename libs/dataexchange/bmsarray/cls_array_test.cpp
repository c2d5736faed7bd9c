/*
 * Checks the array class through its public methods: the texts it writes, the arrays it reads
 * back, the argument shapes it refuses and the 16-bit limit on its bounds. Simple paths are plain
 * tests, while refused shapes and split texts are tables of cases run by parameterized fixtures.
 * Many tests pass one variant through several calls, so a later expectation depends on the state
 * the earlier call left. The Marrowby policy and asset tables appear here through their refusals
 * and overflows.
 */
#include "libs/dataexchange/bmsarray/cls_array.h"

#include "libs/dataexchange/exchange_test_support.h"
#include "tests/support/row_name.h"

namespace {

using namespace exchange_test;
using KestBMSArray::clsArray;

// Lists the cells column by column from index 1, the order in which the tables are written as
// text, and passes over row 0 and column 0.
std::vector<std::string> texts_of_table(const Variant& v) {
    std::vector<std::string> out;
    for (rt::Long c = 1; c <= v.array().ubound(1); ++c)
        for (rt::Long r = 1; r <= v.array().ubound(2); ++r) out.push_back(v.array()(c, r).text());
    return out;
}

// The error's source carries the full routine name that frame() built.
std::string source_of(const std::function<void()>& call) { return error_of(call).source; }

TEST_F(ExchangeTest, AlmaValuesInitializeExpandAndWrite) {
    clsArray array;
    Variant values;
    // Six zeros for 2 columns of 3 rows; the variant held nothing before the call and holds the
    // table after it.
    EXPECT_EQ(array.InitializeAlmaValuesArray(2, 3, values), "0,0,0,0,0,0,");
    EXPECT_EQ(values.array().element_type(), VarType::Variant);
    // Row 0 lies outside the values and isn't filled with zeros.
    EXPECT_TRUE(values.array()(0, 2).is_empty());
    values.array().set({1, 3}, "x");
    // Column 1 comes first with its five rows, "0,0,x,0,0", so the "x" set at row 3 is still the
    // third value; the five zeros after it are column 2.
    EXPECT_EQ(array.ExpandAlmaValuesArray(2, 5, values), "0,0,x,0,0,0,0,0,0,0,");
    // Cell (2, 5) didn't exist before the call, so this shows that added cells are filled with
    // numbers and not left empty.
    EXPECT_EQ(values.array()(2, 5).type(), VarType::Integer);
    EXPECT_TRUE(values.array()(0, 5).is_empty());
    // The table already has five rows, and asking for the same number is an error, not a call
    // without effect.
    const rt::Error e = error_of([&] { array.ExpandAlmaValuesArray(2, 5, values); });
    EXPECT_EQ(e.number, 50019);
    EXPECT_TRUE(e.description.ends_with("requested=5 current=5"));
    // Six rows would be a valid growth, but the table has two columns and three are asked for, so
    // the call fails with error 9.
    EXPECT_EQ(error_of([&] { array.ExpandAlmaValuesArray(3, 6, values); }).number, 9);
}

TEST_F(ExchangeTest, AlmaValuesReadBackBySplitting) {
    clsArray array;
    // Bounds of 2 and 3 give six cells, more than the three values in the text, so the test also
    // shows how the rest are filled.
    Variant values = VarArray(VarType::Variant, {{0, 2}, {0, 3}});
    ASSERT_TRUE(array.ConvertAlmaValuesStringToArray("1,2,3,", 9, 9, values));
    EXPECT_EQ(values.array().ubound(1), 2) << "an array given keeps its bounds";
    // Splitting "1,2,3," leaves an empty piece after the last comma, which becomes the fourth cell
    // as a string. The fifth and sixth cells have no piece and get Integer 0.
    const std::vector<std::pair<std::string, VarType>> expected = {{"1", VarType::String}, {"2", VarType::String},
                                                                   {"3", VarType::String}, {"", VarType::String},
                                                                   {"0", VarType::Integer}, {"0", VarType::Integer}};
    // Runs on across columns, so cell (2, 1) is compared with the fourth expected entry.
    std::size_t k = 0;
    for (rt::Long c = 1; c <= 2; ++c)
        for (rt::Long r = 1; r <= 3; ++r, ++k) {
            EXPECT_EQ(values.array()(c, r).text(), expected[k].first) << c << "," << r;
            EXPECT_EQ(values.array()(c, r).type(), expected[k].second) << c << "," << r;
        }
    ASSERT_TRUE(array.ConvertAlmaValuesStringToArray(R"("1","2",)", 0, 0, values));
    EXPECT_EQ(values.array()(1, 1).text(), "1") << "quotes are dropped";
    EXPECT_EQ(values.array()(1, 2).text(), "2");
    // Here the first cell is "0" too, unlike the empty piece after a final comma, which stays an
    // empty string.
    ASSERT_TRUE(array.ConvertAlmaValuesStringToArray("", 0, 0, values));
    EXPECT_EQ(texts_of_table(values), std::vector<std::string>(6, "0")) << "an empty text makes every cell 0";

    Variant plain;
    // Off the web the caller has to bring an array; the failed call leaves `plain` usable for the
    // web call below.
    EXPECT_EQ(error_of([&] { array.ConvertAlmaValuesStringToArray("1,", 2, 2, plain); }).number, 50018);
    ASSERT_TRUE(array.ConvertAlmaValuesStringToArray("1,", 2, 2, plain, true)) << "web mode makes the array";
    EXPECT_EQ(plain.array().ubound(2), 2);
    EXPECT_EQ(plain.array()(1, 1).text(), "1");
}

// Cell (1, 1) holds a text and the other three are empty. The writer puts Integer 0 into the
// caller's array as well as "0" into the text.
TEST_F(ExchangeTest, BlankAlmaCellsBecomeZero) {
    Variant values = VarArray(VarType::Variant, {{0, 2}, {0, 2}});
    values.array().set({1, 1}, "5");
    EXPECT_EQ(clsArray().ConvertAlmaValuesArrayToString(values), "5,0,0,0,");
    EXPECT_EQ(values.array()(1, 2).type(), VarType::Integer);
}

TEST_F(ExchangeTest, WayfarnValuesAreAList) {
    clsArray array;
    Variant values;
    // One column with 4 rows makes a list, which the dimension count below confirms.
    EXPECT_EQ(array.InitializeWayfarnValuesArray(1, 4, values), "0,0,0,0,");
    EXPECT_EQ(values.array().dimensions(), 1);
    // An empty string is set on purpose: the list writer leaves it blank, where the Alma table
    // writer would turn a blank cell into 0.
    values.array().set({2}, "");
    EXPECT_EQ(array.ConvertWayfarnValuesArrayToString(values), "0,,0,0,");
    // The Marrowby values reader accepts the same kind of list. The list keeps its four elements
    // despite the counts of 0: 7, 8, the empty piece after the last comma, then 0 where the text
    // has run out.
    ASSERT_TRUE(array.ConvertMarrowbyValuesStringToArray("7,8,", 0, 0, values));
    EXPECT_EQ(texts_of(values), (std::vector<std::string>{"7", "8", "", "0"}));
    // A table of these products has no text form: the writer refuses it after the array was made.
    Variant table;
    // Three columns make a table, so the error comes from writing it and not from making it. The
    // next line confirms that the variant was already replaced.
    EXPECT_EQ(error_of([&] { array.InitializeWayfarnValuesArray(3, 2, table); }).number, 50097);
    EXPECT_EQ(table.array().dimensions(), 2);
}

// One refused call: the argument to pass, the error number and the end of the description, which
// is compared by its ending because what comes before it isn't fixed by the case.
struct ShapeCase {
    const char* name;
    std::function<void(clsArray&, Variant&)> call;
    Variant argument;
    rt::Long number;
    std::string description_end;
};
// GoogleTest finds this by overload and prints the case name instead of the bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

struct Shapes : ExchangeTest, ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, AreRefused) {
    const ShapeCase& c = GetParam();
    clsArray array;
    // The parameter is const and shared, while the call takes a variant it may change, so it works
    // on a copy.
    Variant argument = c.argument;
    const rt::Error e = error_of([&] { c.call(array, argument); });
    EXPECT_EQ(e.number, c.number);
    EXPECT_TRUE(e.description.ends_with(c.description_end)) << e.description;
}

// The shapes differ in dimension count and in whether a bound is 0. The cases and tests below copy
// them before passing them to a call that takes a non-const variant.
const Variant kList05 = VarArray(VarType::Variant, {{0, 5}});
const Variant kList00 = VarArray(VarType::Variant, {{0, 0}});
const Variant kTable = VarArray(VarType::Variant, {{0, 2}, {0, 2}});
// Has columns but a row bound of 0, which web mode refuses and which is accepted off the web.
const Variant kTableNoRows = VarArray(VarType::Variant, {{0, 2}, {0, 0}});
const Variant kCube = VarArray(VarType::Variant, {{0, 1}, {0, 1}, {0, 1}});
// An array without bounds, for which the dimension count is -1.
const Variant kUnsized = VarArray();
// The wording is shared by the Alma table and Wayfarn list cases, which both name p_asngValues.
const std::string kVariantEnd =
    " The input array (p_asngValues) has been dimensioned as an array and should have been dimensioned as a Variant "
    "datatype. ie. Dim varTemp As Variant";

// Three numbers are expected: 50018 when the variant is no array, 50097 when the dimension count
// is wrong, and 50098 when web mode gets an array whose bound is 0. The web flag also changes the
// wording, so for the same table argument the split reader names "-1 (empty) or 1" off the web and
// just 1 on it.
INSTANTIATE_TEST_SUITE_P(
    Methods, Shapes,
    ::testing::Values(
        ShapeCase{"alma_write_list", [](clsArray& a, Variant& v) { a.ConvertAlmaValuesArrayToString(v); }, kList05,
                  50097, " The input array (p_asngValues) has 1 dimensions and should have 2."},
        ShapeCase{"alma_write_number", [](clsArray& a, Variant& v) { a.ConvertAlmaValuesArrayToString(v); },
                  Variant(rt::Integer{1}), 50018, "The input array is NOT defined as an array."},
        ShapeCase{"alma_init_web_no_rows",
                  [](clsArray& a, Variant& v) { a.InitializeAlmaValuesArray(2, 2, v, true); }, kTableNoRows, 50098,
                  kVariantEnd},
        ShapeCase{"wayfarn_init_cube", [](clsArray& a, Variant& v) { a.InitializeWayfarnValuesArray(1, 2, v); }, kCube,
                  50097, " has 3 dimensions and should have -1 (empty) or 1 dimension."},
        ShapeCase{"wayfarn_init_web_unsized",
                  [](clsArray& a, Variant& v) { a.InitializeWayfarnValuesArray(1, 2, v, true); }, kUnsized, 50097,
                  " has -1 dimensions and should have 1 or 2."},
        ShapeCase{"wayfarn_init_web_zero", [](clsArray& a, Variant& v) { a.InitializeWayfarnValuesArray(1, 2, v, true); },
                  kList00, 50098, kVariantEnd},
        ShapeCase{"wayfarn_read_table",
                  [](clsArray& a, Variant& v) { a.ConvertWayfarnValuesStringToArray("", 1, 1, v); }, kTable, 50097,
                  " has 2 dimensions and should have 1."},
        ShapeCase{"split_read_web_zero", [](clsArray& a, Variant& v) { a.ConvertTheStringToArray("", 1, v, true); },
                  kList00, 50098,
                  " The input array (p_astrArray) has been dimensioned as an array and should have been dimensioned "
                  "as a Variant datatype. ie. Dim varTemp As Variant"},
        ShapeCase{"split_read_table", [](clsArray& a, Variant& v) { a.ConvertTheStringToArray("", 1, v); }, kTable,
                  50097, " (p_astrArray) has 2 dimensions and should have either -1 (empty) or 1 dimension."},
        ShapeCase{"split_read_web_table", [](clsArray& a, Variant& v) { a.ConvertTheStringToArray("", 1, v, true); },
                  kTable, 50097, " has 2 dimensions and should have 1 dimension."},
        ShapeCase{"split_write_table", [](clsArray& a, Variant& v) { a.ConvertTheArrayToString(v); }, kTable, 50097,
                  " (p_astrArray) has 2 dimensions and should have 1."},
        ShapeCase{"policy_write_list", [](clsArray& a, Variant& v) { a.ConvertMarrowbyPolicyArrayToString(v); },
                  kList05, 50097, " The input array (p_asngPolicy) has 1 dimensions and should have 2."},
        ShapeCase{"asset_init_web_no_rows",
                  [](clsArray& a, Variant& v) { a.InitializeMarrowbyAssetArray(2, 2, v, true); }, kTableNoRows, 50098,
                  " The input array (p_asngAsset) has been dimensioned as an array and should have been dimensioned "
                  "as a Variant datatype. ie. Dim varTemp As Variant"}),
    kest::testing::RowName());

TEST_F(ExchangeTest, ArraysAcceptedWhereThePartsSayTheyPass) {
    clsArray array;
    // The same unsized array is refused in web mode by the wayfarn_init_web_unsized case above.
    Variant unsized = VarArray();
    EXPECT_EQ(array.InitializeWayfarnValuesArray(1, 2, unsized), "0,0,");
    Variant zero_rows = kTableNoRows;
    EXPECT_EQ(array.InitializeAlmaValuesArray(1, 1, zero_rows), "0,") << "off the web it is re-created";
    // Web mode does take an array whose bound isn't 0. The list goes in with bound 5 and comes
    // back with bound 1, so it is made anew to fit the single text.
    Variant list = kList05;
    EXPECT_TRUE(array.ConvertTheStringToArray(R"("a",)", 1, list, true));
    EXPECT_EQ(list.array().ubound(1), 1);
}

TEST_F(ExchangeTest, ErrorsKeepTheDefaultRoutineNameWhateverTheProjectName) {
    clsArray array;
    // The blanks around the name, and the blank name further down, cover inputs that might change
    // the prefix; the source stays the same for both.
    array.ProjectName("  KestUIMSImportExport ");
    EXPECT_EQ(source_of([&] {
                  Variant v = rt::Integer{1};
                  array.ConvertAlmaValuesArrayToString(v);
              }),
              "KestBMS/UIWArray.clsArray.ConvertAlmaValuesArrayToString()");
    array.ProjectName("   ");
    EXPECT_EQ(source_of([&] { array.CountArrayDimensions(Variant("x")); }),
              "KestBMS/UIWArray.clsArray.CountArrayDimensions()");
    // The object goes on working after its failures, since frame() clears the error object at the
    // start of a call.
    EXPECT_EQ(array.CountArrayDimensions(kCube), 3);
    EXPECT_EQ(array.CountArrayDimensions(kUnsized), -1);
    // The count logged first, then the method once more.
    const std::string log = central_log();
    // Both entries must be present, because the error passes through two handlers. The search
    // doesn't check their order.
    EXPECT_NE(log.find("Method=modCountDimensions.CountDimensions()"), std::string::npos);
    EXPECT_NE(log.find("Method=KestBMS/UIWArray.clsArray.CountArrayDimensions()"), std::string::npos);
}

// Bounds are counted in 16 bits: an array reaching past 32767 overflows.
TEST_F(ExchangeTest, BoundsAbove32767Overflow) {
    // The over-long bound is placed in the row dimension, the column dimension and a plain list in
    // turn, so that the conversion of each is reached. The last case overflows on the number of
    // values in a text instead.
    const struct {
        const char* name;
        Variant argument;
        std::function<void(clsArray&, Variant&)> call;
    } cases[] = {
        {"alma_write", VarArray(VarType::Variant, {{0, 1}, {0, 32768}}),
         [](clsArray& a, Variant& v) { a.ConvertAlmaValuesArrayToString(v); }},
        {"alma_read", VarArray(VarType::Variant, {{0, 32768}, {0, 1}}),
         [](clsArray& a, Variant& v) { a.ConvertAlmaValuesStringToArray("1,", 1, 1, v); }},
        {"expand_rows", VarArray(VarType::Variant, {{0, 1}, {0, 40000}}),
         [](clsArray& a, Variant& v) { a.ExpandAlmaValuesArray(1, 2, v); }},
        {"wayfarn_write", VarArray(VarType::Variant, {{0, 32768}}),
         [](clsArray& a, Variant& v) { a.ConvertWayfarnValuesArrayToString(v); }},
        {"marrowby_read", VarArray(VarType::Variant, {{0, 32768}}),
         [](clsArray& a, Variant& v) { a.ConvertMarrowbyValuesStringToArray("1,", 1, 1, v); }},
        {"policy_write", VarArray(VarType::Variant, {{0, 1}, {0, 32768}}),
         [](clsArray& a, Variant& v) { a.ConvertMarrowbyPolicyArrayToString(v); }},
        {"policy_list_read", VarArray(VarType::Variant, {{0, 19}, {0, 1}}),
         [](clsArray& a, Variant& v) {
             // The 18 "~" close empty cells for columns 1 to 18, so the long run lands in column
             // 19, a list column of the policy table. It holds 32768 values, one more than a
             // 16-bit count can take, and fails before the list is made.
             a.ConvertMarrowbyPolicyStringToArray(repeat("~", 18) + repeat("0|", 32768) + "~^", 19, 1, v);
         }},
    };
    for (const auto& c : cases) {
        // A new object and a copied argument for each case, so that no case depends on the one
        // before.
        clsArray array;
        Variant argument = c.argument;
        EXPECT_EQ(error_of([&] { c.call(array, argument); }).number, 6) << c.name;
    }
    // Elements 1 to 32767 are empty, and each adds just its comma, so the text is 32767 commas
    // long.
    Variant edge = VarArray(VarType::Variant, {{0, 32767}});
    EXPECT_EQ(clsArray().ConvertWayfarnValuesArrayToString(edge), repeat(",", 32767)) << "32767 still fits";
}

// `fields` is the number of elements asked for, which the text may exceed; `expected` then has as
// many entries as the text has elements.
struct SplitCase {
    const char* name;
    std::string text;
    rt::Integer fields;
    std::vector<std::string> expected;
};
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

struct SplitReadBack : ExchangeTest, ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitReadBack, GivesTheElements) {
    const SplitCase& c = GetParam();
    // Starts as a string, to show that off the web the split reader replaces a variant that holds
    // no array, where the Alma reader refuses one.
    Variant back = Variant("old");
    ASSERT_TRUE(clsArray().ConvertTheStringToArray(c.text, c.fields, back));
    EXPECT_EQ(back.array().element_type(), VarType::Variant);
    // Elements start at 1, and element 0 is there but holds nothing.
    EXPECT_TRUE(back.array()(0).is_empty());
    EXPECT_EQ(texts_of(back), c.expected);
}

// The cases cover both sides of the count: 5 wanted from three texts pads with empty strings, and
// 1 wanted still gives three. A missing final comma makes no difference, and a comma inside quotes
// doesn't split its element.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitReadBack,
    ::testing::Values(SplitCase{"exact", R"("a","b","c",)", 3, {"a", "b", "c"}},
                      SplitCase{"more_fields_wanted", R"("a","b","c",)", 5, {"a", "b", "c", "", ""}},
                      SplitCase{"count_grows", R"("a","b","c",)", 1, {"a", "b", "c"}},
                      SplitCase{"empty_element", R"("a","","c",)", 3, {"a", "", "c"}},
                      SplitCase{"no_final_comma", R"("a","b","c")", 3, {"a", "b", "c"}},
                      SplitCase{"empty_text", "", 2, {"", ""}},
                      SplitCase{"comma_inside", R"("x,y","z",)", 2, {"x,y", "z"}}),
    kest::testing::RowName());

TEST_F(ExchangeTest, SplitWriterQuotesEveryElement) {
    clsArray array;
    EXPECT_EQ(array.ConvertTheArrayToString(text_list({"a", "b", "c"})), R"("a","b","c",)");
    // With bounds 0 to 0 there is no element 1, so not even a pair of quotes is written.
    EXPECT_EQ(array.ConvertTheArrayToString(VarArray(VarType::String, {{0, 0}})), "");
    // The length 3 is given because a string built from the bare literal would stop at the NUL.
    // The expected text needs its length of 11 for the same reason: five characters for the first
    // element and six for the second.
    EXPECT_EQ(array.ConvertTheArrayToString(text_list({" a", std::string("b\0c", 3)})),
              std::string("\" a\",\"b\0c\",", 11))
        << "plain appending keeps blanks and NULs";
    // A number is refused with the same error that the table writer gives for a variant without an
    // array.
    EXPECT_EQ(error_of([&] { array.ConvertTheArrayToString(Variant(rt::Integer{1})); }).number, 50018);
}

TEST_F(ExchangeTest, TooManyElementsOverflowTheCount) {
    // One element more than a 16-bit count can hold. The 1 passed as field count is no limit, so
    // the number found in the text decides and overflows with error 6.
    const std::string text = repeat("\"x\",", 32768);
    Variant back;
    EXPECT_EQ(error_of([&] { clsArray().ConvertTheStringToArray(text, 1, back); }).number, 6);
}

}  // namespace
