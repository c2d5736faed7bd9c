#pragma once
// Fund rates: the named rate files of the company folder and the coded values of a fund
// record (1000 to 4999) that stand for a rate from them or from lookup section 605.
#include <string>

#include "engine/framework/core/premium_allocation_records.h"
#include "runtime/bounded_array.h"

namespace engine {

inline constexpr Long kFundRateRowLast = 200;

// Columns 1 to 3, rows 0 to 200: row 0 the number of rates, rows 1 on the rates. Column 1
// comes from the product's first fund rate file, 2 from its second, 3 from Premal.rat.
class FundRateTable : public rt::Array2<Single> {
public:
    FundRateTable() : rt::Array2<Single>(1, 3, 0, kFundRateRowLast) {}
};

// ProgDir & "\" & company folder & file name, blanks after each removed.
std::string fund_rate_path(const std::string& file_name);

// The rate of the fund named exactly `fund_name` (case and trailing blanks aside; the last
// such record stands), 0 when none. RateValues gets the rates of every fund whose name
// contains it, unless marked -11000, with their count in element 0 (at most 240 are kept).
// A missing file: 956 with its path in ReportText(rpt::MissingFile), RateValues untouched.
Single FindFundRate(const std::string& file_name, const std::string& fund_name);

// Clears the table and fills its columns from the product's rate files and Premal.rat;
// stops at the first file that is missing.
void BuildFundRateTable(FundRateTable& table);

// The value a coded value stands for: 1000s, 2000s and 3000s read column 1, 2 and 3 at the
// row of the code's last three digits (0 outside the table); 4000s look up section 605 for
// the fund; any other value stands for itself.
Single ResolveFundValue(Single value, const FundRateTable& table, const FundRecord& fund);

// Resolves fields 6, 26, 33 and 14 of the record, totals field 14 into field 15 and gives an
// empty display name the fund name.
void ResolveFundValues(FundRecord& fund, const FundRateTable& table);

}  // namespace engine
