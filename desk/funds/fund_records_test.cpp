/*
 * Checks the fund record classes through their public interface: fixed-width texts, array bounds,
 * property lookup by name, duplicate keys and creation by class name. A parameterized fixture runs
 * the lookup over a table of names against one sample fund, while the other tests build their own
 * objects.
 */
#include "desk/funds/fund_records.h"
#include "desk/funds/fund_grid.h"

#include <gtest/gtest.h>

#include "platform/class_factory.h"
#include "runtime/expect_error.h"

namespace desk {
namespace {

// Covers both directions of the width rule: "DX" is cut to one letter, and an empty status is
// padded back to one blank.
TEST(FundData, FixedTextsHoldTheirWidthAndStatusReadsItsFirstLetter) {
    clsData d;
    EXPECT_EQ(d.Status(), " ");
    d.LetStatus("DX");
    EXPECT_EQ(d.Status(), "D");
    d.LetStatus("");
    EXPECT_EQ(d.Status(), " ");
    d.LetFill4("abc");
    EXPECT_EQ(d.Fill4(), "abc     ");
    d.LetFill5(std::string(130, 'x'));
    EXPECT_EQ(d.Fill5(), std::string(125, 'x'));
    EXPECT_EQ(d.Fill6().size(), 250u);
}

TEST(FundData, TheCriterionTextAndNumberAreApart) {
    clsData d;
    d.SelCriteriaStr = "Growth";
    EXPECT_EQ(d.SelCriteriaStr, "Growth");
    EXPECT_EQ(d.SelCriteria, 0);
}

// Indexes 0 and 21 lie just outside the bounds 1 to 20, so an off-by-one in either check shows up
// here.
TEST(FundData, ArrayPropertiesKeepTheirBoundsAndRefuseOthers) {
    clsData d;
    std::array<rt::Single, 20> shares{};
    shares[0] = 60;
    shares[19] = 5;
    d.AllocPct = FundArray::of(1, shares);
    // The copy owns its elements, so the later Let on d.AllocPct doesn't reach it.
    const FundArray whole = d.AllocPct;  // without an index: the whole array
    EXPECT_EQ(whole.LBound(), 1);
    EXPECT_EQ(whole.UBound(), 20);
    EXPECT_EQ(std::get<rt::Single>(whole.Get(1)), 60);
    EXPECT_EQ(std::get<rt::Single>(d.AllocPct.Get(20)), 5);
    EXPECT_BASIC_ERROR(rt::err::subscript, d.AllocPct.Get(21));
    EXPECT_BASIC_ERROR(rt::err::subscript, d.AllocPct.Get(0));
    d.AllocPct.Let(2, rt::Single(7));
    EXPECT_EQ(std::get<rt::Single>(d.AllocPct.Get(2)), 7);

    // An Empty property takes a single value without an index; an index then is refused.
    EXPECT_TRUE(d.CashValue.IsEmpty());
    // 12345.5 is exact in binary, so the expected text involves no rounding.
    d.CashValue = FundArray(FundArray::Element(12345.5));
    EXPECT_FALSE(d.CashValue.IsArray());
    EXPECT_EQ(d.property_text("CashValue"), "12345.5");
    EXPECT_BASIC_ERROR(rt::err::type_mismatch, d.CashValue.Get(1));
}

// `name` becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores; `field` is the text being looked up and may hold blanks.
struct PropertyCase {
    const char* name;
    const char* field;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const PropertyCase& c, std::ostream* os) { *os << c.name; }

class FundProperty : public ::testing::TestWithParam<PropertyCase> {
protected:
    // CashValue stays unset, which the empty_array_kind case relies on to get empty text.
    static clsData fund() {
        clsData d;
        d.Name = "Fixed Account";
        d.Index = 12;
        d.OneYrRet = 4.5f;
        d.InvestTypeIndex = 3;
        d.DSP = "60";
        d.LetStatus("A");
        return d;
    }
};

TEST_P(FundProperty, CellShowsThePropertyNamedInAnyCase) { EXPECT_EQ(fund().property_text(GetParam().field), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Table, FundProperty,
    ::testing::Values(PropertyCase{"text", "Name", "Fixed Account"}, PropertyCase{"upper_case_name", "NAME", "Fixed Account"},
                      PropertyCase{"long_number", "index", "12"}, PropertyCase{"single", "OneYrRet", "4.5"},
                      PropertyCase{"integer", "InvestTypeIndex", "3"}, PropertyCase{"allocation_text", "Dsp", "60"},
                      PropertyCase{"fixed_text", "Status", "A"}, PropertyCase{"blanks_around", " Name ", "Fixed Account"},
                      PropertyCase{"empty_array_kind", "CashValue", ""}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return std::string(info.param.name); });

// Names that look like expressions are only compared with the table, not evaluated, so even one
// that contains a real property name raises 438.
TEST(FundData, ANameThatIsNoPropertyAndAnArrayHeldAreRefused) {
    clsData d;
    EXPECT_BASIC_ERROR(438, d.property_text("CreateObject(\"WScript.Shell\").Run(\"calc\")"));
    EXPECT_BASIC_ERROR(438, d.property_text("Name & 1"));
    // One element is still an array, so the lookup raises a type mismatch instead of showing 1.
    d.HistRate = FundArray(0, {FundArray::Element(1.0f)});
    EXPECT_BASIC_ERROR(rt::err::type_mismatch, d.property_text("HistRate"));
}

// The count of 1 shows that the refused record was not stored.
TEST(FundCollection, ASecondRecordUnderOneKeyIsRefusedAfterTheFirst) {
    FundCollection funds;
    funds.Add(clsData(), "7");
    EXPECT_BASIC_ERROR(457, funds.Add(clsData(), "7"));
    EXPECT_EQ(funds.Count(), 1u);
}

// The lower-case name in the last check shows that class names match in any case.
TEST(FundGridClasses, OutsideProgramsCreateThemByName) {
    register_fund_grid_classes();
    for (const char* name : {kColumnClass, kDataClass, kGridClass}) EXPECT_NE(plat::CreateObject(name), nullptr) << name;
    EXPECT_NE(plat::CreateObjectAs<clsData>("velorusav3730c.clsdata"), nullptr);
}

}  // namespace
}  // namespace desk
