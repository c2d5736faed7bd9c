#include "engine/ul/ul_module.h"

#include "engine/ul/case_edits.h"
#include "engine/ul/case_input.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/projection_driver.h"
#include "engine/ul/rider_rate_hook.h"
#include "engine/ul/segment_premiums.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_rate_files.h"

namespace engine {

void ULCmpw::ReadProposalCE() {
    ul::reset_ul_globals();
    ul::reset_ul_rate_files();
    ul::ReadProposalCE();
}

void ULCmpw::PolicyCalc() { ul::PolicyCalc(); }

void ULCmpw::ProjectScenario() { ul::ProjectScenario(); }

void ULCmpw::GuidelineMecTest(Integer& kind) { ul::GuidelineMecTest(kind); }

void ULCmpw::EditInitial(Integer& kind) { ul::EditInitial(kind); }

void ULCmpw::EditFinal(Integer& /*kind*/) { ul::EditFinal(); }

void ULCmpw::CalcSegmentValues(Integer& kind) { ul::CalcSegmentValues(kind); }

void ULCmpw::LoadRiderRates(Integer& rider, Integer& slot, Integer& handled) { ul::LoadRiderRates(rider, slot, handled); }

void ULCmpw::LoadRiderRateFiles() { ul::LoadRiderRateFiles(); }

void ULCmpw::ReadProductRateFile(Integer& handled, RateReadArguments args) { ul::ReadProductRateFile(handled, args); }

}  // namespace engine
