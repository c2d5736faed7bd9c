#pragma once
// funds.ini and fund_rates.csv: the readable sources of PremAl.Ali and the named fund rate
// files, and the same forms written back from the files.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/demo_fund_files.h"

namespace demo {

PremAlFile compile_funds(std::string_view text, const std::string& source);
std::string funds_source_text(const PremAlFile& file);

// The fund rate files of fund_rates.csv in the order they first appear, each with its records.
std::vector<std::pair<std::string, std::vector<FundRate>>> compile_fund_rates(std::string_view text,
                                                                              const std::string& source);
// The CSV lines (after the heading) of one fund rate file.
std::string fund_rates_source_text(const std::string& file_name, const std::vector<FundRate>& rates);
inline constexpr std::string_view kFundRatesHeading = "file,name,date,rate,marker";

}  // namespace demo
