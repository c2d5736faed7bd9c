#pragma once
// The three parts of a policy loan: a part within a limit (preferred), the rest (regular),
// and a part carried in from before the projection.
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Single;

// A loan that grows or stays is split at `limit` into part2 (within it) and part1 (the
// rest); part3 stays. A repayment (`change` below 0) comes out of part1, part2, part3 in
// that order; what is left after part3 is dropped.
void SplitAmount(Single balance, Single change, Single limit, Single& part3, Single& part1, Single& part2);

}  // namespace engine::ux
