#include "engine/ux/projection_driver.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/detail_trace.h"
#include "engine/ux/interest_scenarios.h"
#include "engine/ux/loans_withdrawals.h"
#include "engine/ux/monthly_account_values.h"
#include "engine/ux/monthly_charges.h"
#include "engine/ux/policy_year_setup.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/segment_surrender_charges.h"
#include "engine/ux/seven_pay_retest.h"
#include "engine/ux/tax_globals.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/year_end_values.h"
#include "runtime/convert.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }

Single fund_value(rt::Long record, bool rate) {
    if (!FundTable.allocated() || record > FundTable.ubound()) return 0;
    return rate ? FundTable(record).Value6 : FundTable(record).AllocationPercent;
}

// Fund records 1 and 2 give the accounts' shares and rates; the guaranteed kind 3 credits
// 2 % and 1 % whatever the funds pay, and the midpoint kind its own rate year by year.
// fault: the funds' rates alone would credit the first run of a two-run kind the same as
// its second, so its years 19 and 20 would never differ and the second run's catch-up
// would always be 0; the run's rate adjustment is added to the rates the accounts credit.
void set_funds() {
    Fund1Allocation = fund_value(1, false) / 100.0;
    Fund2Allocation = fund_value(2, false) / 100.0;
    Fund1Interest = fund_value(1, true) / 100.0 + g_sngScenarioRateAdjust;
    Fund2Interest = fund_value(2, true) / 100.0 + g_sngScenarioRateAdjust;
    if (g_intScenarioKind == kGuaranteedKind) {
        Fund1Interest = 0.02;
        Fund2Interest = 0.01;
    }
    SetMonthRates();
}

void clear_scenario_values() {
    if (g_intCalcPhase >= 4 || g_intScenarioKind == 6) return;
    CaseValues(cv::ScenarioCutFirst + g_intScenarioKind) = 0;
    CaseValues(cv::MinimumFaceYearBase + g_intScenarioKind) = 0;
}

// Every start of a run, a restart by the trace's keys too, sets the whole run state up anew.
// fault: a restart that kept what the set-up does not set would project year 1 again with
// the first pass's fees to date (the face after a withdrawal giving them back twice), its
// last year's loan interest (taken from the accounts with the first loan) and its running
// tax-law amounts, so the restarted run would not be the case's projection.
void set_up_run() {
    reset_run_state();
    begin_tax_run();
    Age = g_intIssueAge;
    FirstMonth = rt::CInt(CaseValues(cv::FirstMonth));
    // fault: months from one before month 1 would put that month's deposit into no layer, a
    // deposit lost, or read the months' tables before their start; such a first month
    // raises the subscript error, as a read outside the tables does.
    if (FirstMonth < 1) rt::raise(rt::err::subscript);
    GuaranteeYears = rt::CInt(CaseValues(cv::NoLapseYears));
    set_funds();
    clear_scenario_values();
    SegmentSurrenderCharge(0, Age, SurrenderCharge, WithdrawalSurrenderCharge, DecreaseCharge);
    DetailFlag = 0;
    set_rate_at(rider::DBF, g_intMaturityAge + 1, 1);
    SegmentInForce = 1;
    ChargeOffset = g_intScenarioKind > 2 ? 120 : 0;
    IssueFace = FaceByAge(Age);
    CumMinimumPremium = static_cast<Single>(CaseValues(cv::InforceMinimumPremiums));
    WithdrawalFee = 25;
    if (primary_scenario() && g_intCalcPhase < 4) CaseValues(cv::CutYear) = 0;
    CurrentOption = FaceOptionByAge(Age);
    Premium = FirstPremium;
    if (g_intCalcPhase <= 3) ScenarioLapseYear(g_intScenarioKind) = 0;
    PriorOption = CurrentOption;
    LoanPart3 = static_cast<Single>(CaseValues(cv::InforceCarriedLoan));
    LoanPart1 = static_cast<Single>(CaseValues(cv::InforceRegularLoan));
    LoanBalance = LoanPart1 + LoanPart3;
}

// The elapsed years of a policy in force run no year step: only the premiums paid and the
// segments they passed.
void skip_elapsed_years() {
    CumPremium += CaseValues(cv::InforcePremiumsPaid);
    NetPremiumPaid = WithdrawalsToBasis = static_cast<Single>(CumPremium);
    for (Age = g_intIssueAge; Age <= g_intIssueAge + InforceYears - 1; ++Age) {
        PriorOption = FaceOptionByAge(Age);
        YearPremium = FirstPremium;
        WalkSegments();
    }
}

void ProjectPolicyYear() {
    SetUpPolicyYear();
    if (g_intCalcPhase < 4) {
        TakeLoansAndWithdrawals();
        if (failed()) return;
    }
    SetUpMonthlyCharges();
    ProjectPolicyMonths();
    CloseProjectionYear();
}

// A traced year's key may restart the run or end it.
TraceOutcome project_years() {
    if (InforceYears > 0) skip_elapsed_years();
    for (Year = static_cast<Integer>(InforceYears + 1); Year <= g_intProjectionYears && !failed(); ++Year) {
        Age = static_cast<Integer>(g_intIssueAge + Year - 1);
        if (Year > 1) Premium = YearPremium;
        if (g_intCalcPhase < 4) CurrentOption = FaceOptionByAge(Age);
        ProjectPolicyYear();
        if (DetailFlag != 0 && !failed()) {
            ShowYearDetail();
            if (const TraceOutcome key = trace_outcome(); key != TraceOutcome::next_year) return key;
        }
    }
    return TraceOutcome::next_year;
}

}  // namespace

// No error is trapped here: a run-time error of the run (an index outside an array, a
// division by zero) reaches the caller.
void ProjectScenario() {
    TraceOutcome outcome;
    do {
        set_up_run();
        outcome = project_years();
    } while (outcome == TraceOutcome::restart);
    if (!failed() && outcome != TraceOutcome::end) RetestSevenPay();
}

}  // namespace engine::ux
