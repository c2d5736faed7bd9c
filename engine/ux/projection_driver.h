#pragma once
// The projection of one scenario kind, policy year by policy year: the run's set-up, the
// year step (year set-up, loans and withdrawals, charges, months, year end) for every year,
// and the 7-pay re-test of the premiums the run leaves.
namespace engine::ux {

// Product hook H. A case whose indexes would leave the projection's arrays ends with
// kErrProjectionIndex and projects nothing.
void ProjectScenario();

}  // namespace engine::ux
