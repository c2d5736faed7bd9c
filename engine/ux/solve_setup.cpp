/*
 * Turns the case as read into the starting point of a solve search. The target age, target amount
 * and minimum face are repaired first, because the per-code step may then set the amount or the
 * face to zero on purpose. The check for money to solve with comes next, since it reads the
 * premium option that step may have rewritten. Only when it passes are the years to the target,
 * the face and the income period worked out, from the repaired target age. The helpers all work on
 * shared case globals, so this order matters.
 */
#include "engine/ux/solve_setup.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/policy_setup.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/solve_search.h"
#include "engine/ux/tax_globals.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

Integer code() { return g_intClientUpdateCode; }

// With issue age 45 and maturity age 100, a target age up to 47 or above 101 becomes 101, while 48
// to 101 stands. Code 46 zeroes Amount33Cy later, so the floor of 1 does not hold for that solve.
void make_target_reachable() {
    if (Age34 <= g_intIssueAge + 2 || Age34 > g_intMaturityAge + 1) Age34 = g_intMaturityAge + 1;
    if (Amount33Cy < rt::Currency::from_double(1)) Amount33Cy = rt::Currency::from_double(1);
    if (FaceAmountCy.to_double() < g_dblMinimumFace) FaceAmountCy = rt::CCur(g_dblMinimumFace);
}

void title(const char* text) { ReportText(rpt::SolveTitle) = text; }

void clear_income_columns() {
    for (Long a = g_lngIncomeStartAge; a <= g_intMaturityAge; ++a) {
        set_ledger("1L", a, 0);
        set_ledger("2L", a, 0);
    }
}

// A benefit of 1000 gives an Amount of 1, so the rider counts as a single unit of 1000. A case
// without the rider is left alone, and only a negative ToAge is replaced.
void set_up_coverage_rider() {
    RiderRecord* r = rider_at(rider::Cov);
    if (!r) return;
    r->BenefitAmount = 1000;
    if (r->ToAge < 0) r->ToAge = g_intMaturityAge;
    r->Amount = r->BenefitAmount / 1000;
}

void solve_premium(Long years) {
    PremiumAmountCy = rt::Currency{};
    PremiumOption = "SOLVES";
    PremiumYears = years;
}

// What each solve code clears or fixes before the search.
void set_up_by_code() {
    SolveTolerance = 1;
    switch (code()) {
        case 5: title("# OF PAYMENTS"); PremiumYears = g_intYearsToMaturity; SolveTolerance = 0.5f; return;
        case 6: case 16: case 17:
            title("FACE");
            SolveTolerance = 100;
            FaceAmountCy = rt::Currency{};
            PremiumOption = "UNKNOWN DB";
            return;
        case 7:
            title("LUMPSUM");
            // Only the lump sum: the total is summed again by the trials.
            ComponentAmounts(0) = 0;
            LumpSums[0] = 0;
            return;
        case 8: title("PREMIUM"); solve_premium(PremiumYears); return;
        case 9: title("INCOME STREAM"); clear_income_columns(); return;
        case 10: title("INCOME DURATION"); SolveTolerance = 0.5f; return;
        case 20: case 21: title("Base/PIR PLUS"); PremiumOption = "UNKNOWN DB"; set_up_coverage_rider(); return;
        case 34: title("MAX FACE"); PremiumOption = "UNKNOWN DB"; return;
        case 36: title("TARGET & EXCESS FACE"); PremiumOption = "UNKNOWN DB"; return;
        case 41: title("GSP Solve"); return;
        case 45: {
            // Premiums stop at 65 when that comes first: issue age 40 with 30 premium years gives
            // 25. From issue age 65 on, to_65 is not positive and the case's own years stand.
            const Long to_65 = 65 - g_intIssueAge;
            solve_premium(to_65 > 0 && to_65 < PremiumYears ? to_65 : PremiumYears);
            return;
        }
        case 46: title("GAP W/ LUMPSUM"); Amount33Cy = rt::Currency{}; return;
        case 51: title("GSP Solve"); PremiumYears = 1; return;
        case 52: title("GAP Solve"); return;
        case 53: title("7PAY Solve"); return;
        case 56: title("GAP with Lump Sum Solve"); return;
        default: return;
    }
}

bool nothing_paid() { return static_cast<Single>(g_sngComponentTotal + ledger_at("0P", g_intIssueAge)) == 0; }

// A solve that searches against the premium needs a premium or a lump sum to start from.
bool nothing_to_solve_with() {
    const Integer c = code();
    // Code 6 needs money whatever the premium option or the inforce years; the other codes are
    // refused only under the conditions below.
    if (c == 6) return nothing_paid();
    const bool premium_kind = c == 5 || c == 9 || c == 10 || c == 16 || c == 17 || c == 20 || c == 51 || c == 52 ||
                              c == 53 || c == 56;
    // Codes 16, 17 and 20 meet this test already, because set_up_by_code has just written UNKNOWN
    // DB; the other premium kinds are judged by the option the case came with.
    const bool unknown = PremiumOption == "SPECIFIED" || PremiumOption == "UNKNOWN DB";
    return premium_kind && unknown && InforceYears == 0 && nothing_paid();
}

void set_target_years_and_face() {
    IncomeKind = rt::UCase(client_text(cf::IncomeKind)) == "LOAN" ? 1 : 2;
    YearsToTarget = static_cast<Integer>(Age34 - g_intIssueAge);
    SetProjectionStart();
    FaceAmount = FaceByAge(g_intIssueAge);
    FaceAmountCy = rt::CCur(FaceAmount);
    SegmentAmount(1) = FaceByAge(g_intIssueAge);
    g_intProjectionYears = YearsToTarget;
}

// The income starts after the issue age and before the target age, and ends by maturity.
void make_income_period_valid() {
    // A start outside the period discards the amount and the years too: with target age 65, a
    // start of 70 becomes 64, and the zeroed years are raised to 1 below.
    if (g_lngIncomeStartAge <= g_intIssueAge || g_lngIncomeStartAge > Age34 - 1) {
        g_lngIncomeStartAge = Age34 - 1;
        g_lngIncomeAmount = 0;
        g_lngIncomeYears = 0;
    }
    // With maturity age 100 and a start at 96, 10 years shrink to 5, the ages 96 to 100.
    g_lngIncomeYears = std::min<Long>(g_lngIncomeYears, g_intMaturityAge - g_lngIncomeStartAge + 1);
    if (g_lngIncomeYears < 1) g_lngIncomeYears = 1;
}

}  // namespace

void SetupSolve() {
    make_target_reachable();
    set_up_by_code();
    if (nothing_to_solve_with()) {
        g_intEngineError = kErrNothingToSolve;
        return;
    }
    set_target_years_and_face();
    // Codes 50 to 80 leave the income start, amount and years as the case holds them.
    if (code() >= 50 && code() <= 80) return;
    make_income_period_valid();
}

}  // namespace engine::ux
