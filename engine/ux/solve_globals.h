#pragma once
// The state of one UX solve: the search's bounds, direction and step, the trial and the
// best value found, and the income column the income solves fill.
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

extern Single SolveLow;         // smallest value the search may try
extern Single SolveHigh;        // largest value the search may try
extern Integer SolveDirection;  // +1 keep the smallest success, -1 the largest
extern Integer SolveStepSign;   // sign of the next move; 0 tries the start value first
extern Single SolveStepFactor;  // 1 until the search halves, then 0.5
extern Single SolveTrial;
extern Single SolveBest;        // the solve's result
extern Single SolveTolerance;   // the search ends once its step is not above this
extern bool SolveMet;           // a trial of the last search met the target

extern Integer IncomeKind;      // 1 income as loans (column 1L), 2 as withdrawals (2L)
extern Integer EntrySolveCode;  // the solve code as the solve step found it

void reset_solve_globals();

}  // namespace engine::ux
