#pragma once
// The credited interest of the scenario kinds: the product's rate file read once (kind -1),
// then per kind a column of yearly factors in LedgerMatrix (column kM, one row per policy
// year) and the number of projection runs the kind gets.
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;

// Kind -1 the rate file set-up; 0 to 6 the factors of that kind (2 the client's interest
// schedule, 3 to 5 monthly factors); 7 the history table. Errors in g_intEngineError.
void SetInterestScenario(Integer kind);

// The fund whose history starts in 1987 (the other funds' history starts in 1981).
inline constexpr const char* kLateHistoryFund = "INDEX-LINKED ACCOUNT";

}  // namespace engine::ux
