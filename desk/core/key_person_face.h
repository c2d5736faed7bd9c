#pragma once
// The face amount of a key-person case: the insured's value to the business, worked out
// from the valuation inputs of the client (fields 910 to 921).
#include "runtime/basic_types.h"

namespace desk {

// Field 910's first letter chooses method W, C or M; any other letter (or none) takes the
// average of the methods that come out above 0. The amount is rounded down to a whole
// 1000. Only `amount` changes.
void KeyPersonFaceAmount(rt::Single& amount);

}  // namespace desk
