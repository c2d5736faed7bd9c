// The graph engine's template reading, parsing and series, with the concept calculations
// checked against closed forms worked out apart (concept_reference.py).
#include "presentation/gallery/graph/graph_series.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <sstream>

#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/graph/concept_calculations.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/graph/template_parsing.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/settings.h"
#include "runtime/dates.h"
#include "tools/graph_source.h"

namespace gallery::testing {
namespace {

// The payment is monthly; balance, interest and principal are those at the end of year 1, or
// during it.
struct MortgageReference {
    double loan, rate;
    int years;
    double payment, balance, interest, principal;
};
// The rate is a percentage but the tax a fraction, as SavingsAccumulation takes them; value is
// what 1000 a year has grown to.
struct AccumulationReference {
    double rate, tax;
    int years;
    double value;
};
// The yearly outlay behind each row is 100, and exact is the true rate in percent, which the
// halving search may miss by its last step.
struct ReturnReference {
    int years;
    double target, exact;
};
#include "presentation/gallery/graph/concept_reference_table.inc"

// GoogleTest finds PrintTo through the parameter's own namespace, so each overload must stay in
// the namespace of its type; without one, a failing parameter is printed as raw bytes.
void PrintTo(const MortgageReference& m, std::ostream* os) { *os << m.loan << " at " << m.rate << "% for " << m.years << " years"; }
void PrintTo(const AccumulationReference& a, std::ostream* os) {
    *os << a.rate << "% taxed at " << a.tax * 100 << "% for " << a.years << " years";
}
// A figure in a row's name, its point a '_': "4_5pct".
std::string figure(double v) {
    // The stream's default six digits hide rounding noise, so 0.28 * 100 reads as 28. A figure of
    // a million or more would come out as 1e+06, and GoogleTest does not accept '+' in a test
    // name.
    std::ostringstream os;
    os << v;
    std::string s = os.str();
    std::replace(s.begin(), s.end(), '.', '_');
    return s;
}

// The engine keeps its state in globals, so the tests set the fields, codes and table columns they
// need and then read the results from globals too.
class GraphTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        GraphDir = library;
        BridgeRowCount = 60;
        // An insured age of 45 makes the computed series end at row 120 - 45 = 75.
        InsuredAge = 45;
        AgeSetBack = 1;
    }
    // For numbers below 100 only: graph_template_path looks for number 100 under "Rep" instead of
    // "Report".
    void graph(Integer number, const std::string& source) const {
        put(library + "/Report" + std::to_string(number) + ".GRA", tools::compile_graph_source(source));
    }
    void outlays(float premium) {
        for (Integer y = 1; y <= 120; ++y) ValueTable(1, y) = premium;
    }
};

class Mortgages : public GraphTest, public ::testing::WithParamInterface<MortgageReference> {};

TEST_P(Mortgages, PaymentBalanceInterestAndPrincipalAgreeWithTheClosedForm) {
    const MortgageReference& m = GetParam();
    GraphField(67) = std::to_string(m.loan);
    GraphField(68) = std::to_string(m.rate);
    GraphField(69) = std::to_string(m.years);
    GraphElementCount = 3;
    GraphColumn(1) = 68;
    GraphColumn(2) = 69;
    GraphColumn(3) = 72;
    BuildGraphSeries();
    EXPECT_NEAR(monthly_payment(m.loan, m.rate, static_cast<Integer>(m.years)), m.payment, 1e-9);
    EXPECT_NEAR(MortgageBalance(1), m.balance, 1e-6);
    // The table is single precision: near 100000 its values lie about 0.008 apart, hence a
    // tolerance of a cent here against 1e-6 above.
    EXPECT_NEAR(ValueTable(ElementValueColumn(1), 1), m.interest, 0.01) << "interest paid in year 1";
    EXPECT_NEAR(ValueTable(ElementValueColumn(2), 1), m.principal, 0.01) << "principal repaid in year 1";
    EXPECT_NEAR(ValueTable(ElementValueColumn(3), 1), m.balance, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Loans, Mortgages, ::testing::ValuesIn(kMortgages), [](const auto& info) {
    return figure(info.param.loan) + "_at_" + figure(info.param.rate) + "pct_for_" + figure(info.param.years) + "_years";
});

TEST_F(GraphTest, AMortgageToTheCent) {
    GraphField(67) = "100000";
    GraphField(68) = "6";
    GraphField(69) = "30";
    GraphElementCount = 2;
    GraphColumn(1) = 68;
    GraphColumn(2) = 69;
    BuildGraphSeries();
    // Rounding to whole cents and dividing by 100 gives the same double as the literal, so exact
    // comparison works.
    const auto cents = [](double v) { return std::round(v * 100) / 100; };
    EXPECT_EQ(cents(MortgageBalance(1)), 98771.99);
    EXPECT_EQ(cents(ValueTable(ElementValueColumn(1), 1)), 5966.59);
    EXPECT_EQ(cents(ValueTable(ElementValueColumn(2), 1)), 1228.01);
}

// The expected payment is that of 60000 at 10% over 40 years, so it shows that the rate was
// replaced too, although only the loan and the years are checked by name.
TEST_F(GraphTest, UnusableLoansTakeTheDefaults) {
    double loan = 3000, rate = 25;
    Integer years = 50;
    EXPECT_NEAR(MortgageSchedule(loan, rate, years), 509.487546643313, 1e-9);
    EXPECT_EQ(loan, 60000);
    EXPECT_EQ(years, 40);
}

class Accumulations : public GraphTest, public ::testing::WithParamInterface<AccumulationReference> {};

TEST_P(Accumulations, GrowAtTheAfterTaxRate) {
    outlays(1000);
    bool made = false;
    // Accumulates into column 38 with 32 as the free column, and with no face amount or fee. At 8%
    // taxed at 30%, 1000 grows to 1056 in the first year.
    SavingsAccumulation(GetParam().rate, GetParam().tax, 38, 32, made, 0, 0, 1);
    EXPECT_NEAR(ValueTable(38, static_cast<Integer>(GetParam().years)), GetParam().value, GetParam().value * 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rates, Accumulations, ::testing::ValuesIn(kAccumulations), [](const auto& info) {
    return figure(info.param.rate) + "pct_taxed_" + figure(info.param.tax * 100) + "pct_for_" + figure(info.param.years) + "_years";
});

TEST_F(GraphTest, AccumulationsClampTheirRatesAndStopAtANegativeValue) {
    outlays(1000);
    bool made = false;
    // The returned struct holds the rates after clamping: a rate of 0 becomes 1, and a tax of 0.75
    // becomes 0.6.
    const Accumulation a = SavingsAccumulation(0, 0.75, 38, 32, made, 0, 0, 1);
    EXPECT_EQ(a.rate, 1);
    EXPECT_DOUBLE_EQ(a.tax, 0.6);
    // Four years of 1000 at 5.6% make about 4592; in year 5 the net outlay is 1000 - 100000, which
    // takes the balance below zero.
    for (Integer y = 5; y <= 120; ++y) ValueTable(2, y) = 100000;
    ValueTable(2, 5) = 100000;
    SavingsAccumulation(8, 0.3, 38, 32, made, 0, 0, 1);
    EXPECT_GT(ValueTable(38, 4), 0);
    EXPECT_EQ(ValueTable(38, 5), 0);
    EXPECT_EQ(ValueTable(38, 120), 0) << "zeros to the end, whatever comes later";
}

TEST_F(GraphTest, RatesOfReturnByHalving) {
    ValueTable(1, 1) = ValueTable(1, 2) = 100;
    // The search starts at 50 and moves by 150 / 2, 150 / 4 and so on, all exact in binary, so its
    // result can be pinned to the digit.
    EXPECT_DOUBLE_EQ(rate_of_return(1, 2, 6, 2, 210, 200), 3.289794921875);
    // Two outlays of 100 reach 200 at exactly 0%, yet the search ends beside it: it returns its
    // last trial and never lands on 0.
    EXPECT_DOUBLE_EQ(rate_of_return(1, 2, 6, 2, 200, 200), -0.006103515625);
    outlays(100);
    // 0.025 is where the search stops halving, so a result can be no further than that from a true
    // rate within the range.
    for (const ReturnReference& r : kReturns)
        EXPECT_NEAR(rate_of_return(1, 2, 6, static_cast<Integer>(r.years), r.target, 200), r.exact, 0.025)
            << r.years << " years to " << r.target;
}

TEST_F(GraphTest, CodesNameColumnsOrComputedSeriesInOrder) {
    GraphElementCount = 3;
    GraphColumn(1) = 2, GraphColumn(2) = 9, GraphColumn(3) = 21;
    BuildGraphSeries();
    EXPECT_EQ(ElementValueColumn(1), 1);
    EXPECT_EQ(ElementValueColumn(2), 3);
    EXPECT_EQ(ElementValueColumn(3), 5);
    // These three are computed, and a new build hands out free columns from 32 again, in the order
    // of the elements.
    GraphColumn(1) = 5, GraphColumn(2) = 10, GraphColumn(3) = 92;
    BuildGraphSeries();
    EXPECT_EQ(ElementValueColumn(1), 32);
    EXPECT_EQ(ElementValueColumn(2), 33);
    EXPECT_EQ(ElementValueColumn(3), 34);
    GraphElementCount = 1;
    // Code 27 is code 2 of the second group, 27 - 25, whose outlay column is 7.
    GraphColumn(1) = 27;
    BuildGraphSeries();
    EXPECT_EQ(ElementValueColumn(1), 7);
}

struct ClampCase {
    const char* name;
    double value, total, held;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
class StackSums : public GraphTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(StackSums, StayBetweenZeroAndTheTotal) {
    double v = GetParam().value;
    ClampToTotal(v, GetParam().total);
    EXPECT_EQ(v, GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Totals, StackSums,
                         ::testing::Values(ClampCase{"no_total_leaves_it", -3, 0, -3}, ClampCase{"below_zero", -3, 50, 0},
                                           ClampCase{"above_the_total", 70, 50, 50}, ClampCase{"within", 20, 50, 20},
                                           ClampCase{"negative_total_above_zero", 3, -50, 0},
                                           ClampCase{"negative_total_below_it", -70, -50, -50}),
                         [](const auto& info) { return std::string(info.param.name); });

// Worked by hand: outlays of 1000 a year, 100 of loans taken and 50 paid back, so the net
// outlay of kind "D" is 1000 - 100 + 50 = 950; at 8% taxed at 30% it grows by 1.056 a year,
// at 5% untaxed by 1.05.
TEST_F(GraphTest, AnOutlayColumnOfKindDIsMadeOnceAndLaterSeriesMoveUp) {
    outlays(1000);
    // With field 15 as "D", column 7 is taken off the outlay and column 8 added back: 1000 - 100 +
    // 50.
    for (Integer y = 1; y <= 120; ++y) ValueTable(7, y) = 100, ValueTable(8, y) = 50;
    GraphField(15) = "D";
    GraphField(17) = "8";
    GraphField(18) = "30";
    GraphField(21) = "5";
    GraphField(22) = "0";
    GraphElementCount = 3;
    GraphColumn(1) = 7, GraphColumn(2) = 32, GraphColumn(3) = 5;
    BuildGraphSeries();
    EXPECT_EQ(ValueTable(32, 1), 950);
    EXPECT_EQ(ElementValueColumn(1), 38);
    EXPECT_EQ(ElementValueColumn(2), 39);
    EXPECT_FLOAT_EQ(ValueTable(38, 1), float(950 * 1.056));
    EXPECT_FLOAT_EQ(ValueTable(38, 2), float((950 * 1.056 + 950) * 1.056));
    EXPECT_FLOAT_EQ(ValueTable(39, 1), float(950 * 1.05)) << "both accumulations start from the one outlay column";
    EXPECT_EQ(ElementValueColumn(3), 33) << "the outlay column is not written over";
    // The running total of code 5 is made of column 1 less 2 and 6, not of the outlay column, so
    // two years give 2000 and not 1900.
    EXPECT_EQ(ValueTable(33, 2), 2000);
}

TEST_F(GraphTest, SevenComputedSeriesAfterAnOutlayColumnReachColumn39) {
    outlays(1000);
    GraphField(15) = "D";
    GraphElementCount = 7;
    // Six running totals take columns 33 to 38 because the outlay column already holds 32. The
    // accumulation is written to 38 before any element is resolved, so the sixth total replaces
    // it.
    for (Integer i = 1; i <= 6; ++i) GraphColumn(i) = 5;
    GraphColumn(7) = 7;
    // A mark that would be lost if a series were written past column 39.
    ValueTable(40, 1) = 123;
    BuildGraphSeries();
    for (Integer i = 1; i <= 6; ++i) EXPECT_EQ(ElementValueColumn(i), 32 + i) << "element " << i;
    EXPECT_EQ(ElementValueColumn(7), 38) << "code 7 draws what was written last into column 38";
    EXPECT_EQ(ValueTable(38, 3), 3000) << "the sixth running total over the accumulation";
    EXPECT_EQ(ValueTable(40, 1), 123) << "column 40 is never reached";
}

TEST_F(GraphTest, AMinimisedViewerLoadsNoGraph) {
    ItemSpecial = 12;
    ViewerMinimised = [] { return true; };
    // ShowGraph returns false in both halves, so GraphNumber tells them apart: it is still 0 when
    // the minimised viewer stopped it, and 12 when only the template was missing.
    EXPECT_FALSE(ShowGraph());
    EXPECT_EQ(GraphNumber, 0) << "nothing was loaded";
    Printing = -1;
    EXPECT_FALSE(ShowGraph()) << "no such template";
    EXPECT_EQ(GraphNumber, 12) << "the printer draws whatever the viewer shows";
    // Put back by hand so that neither setting reaches a later test in the same process.
    Printing = 0;
    ViewerMinimised = nullptr;
}

// Single-precision sums against series_reference.py, which works them out apart from the
// engine on a made-up table of amounts with cents: every value bit for bit.
void fill_made_up_table() {
    // The seed, the constants and the order of filling, column by column, are part of the
    // reference: after a change to any of them series_reference.txt no longer fits.
    std::uint32_t x = 20240601;
    for (Integer c = 1; c <= 30; ++c)
        for (Integer y = 1; y <= 120; ++y) {
            x = std::uint32_t((1103515245ULL * x + 12345) % (1ULL << 31));
            // Gives amounts from -50000.00 to 149999.99; most cents have no exact binary form, so
            // the order and precision of a sum show in its last bits.
            ValueTable(c, y) = float(double(std::int64_t(x % 20000000) - 5000000) / 100);
        }
}

TEST_F(GraphTest, ComputedSeriesAreSummedInSinglePrecision) {
    fill_made_up_table();
    std::istringstream reference(rt::read_file(KEST_SOURCE_DIR "/presentation/gallery/graph/series_reference.txt"));
    int codes = 0;
    // Each line is a code followed by one hexadecimal word for each row up to 75, the bits of the
    // expected float.
    for (std::string line; std::getline(reference, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream items(line);
        Integer code = 0;
        items >> code;
        GraphElementCount = 1;
        GraphColumn(1) = code;
        BuildGraphSeries();
        const Integer column = ElementValueColumn(1);
        ASSERT_GE(column, 32) << "code " << code;
        for (Integer y = 1; y <= 120 - InsuredAge; ++y) {
            std::string hex;
            items >> hex;
            const auto want = std::uint32_t(std::stoul(hex, nullptr, 16));
            float expected;
            // memcpy reads the word as the bits of a float; a cast would convert its numeric value
            // instead.
            std::memcpy(&expected, &want, sizeof expected);
            ASSERT_EQ(ValueTable(column, y), expected) << "code " << code << " year " << y;
        }
        ++codes;
    }
    // Without this count a missing or shortened reference file would let the test pass with little
    // or nothing compared.
    EXPECT_EQ(codes, 51);
}

struct PathCase {
    const char* name;
    Integer number;
    const char* file;
};
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }
class TemplatePaths : public GraphTest, public ::testing::WithParamInterface<PathCase> {};

// The number picks the file name: the sign is dropped, and "Report" gives way to "Rep" at 100, but
// -150 stays a "Report".
TEST_P(TemplatePaths, ByGraphNumber) {
    EXPECT_EQ(graph_template_path(GetParam().number), library + "\\" + GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Numbers, TemplatePaths,
                         ::testing::Values(PathCase{"ninety_nine", 99, "Report99.GRA"}, PathCase{"hundred", 100, "Rep100.GRA"},
                                           PathCase{"negative_loses_its_sign", -5, "Report5.GRA"},
                                           PathCase{"below_minus_99_is_still_a_report", -150, "Report150.GRA"},
                                           PathCase{"seven", 7, "Report7.GRA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, AgesAlongTheAxisBecomeYears) {
    GraphElementCount = 1;
    // Age 65 for an insured aged 45 with a set-back of 1 is year 65 - 45 + 1 = 21, and age 85 is
    // year 41; steps of 5 give five points.
    GraphField(31) = "A65";
    GraphField(32) = "A85";
    GraphField(33) = "5";
    ParseGraphTemplate();
    ASSERT_EQ(PointCount, 5);
    const Integer expected[] = {21, 26, 31, 36, 41};
    for (Integer k = 1; k <= 5; ++k) EXPECT_EQ(PointYear(k), expected[k - 1]) << k;
}

TEST_F(GraphTest, ShortTablesStepByTheirLength) {
    GraphElementCount = 1;
    InsuredAge = 40;
    // Thirty rows are stepped by 2: 0, 2, 4 up to 30 makes 16 points, of which only the 0 is
    // moved, to 1.
    BridgeRowCount = 30;
    GraphField(31) = "0";
    ParseGraphTemplate();
    EXPECT_EQ(PointYear(1), 1) << "the first point 0 is shifted to 1";
    EXPECT_EQ(PointYear(2), 2);
    EXPECT_EQ(PointYear(PointCount), 30);
    EXPECT_EQ(PointCount, 16);
}

// Rows that end before the template's last year: the last year becomes the last row and the
// step follows its length (5 past 40 rows); the points are the steps' and no more, whatever the
// series, a rate of return as a value; a pie's points are cut like any other graph's.
TEST_F(GraphTest, ShortTablesStepThroughTheirRowsOnly) {
    InsuredAge = 40;
    AgeSetBack = 0;
    BridgeColumnCount = 13;
    const struct {
        const char* name;
        Integer code, rows;
        const char* kind;
        std::vector<Integer> points;
    } cases[] = {
        {"cash_value_of_45_rows", 15, 45, "B", {1, 6, 11, 16, 21, 26, 31, 36, 41}},
        {"rate_of_return_of_45_rows", 17, 45, "L", {1, 6, 11, 16, 21, 26, 31, 36, 41}},
        {"rate_of_the_second_group", 42, 45, "L", {1, 6, 11, 16, 21, 26, 31, 36, 41}},
        {"a_pie_of_45_rows", 15, 45, "P", {1, 6, 11, 16, 21, 26, 31, 36, 41}},
        {"rows_the_steps_reach", 15, 41, "B", {1, 6, 11, 16, 21, 26, 31, 36, 41}},
        {"thirty_rows_step_by_2", 15, 30, "B", {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29}},
    };
    for (const auto& c : cases) {
        BridgeRowCount = c.rows;
        // The lapse: no death benefit in the last row.
        for (Integer y = 1; y <= 120; ++y) ValueTable(5, y) = y < c.rows ? 400000 : 0;
        GraphElementCount = 1;
        GraphColumn(1) = c.code;
        GraphField(2) = c.kind;
        GraphField(31) = "1";
        // Age 95 is year 55 at an insured age of 40, past the rows of each case, so the table's
        // length decides the last point.
        GraphField(32) = "A95";
        GraphField(33) = "5";
        ParseGraphTemplate();
        std::vector<Integer> points;
        for (Integer p = 1; p <= PointCount; ++p) points.push_back(PointYear(p));
        EXPECT_EQ(points, c.points) << c.name;
    }
}

// A step adds 0.05 to a base of 0.05, so "5" gives 0.3; "6" falls back to 0.25, not to the deepest
// value.
struct DepthCase {
    const char* name;
    const char* field70;
    double depth;
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }
class Depths : public GraphTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(Depths, OfThreeDimensionalGraphs) {
    GraphField(70) = GetParam().field70;
    ParseGraphTemplate();
    EXPECT_DOUBLE_EQ(DepthFractionY, GetParam().depth);
}

INSTANTIATE_TEST_SUITE_P(Steps, Depths,
                         ::testing::Values(DepthCase{"five", "5", 0.30000000000000004}, DepthCase{"six_is_past_the_limit", "6", 0.25},
                                           DepthCase{"none", "", 0.05}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, KindsGridsLegendAndFormat) {
    GraphField(2) = "STACKHIST";
    GraphField(3) = "N";
    GraphField(5) = "R";
    GraphField(48) = "C";
    ParseGraphTemplate();
    EXPECT_EQ(GraphKind, "T");
    EXPECT_EQ(HorizontalGridStyle, 0);
    EXPECT_EQ(VerticalGridStyle, 1) << "an empty field: solid";
    EXPECT_EQ(LeftScaleOn, 1);
    EXPECT_EQ(RightScaleOn, 0) << "a legend on the right puts the scale on the left";
    EXPECT_EQ(ValueFormatKind, 3);
    EXPECT_EQ(LegendPlace, 5) << "format C switches the legend off";
    // The override wins over field 2, and it must also keep the mixed stack off, which
    // "MIXEDSTACK" would ask for.
    GraphTypeOverride = "B";
    GraphField(2) = "MIXEDSTACK";
    ParseGraphTemplate();
    EXPECT_EQ(GraphKind, "B");
    EXPECT_FALSE(MixedStack);
}

struct ReferenceCase {
    const char* name;
    const char* text;
    const char* shown;
};
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }
class FieldReferences : public GraphTest, public ::testing::WithParamInterface<ReferenceCase> {};

TEST_P(FieldReferences, InTheTemplatesLegendTexts) {
    BridgeValue(3) = "Alice";
    BridgeValue(50) = "Fifty";
    // Item 51 has a value, so the case that stays as it is proves the limit of fifty and not an
    // empty item.
    BridgeValue(51) = "Past the fifty";
    EXPECT_EQ(resolved_text(GetParam().text), GetParam().shown);
}

// The literals are split after \xB1 because a hexadecimal escape takes in each hex digit that
// follows: "\xB13" would be read as one character code.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldReferences,
    ::testing::Values(ReferenceCase{"bridge_item", "\xB1" "3", "Alice"},
                      ReferenceCase{"three_digits", "\xB1" "050", "Fifty"},
                      ReferenceCase{"the_whole_text_is_replaced", "\xB1" "3 years", "Alice"},
                      ReferenceCase{"past_fifty_stays", "\xB1" "51", "\xB1" "51"},
                      ReferenceCase{"item_zero_stays", "\xB1" "0", "\xB1" "0"},
                      ReferenceCase{"underscore_hides", "_hidden", ""}, ReferenceCase{"one_blank_hides", " ", ""},
                      ReferenceCase{"two_blanks_stay", "  ", "  "}, ReferenceCase{"plain", "Cash Value", "Cash Value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, LegendLinesFromTheTemplateAndTheRateGroups) {
    BridgeValue(3) = "Alice";
    LineBreak = "\r\n";
    GraphElementCount = 3;
    GraphColumn(1) = 2, GraphColumn(2) = 52, GraphColumn(3) = 60;
    // The first index of ElementLegend is the line and the second the element; this default has to
    // survive a template that gives element 2 a single line.
    ElementLegend(2, 2) = "default";
    GraphField(16) = "At 8%";
    GraphField(20) = "_";
    ParseGraphTemplate();
    EXPECT_EQ(ElementLegend(1, 2), "At 8%") << "codes 51 to 58: field 16";
    EXPECT_EQ(ElementLegend(2, 2), "default") << "line 2 keeps its default";
    EXPECT_EQ(ElementLegend(1, 3), "") << "codes 59 to 67: field 20";
    // YES in field 27 takes the legends from field 50 onwards, two fields to an element: 50 and 51
    // for the first, 52 for the second, 54 for the third.
    GraphField(27) = "YES";
    GraphField(50) = "\xB1" "3";
    GraphField(51) = "two\r\nlines";
    GraphField(54) = "third";
    ParseGraphTemplate();
    EXPECT_EQ(ElementLegend(1, 1), "Alice");
    EXPECT_EQ(ElementLegend(2, 1), "two lines");
    EXPECT_EQ(ElementLegend(1, 2), "") << "field 52 is empty";
    EXPECT_EQ(ElementLegend(1, 3), "third");
    EXPECT_EQ(LegendColumns, 3);
}

struct SideCase {
    const char* name;
    const char* field5;
    const char* field6;
    const char* field83;
    Integer left, right;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }
class ScaleSides : public GraphTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(ScaleSides, ByTheLegendOrTheTemplate) {
    GraphField(5) = GetParam().field5;
    GraphField(6) = GetParam().field6;
    // Field 83 counts only when field 6 is "SPECIFIED"; otherwise the scale goes on the side away
    // from the legend, whatever letter is here.
    GraphField(83) = GetParam().field83;
    GraphField(80) = "-5";
    GraphField(81) = "250.5";
    ParseGraphTemplate();
    EXPECT_EQ(LeftScaleOn, GetParam().left);
    EXPECT_EQ(RightScaleOn, GetParam().right);
    const bool specified = std::string(GetParam().field6) == "SPECIFIED";
    EXPECT_EQ(ScaleMinimum, specified ? -5 : 0);
    EXPECT_EQ(ScaleMaximum, specified ? 250.5 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Letters, ScaleSides,
    ::testing::Values(SideCase{"legend_left_scale_right", "L", "", "L", 0, 1},
                      SideCase{"legend_right_scale_left", "R", "", "R", 1, 0},
                      SideCase{"both_ends_values", "L", "SPECIFIED", "E", 1, 2},
                      SideCase{"left", "L", "SPECIFIED", "L", 1, 0}, SideCase{"right", "R", "SPECIFIED", "R", 0, 1},
                      SideCase{"none", "L", "SPECIFIED", "N", 0, 0},
                      SideCase{"another_letter_keeps_both", "L", "SPECIFIED", "X", 1, 1},
                      SideCase{"no_letter_keeps_both", "L", "SPECIFIED", "", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each base fits label = InsuredAge + year - base. For year 1 that is 45 + 1 - 1 = 45 as an age,
// 45 + 1 - 45 = 1 as a policy year, 45 + 1 + 1974 = 2020 and 45 + 1 - 15 = 31.
struct LabelBaseCase {
    const char* name;
    const char* kind;
    const char* field89;
    Integer base;  // InsuredAge 45, AgeSetBack 1
};
void PrintTo(const LabelBaseCase& c, std::ostream* os) { *os << c.name; }
class LabelBases : public GraphTest, public ::testing::WithParamInterface<LabelBaseCase> {};

TEST_P(LabelBases, ByTheAxisLabelKind) {
    // Today is in 2031: kind "D" labels policy year 1 with 31, the year's last two digits.
    ::setenv(rt::kFixedClockVariable, "2031-06-15 10:00:00", 1);
    // The clock variable must be set before parsing, as kind "D" depends on today's date, and it
    // is removed afterwards so that it does not reach later tests.
    GraphField(75) = "SPECIFIED";
    GraphField(84) = GetParam().kind;
    GraphField(85) = "Calendar";
    GraphField(89) = GetParam().field89;
    ParseGraphTemplate();
    ::unsetenv(rt::kFixedClockVariable);
    EXPECT_EQ(AxisTitle, "Calendar");
    EXPECT_EQ(AxisLabelKind, std::string(GetParam().kind).substr(0, 1));
    EXPECT_EQ(AxisLabelBase, GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LabelBases,
                         ::testing::Values(LabelBaseCase{"ages", "A", "", 1}, LabelBaseCase{"policy_years", "Y", "", 45},
                                           LabelBaseCase{"calendar_years", "N", "2020", -1974},
                                           LabelBaseCase{"years_from_today", "D", "", 15},
                                           LabelBaseCase{"another_letter_counts_ages", "Q", "", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphTest, TheDefaultAxisAndAnAxisFieldOfBlanks) {
    // AgeAxis sets the axis only when neither field 75 nor field 6 says anything; field 84 still
    // holds "Y" below and is then ignored.
    AgeAxis = 1;
    GraphField(75) = "   ";
    GraphField(6) = "SPECIFIED";
    GraphField(84) = "Y";
    ParseGraphTemplate();
    EXPECT_EQ(GraphField(75), "SPECIFIED") << "a field 75 of blanks takes field 6";
    EXPECT_EQ(AxisLabelKind, "Y");
    GraphField(6) = GraphField(75) = "";
    ParseGraphTemplate();
    EXPECT_EQ(AxisLabelKind, "A");
    EXPECT_EQ(AxisTitle, "Age");
    AgeAxis = 0;
    ParseGraphTemplate();
    EXPECT_EQ(AxisLabelKind, "Y");
    EXPECT_EQ(AxisTitle, "Year");
}

TEST_F(GraphTest, SliceOffsetsBarWidthsAndDepthAngles) {
    GraphField(41) = "20";  // 10.5: to the even 10
    GraphField(42) = "9";
    GraphField(44) = "2";  // 1.5: to the even 2
    GraphField(71) = "30";
    GraphField(72) = "50";
    ParseGraphTemplate();
    EXPECT_EQ(SliceExplode(1), 10);
    EXPECT_EQ(SliceExplode(2), 5);
    EXPECT_EQ(SliceExplode(3), 0) << "an empty field: 0.5 to the even 0";
    EXPECT_EQ(SliceExplode(4), 2);
    EXPECT_DOUBLE_EQ(DepthFractionX, 0.3);
    EXPECT_DOUBLE_EQ(BarWidthFraction, 0.5);
    // Values under the limits are not clamped to them but replaced by defaults, 0.5 for the depth
    // and the full width for the bars.
    GraphField(71) = "2";
    GraphField(72) = "5";
    ParseGraphTemplate();
    EXPECT_DOUBLE_EQ(DepthFractionX, 0.5) << "below 3 percent";
    EXPECT_DOUBLE_EQ(BarWidthFraction, 1) << "below a tenth";
    GraphAngleOverride = 40;
    GraphDepthOverride = 2;
    ParseGraphTemplate();
    EXPECT_DOUBLE_EQ(DepthFractionX, 0.4);
    EXPECT_DOUBLE_EQ(DepthFractionY, 0.15000000000000002);
}

TEST_F(GraphTest, ALastYearBeforeTheFirstLeavesOnePoint) {
    GraphElementCount = 1;
    // Stands for a point of an earlier graph: with no valid range, the parser leaves it in place
    // and still counts one point.
    PointYear(1) = 12;
    GraphField(31) = "Y30";
    GraphField(32) = "Y10";
    ParseGraphTemplate();
    EXPECT_EQ(PointCount, 1);
    EXPECT_EQ(PointYear(1), 12) << "the point the last graph left";
    // Years 30 to 40 would be a valid range, so the negative step alone causes the single point
    // here.
    GraphField(33) = "-5";
    GraphField(32) = "Y40";
    ParseGraphTemplate();
    EXPECT_EQ(PointCount, 1) << "a backward step counts nothing";
    EXPECT_EQ(PointYear(1), 12);
}

// The second argument is dots per inch: 1200 / 600 = 2 inches. A size of 0 stands for no texts.
TEST_F(GraphTest, FontSizesFromTheGraphsWidth) {
    EXPECT_EQ(computed_graph_font_size(1200, 600), 6) << "2 inches printed";
    EXPECT_EQ(computed_graph_font_size(3600, 600), 14) << "6 inches: 19 cut to 14";
    EXPECT_EQ(computed_graph_font_size(900, 600), 0) << "1.5 inches: no texts";
}

TEST_F(GraphTest, AMissingTemplateShowsNoGraph) {
    ItemSpecial = 12;
    EXPECT_FALSE(ShowGraph());
    EXPECT_EQ(GraphNumber, 12);
}

TEST_F(GraphTest, EveryLoadStartsFromClearedSeries) {
    // One client's graph never shows what the graph before it held.
    graph(1, "elements = 3\ncolumns = 2 9 21\nfield 1 = 2-D\nfield 27 = YES\nfield 50 = First\nfield 52 = Second\n"
             "field 54 = Third\n");
    graph(2, "elements = 1\ncolumns = 2\nfield 1 = 2-D\n");
    GraphNumber = 1;
    ReadGraphReport();
    ParseGraphTemplate();
    EXPECT_EQ(ElementLegend(1, 3), "Third");
    GraphNumber = 2;
    // Reading alone has to clear the old legend lines; ParseGraphTemplate is not called again
    // before the checks.
    ReadGraphReport();
    EXPECT_EQ(GraphElementCount, 1);
    EXPECT_EQ(GraphColumn(3), 0);
    EXPECT_EQ(ElementLegend(1, 3), "");
    EXPECT_EQ(GraphField(50), "");
}

// A template that is missing, or has no elements, leaves the points, value columns and axis
// labels of the graph before it; its own fields, columns and legend lines are cleared.
TEST_F(GraphTest, AMissingTemplateLeavesTheLastGraphsPoints) {
    PointCount = 5;
    for (Integer p = 1; p <= 5; ++p) PointYear(p) = static_cast<Integer>(2 * p);
    ElementValueColumn(1) = 7;
    AxisLabelText(1) = "Retirement";
    GraphField(31) = "1";
    GraphNumber = 42;
    ReadGraphReport();
    EXPECT_EQ(GraphElementCount, 0);
    EXPECT_EQ(PointCount, 5);
    EXPECT_EQ(PointYear(1), 2);
    EXPECT_EQ(ElementValueColumn(1), 7);
    EXPECT_EQ(AxisLabelText(1), "Retirement");
    EXPECT_EQ(GraphField(31), "");
}

TEST_F(GraphTest, TemplateTextsGetTheirFieldsFilled) {
    BridgeFile = prog + "/Bridge.";
    put(BridgeFile, "keyword\r\nname=Alice\r\n[VALUES]\r\n0 0\r\n");
    // The client's data must be read before the template, whose texts are filled while it is read.
    ReadBridgeData();
    graph(3, "elements = 1\ncolumns = 2\nfield 85 = Years of <name>\nfield 86 = @V{1,1,0,1}\n");
    GraphNumber = 3;
    ReadGraphReport();
    EXPECT_EQ(GraphField(85), "Years of Alice");
}

}  // namespace
}  // namespace gallery::testing
