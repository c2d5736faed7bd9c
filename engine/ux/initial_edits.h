#pragma once
// The UX initial edits: the case's limits, the other insureds' coverage against the no-lapse
// period, the rider amounts the projection uses, and (by stage) the modal premium and the
// smallest loan or withdrawal.
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;

// Errors of the edits.
inline constexpr Integer kErrCoverageEnds = 42, kErrCoverageEndsNY = 64, kErrModalPremium = 54,
                         kErrIncomeBelowMinimum = 19, kErrPremiumRaised = 350;

// Stage 1 and 2 from the driver, -1 from the rider pass, 0 from the face solves. An error
// stays in g_intEngineError.
void EditInitial(Integer stage);

}  // namespace engine::ux
