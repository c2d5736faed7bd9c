/*
 * Works out premiums, lump sums and income for a policy by solve code. SolvePremiumKind picks the
 * routine; the searching ones set the bounds they need, call SolveIterate and turn SolveBest into
 * the stored amount. Bounds, trials and results travel through engine globals and ledger columns,
 * so a projection that feeds a bound must run before the search. The last trial need not be the
 * best one, so results are written again after the search.
 */
#include "engine/ux/solve_premium_kinds.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/premium_schedule.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/solve_search.h"
#include "engine/ux/ux_globals.h"
#include "runtime/basic_types.h"
#include "runtime/convert.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }
Long issue() { return g_intIssueAge; }
Single at_issue(const char* column) { return static_cast<Single>(ledger_at(column, issue())); }

// Half a cent up before rounding half to even: a fraction of a cent goes to the next cent.
Single up_to_cent(Single v) { return static_cast<Single>(RoundSingle(v, 2, 0.5f)); }

// A first projection that leaves the guideline premiums of the issue age for the bounds.
void project_for_bounds() {
    g_intCalcPhase = 2;
    CalcScenario();
}

// A trial is rounded to whole years when apply_trial stores it, so the best one is rounded here as
// well.
void solve_premium_years() {
    SolveHigh = YearsToTarget;
    SolveIterate();
    PremiumYears = rt::CLng(RoundSingle(SolveBest, 0, 0));
}

// The bound is the guideline single premium in 1G, read after the projection. Trials put unrounded
// amounts in lump sum 2; the last call replaces them with the rounded best.
void solve_lump_sum() {
    project_for_bounds();
    SolveLow = 0;
    SolveHigh = at_issue("1G");
    SolveIterate();
    SetLumpSum(2, SolvedLumpSum(SolveBest));
}

// A policy in force pays its whole guideline single premium in the first projected year.
Single premium_years_of_bound() {
    if (InforceYears > 0) return 1;
    return std::min(static_cast<Single>(YearsToTarget), static_cast<Single>(PremiumYears));
}

void solve_level_premium() {
    project_for_bounds();
    const Single n = premium_years_of_bound();
    // With 40000 in 1G, lump sums of 1000 and 10 premium years the bound is 3900; a 2G of 4200
    // then raises it to 4200. Fewer than one year gives 0 here instead of a division by zero.
    SolveHigh = n >= 1 ? static_cast<Single>((at_issue("1G") - g_sngComponentTotal) / n) : 0.0f;
    if (at_issue("2G") > SolveHigh) SolveHigh = at_issue("2G");
    SolveIterate();
    PremiumAmountCy = rt::CCur(RoundSingle(SolveBest, 2, 0.5f));
    for (Long y = 0; y < PremiumYears; ++y) set_ledger("0P", issue() + y, static_cast<Single>(PremiumAmountCy.to_double()));
}

// The value at the target age above the target, spread over the income years.
Single income_bound() {
    // Income cannot be spread past the target age: a start at 65, a target age of 85 and 15 income
    // years give 15, while 30 income years give 20.
    Long n = static_cast<rt::Integer>(Age34 - g_lngIncomeStartAge);
    n = std::min(n, g_lngIncomeYears);
    if (n < 1) return 0;
    const std::string value_column = std::to_string(g_intScenarioKind) + "C";
    const rt::Currency above = rt::CCur(ledger_at(value_column, Age34 - 1)) - Amount33Cy;
    return std::max(static_cast<Single>(above.to_double() / n), 0.0f);
}

// The projection needs the schedule and the number of years set first, and income_bound reads the
// values it leaves. The search runs downwards, so it keeps the largest income that still meets the
// target.
void solve_income_amount() {
    CalcPremiumSchedule();
    g_sngScenarioStartValue = at_issue("0P");
    g_intProjectionYears = YearsToTarget;
    project_for_bounds();
    SolveHigh = income_bound();
    SolveDirection = -1;
    SolveIterate();
    g_lngIncomeAmount = rt::CLng(RoundSingle(SolveBest, 0, -0.5f));
    // An income under the company minimum is not paid: the amount found is kept in the IncomeShort
    // slot and the income becomes 0 before the column is filled.
    if (g_lngIncomeAmount < CompanyOptions.MinimumIncome()) {
        CaseValues(cv::IncomeShort) = g_lngIncomeAmount;
        g_lngIncomeAmount = 0;
    }
    FillIncomeColumn();
}

void solve_income_years() {
    SolveHigh = std::max<Single>(static_cast<Single>(Age34 - g_lngIncomeStartAge), 0);
    SolveDirection = -1;
    SolveIterate();
    // Int drops a part year, so 7.9 gives 7.
    g_lngIncomeYears = static_cast<Long>(rt::Int(SolveBest));
    for (const char* c : {"1G", "2G", "3G"}) set_ledger(c, issue(), 0);
    FillIncomeColumn();
}

// The schedule runs first because SetSolvedPremium reads 2P or 0P at the issue age and then
// overwrites 0P.
void solve_from_premium_input(Integer code) {
    CalcPremiumSchedule();
    SetSolvedPremium(code, static_cast<Single>(client_number(cf::AnnualPremium)),
                     static_cast<Single>(client_number(cf::OptionPremium)));
    PremiumOption = "SPECIFIED";
}

void solve_at_guideline(Integer code) {
    // Equal bounds make the range 0, so SolveIterate runs a single trial at SolveLow.
    SolveHigh = SolveLow;
    SolveIterate();
    Single p = static_cast<Single>(RoundByCompany(CaseValues(code + 353), 2, -0.5, kNoPrePlace));
    for (Long y = 0; y < g_intYearsToMaturity; ++y) {
        p = GuidelinePremiumOfYear(code, y, p);
        set_ledger("0P", issue() + y, p);
    }
    // The code changes last because the trial above is scored by the solve code still held in this
    // global.
    g_intClientUpdateCode = 4;
}

// Searches down from the monthly minimum to 0. The best premium is rounded down to the cent, so
// rounding does not lift it above the trial that passed. After an error 0P is left as the trials
// wrote it.
void solve_level_with_lump_sum() {
    SolveDirection = -1;
    SolveLow = 0;
    SolveHigh = static_cast<Single>(RoundByCompany(CaseValues(cv::MonthlyMinimum), 2, -0.5, kNoPrePlace));
    SolveIterate();
    if (failed()) return;
    const Single p = static_cast<Single>(RoundByCompany(SolveBest, 2, -0.5, kNoPrePlace));
    for (Long a = issue(); a < issue() + PremiumYears; ++a) set_ledger("0P", a, p);
}

}  // namespace

void SetSolvedPremium(Integer code, Single amount, Single multiple) {
    // From -1 to 1 the multiple is a share, above 1 an amount of money, and below -1 neither: the
    // face solve passes -99 to get the plain amount.
    const bool share = multiple >= -1 && multiple <= 1;
    Single r = 0;
    if (code == 21) r = amount;
    if (code == 34 || code == 36) {
        // A multiple of -1 divides by 0: the error goes to the solve, no premium is written.
        if (share && 1 + multiple == 0) rt::raise(rt::err::division_by_zero);
        // Takes the option out of the amount: 1200 with a share of 0.2 gives 1000, and 1200 with
        // an amount of 200 also gives 1000.
        r = share ? amount / (1 + multiple) : multiple > 1 ? amount - multiple : amount;
    }
    if (code == 35 || code == 37) {
        // Read before the loop below overwrites 0P, which is the base of code 37.
        const Single base = at_issue(code == 35 ? "2P" : "0P");
        r = share ? (1 + multiple) * base : multiple > 1 ? multiple + base : 0.0f;
    }
    r = up_to_cent(r);
    for (Long a = issue(); a <= g_intMaturityAge; ++a) set_ledger("0P", a, r);
}

Single SolvedLumpSum(Single found) {
    // The limit is tested before rounding, so 9.99 gives 0 and not 10, while 10.2 gives 11.
    if (found < 10) return 0;
    return static_cast<Single>(RoundSingle(found, 0, 0.5f));
}

Single GuidelinePremiumOfYear(Integer code, Long y, Single p) {
    const Long a = issue() + y;
    switch (code - 40) {
        case 1: {
            // With 1G rising from 40000 to 41500 and lump sums of 500 the premium is 1000; a
            // falling 1G gives 0.
            const Single growth = static_cast<Single>(ledger_at("1G", a) - ledger_at("1G", a - 1) - g_sngComponentTotal);
            return std::max<Single>(growth, 0);
        }
        // A 2G of 1234.567 rounds down to 1234.56 and becomes 1234.559.
        case 2: return static_cast<Single>(RoundSingle(static_cast<Single>(ledger_at("2G", a)), 2, -0.5f) - 0.001);
        case 3: return at_issue("3G");
        default: return p;
    }
}

bool SolvePremiumKind(Integer code) {
    switch (code) {
        case 5: solve_premium_years(); return true;
        case 7: solve_lump_sum(); return true;
        case 8: solve_level_premium(); return true;
        case 9: solve_income_amount(); return true;
        case 10: solve_income_years(); return true;
        case 35: case 37: solve_from_premium_input(code); return true;
        case 46: solve_level_with_lump_sum(); return true;
        default: break;
    }
    // Code 46 is left out of the range because it has its own search above. True means the code
    // was handled, not that it succeeded: errors stay in g_intEngineError.
    if ((code >= 40 && code <= 45) || (code >= 47 && code <= 49)) {
        solve_at_guideline(code);
        return true;
    }
    return false;
}

}  // namespace engine::ux
