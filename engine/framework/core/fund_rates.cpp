#include "engine/framework/core/fund_rates.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/fund_rate_file_writer.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/table_lookup.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine {

namespace {

constexpr Integer kFundValueSection = 605;

struct FundRateFile {
    std::size_t name_offset;  // in the product record
    std::size_t fund_offset;
};
constexpr FundRateFile kFirstFile{251, 263}, kSecondFile{293, 305};

// Copies RateValues 0 to its count into one column; the count is cut to the table's rows.
void take_rate_list(FundRateTable& table, Long column) {
    const Long n = std::min<Long>(static_cast<Long>(RateValues(0)), kFundRateRowLast);
    table(column, 0) = static_cast<Single>(std::max<Long>(n, 0));
    for (Long r = 1; r <= n; ++r) table(column, r) = RateValues(r);
}

// One column from a named file; false when the file was missing.
bool fill_column(FundRateTable& table, Long column, const std::string& file_name, const std::string& fund_name) {
    g_sngMessageValue1 = FindFundRate(file_name, fund_name);
    if (g_intEngineError > 0) return false;
    take_rate_list(table, column);
    return true;
}

// A name field of the product record; a record never written holds zero bytes there.
std::string product_text(std::size_t offset, std::size_t width) {
    std::string s = ProductRecord.text_at(offset, width);
    s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
    return s;
}

Single column_row(const FundRateTable& table, Long column, Single code) {
    const double row = std::nearbyint(static_cast<double>(code) - 1000.0 * column);
    if (row < 0 || row > kFundRateRowLast) return 0;
    return table(column, static_cast<Long>(row));
}

Single section_value(Single code, const FundRecord& fund) {
    if (!CaseValues.allocated() || CaseValues.ubound() < 232) return 0;
    CaseValues(cv::MessageValue1) = code;
    CaseValues(cv::MessageValue2) = fund.FundNumber;
    return static_cast<Single>(rt::Val(TableLookup(kFundValueSection, "0")));
}

}  // namespace

std::string fund_rate_path(const std::string& file_name) {
    return ProgDir + "\\" + rt::RTrim(CompanyOptions.CompanyFolder) + rt::RTrim(file_name);
}

Single FindFundRate(const std::string& file_name, const std::string& fund_name) {
    const std::string path = fund_rate_path(file_name);
    if (!FileFound(path)) {
        set_file_error(kErrFileMissing, path);
        return 0;
    }
    const std::string bytes = rt::read_file(path);
    const std::string search = rt::UCase(rt::RTrim(fund_name));
    Single result = 0;
    Long n = 0;
    rt::ByteReader in(bytes);
    for (std::size_t k = 0; k < bytes.size() / kFundRateRecordBytes; ++k) {
        const std::string name = rt::UCase(in.get_fixed(20));
        in.skip(8);
        const Single rate = in.read<Single>();
        const Single marker = in.read<Single>();
        in.skip(4);
        if (rt::RTrim(name) == search) result = rate;
        if (marker != kFundRateUnlisted && (search.empty() || name.find(search) != std::string::npos) &&
            n < kRateValuesLast)
            RateValues(++n) = rate;
    }
    RateValues(0) = static_cast<Single>(n);
    return result;
}

void BuildFundRateTable(FundRateTable& table) {
    table.clear();
    // Premal.rat is looked for under its bare name, in the current folder, and read from the
    // company folder.
    if (FileFound("Premal.rat") &&
        !fill_column(table, 3, "Premal.rat", product_text(kFirstFile.fund_offset, 30)))
        return;
    for (auto [column, file] : {std::pair{2, kSecondFile}, std::pair{1, kFirstFile}}) {
        const std::string name = rt::Trim(product_text(file.name_offset, 12));
        if (!name.empty() && !fill_column(table, column, name, product_text(file.fund_offset, 30))) return;
    }
}

Single ResolveFundValue(Single value, const FundRateTable& table, const FundRecord& fund) {
    if (value >= 1000 && value <= 1999) return column_row(table, 1, value);
    if (value >= 2000 && value <= 2999) return column_row(table, 2, value);
    if (value >= 3000 && value <= 3999) return column_row(table, 3, value);
    if (value >= 4000 && value <= 4999) return section_value(value, fund);
    return value;
}

void ResolveFundValues(FundRecord& fund, const FundRateTable& table) {
    auto resolve = [&](Single& v) { v = ResolveFundValue(v, table, fund); };
    resolve(fund.Value6);
    for (Single& v : fund.Values26) resolve(v);
    resolve(fund.Value33);
    for (Single& v : fund.Values14) resolve(v);
    fund.Total15 = fund.Values14[0] + fund.Values14[1] + fund.Values14[2];
    if (fund.DisplayName.empty()) fund.DisplayName = fund.FundName;
}

}  // namespace engine
