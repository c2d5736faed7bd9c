#pragma once
// The premium schedules of a UL case: the minimum premium by row (2P, 16P), the level
// premium of a rated case, the premium-share rider of entry 31 and the monthly rounding of
// the four premium columns.
#include "runtime/basic_types.h"

namespace engine::ul {

using rt::Integer;
using rt::Single;

// Hook N.
void CalcPremiumSchedule();

// The sum of a ledger column over `years` rows from `first_row` (not past maturity) / years.
Single LevelAverage(const char* column, Integer first_row, Single years);

}  // namespace engine::ul
