/*
 * Brings the guideline single, level and 7-pay premiums up to date for the current policy year,
 * then tests the premiums paid against the limits. A kind is run twice through one SlotState,
 * first for the prior face and option, then for the current ones. The guideline kinds add the
 * difference to their ledger column, while the 7-pay premium replaces its column's values. Year,
 * age, face and options come from shared globals, which must already stand at the current year,
 * and KeepPremiums carries a decision to leave the premiums alone from one step to the next.
 */
#include "engine/ux/guideline_recalc.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/guideline_premiums.h"
#include "engine/ux/limit_tests.h"
#include "engine/ux/loans_withdrawals.h"
#include "engine/ux/matrix_cells.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/seven_pay.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

constexpr Integer kAccumulationRider = 120, kCoverageRider = 60;
// Solve codes less 40 are premium kinds: 41 is the single, 42 the level and 43 the 7-pay premium.
constexpr Integer kSingleSolve = 41, kSevenPaySolve = 43;
// A solved premium stays just below the limit it is solved for.
constexpr double kSolveMargin = 0.0004;

// The ledger column of a premium kind's premiums (1G to 3G).
std::string_view column(Integer kind) {
    static constexpr std::array<std::string_view, 5> codes{"0G", "1G", "2G", "3G", "4G"};
    return codes.at(static_cast<std::size_t>(kind));
}
Integer issue() { return g_intIssueAge; }
Integer age_of_year(Integer year) { return static_cast<Integer>(issue() + year - 1); }
Integer last_year() { return g_intProjectionYears; }

bool rider_changed_last_year() {
    if (rider_amount(kAccumulationRider) <= 0 || Age <= issue()) return false;
    // Compares the two years before this one: at age 50, the benefit at 49 with that at 48.
    const RowCells benefit = ledger_column_cells("11Y");
    return benefit.at(Age - 1) != benefit.at(Age - 2);
}

// Only zero or not zero matters to the caller: a change of both option and face gives -2. The
// 7-pay pass always counts as changed, so it recalculates even in a year when nothing moved.
Integer change_indicator(Integer first_kind) {
    Integer change = static_cast<Integer>((CurrentOption != PriorOption ? -1 : 0) + (Face != PriorFace ? -1 : 0));
    if (rider_changed_last_year() || first_kind == kSevenPay) change = -1;
    return change;
}

bool recalculates(Integer first_kind) {
    return change_indicator(first_kind) != 0 && g_sngScenarioRateAdjust == 0 && Age < 100;
}

// write_column adds to what already stands in a guideline column, so the first projected year must
// start from zero.
void clear_columns_in_first_year(Integer first_kind, Integer last_kind) {
    if (Year != InforceYears + 1) return;
    for (Integer n = first_kind; n <= last_kind; ++n) set_ledger_ages(column(n), Age, age_of_year(last_year()), 0);
}

// At the minimum face, after the years in force, the premiums stay as they are.
void keep_at_minimum_face() {
    const Single floor = static_cast<Single>(PriorFace - CumWithdrawals + OptionAdjustment);
    if (Age > issue() + InforceYears && CaseValues(cv::MinimumFaceYearBase + g_intScenarioKind) == Year &&
        static_cast<Single>(g_dblMinimumFace) >= floor)
        KeepPremiums = -1;
}

// The amount of the riders the guideline death benefit counts.
Single qualified_rider_amount(Integer state) {
    Single benefit = 0;
    const bool accumulation = rider_present(kAccumulationRider);
    if (accumulation && Age > issue())
        benefit = static_cast<Single>(ledger_column_cells("11Y").at(state == 2 ? Age - 1 : Age - 2));
    // The state picks the year of the benefit above, so a rider increase shows as a difference
    // between the two runs. Either return of 0 below drops that benefit too. Otherwise the
    // coverage rider counts in thousands: a benefit of 2,000 and a rider amount of 50 give 52,000.
    if (!accumulation && ReportText(rpt::State) == "NY") return 0;
    if (CaseValues(cv::LtcAmount) != -1 || rider_cease_age(kCoverageRider) < 89) return 0;
    return static_cast<Single>(benefit + rider_amount(kCoverageRider) * 1000);
}

// The scenario's value (column 1C to 4C by scenario kind) at `age`.
double scenario_value(Integer age) { return ledger_column_cells('C', g_intScenarioKind).at(age); }

// Holds the face and option of the state about to run; an amount of 0 or less means that state
// gets no premium.
struct SlotState {
    Single amount = 0;
    Integer option = 0;
    std::array<Single, 3> premium{};  // by state 1 (before the change) and 2 (after)
};

Single state_premium(Integer kind, Integer state, const SlotState& slot) {
    Integer start = Age;
    Single value_at_change = 0;
    if (kind == kSevenPay) {
        start = SevenPayStartAge;
        value_at_change = static_cast<Single>(scenario_value(start - 1) + ledger_column_cells("3L").at(start - 1));
    }
    const Integer option = kind == kGuidelineLevel ? slot.option : 1;
    const Single rider = qualified_rider_amount(state);
    Single premium = 0;
    double single_premium = 0;
    // This run matters for the CVAT columns it writes: the call after it overwrites both results.
    if (Age == issue() && kind == kGuidelineSingle && state == 2 && cvat_applies())
        CalcGuidelinePremium(kGuidelineLevel, start, slot.amount, 1, premium, single_premium, 2, true, 0);
    // The state doubles as the change mode, so only the run after the change carries the unit
    // charge on an increase at a later start age.
    CalcGuidelinePremium(kind, start, slot.amount, option, premium, single_premium, state, false, rider);
    if (kind != kSevenPay) return premium;
    if (premium < 0) premium = 0;
    SevenPayAmount = slot.amount;
    // Without a net single premium there is no value to reduce the premium by.
    if (single_premium != 0) premium = static_cast<Single>(premium * (1 - value_at_change / single_premium));
    // With a premium of 5,000, a value of 20,000 and a net single premium of 50,000, this gives
    // 5,000 * (1 - 0.4) = 3,000. A value above the net single premium makes it negative, which
    // write_column turns into 0.
    return premium;
}

// With 100,000 and an adjustment of 5,000, option 1 gives 105,000 and option 2 gives 95,000.
// Another option leaves the amount alone before the change but subtracts after it.
void adjust_for_option(Integer kind, SlotState& slot, Integer option, Single adjustment, bool any_other_option) {
    if (kind == kSevenPay) return;
    if (option == 1) slot.amount = static_cast<Single>(slot.amount + adjustment);
    else if (option == 2 || any_other_option) slot.amount = static_cast<Single>(slot.amount - adjustment);
}

// Through the product module's hook, as the engine core runs it at set-up: the monthly
// deductions of every age again.
void recompute_deductions() {
    Integer from = Age, to = g_intMaturityAge;
    product_module().CalcTargetMinimum(from, to);
}

// Prices the slot as it stands, then moves it on to the current face and option, so the second
// call prices the state after the change.
void run_state(Integer kind, Integer state, SlotState& slot) {
    if (kind == kSevenPay && state == 1) {
        SevenPayFace = Face;
        if (SevenPayStartAge < 0) SevenPayStartAge = Age;
    }
    slot.premium[state] = 0;
    if (kind == kGuidelineSingle && state == 1) recompute_deductions();
    if (slot.amount > 0 && KeepPremiums == 0) slot.premium[state] = state_premium(kind, state, slot);
    slot.amount = Face;
    slot.option = CurrentOption;
    // Must stay ahead of the second state, whose premium reads SevenPayStartAge as it is after
    // this check.
    if (kind == kSevenPay && state == 1) CheckSevenPayChange(slot.amount);
    adjust_for_option(kind, slot, CurrentOption, OptionAdjustment, true);
}

// A kind's premium at issue rounded by the carrier's rule. After its period the 7-pay pass
// writes the same premium every year, so each kind keeps its last rounding with the value
// (its bits) and the carrier it was rounded for.
struct IssuePremiumRounding {
    std::uint64_t bits = 0;
    std::string company;
    double rounded = 0;
    // Needed because the initial bits, 0, are also those of the value 0.0.
    bool known = false;

    double of(double value) {
        const auto b = std::bit_cast<std::uint64_t>(value);
        if (!known || b != bits || company != g_strCompanyID)
            *this = {b, g_strCompanyID, RoundByCompany(value, 2, 0, kNoPrePlace), true};
        return rounded;
    }
};

double rounded_at_issue(Integer kind, double value) {
    static std::array<IssuePremiumRounding, 5> kept;
    return kept.at(static_cast<std::size_t>(kind)).of(value);
}

void write_column(Integer kind, const SlotState& slot) {
    if (KeepPremiums != 0) return;
    const LedgerColumnRef premiums(column(kind));
    // A column at 1,000 with 1,200 before the change and 1,500 after it becomes 1,300 from this
    // year on.
    double value = premiums.at(Age) + slot.premium[2] - slot.premium[1];
    if (kind == kSevenPay) value = slot.premium[2] > 0 ? slot.premium[2] : 0;
    // The 7-pay premium is rewritten from its own start age, which may lie in the past: issue age
    // 45 and start age 52 give year 8, which age_of_year turns back into 52.
    const Integer from = kind == kSevenPay ? static_cast<Integer>(SevenPayStartAge - issue() + 1) : Year;
    premiums.set_ages(age_of_year(from), age_of_year(last_year()), value);
    CaseValues(cv::GuidelineSinglePremium + kind - 1) = rounded_at_issue(kind, premiums.at(issue()));
}

void recalculate_kind(Integer kind) {
    SlotState slot{PriorFace, PriorOption, {}};
    keep_at_minimum_face();
    // Zero skips the premium before the change, yet the first state must still run to set the
    // 7-pay face and start age.
    if (kind == kSevenPay) slot.amount = 0;
    adjust_for_option(kind, slot, PriorOption, PriorOptionAdjustment, false);
    run_state(kind, 1, slot);
    run_state(kind, 2, slot);
    if (kind == kSevenPay) PriorSevenPayFace = SevenPayFace;
    write_column(kind, slot);
}

void recalculate(Integer first_kind, Integer last_kind) {
    clear_columns_in_first_year(first_kind, last_kind);
    // Cleared once for the whole pass: if one kind sets it to -1, the kinds after it keep their
    // premiums as well.
    KeepPremiums = 0;
    // For kinds 1 to 2 the order becomes 2, 1. The CVAT run inside the single premium also writes
    // 7G at the issue age, so it then comes after the level premium's own write.
    std::array<Integer, 5> order{0, 1, 2, 3, 4};
    // At issue the level premium goes first.
    if (first_kind <= 2 && last_kind >= 2 && Age == issue()) std::swap(order[2], order[first_kind]);
    for (Integer k = first_kind; k <= last_kind; ++k) recalculate_kind(order[k]);
    // Updated only after the last kind, since each guideline kind's prior state reads the old
    // adjustment.
    PriorOptionAdjustment = OptionAdjustment;
}

void record_seven_pay_start() {
    const LedgerCells start_ages("4G");
    // When the premiums were kept, the start age recorded for the previous age is carried forward.
    start_ages.set(Age, KeepPremiums == -1 ? start_ages.at(Age - 1) : SevenPayStartAge);
}

void set_solved_premium() {
    const Integer code = g_intClientUpdateCode;
    if (code < kSingleSolve || code > kSevenPaySolve) return;
    Premium = static_cast<Single>(ledger_at(column(static_cast<Integer>(code - 40)), Age) - kSolveMargin);
    // A single premium solve pays in year 1 only, and no solve pays after the premium period.
    if ((code == kSingleSolve && Year > 1) || Year > PremiumEndYear) Premium = 0;
}

}  // namespace

bool cvat_applies() { return CvatKind >= 1 && CvatKind <= 3; }

void RecalcGuidelinePremiums(Integer first_kind, Integer last_kind) {
    if (!primary_scenario() || ReportText(rpt::SolveTitle) == "Recalculation") return;
    const std::string_view letter = first_kind == kSevenPay ? "7" : "G";
    if (recalculates(first_kind)) recalculate(first_kind, last_kind);
    record_seven_pay_start();
    set_solved_premium();
    // Comes last so that a solved premium, not the one it replaced, is tested.
    TestPremiumLimits(letter, Year, Age, Premium, CumPremium - CumWithdrawals, GuidelineLimit, SevenPayLimit,
                      SevenPayCounted, MecState, GuidelineState, SevenPayStartAge);
}

}  // namespace engine::ux
