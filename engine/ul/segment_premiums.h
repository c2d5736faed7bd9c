#pragma once
// The target and minimum premiums of each coverage segment: the level premium that,
// paid from the segment's start, accumulates under current charges and fixed interest to a
// share of the segment's face at a horizon.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// Hook P. kind 0: the target premium into 1P; -1: the minimum premium into 2P.
void CalcSegmentValues(Integer kind);

}  // namespace engine::ul
