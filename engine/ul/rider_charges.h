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

// Fills RiderChargeTable from the rider columns the last rider pass left. A chosen rider this
// engine has no charge for, or a charge that would come out below zero, stops the case with
// kErrNotAvailable naming the rider.
void SetRiderCharges();

}  // namespace engine::ul
