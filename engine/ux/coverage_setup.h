#pragma once
// The lives of a UX case: the base insured, a joint plan's second insured and the other
// insureds of the other-insured rider, each a coverage record set up from its client fields.
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;

// kind -1 the base insured (coverage 0), -4 the joint second insured (coverage 5), any other
// kind the five other insureds (coverages 1 to 5, only those with an amount). The rider's
// amount gets the total in thousands; each coverage's last age is counted on the scale of
// `reference_age` (99: none) and runs at most `maximum_years`. Rating errors stay in
// g_intEngineError for the caller.
void SetupRider(Integer kind, Integer rider, Integer reference_age, Integer maximum_years);

}  // namespace engine::ux
