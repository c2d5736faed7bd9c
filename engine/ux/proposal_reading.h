#pragma once
// The UX proposal reader: the client's input and the product record turned into the case
// the later hooks work on (insureds, riders, solve code, premiums, schedules, segments).
namespace engine::ux {

// Product hook A. Stops at the first failure with g_intEngineError set.
void ReadProposal();

}  // namespace engine::ux
