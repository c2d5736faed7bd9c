#pragma once
// The solves that change the face of a UX case: the face that carries the case to its
// target, the face for a guideline premium, and the split of a total face between the base
// plan and the coverage rider.
#include "runtime/basic_types.h"

namespace engine::ux {

// The least share of a total face the coverage rider of the Base/PIR solves carries, in
// thousands.
inline constexpr rt::Single kCoverageRiderUnits = 25;

// A solved face outside the control file's limits.
inline constexpr rt::Integer kErrSolvedFaceLimits = 20;

// Runs the work of a face solve code; false when the code is none of them.
bool SolveFaceKind(rt::Integer code);

}  // namespace engine::ux
