// The UL projection of the demo client against the independent month-by-month reference
// (reference/projection_reference.py, its output committed beside it), and the projection's
// rules on small variations of the case.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/projection_detail.h"
#include "engine/ul/projection_driver.h"
#include "engine/ul/projection_state.h"
#include "engine/ul/coi_rate.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_product_settings.h"
#include "engine/ul/ul_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine::ul::testing {
namespace {

class ProjectionTest : public ULModuleTest {
protected:
    // The case through the policy set-up and the driver's scenario loop.
    void project_demo_case() {
        ReadProposalCE();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
        PolicyCalc();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
        g_intProjectionPass = 3;
        for (Integer i = g_intFirstScenario; i <= g_intLastScenario; ++i) {
            g_intScenarioKind = ScenarioTable(i);
            if (g_intScenarioKind >= 0) CalcScenario();
            ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
        }
    }
};

struct ReferenceYear {
    int year = 0, age = 0;
    double values[9] = {};  // account value, cash surrender value, death benefit of kinds 1, 3, 6
};

std::vector<ReferenceYear> reference_years() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ul/reference/projection_reference.txt");
    std::vector<ReferenceYear> years;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        ReferenceYear y;
        s >> y.year >> y.age;
        for (double& v : y.values) s >> v;
        years.push_back(y);
    }
    return years;
}

long long in_cents(double v) { return std::llround(v * 100); }

TEST_F(ProjectionTest, DemoClientEqualsTheReferenceToTheCentEveryYear) {
    project_demo_case();
    const std::vector<ReferenceYear> years = reference_years();
    ASSERT_EQ(years.size(), 45u);
    const char* codes[9] = {"1C", "1S", "1X", "3C", "3S", "3X", "6C", "6S", "6X"};
    for (const ReferenceYear& y : years) {
        for (int c = 0; c < 9; ++c) {
            SCOPED_TRACE(std::string(codes[c]) + " year " + std::to_string(y.year));
            EXPECT_EQ(in_cents(ledger_at(codes[c], y.age)), in_cents(y.values[c]));
        }
    }
    // The current basis lapses in policy year 26, the guaranteed in 17, the midpoint in 21.
    EXPECT_EQ(LapseYear(1), 26);
    EXPECT_EQ(LapseYear(3), 17);
    EXPECT_EQ(LapseYear(6), 21);
}

TEST_F(ProjectionTest, WithdrawalsAndLoansEqualTheReferenceToTheCentEveryYear) {
    ClientData(13) = "Yes";
    for (rt::Long y = 12; y <= 14; ++y) ClientSchedules(5, y) = 6000;
    for (rt::Long y = 15; y <= 16; ++y) ClientSchedules(4, y) = 3000;
    project_demo_case();
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ul/reference/cash_flow_reference.txt");
    std::string line;
    int years = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        int year = 0, age = 0;
        double value[4] = {};
        row >> year >> age >> value[0] >> value[1] >> value[2] >> value[3];
        const char* codes[4] = {"1C", "1S", "1X", "3L"};
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(std::string(codes[c]) + " year " + std::to_string(year));
            EXPECT_EQ(in_cents(ledger_at(codes[c], age)), in_cents(value[c]));
        }
        ++years;
    }
    EXPECT_EQ(years, 45);
    EXPECT_EQ(ledger_at("2L", 66), 6000);
    EXPECT_EQ(ledger_at("1L", 69), 3000);
}

TEST_F(ProjectionTest, LapseSetsTheLapseYearAndClearsTheColumnsFromItsRow) {
    for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = y == 1 ? 2000 : 0;
    for (Integer r = 55; r <= 99; ++r)
        for (const char* c : {"1C", "1S", "1X"}) set_ledger(c, r, 1);  // a previous run's values
    project_demo_case();
    const Integer lapse = LapseYear(1);
    ASSERT_GT(lapse, 1);
    const Integer lapse_row = static_cast<Integer>(55 + lapse - 1);
    EXPECT_GT(ledger_at("1C", lapse_row - 1), 0);
    for (Integer r = lapse_row; r <= 99; ++r)
        for (const char* c : {"1C", "1S", "1X"}) {
            SCOPED_TRACE(std::string(c) + " row " + std::to_string(r));
            EXPECT_EQ(ledger_at(c, r), 0);
        }
}

TEST(NetPremiumTest, LoadsSplitAtTheTargetBreak) {
    struct Case {
        const char* name;
        Single premium, paid, expected;
    };
    // Target break 1000; 10% load below it, 5% above it.
    for (const Case& c : {Case{"below the break", 500, 800, 450}, Case{"across the break", 500, 1200, 460},
                          Case{"wholly above the break", 500, 1800, 475}, Case{"no premium", 0, 1800, 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NetPremium(c.premium, c.paid, 1000, 0.9f, 0.95f), c.expected);
    }
}

TEST(SplitLoanTest, PartsByLoanType) {
    struct Case {
        const char* name;
        Integer type;
        Single balance, loan, available;
        Single carried, regular, preferred;  // before
        Single want_carried, want_regular, want_preferred;
    };
    for (const Case& c : {
             Case{"type 0 adds to the regular part", 0, 15000, 5000, 0, 0, 10000, 0, 0, 15000, 0},
             Case{"type 3 fills the preferred part first", 3, 15000, 5000, 20000, 0, 10000, 0, 0, 10000, 5000},
             Case{"type 3 past what is available", 3, 35000, 25000, 20000, 0, 10000, 0, 0, 15000, 20000},
             Case{"type 4 splits the balance again", 4, 30000, 0, 20000, 1000, 5000, 7000, 1000, 10000, 20000},
             Case{"type 9 without a fixed part", 9, 30000, 10000, 0, 0, 0, 4000, 0, 26000, 4000},
             Case{"repayment beyond every part", 0, 3000, -9000, 0, 1000, 1500, 500, 0, 0, 0},
             Case{"repayment from the regular part first", 0, 3000, -2000, 0, 1000, 1500, 500, 1000, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        Single carried = c.carried, regular = c.regular, preferred = c.preferred;
        SplitLoan(c.type, c.balance, c.loan, 0, c.available, carried, regular, preferred);
        EXPECT_EQ(carried, c.want_carried);
        EXPECT_EQ(regular, c.want_regular);
        EXPECT_EQ(preferred, c.want_preferred);
    }
}

TEST_F(ProjectionTest, DecreaseIsTakenFromTheNewestSegments) {
    ReadProposalCE();
    ProjectionState p;
    p.first_segment = 1;
    p.last_segment = 3;
    SegmentFace(1) = 100000;
    SegmentFace(2) = 200000;
    SegmentFace(3) = 150000;
    set_ledger("12X", 1, 100000);
    set_ledger("12X", 2, 100000);
    set_ledger("12X", 3, -50000);
    set_segment_amounts(p);
    EXPECT_EQ(p.segment_amounts[1], 100000);
    EXPECT_EQ(p.segment_amounts[2], 50000);
    EXPECT_EQ(p.segment_amounts[3], 0);
    // One segment carries the face of the year whatever 12X holds.
    p.last_segment = 1;
    p.face = 123000;
    set_segment_amounts(p);
    EXPECT_EQ(p.segment_amounts[1], 123000);
}

// Kind 1's yearly net amount at risk is the last segment's of the last month: with the face
// raised by 100,000 in year 3 that segment carries the increase alone, its net amount at risk
// the increase over the month's discount, while the first segment takes up the account value.
TEST_F(ProjectionTest, YearlyNetAmountAtRiskIsTheLastSegments) {
    ClientData(44) = "Yes";
    set_face_schedule({500000, 500000, 600000});
    project_demo_case();
    ASSERT_EQ(g_intSegmentCount, 2);
    for (Integer year : {5, 10}) {
        SCOPED_TRACE(year);
        const Integer shifted = year <= g_intRateShiftYears ? static_cast<Integer>(year + g_intRateShiftYears) : year;
        EXPECT_NEAR(ledger_at("5E", 55 + year - 1), 100000 / interest_factor(3, shifted), 0.01);
    }
}

// The face of a year in which the death benefit option changes: the amount carried over is
// the account value (less the corridor excess) of the year end before, so the death benefit
// does not jump; a product that carries nothing over leaves the scheduled face.
struct OptionChange {
    const char* name;
    Integer from, to;
    Integer carries;          // the product's flag for the new option
    Single face_reduction;
    Single face;              // of the year, after the change
};

void PrintTo(const OptionChange& c, std::ostream* os) { *os << c.name; }

class OptionChangeTest : public ULTest, public ::testing::WithParamInterface<OptionChange> {};

TEST_P(OptionChangeTest, FaceOfTheYear) {
    const OptionChange& c = GetParam();
    const ULProductSettings kept = ProductSettings;
    ProductSettings.DbOptionChangeFlags[0] = ProductSettings.DbOptionChangeFlags[1] = c.carries;
    ProjectionState p;
    p.row = 60;
    p.face = 500000;
    p.previous_option = c.from;
    p.option_change_base = 40000;
    p.face_reduction = c.face_reduction;
    g_intDbOption = c.to;
    start_year_charges(p);
    EXPECT_EQ(p.face, c.face);
    EXPECT_EQ(p.previous_option, c.to);
    ProductSettings = kept;
}

const OptionChange kOptionChanges[] = {
    {"IncreasingToLevelRaisesTheFace", 2, 1, 1, 0, 540000},
    {"LevelToIncreasingLowersTheFace", 1, 2, 1, 0, 460000},
    {"ChangeThatCarriesNothing", 2, 1, 0, 0, 500000},
    {"NoChangeCarriesNothing", 1, 1, 1, 0, 500000},
    {"LevelFaceLessTheWithdrawals", 1, 1, 1, 7500, 492500},
};

INSTANTIATE_TEST_SUITE_P(Options, OptionChangeTest, ::testing::ValuesIn(kOptionChanges), kest::testing::RowName());

// A loan above the death benefit makes the year a lapse although the monthly lapse test
// passed; outside the solve and scenario passes the lapse year stays unset.
TEST_F(ProjectionTest, NegativeDeathBenefitAfterTheLoanIsALapse) {
    ReadProposalCE();
    for (Integer pass : {3, 4}) {
        SCOPED_TRACE(pass);
        LapseYear(1) = 0;
        g_intProjectionPass = pass;
        g_blnLapsed = 0;
        ProjectionState p;
        p.kind = 1;
        p.year = 6;
        p.row = 60;
        p.face = 100000;
        p.account_value = 20000;
        p.loan_balance = 100001;
        g_intDbOption = 1;
        end_year_values(p);
        EXPECT_LT(p.death_benefit, 0);
        EXPECT_EQ(p.cash_value, 0);
        EXPECT_EQ(LapseYear(1), pass == 3 ? 6 : 0);
    }
}

// Policy year 6 of the demo client with `paid` premiums and an account value all surrender value.
ProjectionState year_six(bool first_kind, Single paid, Single value) {
    ProjectionState p;
    p.first_kind = first_kind;
    p.row = 60;
    p.total_premium = paid;
    p.cash_value = value;
    p.account_value = value;
    p.face = 500000;
    return p;
}

TEST_F(ProjectionTest, WithdrawalAbovePremiumsPaidBecomesWithdrawalAndLoan) {
    ReadProposalCE();
    ASSERT_EQ(g_intBasisLimitOption, 1);
    ProjectionState p = year_six(true, 50000, 200000);
    set_ledger("2L", 60, 60000);
    take_loans_and_withdrawals(p);
    EXPECT_EQ(p.year_withdrawal, 50000);
    EXPECT_EQ(p.year_loan, 10000);
    EXPECT_EQ(p.loan_balance, 10000);
    // 25 fee, then the withdrawal itself; no surrender charge.
    EXPECT_EQ(p.account_value, 200000 - 25 - 50000);
    EXPECT_EQ(p.face_reduction, 50000);
}

TEST_F(ProjectionTest, WithdrawalKeepsFiveHundredAndTheFeeInTheCashValue) {
    ReadProposalCE();
    ProjectionState p = year_six(true, 90000, 10000);
    set_ledger("2L", 60, 20000);
    take_loans_and_withdrawals(p);
    EXPECT_EQ(p.year_withdrawal, 10000 - 500 - 25);
    // Another kind takes the request as the first kind left it.
    ProjectionState other = year_six(false, 90000, 10000);
    take_loans_and_withdrawals(other);
    EXPECT_EQ(other.year_withdrawal, 20000);
}

// Option 1: a withdrawal that would take the face below the plan's minimum is refused, its
// fee still comes off the account value, and the first such year is kept.
TEST_F(ProjectionTest, WithdrawalBelowTheMinimumFaceIsRefusedButItsFeeIsTaken) {
    ReadProposalCE();
    ASSERT_EQ(g_intDbOption, 1);
    for (Integer year : {6, 7}) {
        SCOPED_TRACE(year);
        ProjectionState p = year_six(true, 90000, 200000);
        p.kind = 1;
        p.year = year;
        p.face = static_cast<Single>(g_dblMinimumFace) + 5000;
        set_ledger("2L", 60, 10000);
        take_loans_and_withdrawals(p);
        EXPECT_EQ(p.year_withdrawal, 0);
        EXPECT_EQ(p.account_value, 200000 - 25);
        EXPECT_EQ(p.face_reduction, 0);
        EXPECT_EQ(CaseValues(cv::MinimumFaceYearBase + 1), 6);
    }
}

// An income solve's trial projection ends in the year its loan had to be cut back; the
// scenario pass only cuts the loan.
TEST_F(ProjectionTest, LoanAboveTheMaximumEndsAnIncomeSolveTrial) {
    ReadProposalCE();
    g_sngMaxLoanPercent = 90;
    for (Integer pass : {1, 3}) {
        SCOPED_TRACE(pass);
        g_intSolveType = 9;
        g_intProjectionPass = pass;
        LapseYear(1) = 0;
        ProjectionState p = year_six(true, 90000, 100000);
        p.kind = 1;
        p.year = 6;
        set_ledger("1L", 60, 95000);
        take_loans_and_withdrawals(p);
        EXPECT_EQ(p.year_loan, 90000);
        EXPECT_EQ(p.maximum_loan, 90000);
        EXPECT_EQ(LapseYear(1), pass == 1 ? 6 : 0);
    }
}

Integer g_keys_asked = 0;
Integer end_at_once() {
    ++g_keys_asked;
    return kKeyEnd;
}
Integer restart_once() { return ++g_keys_asked == 1 ? kKeyRestartAtIssue : Integer{0}; }

TEST_F(ProjectionTest, DetailOutputFillsHeadlessAndAnswersTheTestingKeys) {
    ReadProposalCE();
    PolicyCalc();
    ASSERT_EQ(g_intEngineError, 0);
    g_intProjectionPass = 3;
    g_blnTesting = -1;
    g_intTestScenario = g_intFirstScenario;
    g_intScenarioKind = ScenarioTable(g_intFirstScenario);
    g_keys_asked = 0;
    g_detailKeySource = end_at_once;
    ProjectScenario();
    EXPECT_EQ(g_keys_asked, 1);
    EXPECT_EQ(FootnoteTextTable(1, 1), "PSI 1 Age 55");
    EXPECT_EQ(FootnoteTextTable(1, 2), "0.20153");
    EXPECT_EQ(FootnoteValueTable(1, 13), 1);
    EXPECT_EQ(in_cents(FootnoteValueTable(14, 13)), 695859);  // the reference's first year
    EXPECT_EQ(FootnoteValueTable(2, 1), 1);                  // month 1 of the year
    EXPECT_EQ(ledger_at("1C", 56), 0);                       // ended after the first year

    // "P" at the issue row starts again; the second run goes on to the end.
    g_keys_asked = 0;
    g_detailKeySource = restart_once;
    ProjectScenario();
    EXPECT_EQ(g_keys_asked, 1 + 26);  // the second run lapses in year 26
    EXPECT_EQ(in_cents(ledger_at("1C", 64)), 7948392);
}

// The years a run shows, each answered by the next key of the script (then Enter).
std::vector<Integer> g_key_script;
Integer scripted_key() {
    const std::size_t i = static_cast<std::size_t>(g_keys_asked++);
    return i < g_key_script.size() ? g_key_script[i] : Integer{13};
}

struct DetailRunCase {
    const char* name;
    Single rate_adjust;
    std::vector<Integer> keys;
    Integer pages;     // pages answered over the whole call
    const char* last;  // the heading of the last page
};

TEST_F(ProjectionTest, DetailPagesFollowTheRunAndTheKeys) {
    ReadProposalCE();
    PolicyCalc();
    ASSERT_EQ(g_intEngineError, 0);
    g_intProjectionPass = 3;
    g_intTestScenario = g_intFirstScenario;
    g_intScenarioKind = ScenarioTable(g_intFirstScenario);
    const DetailRunCase cases[] = {
        // The first of two runs of a kind carries a rate addition: it shows nothing.
        {"RateAdjustedRunShowsNoPage", 0.005f, {}, 0, ""},
        // Every year to the lapse in year 26.
        {"EnterGoesOnToTheLapse", 0, {}, 26, "PSI 1 Age 80"},
        // "P" past the issue row goes on with the next year; it starts nothing again.
        {"PInTheSecondYearGoesOn", 0, {13, 80}, 26, "PSI 1 Age 80"},
        // "B" starts again from the set-up in any year: two pages, then the whole run.
        {"BInTheSecondYearStartsAgain", 0, {13, 66}, 2 + 26, "PSI 1 Age 80"},
        {"EInTheThirdYearEndsAtOnce", 0, {13, 13, 69}, 3, "PSI 1 Age 57"},
    };
    for (const DetailRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_blnTesting = -1;
        g_sngScenarioRateAdjust = c.rate_adjust;
        FootnoteTextTable.clear();
        g_key_script = c.keys;
        g_keys_asked = 0;
        g_detailKeySource = scripted_key;
        ProjectScenario();
        g_sngScenarioRateAdjust = 0;
        EXPECT_EQ(g_keys_asked, c.pages);
        EXPECT_EQ(FootnoteTextTable(1, 1), c.last);
    }
}

// The yearly detail shows the table rate of the last segment charged: after a decrease in year
// 3 the newest segment bears no amount, and the first segment, issued two years before, is
// charged at its own select rate of the row.
TEST_F(ProjectionTest, DetailShowsTheRateOfTheLastSegmentCharged) {
    ClientData(44) = "Yes";
    set_face_schedule({500000, 500000, 400000});
    ReadProposalCE();
    PolicyCalc();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    ASSERT_EQ(g_intSegmentCount, 2);
    ASSERT_NE(segment_table_rate(1, 57), segment_table_rate(2, 57));
    g_intProjectionPass = 3;
    g_blnTesting = -1;
    g_intTestScenario = g_intFirstScenario;
    g_intScenarioKind = ScenarioTable(g_intFirstScenario);
    g_key_script = {13, 13, 69};  // the third year ends the run
    g_keys_asked = 0;
    g_detailKeySource = scripted_key;
    ProjectScenario();
    ASSERT_EQ(g_keys_asked, 3);
    EXPECT_EQ(FootnoteTextTable(1, 1), "PSI 1 Age 57");
    EXPECT_EQ(FootnoteTextTable(1, 2), FormatByCompany(segment_table_rate(1, 57), "#0.00000", 1, 1));
    EXPECT_EQ(static_cast<Single>(FootnoteValueTable(1, 23)), segment_table_rate(1, 57));
}

// Pass 4 records the first year whose cash value is exactly 0 and ends there, also when that
// year is the first: paying no premium the demo case has nothing left after year 1.
TEST_F(ProjectionTest, PassFourEndsAtTheFirstYearWithoutCashValue) {
    ReadProposalCE();
    PolicyCalc();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    g_sngFirstPremium = g_sngSecondPremium = 0;
    g_intProjectionPass = 4;
    g_intScenarioKind = 3;
    g_blnTesting = -1;
    for (Integer i = g_intFirstScenario; i <= g_intLastScenario; ++i)
        if (ScenarioTable(i) == 3) g_intTestScenario = i;
    g_key_script = {};
    g_keys_asked = 0;
    g_detailKeySource = scripted_key;
    ProjectScenario();
    EXPECT_EQ(CaseValues(cv::SurrenderFreeYear), 1);
    EXPECT_EQ(g_keys_asked, 1);  // one year projected
}

}  // namespace
}  // namespace engine::ul::testing
