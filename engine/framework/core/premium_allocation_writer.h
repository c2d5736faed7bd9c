#pragma once
// Writes a premium allocation file PremAl.Ali, for the demo carrier's compiler and for tests.
#include <string>
#include <vector>

#include "engine/framework/core/premium_allocation_records.h"

namespace engine {

// The file's bytes: the header with id 900 (version as given, 1 when 0), the fund count N
// set to funds.size() - 1 and the length field to the file's length; the fund records
// 0 to N; then N + 1 index records (`index` padded with empty ones).
std::string premium_allocation_file_bytes(FundFileHeader header, const std::vector<FundRecord>& funds,
                                          const std::vector<FundIndexRecord>& index = {});

}  // namespace engine
