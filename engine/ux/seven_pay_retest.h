#pragma once
// The 7-pay re-test at the end of a projection run: the premiums the ledger now holds are
// tested again against the 7-pay limit, without the owner's request to enforce it, so a run
// whose final premiums make a modified endowment says so.
#include "runtime/basic_types.h"

namespace engine::ux {

// The modified endowment error the re-test raises when the owner asked for the limit.
inline constexpr rt::Integer kErrSevenPayRetest = 76;

// After the policy years of the primary scenario; leaves MecState raised only by this pass
// and client field 105 as it was (unless the run ends with the error).
void RetestSevenPay();

}  // namespace engine::ux
