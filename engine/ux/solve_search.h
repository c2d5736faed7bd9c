#pragma once
// The search of the UX solves: trials between SolveLow and SolveHigh, each applied to the
// case, run through the rider pass and a projection, and judged against the target.
#include "runtime/basic_types.h"

namespace engine::ux {

// Searches for the solve code in g_intClientUpdateCode; the caller has set the bounds, the
// direction, SolveStepSign 0 and SolveStepFactor 1. The result is SolveBest, the start bound
// when no trial met the target; the case is left as the last trial set it. An error of a
// pass ends the search with g_intEngineError set.
void SolveIterate();

// Lump sum i (0 to 3) of the case: the premium tests restore the amounts paid at issue from
// their saved copy at the start of every projection, so a solved lump sum goes into both.
void SetLumpSum(rt::Long i, rt::Single amount);

// The income stream into its column (1L for loans, 2L for withdrawals), the other cleared.
void FillIncomeColumn();

// Writes a solved face into the case as every face solve's trial does.
void LayOutSolvedFace(rt::Single face);

}  // namespace engine::ux
