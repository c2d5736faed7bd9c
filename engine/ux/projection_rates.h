#pragma once
// Safe reads of the rate tables the projection charges from: a rider index block position
// without a rider, or an age outside the table, reads 0 and writes nothing.
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Long;

// RiderRateMatrix at the rider index that block position `position` holds.
double rate_at(Integer position, Long age);
void set_rate_at(Integer position, Long age, double value);
// True when the block holds a rider index at `position`.
bool has_rate_row(Integer position);
// True when the rider at `position` is on the case (its amount in thousands above 0).
bool rider_present(Integer position);
// Its cease age, 0 without the rider.
Integer rider_cease_age(Integer position);

}  // namespace engine::ux
