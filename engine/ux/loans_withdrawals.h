#pragma once
// The policy year's loan and withdrawal: read from the ledger, cut to the policy's limits in
// the primary scenario, taken out of the accounts, and the loan's interest of the year.
#include "runtime/basic_types.h"

namespace engine::ux {

// Runs in projection modes 1 to 3 only (the closing run keeps the starting loan).
void TakeLoansAndWithdrawals();

// The loan rates of the year by scenario kind.
void SetLoanRates();

// True when the run projects the case's first scenario.
bool primary_scenario();

// A negative Account1 takes the shortfall from the newest layers; what is left after the
// oldest is dropped.
void cover_account1_shortfall();

}  // namespace engine::ux
