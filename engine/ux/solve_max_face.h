#pragma once
// The face a premium buys: the largest face whose minimum or target premium the planned
// premium covers, bracketed by the product's face bands and then halved towards it.
#include "runtime/basic_types.h"

namespace engine::ux {

// Errors of the search, each waived by client field 298 "YES" (the message values are set
// either way).
inline constexpr rt::Integer kErrFaceBelowBands = 1;
inline constexpr rt::Integer kErrPremiumBelowMinimum = 46;

// The face search of the face-by-premium-option solves (codes 21, 34, 36). Result in
// FaceByAge, SegmentAmount(1) and FaceAmountCy, or the error with its message values.
void SolveMaxFace();

// The face-by-premium-option solve: the option's premium, the face it buys, the premium of
// the option for that face. Errors in g_intEngineError.
void SolveFaceByPremiumOption(rt::Integer code);

}  // namespace engine::ux
