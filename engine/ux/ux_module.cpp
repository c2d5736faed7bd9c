#include "engine/ux/ux_module.h"

#include "engine/ux/policy_setup.h"
#include "engine/ux/proposal_reading.h"
#include "engine/ux/rider_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine {

void UXCmpw::ReadProposalCE() {
    ux::reset_ux_globals();
    ux::ReadProposal();
}

void UXCmpw::PolicyCalc() { ux::SetUpPolicy(); }

void UXCmpw::LoadRiderRates(Integer& rider, Integer& slot, Integer& handled) { ux::LoadRiderRates(rider, slot, handled); }

}  // namespace engine
