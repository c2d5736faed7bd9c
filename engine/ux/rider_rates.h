#pragma once
// The riders the UX module reads itself in the rider pass: tables kept per face band, and
// riders read at another age, sex or key than the case's.
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;

// Product hook J: `handled` becomes -1 when the rider was read here, 0 when the core's
// standard reading must read it.
void LoadRiderRates(Integer rider, Integer position, Integer& handled);

}  // namespace engine::ux
