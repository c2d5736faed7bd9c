#pragma once
// The solves that change what is paid into or taken out of a UX policy while its face
// stays: premium years, lump sum, level premium, income amount and years, the premium of
// the premium input and the premiums at a guideline amount.
#include "runtime/basic_types.h"

namespace engine::ux {

// Runs the work of a premium-side solve code; false when the code is none of them.
bool SolvePremiumKind(rt::Integer code);

// The premium of the premium option (code 21, 34 to 37) rounded up to the cent, in 0P at
// every age from the issue age to maturity; 0 for any other code.
void SetSolvedPremium(rt::Integer code, rt::Single amount, rt::Single multiple);

// A solved lump sum in whole units, rounded up; below 10 none.
rt::Single SolvedLumpSum(rt::Single found);

// The premium of policy year y + 1 of a guideline solve of `code` (40 to 49): the growth of
// the guideline single premium less the lump sums (41), the guideline level premium just
// under its cent (42), the 7-pay premium of the issue age (43), else p, the rounded
// guideline amount of the code.
rt::Single GuidelinePremiumOfYear(rt::Integer code, rt::Long y, rt::Single p);

}  // namespace engine::ux
