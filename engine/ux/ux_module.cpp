/*
 * Forwards the hooks the engine core calls to free functions in ux. The class adds no data of its
 * own: what one step leaves for the next stands in the module's globals, so one case is in work at
 * a time. Reading the proposal has to come first, because it clears that state and the later hooks
 * build on what it leaves.
 */
#include "engine/ux/ux_module.h"

#include "engine/ux/client_update.h"
#include "engine/ux/final_edits.h"
#include "engine/ux/initial_edits.h"
#include "engine/ux/joint_premiums.h"
#include "engine/ux/monthly_deductions.h"
#include "engine/ux/other_insureds.h"
#include "engine/ux/policy_setup.h"
#include "engine/ux/premium_schedule.h"
#include "engine/ux/projection_driver.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/proposal_reading.h"
#include "engine/ux/report_values.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/rider_rates.h"
#include "engine/ux/segment_rates.h"
#include "engine/ux/surrender_schedules.h"
#include "engine/ux/tax_globals.h"
#include "engine/ux/ux_globals.h"

namespace engine {

void UXCmpw::ReadProposalCE() {
    // The resets must precede the read: run after it, they would wipe the values it has just
    // derived.
    ux::reset_ux_globals();
    ux::reset_projection_globals();
    ux::reset_tax_globals();
    ux::reset_solve_globals();
    ux::ReadProposal();
}

void UXCmpw::PolicyCalc() { ux::SetUpPolicy(); }

// Without ux:: the name would find this member and call itself.
void UXCmpw::EditInitial(Integer& stage) { ux::EditInitial(stage); }

void UXCmpw::CalcPremiumSchedule(Integer&) { ux::CalcPremiumSchedule(); }

void UXCmpw::LoadSegmentRates() { ux::LoadSegmentRates(); }

void UXCmpw::LoadRiderRates(Integer& rider, Integer& slot, Integer& handled) { ux::LoadRiderRates(rider, slot, handled); }

void UXCmpw::CalcRiderColumns(Integer&, Integer&, Integer&, Integer&) { ux::CalcOtherInsuredColumns(); }

void UXCmpw::LoadRiderRateFiles() { ux::LoadRiderRateFiles(); }

void UXCmpw::CalcTargetMinimum(Integer&, Integer&) { ux::CalcTargetMinimum(); }

void UXCmpw::CalcSegmentValues(Integer& pass) { ux::CalcSegmentValues(pass); }

void UXCmpw::EditFinal(Integer&) { ux::EditFinal(); }

void UXCmpw::ProjectScenario() { ux::ProjectScenario(); }

void UXCmpw::SetReportTextVariables() { ux::SetReportTextVariables(); }

void UXCmpw::UpdateClientFile() { ux::UpdateClientFile(); }

}  // namespace engine
