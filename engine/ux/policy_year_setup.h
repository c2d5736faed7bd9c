#pragma once
// The first steps of a projected policy year: its premium, credited interest, face, first
// year amounts, modal premium and surrender charge, and the walk over the coverage segments.
#include "runtime/basic_types.h"

namespace engine::ux {

// Year, Age, Premium and CurrentOption set; leaves the year's interest, face, modal premium
// and surrender charge in the projection state, with the tax-law premiums recalculated and
// the year's premium within their limits.
void SetUpPolicyYear();

// At the current Age: a segment starting now becomes the segment charged; the guaranteed
// kinds read the guaranteed segment's rates.
void WalkSegments();

// The annual rate the scenario kind credits in policy `year` from its own rate column.
double scenario_annual_rate(rt::Integer kind, rt::Integer year);

}  // namespace engine::ux
