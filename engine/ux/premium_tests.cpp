// After the year loop: the planned premium by the premium option, the face solve's
// starting values, and the planned premium held above the carrier's minimum premiums.
#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/premium_schedule.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

// Both minimum tests store this same value in PremiumRaised2, so the slot tells that a premium was
// raised but not by which test or in which year.
constexpr Integer kRaisedToMinimum = 350;

Integer ia() { return g_intIssueAge; }
// The last age is inclusive: issue age 45 with 20 premium years gives 64. With no premium years it
// falls below the issue age, and the loops that end here do not run.
Long last_premium_age() { return ia() + PremiumYears - 1; }
Integer solve_kind() { return g_intClientUpdateCode; }
bool face_solve() { return PremiumOption == "UNKNOWN DB"; }

// Runs before the planned premium is set, because the MINIMUM option copies the 2P column and must
// find it already levelled by the last step here.
void set_target_values() {
    CaseValues(cv::TargetPremium) = ledger_at("1P", ia());
    CaseValues(cv::TargetCheck) = 2 * CaseValues(cv::TargetPremium);
    if (CaseValues(cv::LtcAmount) == -1) {
        const RiderRecord* cover = rider_at(rider::Cov);
        CaseValues(cv::TargetCheck) -= cover ? cover->Field5 : 0;
    }
    // When the flat extra lasts at least as long as the no-lapse years, the issue age's 2P value
    // is repeated over the premium years. The first pass writes that value back unchanged, so
    // reading it again on each pass is harmless.
    if (FlatExtraYears >= CaseValues(cv::NoLapseYears))
        for (Long a = ia(); a <= last_premium_age(); ++a) set_ledger("2P", a, ledger_at("2P", ia()));
}

// Both ends are included. Ages outside the range keep what 0P already holds.
void copy_column(const char* from, Long first, Long last) {
    const LedgerColumnRef source(from), planned("0P");
    for (Long a = first; a <= last; ++a) planned.set(a, source.at(a));
}

// The specified premium follows the rise of the target when the client asks for it.
void follow_target_rise() {
    if (rt::UCase(client_text(cf::ScheduleKept)) != "YES") return;
    const LedgerColumnRef target("1P"), rise("3U"), planned("0P");
    for (Long a = ia(); a <= last_premium_age(); ++a) {
        // The rise is measured from the issue age, so it is 0 in the first year. With a target of
        // 1000 at issue and 1200 later, a scheduled 1500 becomes 1700. The rise is stored in 3U
        // even for years without a scheduled premium, whose 0P value stays as it was.
        const double d = target.at(a) - target.at(ia());
        rise.set(a, d);
        const Single scheduled = schedule_value(3, a - ia() + 1);
        if (scheduled > 0) planned.set(a, d + scheduled);
    }
}

// The premium a face solve covers and its rate per 1000 of face.
void set_face_solve_start() {
    // The start values are read at the first age still to be projected, which is the issue age
    // when the start duration is 0.
    const Long s = ia() + g_intStartDuration;
    // The comparison is strict, so equal columns take the 1P premium and the base record's issue
    // rate.
    const bool minimum_above = ledger_at("2P", s) > ledger_at("1P", s);
    SolvePremium = rt::CCur(minimum_above ? ledger_at("2P", s) : ledger_at("1P", s));
    const RiderRecord* base = rider_at(rider::BasePol);
    SolvePremiumRate = minimum_above ? rider_rate(7, ia()) : (base ? base->IssueRate : 0);
    // These solve kinds take the 2P premium even where 1P is higher. A premium of 600 on a face of
    // 100000 gives a rate of 6 per 1000. The test for a positive face keeps the division from
    // meeting zero.
    if (FaceAmount > 0 && (solve_kind() == 34 || solve_kind() == 20 || solve_kind() == 21)) {
        SolvePremium = rt::CCur(ledger_at("2P", s));
        SolvePremiumRate = static_cast<Single>(ledger_at("2P", s) * 1000 / FaceAmount);
    }
}

// An option that matches none of these leaves the 0P column untouched.
void set_planned_premium() {
    if (PremiumOption == "TARGET") copy_column("1P", ia(), last_premium_age());
    else if (PremiumOption == "MINIMUM") copy_column("2P", ia(), last_premium_age());
    else if (PremiumOption == "SPECIFIED") follow_target_rise();
    else if (face_solve()) set_face_solve_start();
}

Single modal_minimum(Long a) {
    // The flag turns true in the first policy year after the early ones: with 3 early years and
    // issue age 45, ages 45 to 47 pass false and 48 passes true.
    return static_cast<Single>(product::MinModalPremium(g_intModeIndex, a - ia() + 1 > product::MinModalPremiumYears()));
}

// Over the first five years the premiums paid keep up with the minimums, one cent of
// tolerance a year; a shortfall raises the year's planned premium.
void cumulative_minimum_test() {
    if (face_solve() || solve_kind() == 49) return;
    Single paid = static_cast<Single>(g_sngComponentTotal + CaseValues(cv::InforcePremiumsPaid));
    g_sngMessageValue2 = paid;
    g_sngMessageValue3 = g_sngMessageValue4 = static_cast<Single>(CaseValues(cv::InforceMinimumPremiums));
    Single required = g_sngMessageValue4;
    // This decides only whether the warning is stored. A short premium is raised in either case.
    const bool warns = !(PremiumOption == "MINIMUM" || g_intCalcPhase == 4 || (solve_kind() >= 41 && solve_kind() <= 43));
    // The window is counted from issue, not from the start duration, so a policy already five
    // years in force has no year to test.
    for (Long a = ia() + g_intStartDuration; a <= ia() + 4; ++a) {
        required += std::max<Single>(static_cast<Single>(ledger_at("2P", a)), modal_minimum(a));
        // The tolerance grows with the policy year, to 0.03 in year 3. It only decides whether to
        // raise; the raise itself goes to the full requirement. With nothing paid, a minimum of
        // 100 and 80 planned, 99.99 exceeds 80 and the premium becomes 100.
        const Single due = static_cast<Single>(required - (a - ia() + 1) * 0.01);
        if (due > static_cast<Single>(paid + ledger_at("0P", a))) {
            if (warns) CaseValues(cv::PremiumRaised2) = kRaisedToMinimum;
            set_ledger("0P", a, required - paid);
        }
        // The column is read again after the possible raise, so that a raised premium counts
        // towards the following years.
        paid += static_cast<Single>(ledger_at("0P", a));
    }
    g_sngMessageValue2 = paid;
    g_sngMessageValue4 = required;
}

// Every premium paid is at least the product's smallest modal premium.
void smallest_modal_premium_test() {
    const LedgerColumnRef planned_column("0P"), minimum_column("2P");
    const Integer early_years = product::MinModalPremiumYears();
    const Single late_limit = static_cast<Single>(product::MinModalPremium(g_intModeIndex, true));
    Single limit = static_cast<Single>(product::MinModalPremium(g_intModeIndex, false));
    // MessageValue1 holds the component total for the first pass only and is set to 0 at the end
    // of it, while MessageValue2 keeps the running sum of premiums.
    g_sngMessageValue1 = g_sngMessageValue2 = g_sngComponentTotal;
    g_sngMessageValue3 = 0;
    for (Integer a = ia(); a <= g_intMaturityAge; ++a) {
        const Single planned = static_cast<Single>(planned_column.at(a));
        g_sngMessageValue2 += planned;
        g_sngMessageValue4 = planned;
        if (a - ia() + 1 > early_years) limit = late_limit;
        // A year with no planned premium is left at zero rather than raised to the limit.
        if (planned > 0 && limit > planned) {
            if (g_intCalcPhase != 4) CaseValues(cv::PremiumRaised2) = kRaisedToMinimum;
            planned_column.set(a, limit);
            // The unraised premium is already in the sum, so only the difference is added: 40
            // raised to 50 adds 10.
            g_sngMessageValue2 += limit - g_sngMessageValue4;
        }
        const Single minimum = static_cast<Single>(minimum_column.at(a));
        // In the first year the component total counts towards the limit. With a limit of 50, a
        // total of 20 and a minimum of 10, the minimum becomes 30.
        if (minimum > 0 && limit > static_cast<Single>(g_sngMessageValue1 + minimum)) minimum_column.set(a, limit - g_sngMessageValue1);
        g_sngMessageValue1 = 0;
        // This comes after the raise, so that no raised premium survives past the proposal's
        // maturity age.
        if (a > ProposalMaturityAge) planned_column.set(a, 0);
    }
}

}  // namespace

// The order matters: the option must fill 0P before the tests can raise it, and the cumulative
// test runs first so that the modal limit applies to premiums it has already raised. For solve
// kind 49 the 2P column is cleared only after the option may have copied it, and the zeros then
// keep the modal test from raising that column.
void ApplyPremiumOption() {
    set_target_values();
    set_planned_premium();
    if (!face_solve() && solve_kind() == 49)
        set_ledger_ages("2P", ia(), g_intMaturityAge, 0);
    CaseValues(cv::PremiumRaised) = 0;
    cumulative_minimum_test();
    smallest_modal_premium_test();
}

}  // namespace engine::ux
