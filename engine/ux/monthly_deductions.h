#pragma once
// The monthly deduction of the policy by attained age, current and guaranteed: the base
// coverage's unit and flat-extra charges, the riders' charges and the insureds' coverages.
#include "runtime/basic_types.h"

namespace engine::ux {

// Product hook O: every age from the issue age to the maturity age, whatever the arguments.
void CalcTargetMinimum();

}  // namespace engine::ux
