#pragma once
// Puts a solve's results back into the client's fields and yearly schedules and rewrites
// the client file, so the workbench shows the solved case.
namespace engine::ux {

// The solved premium, premium period (in the form it was entered: "A65", "Y20" or 20),
// face, lump sums and income into the client fields; the premiums, loans, withdrawals and
// face by policy year into the schedules from the first projected year to age 100 or the
// maturity age; then the client file the case was read from is written.
void UpdateClientFile();

}  // namespace engine::ux
