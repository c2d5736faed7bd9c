#pragma once
// The dollar surrender charge of every coverage segment and schedule year for one
// projection run, the charge in force at an attained age, and the charge on a face decrease.
#include "runtime/bounded_array.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// Face units (thousands) of each segment that carry surrender charges, 0 to 120.
extern rt::Array<Single> SegmentUnits;

// Mode 0 sets the run's schedule up from the segments' rates; mode 1 answers the charge in
// force at `age`, less the charge on the year's face decrease, and lowers the later years'
// schedule by that charge. Any other mode does nothing.
void SegmentSurrenderCharge(Integer mode, Integer age, Single& surrender_charge, Single& withdrawal_charge,
                            Single& decrease_charge);

}  // namespace engine::ux
