#include "engine/ux/policy_setup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/interest_scenarios.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/solve_setup.h"
#include "engine/ux/solve_step.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }

// The kind the basis letter names: 1 current, 2 the client's rates, 3 guaranteed.
Integer basis_kind() {
    const std::string first = rt::Left(client_text(cf::InterestBasis), 1);
    if (first == "S") return 2;
    if (first == "G") return 3;
    return 1;
}

void set_interest_rates(Integer basis) {
    SetInterestScenario(-1);
    ScenarioRunCounts(3) = 1;
    SetInterestScenario(3);
    // fault: the client's rates are set up for the specified basis, which runs as kind 2 (see
    // SetScenarioTable); without them that kind would project no credited interest at all.
    if (basis == 2) {
        SetInterestScenario(2);
        if (failed()) return;
    }
    SetInterestScenario(1);
    ScenarioRunCounts(MidpointScenario) = ScenarioRunCounts(1);
    SetInterestScenario(MidpointScenario);
    CaseValues(cv::MidpointRate) = (ledger_at(std::to_string(MidpointScenario) + "M", 2) - 1) * 100;
}

bool solving() { return g_intClientUpdateCode > 3; }

}  // namespace

void ClearPremiumsAfterPremiumYears() {
    for (Long a = g_intIssueAge + PremiumYears; a <= g_intMaturityAge; ++a) set_ledger("0P", a, 0);
}

void SetProjectionStart() {
    PremiumEndYear = static_cast<Integer>(std::min<Long>(PremiumYears, g_intYearsToMaturity));
    PremiumOptionYears = PremiumYears;
    FirstPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge + InforceYears));
}

void SetScenarioTable() {
    g_intFirstScenario = 1;
    g_intLastScenario = 6;
    if (MidpointScenario < g_intFirstScenario) g_intFirstScenario = MidpointScenario;
    for (Integer s = g_intFirstScenario; s <= 6; ++s)
        ScenarioTable(s) = has_column(std::to_string(s) + "C") ? s : Integer{-1};
    const Integer k = basis_kind();
    ScenarioTable(2) = -1;
    ScenarioTable(4) = -1;
    // fault: the specified basis keeps kind 2 and runs it first; with index 1 skipped instead,
    // the illustration would show no run on the client's rates although case value 98 says
    // it does, the tested scenario would be one that never runs, and a solve would project
    // scenario kind -1, which has no columns, rates or lapse year.
    if (k == 2) ScenarioTable(2) = 2;
    std::swap(ScenarioTable(g_intFirstScenario), ScenarioTable(k));
    g_intTestScenario = g_intFirstScenario;
    CaseValues(cv::BasisScenario) = k;
}

void SetUpPolicy() {
    g_intCalcPhase = 1;
    g_intProjectionYears = g_intYearsToMaturity;
    SetScenarioTable();
    set_interest_rates(basis_kind());
    if (failed()) return;
    if (solving()) {
        g_intScenarioKind = ScenarioTable(g_intFirstScenario);
        SetupSolve();
        if (failed()) return;
    }
    ClearPremiumsAfterPremiumYears();
    EntrySolveCode = g_intClientUpdateCode;
    CalcRiderPass();
    if (failed()) return;
    SetProjectionStart();
    RunSolves();
    if (failed()) return;
    SetProjectionStart();
}

}  // namespace engine::ux
