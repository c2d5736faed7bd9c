#pragma once
// The cash value accumulation test's values by age: the present value of the guaranteed
// charges (11G) and the net single premium (10G), from a level-premium run with the CVAT
// flag.
#include "engine/ux/guideline_premiums.h"

namespace engine::ux {

void WriteCvatColumns(const GuidelineVectors& v, const GuidelineSums& sums, Integer start, Single amount);

}  // namespace engine::ux
