#pragma once
// The solves of the UL policy set-up: the value of the case (premium, face, lump sum,
// premium years, income) that makes the first scenario's projection, or the guideline
// premium test, meet the case's target, found by bisection over full projections.
#include <vector>

#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

// The iteration state, with what the face-band search and scan found: the band whose lowest
// face the first year's payments cover, the face the search settled on, and the band faces
// the scan left as the bisection's bounds.
struct SolveState {
    Single low = 0, high = 0, trial = 0, best = 0, step_factor = 1, tolerance = 1;
    Integer direction = 1, move = 0;
    bool met = false;  // some trial met the target
    Integer band = 0;
    Single search_face = 0, scan_low = 0, scan_high = 0;
    std::vector<double> premiums;  // the premium column by row from the issue row, as the solve found it
};
extern SolveState Solve;

// A target no trial meets (the solve named as the case names it, in ReportText(rpt::MessageItem)).
// fault: storing the bound opposite the start as the solved value would illustrate a case
// that misses its target as solved, a failure reported as success; the case stops instead.
inline constexpr Integer kErrTargetNotMet = 1432;
inline constexpr Integer kErrSolvedFaceLimits = 20;
inline constexpr Integer kErrNothingToSolveWith = 80;
// The face-band search: a face below the minimum for a premium below the modal minimum; no
// face the payments support; no rate to price a face by.
inline constexpr Integer kErrFaceBelowMinimum = 1;
inline constexpr Integer kErrNoFaceForPremium = 5;
inline constexpr Integer kErrNoFaceFound = 69;

// Bounds, tolerance and case values before the solve of g_intSolveType; a solve type this
// engine does not have is kErrNotAvailable, named as the case names it.
// fault: a type no trial can apply would be searched with bounds of no meaning, every trial
// the case as entered, and illustrated as solved; it is refused before any trial.
void SetupSolve();
// For the face solves: from the plan's top face band down, the first band whose lowest face
// the first year's payments (premium and lump sums) cover against the premium limit of the
// face (g_curFaceSolveLimit), then the largest face of that band they cover, by halving steps
// in face units from the face the face-solve rate prices them at. The face is laid out;
// Solve.band and Solve.search_face keep what was found.
void FaceBandSearch();
// A face trial's rider pass raises the first year's premium to the minimum premium of that
// face where the premium option asks for it.
// fault: kept from trial to trial, the raise a larger trial face called for would stay with
// every smaller face tried after it and with the solved face, whose premium would then be
// one it does not need; each face trial, and the solved face, start from the premiums the
// solve found.
void RestoreSolvePremiums();
// The solve of g_intSolveType, its result written into the case.
void solve_case();

}  // namespace engine::ul
