#pragma once
// The federal tax-law premiums of a UL policy (guideline single and level premiums, 7-pay
// premium) per coverage segment, and the limit and 7-pay tests over the premiums.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// Hook E. kind 1: single and level premiums; 2: the 7-pay premium; 51, 52, 53 one of them
// without the tests; any other all three. The tests run for every kind but 50 to 55.
void GuidelineMecTest(Integer kind);

// The guideline limit test and the 7-pay test (Integer kind as for GuidelineMecTest).
void MecTest(Integer kind);

// The first row the illustration projects (after a reproposal's elapsed years).
Integer first_projected_row();

}  // namespace engine::ul
