#pragma once
// The UL module's own rate files: the face-change charges and durational vectors the
// engine's rate reader asks the module for, and the cost-of-insurance tables of every
// coverage segment with the guaranteed table after them.
#include <array>

#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rate_files.h"

namespace engine::ul {

using rt::Integer;

inline constexpr Integer kReadIncreaseCharges = 764;
inline constexpr Integer kReadByDuration = 766;
inline constexpr Integer kErrTooManyRates = 27;

// Hook Q: handled -1 for options 764 and 766 on a file that exists, else 0.
void ReadProductRateFile(Integer& handled, RateReadArguments args);

// Hook L: CoiRates and SegmentRateBase for every segment, then the guaranteed table.
void LoadRiderRateFiles();

// The rate files a rate source of 98 or 99 opens for the whole run.
extern std::array<RateVectorFile, 2> OpenProductRateFiles;

void reset_ul_rate_files();

}  // namespace engine::ul
