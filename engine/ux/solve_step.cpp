#include "engine/ux/solve_step.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/framework/core/testing_options.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/solve_face_kinds.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/policy_setup.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/solve_premium_kinds.h"
#include "engine/ux/solve_search.h"
#include "engine/ux/solve_setup.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

constexpr std::size_t kGuidelineDetailOffset = 98;
// The policy year of the first premium cut to the guideline limit, which the final edits name.
constexpr rt::Long kGuidelineCutYear = 90;

bool failed() { return g_intEngineError > 0; }
Integer& code() { return g_intClientUpdateCode; }
Long issue() { return g_intIssueAge; }

// The tester sees every trial in the preview when the testing options ask for the solve
// detail and the guideline detail.
Integer solve_testing_mode() {
    const bool shown = TestingOptions.integer_at(0) == kTestingFileId && TestingOptions.ShowSolveDetail() != 0 &&
                       TestingOptions.integer_at(kGuidelineDetailOffset) != 0;
    return shown ? Integer{-1} : Integer{0};
}

void start_search() {
    SolveDirection = 1;
    SolveStepSign = 0;
    SolveStepFactor = 1;
    SolveLow = 0;
    SolveHigh = static_cast<Single>(g_dblMaximumFace);
    g_intCalcPhase = 1;
    g_sngScenarioStartValue = static_cast<Single>(ledger_at("0P", issue() + g_intStartDuration));
    YearPremium = static_cast<Single>(ledger_at("0P", issue() + 1));
}

bool face_entry_code() {
    const Integer e = EntrySolveCode;
    return e == 6 || e == 20 || e == 34 || e == 36 || e == 49 || e > 50;
}

// The solved case as the rest of the run sees it.
void finish_solve() {
    if (face_entry_code()) code() = 6;
    if (code() > 3) {
        if (code() == 9 || code() == 10) FillIncomeColumn();
        ClearPremiumsAfterPremiumYears();
        CaseValues(cv::PremiumRaised) = 0;
        CaseValues(cv::PremiumRaised2) = 0;
        // fault: a trial's premium cut is no cut of the solved case. Left standing, the final
        // runs (which record only a first cut) would keep the trial's year, and the final edits
        // would warn of a cut in that year for a solved case its premiums never cut.
        CaseValues(kGuidelineCutYear) = 0;
    }
    CalcRiderPass();
}

// fault: a search that met its target nowhere stopped at a bound. Stored as the solved value,
// that bound would be illustrated and written back to the client file as the solve's answer
// without a word, a failed solve reported as a solved one; the case stops with the reason
// instead, unless field 298 lets the bound stand.
void check_target_met() {
    const Integer c = code();
    if (SolveMet || c < 5 || c > 10 || client_yes(cf::EditsWaived)) return;
    if (c == 6) {
        g_intEngineError = kErrNoFaceForPremium;
        g_sngMessageValue1 = static_cast<Single>(ledger_at("0P", issue()));
        g_sngMessageValue2 = g_intIssueAge;
        g_sngMessageValue3 = static_cast<Single>(product::MinModalPremium(g_intModeIndex, false));
        g_sngMessageValue4 = static_cast<Single>(g_dblMinimumFace);
        return;
    }
    g_intEngineError = kErrTargetNotMet;
    g_sngMessageValue1 = static_cast<Single>(Amount33Cy.to_double());
    g_sngMessageValue2 = static_cast<Single>(Age34);
}

void run_solve_step() {
    start_search();
    if (!SolvePremiumKind(code())) SolveFaceKind(code());
    if (failed()) return;
    check_target_met();
    if (failed()) return;
    finish_solve();
}

void run_follow_on_solve() {
    if (SolveSubCode < 1) return;
    if (SolveSubCode == 9 || SolveSubCode == 10) CaseValues(cv::IncomeGrowth) = client_number(cf::SolvePercent) / 100;
    code() = SolveSubCode;
    SetupSolve();
    run_solve_step();
}

void close_solves() {
    if (code() <= 3) return;
    if (code() == 9 || (code() == 10 && LoanWithdrawalIndicator == 0)) FillIncomeColumn();
    ClearPremiumsAfterPremiumYears();
}

}  // namespace

void RunSolves() {
    const Integer testing = g_blnTesting;
    g_blnTesting = solve_testing_mode();
    g_intScenarioKind = 1;
    code() = EntrySolveCode;
    if (code() > 3) {
        g_intScenarioKind = ScenarioTable(g_intFirstScenario);
        SetupSolve();
    }
    if (code() > 0) run_solve_step();
    if (failed()) return;
    run_follow_on_solve();
    if (failed()) return;
    g_blnTesting = testing;
    close_solves();
}

}  // namespace engine::ux
