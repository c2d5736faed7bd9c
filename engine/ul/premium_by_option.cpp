/*
 * Fills the illustrated premium column 0P from the target or minimum premium, or for an unknown
 * death benefit sets the limit and rate that a face solve starts from. SetPremiumByOption reads
 * columns 1P, 2P, 16P and 17P, so these must be filled before it is called. It first sets default
 * solve values, then applies the chosen basis, then the first-year no-lapse check, and last the
 * minimum modal premium, which works on whatever the earlier steps left in 0P.
 */
#include "engine/ul/premium_by_option.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

// A mode of 0 is taken as 1 and a mode of 9 as 8, which keeps the lookups in the modal tables
// within their eight entries.
Integer mode() { return std::clamp<Integer>(g_intModeIndex, 1, 8); }
Integer first_projected() { return static_cast<Integer>(g_intIssueAge + g_intYearsInForce); }
bool level_wording() { return ReportText(rpt::PremiumWording) == "Level Premium"; }

void copy_premiums(const char* yearly, const char* level) {
    const char* source = level_wording() ? level : yearly;
    // Only the paying years are copied; later rows keep what 0P already holds, so they must have
    // been cleared beforehand.
    for (Integer r = g_intIssueAge; r < g_intIssueAge + g_intPremiumYears && r <= g_intMaturityAge; ++r)
        set_ledger("0P", r, ledger_at(source, r));
}

void face_solve_values() {
    const Integer y0 = first_projected();
    g_curFaceSolveLimit = rt::CCur(static_cast<double>(ProductRecord.MinModalPremiumEarly(mode())));
    const bool minimum_above_target = g_strCompanyID == "XXX" && ledger_at("2P", y0) > ledger_at("1P", y0);
    if (minimum_above_target || g_intSolveType == 17) {
        g_curFaceSolveLimit = rt::CCur(ledger_at("2P", y0));
        g_sngFaceSolveRate = rider_rate(8, g_intIssueAge);
    }
    // The order of the assignments matters. When the minimum is above the target, both conditions
    // hold: the limit ends as 1P, while the rate stays that of entry 8. Solve type 16 alone keeps
    // the rate of entry 6 set by the caller.
    if (minimum_above_target || g_intSolveType == 16) g_curFaceSolveLimit = rt::CCur(ledger_at("1P", y0));
}

// New business: the first year's premium covers at least the first year's minimum premium.
// A shortfall the single-precision premium still leaves moves the mark of the first short
// year to that year, when an earlier projection has set the mark; the check starts none.
void first_year_no_lapse_check() {
    double paid = g_sngLumpSumTotal + CaseValues(cv::InforcePremiumsPaid);
    double required = CaseValues(cv::InforceMinimumPremiums);
    // For a case already in force the first projected row lies past the issue age, so the loop
    // does not run.
    for (Integer r = first_projected(); r <= g_intIssueAge; ++r) {
        required += ledger_at("2P", r);
        if (ledger_at("0P", r) + paid < required) set_ledger("0P", r, required - paid);
        paid += ledger_at("0P", r);
        const Integer year = static_cast<Integer>(r - g_intIssueAge + 1);
        // A requirement of 10000.1 is stored as the single 10000.0996, which is still short, so a
        // mark of 5 becomes 1; 8000 is stored exactly and leaves the mark at 5.
        if (year <= 1 && paid < required && CaseValues(cv::NoLapseShortYear) > 0) CaseValues(cv::NoLapseShortYear) = year;
    }
}

void raise_to_minimum_modal_premium() {
    if (g_strCommandLine.find("NOEDITS") != std::string::npos) {
        ProductRecord.set_long(1133 + 4 * (mode() - 1), 0);
        ProductRecord.set_long(1165 + 4 * (mode() - 1), 0);
    }
    const Single factor = ProductRecord.ModalFactors(mode());
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        const Integer year = static_cast<Integer>(r - g_intIssueAge + 1);
        const rt::Long m = year > ProductRecord.MinModalPremiumYears() ? ProductRecord.MinModalPremiumLate(mode())
                                                                      : ProductRecord.MinModalPremiumEarly(mode());
        const double lump_sums = r == g_intIssueAge ? g_sngLumpSumTotal : 0.0;
        const Single modal = static_cast<Single>(ledger_at("0P", r) * factor);
        // At a monthly minimum of 25, a premium of 200 is 16.67 a month and becomes 12 x 25 = 300.
        // With a lump sum of 5 in the issue row, 21.67 is still short and the premium becomes 300
        // - 5 = 295. A premium of zero is left at zero.
        if (modal > 0 && modal + lump_sums < m) set_ledger("0P", r, static_cast<double>(g_intPremiumModes) * m - lump_sums);
    }
}

}  // namespace

void SetPremiumByOption() {
    g_sngFaceSolveRate = rider_rate(6, g_intIssueAge);
    g_curFaceSolveLimit = rt::CCur(ledger_at("1P", first_projected()));
    if (g_strSolveBasis == "TARGET") copy_premiums("1P", "17P");
    else if (g_strSolveBasis == "MINIMUM") copy_premiums("2P", "16P");
    else if (g_strSolveBasis == "UNKNOWN DB") face_solve_values();
    if (g_strSolveBasis != "UNKNOWN DB") first_year_no_lapse_check();
    raise_to_minimum_modal_premium();
}

}  // namespace engine::ul
