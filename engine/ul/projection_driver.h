#pragma once
// Hook H of the UL module: one projection of the case under the current scenario kind.
namespace engine::ul {

// Projects the policy year by year, twelve monthly steps a year, and leaves the kind's
// ledger columns, the loans and withdrawals of the first kind and the lapse year. The rider
// charges are taken afresh from the last rider pass first; a rider without a charge stops it.
void ProjectScenario();

}  // namespace engine::ul
