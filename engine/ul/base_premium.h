#pragma once
// The target premium of a UL case by row (1P and 17P), with the yearly charges of the riders
// on the base coverage and the modal rider premium of the issue row.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

// Hook D.
void CalcBasePremium();

// The premium field of the rider of a UL entry; 0 without the rider.
Single rider_premium(Integer entry);
void set_rider_premium(Integer entry, double premium);
// Its units; the coverage rider's only up to its last age.
Single rider_units(Integer entry);
Single coverage_rider_units(Integer row);

}  // namespace engine::ul
