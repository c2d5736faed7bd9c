/*
 * Writes one projection year's results into the ledger cells of the current Age, in the way the
 * calculation phase asks for. A solve year stores the total value alone, a ledger year the
 * charges, premiums, loans and benefits its scenario keeps, and the closing year tests for a
 * surrender value of 0. Input comes from the projection globals, so the year's figures must be set
 * before the call. Some paths also move Year to the last projection year.
 */
#include "engine/ux/ledger_storage.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/loans_withdrawals.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

void store(Integer n, char group, double value) { set_cell(column_code(n, group), Age, value); }

double down_to_cent(Single v) { return RoundSingle(v, 2, -0.5f); }

// Reads the premium column one age ahead, so the stores at Age do not touch the cell.
void keep_year_premium() { YearPremium = static_cast<Single>(cell(column_code(0, 'P'), Age + 1)); }

void end_projection() { Year = static_cast<Integer>(g_intProjectionYears); }

void store_solve_year(bool end_at_lapse) {
    keep_year_premium();
    store(g_intScenarioKind, 'C', TotalValue);
    if (end_at_lapse && ScenarioLapseYear(g_intScenarioKind) > 0) end_projection();
}

void store_closing_year() {
    YearPremium = FirstPremium;
    if (SurrenderValue == 0) {
        // Must come before end_projection, which overwrites Year.
        CaseValues(cv::SurrenderFreeYear) = Year;
        end_projection();
    }
}

void note_surrender_charges() {
    // The changed title no longer equals "Accumulation", so later years leave it alone.
    if (ReportText(rpt::SolveTitle) == "Accumulation" && GuidelineState == 1 && primary_scenario())
        ReportText(rpt::SolveTitle) = "Accumulation Surrender charges may be Recalced";
}

void store_charge_detail() {
    if (g_intScenarioKind != 1 || LapsedThisYear != 0) return;
    store(1, 'E', YearPremiumCharges);
    store(2, 'E', static_cast<double>(YearCoi) + YearChargeA + YearChargeB + YearRiderCharges);
    store(3, 'E', rate_at(rider::AdmExp, Age) * 12);
    store(4, 'E', YearTotalInterest);
}

void store_loan_columns() {
    store(1, 'L', down_to_cent(YearLoan));
    store(2, 'L', down_to_cent(YearWithdrawal));
    store(6, 'L', YearWithdrawalFee);
}

// A lapsed scenario's values are 0 from the lapse on, unless the guarantee rider keeps the
// premiums paid as its death benefit; the primary scenario goes on with 0 loans later.
void store_lapsed_year() {
    const Integer s = g_intScenarioKind;
    const bool kept = rider_present(rider::GDB) && LoanBalance == 0;
    set_cells(column_code(s, 'C'), Age, g_intMaturityAge, 0);
    set_cells(column_code(s, 'S'), Age, g_intMaturityAge, 0);
    set_cells(column_code(s, 'X'), Age, g_intMaturityAge, kept ? static_cast<Single>(CumPremium - CumWithdrawals) : 0.0f);
    // Clears the lapse so that it does not send later years back here; they go on to store_values.
    if (kept) ScenarioLapseYear(s) = 0;
    if (!primary_scenario()) return end_projection();
    store(0, 'P', Premium);
    store_loan_columns();
    // Starts at Age + 1 because this year's loans were just stored; issue age 40 with 60 years
    // ends at 99.
    for (const char* c : {"1L", "2L", "6L"}) set_cells(c, Age + 1, g_intIssueAge + g_intProjectionYears - 1, 0);
}

// Scenarios 0, 3 and 5 get columns 9 to 11; the caller skips results of 8 or less, so scenario 1
// stores no premium this way.
Integer premium_column() {
    switch (g_intScenarioKind) {
        case 0: return 9;
        case 3: return 10;
        case 5: return 11;
        default: return g_intScenarioKind;
    }
}

void store_values() {
    const Integer s = g_intScenarioKind;
    Single total = TotalValue, surrender = SurrenderValue;
    const Single death = static_cast<Single>(static_cast<double>(DeathBenefit) + RiderDeathBenefit);
    if (surrender < 0) surrender = 0;
    if (total < 0) total = 0;
    // Runs after both floors: a total of -50 with a surrender value of 120 is stored as 120.
    if (total < surrender) total = surrender;
    // Comes after the total is settled, so the total is not raised to the death benefit.
    if (ReportText(rpt::State) == "FL" && Age > 99) surrender = death;
    store(s, 'C', total);
    store(s, 'X', death);
    store(s, 'S', surrender);
    if (s == 1) store(5, 'E', MonthAmountAtRisk > 0 ? MonthAmountAtRisk : 0.0f);
    if (!primary_scenario()) return;
    store(0, 'P', Premium);
    store(5, 'L', YearLoanCredit);
    store(4, 'L', LoanInterest);
    store(3, 'L', static_cast<double>(LoanPart2) + LoanPart1);
    store_loan_columns();
}

void store_ledger_year() {
    note_surrender_charges();
    store_charge_detail();
    keep_year_premium();
    if (ScenarioLapseYear(g_intScenarioKind) > 0) return store_lapsed_year();
    if (const Integer n = premium_column(); n > 8) store(n, 'P', Premium);
    // With a rate adjustment only the figures above are kept, though a lapse has already been
    // stored.
    if (g_sngScenarioRateAdjust != 0) return;
    store_values();
}

}  // namespace

void StoreProjectionYear() {
    switch (g_intCalcPhase) {
        case 1: return store_solve_year(true);
        case 2: return store_solve_year(false);
        case 3: return store_ledger_year();
        case 4: return store_closing_year();
        default: return;
    }
}

}  // namespace engine::ux
