/*
 * Feeds the ledger's premiums through TestPremiumLimits again with the AvoidMec answer switched to
 * NO, then settles MecState. The answer is saved before the switch and put back last, unless the
 * run ends with the error.
 */
#include "engine/ux/seven_pay_retest.h"

#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/limit_tests.h"
#include "engine/ux/loans_withdrawals.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/tax_globals.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool retests() {
    return primary_scenario() && g_sngScenarioRateAdjust == 0 && ReportText(rpt::SolveTitle) != "Recalculation";
}

// Every year of the run within a 7-pay period, with the premium the ledger holds.
void test_years() {
    // Year, Age and Premium are shared globals and keep the values of the last year after the
    // loop.
    for (Year = static_cast<Integer>(InforceYears + 1); Year <= g_intProjectionYears; ++Year) {
        Age = static_cast<Integer>(g_intIssueAge + Year - 1);
        Premium = static_cast<Single>(ledger_at("0P", Age));
        // A 4G entry equal to its own age marks a period starting there, so the start moves before
        // that year is tested.
        if (ledger_at("4G", Age) == Age) SevenPayStartAge = Age;
        // A period starting at age 45 covers ages 45 to 51.
        if (Age < SevenPayStartAge + 7)
            TestPremiumLimits("7", Year, Age, Premium, CumPremium - CumWithdrawals, GuidelineLimit, SevenPayLimit,
                              SevenPayCounted, MecState, GuidelineState, SevenPayStartAge);
    }
}

// True when the run ends with the error: the owner asked for the limit in the final run.
bool raised_by_the_pass(Integer kept, const std::string& requested) {
    // Only a rise from zero counts; a state already nonzero before the pass is restored.
    if (!(MecState > 0 && kept == 0)) {
        MecState = kept;
        return false;
    }
    // Without the request, or outside phase 3, MecState stays raised and the run goes on.
    if (rt::UCase(requested) != "YES" || g_intCalcPhase != 3) return false;
    g_intEngineError = kErrSevenPayRetest;
    return CheckEditError();
}

}  // namespace

void RetestSevenPay() {
    if (!retests()) return;
    const std::string requested = client_text(cf::AvoidMec);
    ReportText(rpt::SevenPayAnswer) = requested;
    set_client_text(cf::AvoidMec, "NO");
    const Integer kept = MecState;
    test_years();
    if (raised_by_the_pass(kept, requested)) return;
    set_client_text(cf::AvoidMec, ReportText(rpt::SevenPayAnswer));
}

}  // namespace engine::ux
