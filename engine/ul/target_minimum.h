#pragma once
// Hook O: the face-change charges of the coverage layers by row, kept in step with the face
// schedule (FaceLayers). A product whose layers bear such charges (plans AP1 and AP2, or the
// rating method flag 1) stops with kErrNotAvailable.
// fault: the hook's own target and minimum amounts and the lines they go to are given nowhere;
// built as far as it is given, such a product would show target and minimum premiums made of
// the layer charges alone, a plainly wrong result, so the case stops naming what is missing.
#include "runtime/basic_types.h"

namespace engine::ul {

void CalcTargetMinimum(rt::Integer first_row, rt::Integer last_row);

}  // namespace engine::ul
