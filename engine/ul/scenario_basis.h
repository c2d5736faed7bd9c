#pragma once
// The interest and charge bases of the UL scenario kinds. The products of this engine
// credit a level current rate (kind 1), a level guaranteed rate (kind 3, held as a monthly
// factor) and their mean (the extra kind 6), each from ULProducts.ini, and charge a level
// monthly policy fee on the current and the guaranteed basis.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// kind -1 fills the per-policy charge tables; 1, 3 and the extra kind fill their interest
// factor column kM by policy year and their run count. Another kind stops the case with
// kErrNotAvailable.
void SetScenarioBasis(Integer kind);

}  // namespace engine::ul
