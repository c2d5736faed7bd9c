#pragma once
// The surrender charge schedule of each coverage segment: a charge per 1000 and its factor
// for every schedule year, read at the segment's start age and face band.
#include "runtime/basic_types.h"

namespace engine::ux {

// Product hook I. Entries of segment j and year d stand at (j - 1) x SurrenderYears + d;
// a case whose schedules would pass the 500 entries stops with error 27 (segment in
// message value 2). Rate read errors end it at once.
void LoadSegmentRates();

}  // namespace engine::ux
