#pragma once
// The solves that change the face of a UX case: the face that carries the case to its
// target, and the face for a guideline premium.
#include "runtime/basic_types.h"

namespace engine::ux {

// A solved face outside the control file's limits.
inline constexpr rt::Integer kErrSolvedFaceLimits = 20;

// Runs the work of a face solve code; false when the code is none of them.
bool SolveFaceKind(rt::Integer code);

}  // namespace engine::ux
