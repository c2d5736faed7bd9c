#include "engine/ul/scenario_basis.h"

#include <cmath>
#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/projection_state.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

std::string m_column(Integer kind) { return std::to_string(kind) + "M"; }

// Each block holds the ages 0 to 99: a longer loop would write the ages above 99 of one
// block over the first ages of the next (a guaranteed fee of 8 and an annual fee of 12 at the
// ages of a juvenile case).
void fill_charge_tables() {
    for (Integer age = 0; age <= 99; ++age) {
        AgeChargeTable(age) = ProductSettings.MonthlyPolicyFee[0];
        AgeChargeTable(100 + age) = ProductSettings.MonthlyPolicyFee[1];
        AgeChargeTable(200 + age) = ProductSettings.AnnualPolicyFee;
    }
}

void fill_factors(Integer kind, Single factor) {
    for (Integer year = 1; year <= g_intYearsToMaturity + 1; ++year) set_ledger(m_column(kind), year, factor);
    ScenarioRunCounts(kind) = 1;
}

Single annual_factor(double percent) { return static_cast<Single>(1 + percent / 100); }

}  // namespace

double interest_factor(Integer kind, Integer policy_year) { return ledger_at(m_column(kind), policy_year); }

void SetScenarioBasis(Integer kind) {
    const double current = ProductSettings.CurrentInterestRate, guaranteed = ProductSettings.GuaranteedInterestRate;
    if (kind == -1) {
        fill_charge_tables();
    } else if (kind == 1) {
        fill_factors(kind, annual_factor(current));
    } else if (kind == 3) {
        fill_factors(kind, static_cast<Single>(std::pow(1 + guaranteed / 100, 1.0 / 12)));
    } else if (kind == g_intExtraScenario) {
        fill_factors(kind, annual_factor((current + guaranteed) / 2));
    } else {
        g_intEngineError = kErrNotAvailable;
        ReportText(rpt::MessageItem) = "Scenario basis " + std::to_string(kind);
    }
}

}  // namespace engine::ul
