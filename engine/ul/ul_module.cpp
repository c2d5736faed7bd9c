/*
 * Connects the engine core's product hooks to the UL routines of the same names in namespace ul.
 * The class keeps no data of its own: results pass through the shared globals and the reference
 * arguments. A few hooks do more than forward: reading a proposal first clears the previous case,
 * the target and minimum hook goes on to the rider charges, and the client file update only
 * records a code.
 */
#include "engine/ul/ul_module.h"

#include "engine/ul/base_premium.h"
#include "engine/ul/case_edits.h"
#include "engine/ul/case_input.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/other_insured_rider.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/premium_by_option.h"
#include "engine/ul/premium_schedule.h"
#include "engine/ul/projection_driver.h"
#include "engine/ul/report_values.h"
#include "engine/ul/rider_charges.h"
#include "engine/ul/rider_rate_hook.h"
#include "engine/ul/segment_premiums.h"
#include "engine/ul/target_minimum.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_rate_files.h"

namespace engine {

void ULCmpw::ReadProposalCE() {
    // Both resets come before the read, since values the new proposal does not set would otherwise
    // remain from the last case.
    ul::reset_ul_globals();
    ul::reset_ul_rate_files();
    ul::ReadProposalCE();
}

void ULCmpw::PolicyCalc() { ul::PolicyCalc(); }

// The ul:: prefix is needed: without it the name would find this member, which would call itself
// without end.
void ULCmpw::ProjectScenario() { ul::ProjectScenario(); }

void ULCmpw::GuidelineMecTest(Integer& kind) { ul::GuidelineMecTest(kind); }

void ULCmpw::EditInitial(Integer& kind) { ul::EditInitial(kind); }

void ULCmpw::EditFinal(Integer& /*kind*/) { ul::EditFinal(); }

void ULCmpw::CalcSegmentValues(Integer& kind) { ul::CalcSegmentValues(kind); }

void ULCmpw::CalcBasePremium(Integer& /*issue_age*/) { ul::CalcBasePremium(); }

void ULCmpw::CalcPremiumSchedule(Integer& /*issue_age*/) { ul::CalcPremiumSchedule(); }

// The issue age and the three amounts are part of the hook's signature but do not reach the
// routine.
void ULCmpw::SetPremiumByOption(Integer& /*issue_age*/, double, double, double) { ul::SetPremiumByOption(); }

// The rider pass's last hook: once its rider loop has left the rider columns, the rider
// charges the projection deducts are taken from them (the projection only reads them).
void ULCmpw::CalcTargetMinimum(Integer& first_row, Integer& last_row) {
    ul::CalcTargetMinimum(first_row, last_row);
    // A positive error code skips the rider charges; zero or a negative code lets them go ahead.
    if (g_intEngineError <= 0) ul::SetRiderCharges();
}

void ULCmpw::CalcRiderColumns(Integer& rider, Integer& slot, Integer& first, Integer& last) {
    ul::CalcRiderColumns(rider, slot, first, last);
}

void ULCmpw::UpdateClientFile() {
    // Replaces whatever code was there before the entry is logged.
    g_intEngineError = ul::kWarnClientNotUpdated;
    LogError("Update client file");
}

void ULCmpw::LoadRiderRates(Integer& rider, Integer& slot, Integer& handled) { ul::LoadRiderRates(rider, slot, handled); }

void ULCmpw::LoadRiderRateFiles() { ul::LoadRiderRateFiles(); }

void ULCmpw::ReadProductRateFile(Integer& handled, RateReadArguments args) { ul::ReadProductRateFile(handled, args); }

void ULCmpw::SetReportTextVariables() { ul::SetReportTextVariables(); }

}  // namespace engine
