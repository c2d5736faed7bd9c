#pragma once
// The target and minimum premiums of a joint plan by coverage segment, from the monthly
// deductions and the joint cost of insurance, accumulated at the carrier's pricing rates.
#include "runtime/basic_types.h"

namespace engine::ux {

// Product hook CalcSegmentValues: pass 0 the target premium (1P), -1 the minimum (2P).
void CalcSegmentValues(rt::Integer pass);

}  // namespace engine::ux
