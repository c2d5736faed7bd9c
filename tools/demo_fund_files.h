#pragma once
// The company folder's fund files: the premium allocation file PremAl.Ali (header, fund
// records 0 to N, index records 0 to N) and the named fund rate files of 40-byte records
// (Rovo.rat, VLHist.rat). Writers for the compiler, readers for the dump and the checks.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace demo {

inline constexpr rt::Integer kPremAlFileId = 900;
inline constexpr std::size_t kFundRateRecordSize = 40;

// The fund fields the demo sets; every other field of a record is zero or empty.
struct FundRecord {
    rt::Long Number = 0;          // field 1, the client's key
    std::string Status;           // field 2, one character
    std::string Kind;             // field 3, investment type
    std::string Name;             // field 4
    std::string Date;             // field 5
    rt::Single Rate = 0;          // field 6, credited rate in percent
    std::string DisplayName;      // field 21
    rt::Single Allocation = 0;    // field 44, stored allocation percentage
    std::vector<rt::Single> Models;  // field 45, percentages in models 1 to 20
};

struct PremAlFile {
    rt::Integer Version = 1;
    std::vector<std::string> ModelNames;  // header field 7, at most 20
    std::vector<std::string> SortTexts;   // header field 9, at most 20
    std::vector<FundRecord> Funds;        // records 0 to N; record 0 is the place holder
    bool OtherFieldsSet = false;          // read back: a field the demo never sets is not empty
};

// The file's bytes; the header's length field holds the file's length.
std::string premal_file_bytes(const PremAlFile& file);
// Reads every record; a file that is not a premium allocation file, ends early or runs on
// past its last index record throws std::runtime_error.
PremAlFile read_premal_file(std::string_view bytes);

struct FundRate {
    std::string Name;  // 20
    std::string Date;  // 8
    rt::Single Rate = 0;
    rt::Single Marker = 0;
};
std::string fund_rate_file_bytes(const std::vector<FundRate>& rates);
// The whole records of the file; a shorter tail is ignored, as the engines do.
std::vector<FundRate> read_fund_rate_file(std::string_view bytes);

}  // namespace demo
