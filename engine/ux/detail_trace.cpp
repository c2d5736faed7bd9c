/*
 * Collects the figures of a traced policy year in a table and shows them on a page until a key is
 * pressed. switch_detail_trace decides whether the year is traced, RecordMonthDetail fills one row
 * per month, and ShowYearDetail adds the yearly rows from the projection's globals before it shows
 * the page. The key's code stays in RestartCode, from which trace_outcome tells how to go on.
 * Closing the window goes through trace_page_unloaded, which also ends the wait.
 */
#include "engine/ux/detail_trace.h"

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/number_format.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/report_globals.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

// The year's row comes right after the rows of months 1 to 12.
inline constexpr Integer kYearRow = 13;
inline constexpr Integer kCorridorTable = 150;

// Null as long as no page is bound; the table is then still filled, but the wait is skipped.
TracePage* page_ = nullptr;

// The detail table is the page composer's pair of tables, (item, row).
double& number(Integer item, Integer row) { return FootnoteValueTable(item, row); }
std::string& text(Integer item, Integer row) { return FootnoteTextTable(item, row); }

// Items that are not written later stay zero or blank, and the premium total starts again for the
// new year.
void clear_table() {
    for (Integer item = 0; item <= 35; ++item)
        for (Integer row = 0; row <= 35; ++row) {
            number(item, row) = 0;
            text(item, row).clear();
        }
    TracePremiumTotal = 0;
}

// Compounds over twelve months: 0.01 a month gives 12.68 percent, not 12.
double annual_percent(double monthly) { return (std::pow(1 + monthly, 12) - 1) * 100; }
// A flag, not an amount: -1 when the account value is less than the surrender charge, 0 when they
// are equal or it is more.
double below_surrender_charge() { return AccountValue - SurrenderCharge < 0 ? -1 : 0; }

void year_totals() {
    const Integer r = kYearRow;
    number(2, r) = 100;
    number(3, r) = TracePremiumTotal;
    number(4, r) = 0;
    number(5, r) = YearCoi;
    number(6, r) = YearInterest;
    number(7, r) = YearLoanCredit;
    number(8, r) = YearExpenseCharges;
    number(10, r) = below_surrender_charge();
    number(11, r) = YearExpenseCharges;
    number(12, r) = 0;
    number(13, r) = CorridorBenefit;
    number(14, r) = AccountValue;
    number(15, r) = YearChargeA;
    number(17, r) = RiderDeathBenefit;
    number(18, r) = YearRiderCoi;
    number(5, 14) = static_cast<double>(LoanValue1) + LoanValue2;
    number(7, 14) = CatchUpAmount;
    number(9, 14) = AccountValue - SurrenderCharge;
}

void rates_and_death_benefit() {
    const Integer r = 20;
    number(1, r) = g_intScenarioKind;
    number(2, r) = MonthlyInterest * 100.0;
    number(3, r) = MonthlyBonus * 100;
    // Interest and bonus are multiplied within the month before compounding: 0.004 and 0.001 give
    // about 6.17 percent a year, while the next item shows the interest alone, about 4.91.
    number(4, r) = (std::pow((1 + static_cast<double>(MonthlyInterest)) * (1 + MonthlyBonus), 12) - 1) * 100;
    number(5, r) = annual_percent(MonthlyInterest);
    text(7, r) = FormatByCompany(CorridorFactor, "##0.000000", 1, 1);
    number(8, r) = Option3Factor;
    text(8, r) = std::string(1, TraceMonth.Marker);
    number(9, r) = DeathBenefit;
    number(10, r) = BenefitAmount;
    number(11, r) = OptionAdjustment;
    number(12, r) = 0;
    number(13, r) = OptionAdjustment;
    number(14, r) = CurrentOption;
    number(15, r) = rider_rate(kCorridorTable, Age);
    number(16, r) = AccumRiderBenefit;
    number(17, r) = RiderDeathBenefit;
    number(18, r) = ledger_at("10Y", Age);
}

void premiums_and_loads() {
    const Integer r = 21;
    number(1, r) = Premium;
    number(2, r) = ledger_at("1P", Age);
    number(3, r) = ledger_at("2P", Age);
    number(4, r) = ledger_at("2P", Age) / 12;
    number(5, r) = CumMinimumPremium;
    number(6, r) = NetPremiumPaid;
    number(7, r) = CaseValues(cv::NoLapseYears);
    // The factor is the part left after the load, so 0.92 is shown as 8 percent.
    number(8, r) = (1 - TargetLoadFactor) * 100.0;
    number(9, r) = YearPremiumCharges;
    number(10, r) = (1 - ExcessLoadFactor) * 100.0;
    number(11, r) = MecState;
    number(12, r) = GuidelineState;
}

void charges_loans_and_withdrawals() {
    number(1, 22) = SurrenderCharge;
    // The range check keeps a year outside the factor table from being used as an index.
    number(2, 22) = Year >= 0 && Year <= kSegmentChargeLast ? SegmentChargeFactor(Year) * 100.0 : 0;
    number(3, 22) = DecreaseCharge;
    number(1, 23) = TraceMonth.SegmentRate * 1000.0;
    // The position in the list sets the item number, so an inserted value moves the ones after it
    // and the loop's limit must follow.
    const double loan_parts[] = {YearLoan, LoanPart3, LoanPart2, static_cast<double>(LoanPart3) + LoanPart2,
                                 LoanPart1, YearLoan, LoanInterest, MaxLoan, CreditRate * 100.0,
                                 annual_percent(CreditRate), RegularRate * 100.0, PreferredLimit};
    for (Integer item = 1; item <= 12; ++item) number(item, 24) = loan_parts[item - 1];
    number(1, 25) = YearWithdrawal;
    number(2, 25) = CumWithdrawals;
    number(3, 25) = 0;  // no withdrawal charge
    number(4, 25) = MaxWithdrawal;
}

// Shows the page and turns the message loop until a key (or closing the window) ends the
// wait. Without a window there is nothing to wait for.
void show_and_wait() {
    // Both codes are cleared before the page appears, or a key from the previous year would end
    // this wait at once.
    TestKeyPressed = 0;
    RestartCode = 0;
    TraceShowing = -1;
    if (page_) {
        page_->show();
        page_->compose();
        while (TestKeyPressed == 0) page_->process_events();
        // The page stays loaded for the next traced year and is unloaded once the trace or testing
        // has been switched off.
        if (!(DetailFlag != 0 && g_blnTesting != 0)) page_->unload();
    }
    TraceShowing = 0;
}

}  // namespace

void bind_trace_page(TracePage* page) { page_ = page; }

Integer TestFromYear = 0;

// Starts from off and switches on only for the tested scenario without a rate adjustment. Year 1
// is traced whatever the starting year: with TestFromYear 10, years 1 and 10 to 120 qualify.
void switch_detail_trace() {
    DetailFlag = 0;
    const bool traced_year = Year == 1 || (Year >= TestFromYear && Year <= 120);
    if (g_blnTesting == 0 || g_sngScenarioRateAdjust != 0 || !traced_year) return;
    if (g_intScenarioKind == ScenarioTable(g_intTestScenario)) DetailFlag = -1;
}

// The month is also the row number. The first month has to be recorded before the others, because
// it clears the table and the premium total.
void RecordMonthDetail(Integer month) {
    if (month == FirstMonth) clear_table();
    TracePremiumTotal += MonthNet;
    text(1, 1) = "PSI " + FormatByCompany(rt::Long{g_intScenarioKind}, "#0", 1, 1) + " Age " +
                 FormatByCompany(rt::Long{Age}, "#0", 1, 1);
    text(1, 2) = ControlText(ctl_text::Version);
    const double items[] = {static_cast<double>(Year), static_cast<double>(month), MonthNet, MonthAmountAtRisk,
                            MonthCoi, MonthInterest, LoanCredit, MonthlyCharge - UnitCharges, AccountValue,
                            below_surrender_charge(), MonthlyCharge - UnitCharges, 0, CorridorBenefit,
                            AccountValue, ChargeA, TraceMonth.SegmentRate * 1000.0, RiderDeathBenefit, RiderCoi,
                            Account1, layers_value()};
    for (Integer item = 1; item <= 20; ++item) number(item, month) = items[item - 1];
}

// Needs the year's months recorded first, since the year row shows their premium total; the page
// is composed only after all rows are filled.
void ShowYearDetail() {
    number(1, TraceMonth.Month) = Year;
    CaseValues(cv::TraceAge) = Age;
    year_totals();
    rates_and_death_benefit();
    premiums_and_loads();
    charges_loans_and_withdrawals();
    show_and_wait();
}

TraceOutcome trace_outcome() {
    if (RestartCode == kKeyRestart) return TraceOutcome::restart;
    // The first-year key restarts only at the issue age; at later ages it goes on to the next
    // year.
    if (RestartCode == kKeyFirstYear && Age == g_intIssueAge) return TraceOutcome::restart;
    if (RestartCode == kKeyEnd) return TraceOutcome::end;
    return TraceOutcome::next_year;
}

void trace_page_unloaded() {
    // Unloading outside a wait changes nothing.
    if (TraceShowing == 0) return;
    TestKeyPressed = -1;
    // A key other than escape has already chosen how to go on, so its code is kept and tracing
    // stays on; otherwise closing the window counts as escape and ends testing.
    if (RestartCode != 0 && RestartCode != kKeyEscape) return;
    RestartCode = kKeyEscape;
    DetailFlag = 0;
    g_blnTesting = 0;
}

}  // namespace engine::ux
