#pragma once
// The monthly rider charges the projection deducts with the policy fee (RiderChargeTable: the
// current basis by attained age from 0, the guaranteed basis from 100). A rider is charged
// exactly as the premium calculations count it, so that the account values and the
// guideline, target and minimum premiums rest on the same charges: the other-insured rider
// by its charge columns, the rider of entry 26 through the cost-of-insurance rate. A rider
// whose charge is defined nowhere stops the case instead of riding free.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;

// Fills RiderChargeTable from the rider columns the rider pass left; the rider pass's last
// hook runs it. A chosen rider this engine has no charge for, or a charge that would come out
// below zero, stops the case with kErrNotAvailable naming the rider.
// fault: the routine that defines those charges is not given; a chosen rider without one would
// be illustrated as riding free, and a charge below zero credited, both plainly wrong ledgers.
void SetRiderCharges();

}  // namespace engine::ul
