#pragma once
// Hook J of the UL module: the riders whose rates the module reads itself.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// `handled` becomes -1 for the riders the module reads; 0 leaves the rider to the core.
void LoadRiderRates(Integer rider, Integer slot, Integer& handled);

}  // namespace engine::ul
