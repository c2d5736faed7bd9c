#pragma once
// Hook O: the face-change charges of the coverage layers by row. Only the layer part of
// this hook is carried: a product whose layers bear such charges (plans AP1 and AP2, or
// the rating method flag 1) stops with kErrNotAvailable.
#include "runtime/basic_types.h"

namespace engine::ul {

void CalcTargetMinimum(rt::Integer first_row, rt::Integer last_row);

}  // namespace engine::ul
