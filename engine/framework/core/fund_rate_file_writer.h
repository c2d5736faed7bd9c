#pragma once
// Writes a fund rate file (Premal.rat, VLHist.rat, a product's rate file): 40-byte records
// of a 20-character name, an 8-character text, the rate, the marker and a spare single.
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace engine {

inline constexpr std::size_t kFundRateRecordBytes = 40;
// A marker that keeps a record out of the rate list.
inline constexpr rt::Single kFundRateUnlisted = -11000;

struct FundRateRecord {
    std::string Name;
    std::string Text;
    rt::Single Rate = 0;
    rt::Single Marker = 0;
    rt::Single Spare = 0;
};

std::string fund_rate_file_bytes(const std::vector<FundRateRecord>& records);

}  // namespace engine
