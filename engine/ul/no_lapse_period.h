#pragma once
// The no-lapse guarantee period of the plans that carry one, from the guarantee chosen,
// the state and the face increases.
#include "runtime/basic_types.h"

namespace engine::ul {

// Replaces `period` (years) and publishes it as CaseValues 59 and 393.
void SetNoLapsePeriod(rt::Single& period);

}  // namespace engine::ul
