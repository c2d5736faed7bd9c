#pragma once
// The solves of the UL policy set-up: the value of the case (premium, face, lump sum,
// premium years, income) that makes the first scenario's projection, or the guideline
// premium test, meet the case's target, found by bisection over full projections.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

// The iteration state.
struct SolveState {
    Single low = 0, high = 0, trial = 0, best = 0, step_factor = 1, tolerance = 1;
    Integer direction = 1, move = 0;
    bool met = false;  // some trial met the target
};
extern SolveState Solve;

// A target no trial meets (its solve type in ReportText(231)).
inline constexpr Integer kErrTargetNotMet = 1432;
inline constexpr Integer kErrSolvedFaceLimits = 20;
inline constexpr Integer kErrNothingToSolveWith = 80;

// Bounds, tolerance and case values before the solve of g_intSolveType.
void SetupSolve();
// The solve of g_intSolveType, its result written into the case.
void solve_case();

}  // namespace engine::ul
