/*
 * Searches for the input value that brings a projected policy to its target, by stepping across a
 * range and then halving it. SolveIterate takes bounds, direction and tolerance from globals; for
 * each trial it writes the value into the policy, projects and scores it, and lets move_after
 * choose the next step. The solve code decides both what a trial changes and how it is scored.
 * SolveBest holds the result, and SolveMet tells whether a trial passed.
 */
#include "engine/ux/solve_search.h"

#include <algorithm>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/ux/policy_setup.h"
#include "engine/ux/premium_schedule.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/tax_globals.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }
Integer code() { return g_intClientUpdateCode; }
Long issue() { return g_intIssueAge; }

// The last age is one less than the sum: 10 years from age 45 run from 45 to 54.
void pay_premium_years(double premium) {
    set_ledger_ages("0P", issue(), issue() + PremiumYears - 1, premium);
}

// The amount is read back after the rider pass, so PremiumAmountCy agrees with what 0P then holds.
void apply_premium(Single t) {
    PremiumAmountCy = rt::CCur(t);
    pay_premium_years(PremiumAmountCy.to_double());
    CalcRiderPass();
    PremiumAmountCy = rt::CCur(ledger_at("0P", issue()));
}

// Code 46 falls to the default here because score_trial writes its premium.
void apply_trial(Single t) {
    const Integer c = code();
    if (c == 6 || c > 50) return LayOutSolvedFace(t);
    switch (c) {
        case 5:
            PremiumYears = rt::CLng(t);
            SetProjectionStart();
            return;
        case 7: return SetLumpSum(2, t);
        case 8: return apply_premium(t);
        case 9: g_lngIncomeAmount = rt::CLng(t); return;
        case 10: g_lngIncomeYears = rt::CLng(t); return;
        default: return;
    }
}

// Both guideline limits kept: the contract stays a life insurance contract and no modified
// endowment, which scores above the target by half a unit.
double within_limits_score() {
    return Amount33Cy.to_double() - GuidelineState - (MecState == 1 ? 1 : 0) + 0.5;
}

void clear_issue_guideline_premiums() {
    for (const char* c : {"1G", "2G", "3G"}) set_ledger(c, issue(), 0);
}

// The score is taken before the guideline premiums are cleared for the next trial. Codes 51 to 53
// score one of three consecutive value slots instead of the limits. The lapse year is reset so
// that a lapse does not fail the trial in meets_target.
double project_guideline_face(Single t) {
    CaseValues(cv::SolveTrial) = t;
    CalcScenario();
    double v = within_limits_score();
    if (code() >= 51 && code() <= 53) v = CaseValues(cv::GuidelineSinglePremium + code() - 51);
    clear_issue_guideline_premiums();
    ScenarioLapseYear(g_intScenarioKind) = 0;
    return v;
}

double project_surrender_value(Single t) {
    // apply_trial changed just the income amount or years, so the column is rebuilt before the
    // projection reads it.
    if (code() == 9 || code() == 10) {
        FillIncomeColumn();
        CaseValues(cv::MinimumFaceCutYear) = 0;
    }
    if (code() == 49) {
        set_ledger_ages("2P", issue(), g_intMaturityAge, 0);
        CalcPremiumSchedule();
        PremiumAmountCy = rt::CCur(ledger_at("0P", issue()));
        FirstPremium = t;
    }
    CalcScenario();
    return LastSurrenderValue;
}

// The trial's value against the target: what the policy is worth at the target age, or
// for the guideline kinds whether the limits hold.
double score_trial(Single t) {
    const Integer c = code();
    if (c > 50) return project_guideline_face(t);
    if (c == 46) {
        // fault: the first year pays this trial's premium. Taken before the column is written,
        // it would be the premium the last trial left, so each trial would be scored on
        // another's first year.
        pay_premium_years(t);
        FirstPremium = static_cast<Single>(ledger_at("0P", issue() + InforceYears));
        CalcScenario();
        ScenarioLapseYear(g_intScenarioKind) = 0;
        return within_limits_score();
    }
    if (c >= 1 && c <= 49) return project_surrender_value(t);
    // A lapse year other than 0 makes meets_target reject the trial.
    ScenarioLapseYear(g_intScenarioKind) = 1;
    return 0;
}

bool meets_target(double v) {
    // A limited loan replaces the score by -1, which fails against a target of 0 or more.
    if (LoanLimited != 0) v = -1;
    return v > Amount33Cy.to_double() && ScenarioLapseYear(g_intScenarioKind) == 0;
}

// Moves the search after a trial; false once it ends.
bool move_after(Single t, bool passed) {
    // Upwards from 0 to 1000, with 600 the least value that passes: 0 fails, 1000 passes, then
    // halving tries 500, 750 and 625. Steps keep the full range until the first pass when
    // searching up, or the first failure when searching down.
    const Integer d = SolveDirection;
    if (!passed) {
        SolveStepSign = d;
        if (d > 0) return t < SolveHigh;
        SolveStepFactor = 0.5f;
        return t > SolveLow;
    }
    SolveMet = true;
    SolveStepSign = static_cast<Integer>(-d);
    // Multiplying by the direction lets one test keep the smallest passing trial upwards and the
    // largest downwards.
    if (static_cast<Single>(d * SolveBest) > static_cast<Single>(d * t)) SolveBest = t;
    if (d > 0) {
        SolveStepFactor = 0.5f;
        return t > SolveLow;
    }
    return t < SolveHigh;
}

}  // namespace

// Both arrays and the total must change together, since the premium bounds subtract the total.
void SetLumpSum(rt::Long i, Single amount) {
    ComponentAmounts(i) = amount;
    LumpSums[static_cast<std::size_t>(i)] = amount;
    g_sngComponentTotal = SumArray(ComponentAmounts);
}

void FillIncomeColumn() { FillGrowthColumn(ColumnByCode(IncomeKind == 1 ? "1L" : "2L"), ColumnByCode("1L")); }

// The face goes through Currency first, so the face by age and the segment carry the same rounded
// amount. 2P is cleared after the rider pass, so nothing the pass wrote there remains.
void LayOutSolvedFace(Single face) {
    FaceAmountCy = rt::CCur(face);
    FaceAmount = static_cast<Single>(FaceAmountCy.to_double());
    for (Long a = issue(); a <= g_intMaturityAge; ++a) FaceByAge(a) = FaceAmount;
    SegmentAmount(1) = FaceAmount;
    CalcRiderPass();
    set_ledger_ages("2P", issue(), g_intMaturityAge, 0);
}

void SolveIterate() {
    // Every trial reads the rate files as they were when the search began.
    const RateFilesHeld held;
    CalcRiderPass();
    if (failed()) return;
    // A factor of 0 is kept: the range then becomes 0 and one trial ends the search.
    if (SolveStepFactor != 0) SolveStepFactor = 1;
    Single range = SolveHigh - SolveLow;
    const bool upward = SolveDirection > 0;
    SolveTrial = upward ? SolveLow : SolveHigh;
    // Starts at the end opposite the first trial, and stays there if no trial passes.
    SolveBest = upward ? SolveHigh : SolveLow;
    SolveMet = false;
    do {
        range *= SolveStepFactor;
        LoanLimited = 0;
        // The clamp keeps a step from leaving the bounds, so the ends themselves can be tried.
        SolveTrial = std::min(std::max(SolveTrial + SolveStepSign * range, SolveLow), SolveHigh);
        apply_trial(SolveTrial);
        if (failed()) return;
        // Must follow apply_trial, which may have rewritten 0P, and come before the projection in
        // score_trial. For a policy in force the first projected year lies InforceYears after
        // issue.
        FirstPremium = static_cast<Single>(ledger_at("0P", issue() + InforceYears));
        const double v = score_trial(SolveTrial);
        if (failed()) return;
        if (!move_after(SolveTrial, meets_target(v))) range = 0;
    } while (range > SolveTolerance);
}

}  // namespace engine::ux
