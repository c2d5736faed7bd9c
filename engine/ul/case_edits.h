#pragma once
// The UL engine's own case edits: rider amounts within their limits and loans and
// withdrawals at their minimums before the projections; agent, face, premium, rider and
// tax-law findings after them.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// Hook C: kind 1 and 2 from the driver, -1 from the rider pass; the loan and withdrawal
// minimums are checked for kind 1 only.
void EditInitial(Integer kind);

// Hook F: stops at the first error; warnings are logged and the checks go on.
void EditFinal();

}  // namespace engine::ul
