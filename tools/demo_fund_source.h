#pragma once
// funds.ini and fund_rates.csv: the readable sources of the premium allocation file
// PremAl.Ali and of the named fund rate files (Rovo.rat, VLHist.rat), compiled with the
// engine's writers, and the same forms listed back from the files.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/framework/core/fund_rate_file_writer.h"
#include "engine/framework/core/premium_allocation_records.h"

namespace demo {

struct FundsFile {
    engine::FundFileHeader header;
    std::vector<engine::FundRecord> funds;  // records 0 to N; record 0 is the empty place holder
    std::vector<engine::FundIndexRecord> index;
};

FundsFile compile_funds(std::string_view text, const std::string& source);
std::string funds_file_bytes(const FundsFile& file);
// Every record of a premium allocation file; one that ends early or runs on past its last
// index record throws std::runtime_error.
FundsFile read_funds_file(std::string_view bytes);
std::string funds_source_text(const FundsFile& file);

inline constexpr std::string_view kFundRatesHeading = "file,name,date,rate,marker,maximum";
// The fund rate files of fund_rates.csv in the order they first appear, each with its records.
std::vector<std::pair<std::string, std::vector<engine::FundRateRecord>>> compile_fund_rates(std::string_view text,
                                                                                            const std::string& source);
// The whole 40-byte records of a fund rate file.
std::vector<engine::FundRateRecord> read_fund_rate_records(std::string_view bytes);
// The CSV lines (after the heading) of one fund rate file.
std::string fund_rates_source_text(const std::string& file_name, const std::vector<engine::FundRateRecord>& rates);

}  // namespace demo
