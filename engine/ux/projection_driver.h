#pragma once
// The projection of one scenario kind, policy year by policy year: the run's set-up, the
// year step (year set-up, loans and withdrawals, charges, months, year end) for every year,
// and the 7-pay re-test of the premiums the run leaves.
namespace engine::ux {

// Product hook H. A case whose indexes leave the projection's arrays (a scenario kind
// outside 0 to 9, ages outside the face, ledger and rate tables, more years than the month
// arrays hold) raises the run-time subscript error to the caller.
void ProjectScenario();

}  // namespace engine::ux
