/*
 * Defines the search state the solves share as globals, and a reset that returns it to its initial
 * values.
 */
#include "engine/ux/solve_globals.h"

namespace engine::ux {

Single SolveLow = 0, SolveHigh = 0, SolveStepFactor = 1, SolveTrial = 0, SolveBest = 0, SolveTolerance = 1;
bool SolveMet = false;
Integer SolveDirection = 1, SolveStepSign = 0, IncomeKind = 2, EntrySolveCode = 0;

// Keep these values equal to the initializers above; solve_face, for one, sets SolveDirection to
// -1 without restoring it itself.
void reset_solve_globals() {
    SolveLow = SolveHigh = SolveTrial = SolveBest = 0;
    SolveStepFactor = SolveTolerance = 1;
    SolveDirection = 1;
    SolveStepSign = 0;
    IncomeKind = 2;
    EntrySolveCode = 0;
    SolveMet = false;
}

}  // namespace engine::ux
