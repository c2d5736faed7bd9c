#pragma once
// Writers of the rates folder's binary files: rate files and Rider.dat. The demo carrier's
// compilers and the tests build their files with these.
#include <string>
#include <vector>

#include "engine/framework/core/rate_files.h"

namespace engine {

// A rate file: H1 (the header's record count) first, then `header` as H2, H3, ..., then
// the values.
std::string rate_file_bytes(const std::vector<rt::Single>& header, const std::vector<rt::Single>& values);

// One 184-byte Rider.dat record, texts blank-padded or cut to their widths.
std::string encode_rider_record(const RiderFileRecord& record);
// Rider.dat: the records in order, numbered from 1.
std::string rider_file_bytes(const std::vector<RiderFileRecord>& records);

}  // namespace engine
