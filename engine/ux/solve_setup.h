#pragma once
// The set-up of a UX solve: the target made reachable, the solve's title, what the solve
// clears before it searches, and the income period made valid.
#include "runtime/basic_types.h"

namespace engine::ux {

// Nothing to solve with: a new case without premium and lump sum.
inline constexpr rt::Integer kErrNothingToSolve = 80;
// No face meets the target with the premium paid.
inline constexpr rt::Integer kErrNoFaceForPremium = 5;
// No value of a premium, payment, lump-sum or income solve meets the target.
inline constexpr rt::Integer kErrTargetNotMet = 81;

// Prepares the case for the solve code held in g_intClientUpdateCode. Errors in
// g_intEngineError (kErrNothingToSolve).
void SetupSolve();

}  // namespace engine::ux
