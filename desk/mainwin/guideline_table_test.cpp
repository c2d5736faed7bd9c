/*
 * Calls GetGuidelines on made-up control numbers, client fields and schedules and compares the
 * labelled columns and the caption with what each case expects. A first table of cases covers the
 * solves and carrier layouts that succeed. The failure tests then shorten one of the input arrays,
 * so that a read past its end stops the call part way, and check which cells and which caption are
 * left.
 */
#include "desk/mainwin/guideline_table.h"

#include <gtest/gtest.h>

#include <functional>

#include "desk/core/desk_test_fixture.h"
#include "tests/support/row_name.h"

namespace desk {
namespace {

// The control numbers as an engine leaves them: n-th number = n * 100 + 0.25, so every
// cell names the number it came from.
rt::Array<double> control_numbers(rt::Long last = 19) {
    // 19 is the highest control number the table code reads, so the default is enough for every
    // layout; a smaller count makes a chosen read fail.
    rt::Array<double> c(1, last);
    for (rt::Long n = 1; n <= last; ++n) c(n) = n * 100 + 0.25;
    return c;
}

// One row of the case table: client fills in the fields and schedule amounts that matter, and the
// rest stay as the test set them. The expected columns are only those with a label, so a column
// dropped by a carrier is simply left out of the list.
struct GuidelineCase {
    const char* name;
    const char* company;
    std::function<void(rt::Array<std::string>&, rt::Array2<rt::Single>&)> client;
    std::vector<std::pair<std::string, std::string>> shown;  // labelled columns, in order
    std::string caption;
};
// GoogleTest finds this by argument type and prints the case's name in a failure message instead
// of the raw bytes of the struct.
void PrintTo(const GuidelineCase& row, std::ostream* os) { *os << row.name; }

class GuidelineTableTest : public ::testing::TestWithParam<GuidelineCase> {
protected:
    void SetUp() override { testing::reset_workbench(); }
};

TEST_P(GuidelineTableTest, Columns) {
    const GuidelineCase& c = GetParam();
    rt::Array<std::string> data(1, 999);
    // The first index is the schedule column and the second the year, which is the order
    // first_income reads them in.
    rt::Array2<rt::Single> values(0, 22, 0, 120);
    data(7) = "UL";
    c.client(data, values);
    // A caption the code would not produce itself, so a case can tell that the call left it alone,
    // as the carrier layouts do.
    std::string caption = "unchanged";
    rt::Array2<std::string> table;
    clsGuidelines g;
    ASSERT_TRUE(g.GetGuidelines(control_numbers(), data, values, c.company, caption, table));
    std::vector<std::pair<std::string, std::string>> shown;
    // Gathers the labelled columns in order. The else belongs to the inner if and checks the other
    // half of the rule: a column without a label must have no amount either.
    for (int i = 1; i <= kGuidelineColumns; ++i)
        if (!table(1, i).empty()) shown.emplace_back(table(1, i), table(2, i));
        else EXPECT_EQ(table(2, i), "") << "column " << i;
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(caption, c.caption);
}

using Cells = std::vector<std::pair<std::string, std::string>>;
// The amounts come from control numbers 13, 14, 10, 11 and 12, in that order. It must stay above
// kCases, which copies it while being initialised, and objects in one file are initialised from
// top to bottom.
const Cells kStandardFive = {{"Target", "$1,300.25"},
                             {"Minimum", "$1,400.25"},
                             {"Guideline Single", "$1,000.25"},
                             {"Guideline Level", "$1,100.25"},
                             {"7-Pay", "$1,200.25"}};
// Takes the list by value, so the shared standard columns are not changed by the case that adds to
// them.
Cells with(Cells cells, std::pair<std::string, std::string> more) {
    cells.push_back(more);
    return cells;
}

// In these rows field 14 holds the solve, 183 what a guideline solve is for, 38 how long premiums
// are paid, 2 the issue age, 10 the premium mode and 11 the kind of income. Some solves are in
// mixed case to show that case does not matter. The mode cases divide control number 1: 100.25 /
// 12 gives $8.35 and 100.25 / 24 gives $4.18. In the income cases the same schedule gives 7000
// from column 5 for a withdrawal and 50 from column 4 for a loan.
const GuidelineCase kCases[] = {
    {"FaceSolveShowsTheFaceAmount", "LARKSPUR",
     [](auto& d, auto&) { d(14) = "Guideline Single", d(183) = "Face"; },
     with(kStandardFive, {"Face Amount", "$200.25"}), "Face Amount/Annual Premiums"},
    {"PremiumSideSolveShowsTheIllustratedPremium", "LARKSPUR",
     [](auto& d, auto&) { d(14) = "GUIDELINE SINGLE", d(183) = "Premium"; },
     with(kStandardFive, {"Illustrated premium", "$100.25"}), "Annual Premiums"},
    {"NoSolveLeavesColumnSixEmpty", "LARKSPUR", [](auto& d, auto&) { d(14) = "None"; }, kStandardFive,
     "Annual Premiums"},
    {"PaymentsToAnAge", "LARKSPUR", [](auto& d, auto&) { d(14) = "# Payments", d(38) = "A65", d(2) = "45"; },
     with(kStandardFive, {"# Payments", "20"}), "Annual Premiums"},
    {"PaymentsForYears", "LARKSPUR", [](auto& d, auto&) { d(14) = "# PAYMENTS", d(38) = "Y10"; },
     with(kStandardFive, {"# Payments", "10"}), "Annual Premiums"},
    {"PaymentsToAnAgePassed", "LARKSPUR", [](auto& d, auto&) { d(14) = "# PAYMENTS", d(38) = "A40", d(2) = "45"; },
     with(kStandardFive, {"# Payments", "0"}), "Annual Premiums"},
    // The letter must come first: a leading blank makes the field a plain number, here none.
    {"PaymentsWithALeadingBlank", "LARKSPUR", [](auto& d, auto&) { d(14) = "# PAYMENTS", d(38) = " A65", d(2) = "45"; },
     with(kStandardFive, {"# Payments", "0"}), "Annual Premiums"},
    {"LumpSumAddsTheFourDeposits", "LARKSPUR",
     [](auto& d, auto&) { d(14) = "LUMP SUM", d(100) = "1000", d(101) = "2000", d(103) = "500"; },
     with(kStandardFive, {"Lump Sum", "$3,500.00"}), "Annual Premiums"},
    {"IncomeStreamFindsTheFirstWithdrawal", "LARKSPUR",
     [](auto& d, auto& v) { d(14) = "INCOME STREAM", d(11) = "Withdrawal", v(4, 3) = 50, v(5, 6) = 7000; },
     with(kStandardFive, {"Income Stream", "$7,000.00"}), "Annual Premiums"},
    {"IncomeStreamOfLoansFindsTheFirstLoan", "LARKSPUR",
     [](auto& d, auto& v) { d(14) = "INCOME STREAM", d(11) = "Loan", v(4, 3) = 50, v(5, 6) = 7000; },
     with(kStandardFive, {"Income Stream", "$50.00"}), "Annual Premiums"},
    {"MarlowenHasNoTargetOrMinimum", "MARLOWEN", [](auto&, auto&) {},
     {{"Guideline Single", "$1,000.25"}, {"Guideline Level", "$1,100.25"}, {"7-Pay", "$1,200.25"}},
     "Annual Premiums"},
    {"CarrierLayoutByMode", "GALVERN", [](auto& d, auto&) { d(10) = "MONTHLY", d(14) = "FACE AMOUNT"; },
     {{"Guideline Single", "$1,000.25"},
      {"Guideline Level", "$1,100.25"},
      {"M.E.C.", "$1,200.25"},
      {"Target", "$1,300.25"},
      {"Minimum", "$1,400.25"},
      {"Monthly Premium", "$8.35"}},
     "unchanged"},
    {"CarrierLayoutSemiMonthly", "VONTRA2", [](auto& d, auto&) { d(10) = "Semi-Monthly"; },
     {{"Guideline Single", "$1,000.25"},
      {"Guideline Level", "$1,100.25"},
      {"M.E.C.", "$1,200.25"},
      {"Target", "$1,300.25"},
      {"Minimum", "$1,400.25"},
      {"Semi-monthly Premium", "$4.18"}},
     "unchanged"},
    {"TorvaneCvatShowsNetSinglePremiums", "TORVANE", [](auto& d, auto&) { d(8) = "Volantrix", d(185) = "cvat"; },
     {{"Target", "$1,300.25"},
      {"Minimum", "$1,400.25"},
      {"CVAT Base NSP", "$1,800.25"},
      {"CVAT Rider NSP", "$1,900.25"},
      {"7-Pay", "$1,200.25"},
      {"1st Yr COI && PUC Deductions", "$1,700.25"}},
     "Annual Premiums"},
};

INSTANTIATE_TEST_SUITE_P(Solves, GuidelineTableTest, ::testing::ValuesIn(kCases),
                         kest::testing::RowName());

// With only 15 control numbers, this carrier's rule for column 8 asks for number 17 and raises the
// error. The five standard labels are already written by then, which is why the first one can be
// checked afterwards.
TEST(GuidelineTableFailure, TooFewControlNumbersEndsTheCallWithTheError) {
    testing::reset_workbench();
    rt::Array<std::string> data(1, 999);
    rt::Array2<rt::Single> values(0, 22, 0, 120);
    data(7) = "UL", data(8) = "VOLANTRIX", data(185) = "CVAT";
    rt::Array2<std::string> table;
    std::string caption;
    clsGuidelines g;
    EXPECT_FALSE(g.GetGuidelines(control_numbers(15), data, values, "TORVANE", caption, table));
    EXPECT_EQ(g.ErrorNumber(), 9);
    EXPECT_FALSE(g.ErrorDescription().empty());
    EXPECT_FALSE(g.ErrorSource().empty());
    EXPECT_EQ(table(1, 1), "Target");  // what was written stays
}

// A column-6 amount that cannot be worked out ends the call before the caption is handed
// out and before any amount is written: only the labels stand.
struct ComputedFailure {
    // last_field and last_schedule_column cut the client fields and the schedule short, so that
    // the read the solve depends on falls outside the array.
    const char* name;
    const char* solve;
    rt::Long last_field;
    rt::Long last_schedule_column;
    const char* column6_label;
};
void PrintTo(const ComputedFailure& row, std::ostream* os) { *os << row.name; }

class GuidelineComputedFailure : public ::testing::TestWithParam<ComputedFailure> {
protected:
    void SetUp() override { testing::reset_workbench(); }
};

TEST_P(GuidelineComputedFailure, LeavesCaptionAndAmountsUnwritten) {
    const ComputedFailure& c = GetParam();
    rt::Array<std::string> data(1, c.last_field);
    rt::Array2<rt::Single> values(0, c.last_schedule_column, 0, 120);
    data(7) = "UL", data(14) = c.solve;
    std::string caption = "(unset)";
    rt::Array2<std::string> table;
    clsGuidelines g;
    // The empty carrier gets the standard layout with no carrier rule applied, so the error can
    // only come from working out column 6.
    EXPECT_FALSE(g.GetGuidelines(control_numbers(), data, values, "", caption, table));
    EXPECT_EQ(g.ErrorNumber(), 9);
    EXPECT_EQ(caption, "(unset)");
    const char* labels[] = {"Target", "Minimum", "Guideline Single", "Guideline Level", "7-Pay"};
    for (int col = 1; col <= 5; ++col) {
        EXPECT_EQ(table(1, col), labels[col - 1]) << "column " << col;
        EXPECT_EQ(table(2, col), "") << "column " << col;
    }
    // The label of column 6 is set just before its amount is worked out, so it stands although the
    // amount failed.
    EXPECT_EQ(table(1, 6), c.column6_label);
    EXPECT_EQ(table(2, 6), "");
}

// The premium solve reads schedule column 3, one past the last column, 2. The lump sum adds fields
// 100 and 101 and fails on 102; it never looks at field 183, so the short array does not fail
// sooner.
const ComputedFailure kComputedFailures[] = {
    {"PremiumWithoutScheduleColumn3", "PREMIUM", 999, 2, "Illustrated premium"},
    {"LumpSumWithoutField102", "LUMP SUM", 101, 22, "Lump Sum"},
};
INSTANTIATE_TEST_SUITE_P(Solves, GuidelineComputedFailure, ::testing::ValuesIn(kComputedFailures),
                         kest::testing::RowName());

// The class must be registered before it can be created by name.
TEST(GuidelineTableFailure, OutsideProgramsCreateItByName) {
    register_guidelines_class();
    EXPECT_NE(plat::CreateObjectAs<clsGuidelines>(kGuidelinesClass), nullptr);
}

}  // namespace
}  // namespace desk
