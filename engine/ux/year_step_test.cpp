// The year step's withdrawal cuts, the increase rider's amount after face decreases, the
// segment walk of each kind and the year end's lapse and rate-adjusted values, on numbers
// worked by hand. Assumptions of every case: the fixture's case (issue age 45, face 100 000,
// minimum face 20 000, smallest withdrawal 250, withdrawals past the premiums become loans),
// the primary scenario is kind 1, the fee of a withdrawal is 25 and 500 of the surrender
// value must stay after a withdrawal.
#include <string>

#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/loans_withdrawals.h"
#include "engine/ux/policy_year_setup.h"
#include "engine/ux/projection_test_fixture.h"
#include "engine/ux/year_end_values.h"

namespace engine::ux::testing {
namespace {

class YearStepTest : public ProjectionCaseTest {};

// Year 4 of the primary scenario, each row's request of column 2L against its values:
// - a rate of 0.1 of a surrender value of 20 000 entered as a rate in the client's schedule
//   too: 2 000 withdrawn with no fee;
// - 5 000 asked with 3 000 of premiums paid: 3 000 - 25 = 2 975 withdrawn plus the fee, the
//   other 2 025 lent;
// - the same with the loan switch off: all 5 000 withdrawn, plus the fee;
// - 20 000 asked on 70 000 withdrawn to date: the face may fall to 20 000 only, so
//   100 000 - 70 000 - 20 000 = 10 000, less the fee: 9 975, the fee on top, 10 025 lent;
// - 1 000 asked with the face 0.0039 above its minimum and no smallest withdrawal: the cut
//   leaves less than a cent, which is no withdrawal: all 1 000 lent;
// - 1 000 asked on a surrender value of 700: 200 may go, 175 after the fee, below the
//   smallest withdrawal of 250: none, and the 1 000 lent.
TEST_F(YearStepTest, WithdrawalCutsMoveTheRestIntoTheLoan) {
    struct Row {
        std::string name;
        Single requested, surrender_value, premiums_paid, withdrawn_before, face;
        bool rate_in_schedule, loans_from_withdrawals;
        Integer smallest;
        Single withdrawal, fee, loan;
        rt::Long cut_slot;  // the slot that records the cut's year, 0 none
    };
    const Row rows[] = {
        {"rate in the schedule", 0.1f, 20000, 100000, 0, 100000, true, true, 250, 2000, 0, 0, 0},
        {"past the premiums paid", 5000, 20000, 3000, 0, 100000, false, true, 250, 3000, 25, 2025, 0},
        {"past the premiums, no loans", 5000, 20000, 3000, 0, 100000, false, false, 250, 5025, 25, 0, 0},
        {"down to the minimum face", 20000, 50000, 200000, 70000, 100000, false, true, 250, 10000, 25, 10025,
         cv::MinimumFaceCutYear},
        {"less than a cent above the minimum face", 1000, 50000, 200000, 0, 20000.0039f, false, true, 0, 0, 0, 1000,
         cv::MinimumFaceCutYear},
        {"below the smallest withdrawal", 1000, 700, 100000, 0, 100000, false, true, 250, 0, 0, 1000,
         cv::WithdrawalShortYear},
    };
    for (const Row& r : rows) {
        reset_run_state();
        for (rt::Long slot : {cv::CutYear, cv::MinimumFaceCutYear, cv::WithdrawalShortYear}) CaseValues(slot) = 0;
        ClientSchedules(5, 4) = r.rate_in_schedule ? r.requested : 0;
        CompanyOptions.EngineOptions(1) = r.loans_from_withdrawals ? 1 : 0;
        CompanyOptions.EngineOptions(10) = r.smallest;
        set_amounts("2L", {{4, r.requested}});
        at_year(4);
        SurrenderValue = r.surrender_value;
        TotalValue = 60000;
        AccountValue = Account1 = 60000;
        CumPremium = r.premiums_paid;
        CumWithdrawals = r.withdrawn_before;
        BenefitAmount = r.face;
        TakeLoansAndWithdrawals();
        EXPECT_FLOAT_EQ(YearWithdrawal, r.withdrawal) << r.name;
        EXPECT_EQ(YearWithdrawalFee, r.fee) << r.name;
        EXPECT_FLOAT_EQ(YearLoan, r.loan) << r.name;
        EXPECT_FLOAT_EQ(LoanBalance, r.loan) << r.name;
        EXPECT_FLOAT_EQ(static_cast<Single>(Account1), 60000 - r.withdrawal - r.loan) << r.name;
        if (r.cut_slot != 0) {
            EXPECT_EQ(CaseValues(r.cut_slot), 4) << r.name;
        }
        if (r.cut_slot != cv::MinimumFaceCutYear) {
            EXPECT_EQ(CaseValues(cv::MinimumFaceCutYear), 0) << r.name;
        }
    }
}

// A withdrawal that falls below the smallest one while the increase rider still has years
// to run is the increase rider's error 75; without the rider the year goes on.
TEST_F(YearStepTest, WithdrawalRefusedDuringTheIncreaseYears) {
    CaseValues(cv::IncreaseYears) = 10;
    for (const bool rider : {false, true}) {
        reset_run_state();
        g_intEngineError = 0;
        carry(rider::GIR, rider ? 50.0f : 0.0f);
        set_amounts("2L", {{4, 1000}});
        at_year(4);
        SurrenderValue = 700;
        TotalValue = AccountValue = Account1 = 60000;
        CumPremium = 100000;
        BenefitAmount = 100000;
        TakeLoansAndWithdrawals();
        EXPECT_EQ(YearWithdrawal, 0) << "rider " << rider;
        EXPECT_EQ(g_intEngineError, rider ? 75 : 0) << "rider " << rider;
    }
    g_intEngineError = 0;
}

// Face 200 000 down to 150 000 at age 50 and by 60 000 more at age 55, the increase rider's
// column 4Y at 100 000: its amount falls with each decrease, 50 000 from age 50 and never
// below 0 from age 55, and the year's face counts it.
TEST_F(YearStepTest, IncreaseRiderFallsWithEachFaceDecrease) {
    set_face({200000, 200000, 200000, 200000, 200000, 150000, 150000, 150000, 150000, 150000, 90000}, 1);
    carry(rider::GIR, 100);
    for (Integer a = kIssueAge; a <= kLastAge; ++a) set_ledger("4Y", a, 100000);
    const struct {
        Integer age;
        double rider, face;
    } rows[] = {{49, 100000, 300000}, {50, 50000, 200000}, {54, 50000, 200000}, {55, 0, 90000}, {60, 0, 90000}};
    for (const auto& r : rows) {
        at_year(static_cast<Integer>(r.age - kIssueAge + 1));
        SetUpPolicyYear();
        EXPECT_EQ(ledger_at("11Y", r.age), r.rider) << "age " << r.age;
        EXPECT_EQ(Face, r.face) << "age " << r.age;
    }
}

// The face falls at age 48 and rises at age 52 (segments 1 to 3): a current kind moves to
// segment 2 with the decrease and stays there over the increase; a guaranteed kind goes to
// the guaranteed rates' segment 4 at issue and stays there; the midpoint kind walks like a
// current kind (its rate is the mean of its segment's current and guaranteed rates).
TEST_F(YearStepTest, SegmentWalkOfEachKind) {
    set_face({100000, 100000, 100000, 80000, 80000, 80000, 80000, 120000}, 1);
    ASSERT_EQ(SegmentCount, 3);
    struct Row {
        Integer kind;
        Integer after_decrease, after_increase;
    };
    for (const Row& r : {Row{1, 2, 2}, Row{3, 4, 4}, Row{4, 4, 4}, Row{6, 2, 2}}) {
        g_intScenarioKind = r.kind;
        SegmentIndex = 0;
        SegmentInForce = 1;
        Integer after_decrease = 0;
        for (Age = kIssueAge; Age <= kIssueAge + 9; ++Age) {
            WalkSegments();
            if (Age == kIssueAge + 3) after_decrease = SegmentIndex;
        }
        EXPECT_EQ(after_decrease, r.after_decrease) << "kind " << r.kind;
        EXPECT_EQ(SegmentIndex, r.after_increase) << "kind " << r.kind;
        EXPECT_EQ(SegmentInForce, r.after_increase) << "kind " << r.kind;
    }
}

// A loan above the death benefit lapses the year: no surrender value, and the kind's lapse
// year is the first such year only; a run of another mode records none.
TEST_F(YearStepTest, LapseRecordsTheFirstLapsedYearOnly) {
    const struct {
        Integer year, mode;
        Single loan;
        Single surrender_value;
        Integer lapse_year;
    } rows[] = {
        {3, 0, 1000, 5000 - 1000 - 0, 0},  // in force (no surrender charge in the fixture's state)
        {5, 0, 200000, 0, 5},
        {7, 0, 200000, 0, 5},
    };
    ScenarioLapseYear(1) = 0;
    for (const auto& r : rows) {
        at_year(r.year);
        g_intCalcPhase = r.mode;
        BenefitAmount = 100000;
        AccountValue = Account1 = 5000;
        LoanBalance = r.loan;
        SurrenderCharge = 0;
        CloseProjectionYear();
        EXPECT_EQ(SurrenderValue, r.surrender_value) << "year " << r.year;
        EXPECT_EQ(ScenarioLapseYear(1), r.lapse_year) << "year " << r.year;
    }
    ScenarioLapseYear(1) = 0;
    g_intCalcPhase = 5;  // no end-of-year step, and no lapse year outside the ordinary runs
    CloseProjectionYear();
    EXPECT_EQ(SurrenderValue, 0);
    EXPECT_EQ(ScenarioLapseYear(1), 0);
}

// A rate-adjusted run keeps its total values of policy years 19 and 20 for the later run;
// an unadjusted run keeps none.
TEST_F(YearStepTest, RateAdjustedRunKeepsYears19And20) {
    for (const Single adjust : {0.0f, 0.01f}) {
        ScenarioResults(1) = ScenarioResults(2) = -1;
        g_sngScenarioRateAdjust = adjust;
        g_intCalcPhase = 0;
        for (Integer year = 18; year <= 21; ++year) {
            at_year(year);
            BenefitAmount = 100000;
            AccountValue = Account1 = 1000.0 * year;
            CloseProjectionYear();
        }
        EXPECT_EQ(ScenarioResults(1), adjust > 0 ? 19000 : -1) << "adjust " << adjust;
        EXPECT_EQ(ScenarioResults(2), adjust > 0 ? 20000 : -1) << "adjust " << adjust;
    }
    g_sngScenarioRateAdjust = 0;
}

}  // namespace
}  // namespace engine::ux::testing
