/*
 * Decides which scenarios a case is projected under and in what order, prepares their bases, runs
 * the rider pass and, for solve types above 3, solves the case and runs the rider pass again.
 * PolicyCalc calls the helpers in a fixed order, and they pass their results on through globals
 * such as ScenarioTable, ScenarioRunCounts, CaseValues and ledger column 0P. The table must be
 * ordered before a solve, which takes its scenario from the first entry. A positive
 * g_intEngineError ends the set-up at the next check, leaving what was set so far.
 */
#include "engine/ul/policy_setup.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/ul/scenario_basis.h"
#include "engine/ul/solves.h"
#include "engine/ul/ul_globals.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

bool failed() { return g_intEngineError > 0; }
bool variable_product() { return g_strProductCode == "VL"; }

// A column that does not exist and one whose number is below 1 both count as absent, and
// order_scenarios then marks the scenario -1.
bool has_cash_value_column(Integer kind) {
    const Integer* v = column_variable('C', kind);
    return v && *v >= 1;
}

// fault: the client file stores "Yes" and "Specified" as the lists give them; compared as
// they stand with "YES" and "SPECIFIED", the specified-rate scenarios could never be asked for,
// and a "Specified" basis would make a scenario the set-up skips the one every solve and the
// illustration run on.
Integer specified_rate_switch() {
    // The conditional binds looser than the "or", so either field alone gives 2, the value that
    // keeps the specified-rate scenarios.
    return client_field_is(cf::MidpointScenario, "YES") || client_field_is(cf::InterestBasis, "SPECIFIED") ? 2 : 1;
}

void set_scenario_range() {
    g_intYearsToProject = g_intSolvePremiumYears = g_intYearsToMaturity;
    g_intFirstScenario = variable_product() ? 0 : 1;
    g_intLastScenario = variable_product() ? 5 : 3;
    if (!g_strExtraScenario.empty()) g_intLastScenario = 6;
    if (client_field_is(cf::SameScenarioRuns, "YES") && variable_product()) {
        ScenarioRunCounts(7) = ScenarioRunCounts(1);
        g_intLastScenario = 7;
        SetScenarioBasis(7);
    }
}

// The illustrated basis (client field 32: C, S or G) is projected first: every solve runs on it.
void order_scenarios(Integer rate_switch) {
    // An entry of -1 is a scenario that is not run. For basis "G" without specified rates, and
    // with all columns present, the table 1, 2, 3 becomes 1, -1, 3 and after the swap 3, -1, 1.
    for (Integer i = g_intFirstScenario; i <= g_intLastScenario; ++i) ScenarioTable(i) = has_cash_value_column(i) ? i : -1;
    if (rate_switch != 2)
        for (Integer i : {2, 4}) ScenarioTable(i) = -1;
    // Entries are struck out before the swap. Done afterwards, this line would strike out the
    // basis, which the swap moves into the first place of a variable product.
    if (variable_product() && g_strCompanyID == "GALVERN") ScenarioTable(0) = -1;
    const rt::Long letter = rt::InStr("CSG", rt::Left(client_field(cf::InterestBasis), 1));
    const Integer basis = static_cast<Integer>(letter > 0 ? letter : 1);
    std::swap(ScenarioTable(g_intFirstScenario), ScenarioTable(basis));
    CaseValues(cv::BasisScenario) = basis;
}

void prepare_bases(Integer rate_switch) {
    SetScenarioBasis(-1);
    ScenarioRunCounts(3) = 1;
    SetScenarioBasis(3);
    if (rate_switch == 2) SetScenarioBasis(2);
    if (failed()) return;
    SetScenarioBasis(1);
    if (!g_strExtraScenario.empty()) {
        ScenarioRunCounts(g_intExtraScenario) = ScenarioRunCounts(1);
        SetScenarioBasis(g_intExtraScenario);
        // The ledger holds a growth factor and the case value a percentage: 1.05 becomes 5.
        CaseValues(cv::MidpointRate) = (ledger_at(std::to_string(g_intExtraScenario) + "M", 2) - 1) * 100;
    }
    if (variable_product())
        for (Integer kind : {0, 4, 5}) SetScenarioBasis(kind);
}

void finish_solve() {
    g_intSolvePremiumYears = g_intYearsToMaturity;
    if (g_intSolveType == 9 || g_intSolveType == 10) {
        for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
            set_ledger("1L", r, 0);
            set_ledger("2L", r, 0);
        }
        FillGrowthColumn(ColumnByCode(client_field_is(cf::IncomeKind, "LOAN") ? "1L" : "2L"), ColumnByCode("1L"));
    }
}

void clear_premiums_after_paying_years() {
    // With issue age 55 and 10 premium years, rows 55 to 64 keep their premium and 65 up to
    // maturity are cleared. No premium years at all clears every row from issue on.
    for (Integer r = static_cast<Integer>(g_intIssueAge + g_intPremiumYears); r <= g_intMaturityAge; ++r) set_ledger("0P", r, 0);
}

}  // namespace

void PolicyCalc() {
    set_scenario_range();
    if (failed()) return;
    const Integer rate_switch = specified_rate_switch();
    order_scenarios(rate_switch);
    prepare_bases(rate_switch);
    if (failed()) return;
    g_intScenarioKind = 1;
    const bool solving = g_intSolveType > 3;
    if (solving) {
        g_intScenarioKind = ScenarioTable(g_intFirstScenario);
        SetupSolve();
        if (failed()) return;
    }
    clear_premiums_after_paying_years();
    CalcRiderPass();
    if (failed()) return;
    g_intProjectionPass = 1;
    g_sngFirstPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge + g_intYearsInForce));
    g_sngSecondPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge + 1));
    if (!solving) return;
    // Trials run without the testing mode's detail output.
    const Integer testing = g_blnTesting;
    g_blnTesting = 0;
    solve_case();
    // The flag is put back before the error check, so a failed solve does not leave the testing
    // mode switched off.
    g_blnTesting = testing;
    if (failed()) return;
    finish_solve();
    // The solve may have changed the premiums, so the rows after the paying years are cleared once
    // more before the riders are calculated on the solved case.
    clear_premiums_after_paying_years();
    CalcRiderPass();
}

}  // namespace engine::ul
