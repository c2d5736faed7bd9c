#include "engine/framework/core/premium_allocation.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/fund_rates.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine {

rt::Array<FundRecord> FundTable;
rt::Array<FundIndexRecord> FundIndexRecords;
FundFileHeader FundHeader;
Integer g_intLastFundPosition = 0;

namespace {

std::optional<PremAlContents> read_premal(const std::string& path, bool with_index) {
    std::optional<rt::RecordFile> file;
    CheckFileHeader(path, kPremAlFileId, kPremAlVersionLimit, file);
    if (g_intEngineError > 0 || !file) return std::nullopt;
    try {
        file->seek(1);
        const std::string bytes = file->read_bytes(static_cast<std::size_t>(file->lof()));
        file->close();
        return read_premium_allocation(bytes, with_index);
    } catch (const rt::Error&) {
        // fault: fund records or a text that run past the end of the file would be read past
        // its end; the file is refused as a short one (955).
        set_file_error(kErrFileShort, path);
    }
    return std::nullopt;
}

std::string client_field(Long field) {
    return ClientData.allocated() && field <= ClientData.ubound() ? ClientData(field) : std::string();
}

// Whole fund numbers, halves to even; one no int32 can hold chooses a fund no file has.
Long fund_number_of(const std::string& text) {
    const double v = std::nearbyint(rt::Val(text));
    if (!(std::fabs(v) <= 2147483647.0)) return -1;
    return static_cast<Long>(v);
}

std::vector<FundChoice> client_choices() {
    std::vector<FundChoice> chosen(kFundPositionLast + 1);
    for (Long k = 1; k <= kFundPositionLast; ++k) chosen[k] = client_fund_choice(k);
    return chosen;
}

Long last_filled(Long current, Long position) { return std::max(current, position); }

}  // namespace

FundChoice client_fund_choice(Long k) {
    Long field = 0;
    if (k >= 1 && k <= 20) field = 419 + 2 * k;
    else if (k >= 21 && k <= kFundPositionLast && ClientData.allocated() && ClientData.ubound() >= 800)
        field = 559 + 2 * k;
    if (field == 0) return {};
    return FundChoice{fund_number_of(client_field(field)), static_cast<Single>(rt::Val(client_field(field + 1)))};
}

void ReadPremAlloc(const std::string& path) {
    std::optional<PremAlContents> c = read_premal(path, false);
    if (!c) return;
    install_fund_field_service();
    FundHeader = c->header;
    const std::vector<FundChoice> chosen = client_choices();
    FundTable.redim(0, kFundPositionLast);
    Long last = 0;
    for (const FundRecord& f : c->funds) {
        FundTable(0) = f;
        for (Long j = 1; j <= kFundPositionLast; ++j) {
            if (chosen[j].number <= 0 || chosen[j].number != f.FundNumber) continue;
            FundTable(j) = f;
            FundTable(j).AllocationPercent = chosen[j].percent;
            last = last_filled(last, j);
        }
    }
    g_intLastFundPosition = FundHeader.Number12 = static_cast<Integer>(last);
    FundRateTable table;
    BuildFundRateTable(table);
    for (Long i = 1; i <= kFundPositionLast; ++i) {
        if (FundTable(i).FundNumber != chosen[i].number) {
            g_intEngineError = kErrFundNotOffered;
            return;
        }
        ResolveFundValues(FundTable(i), table);
    }
}

void LoadAllFunds(const std::string& path) {
    std::optional<PremAlContents> c = read_premal(path, true);
    if (!c) return;
    install_fund_field_service();
    FundHeader = c->header;
    const Long last = static_cast<Long>(c->funds.size()) - 1;
    // fault: for a fund count below 0, elements 0 to the count are no array at all, and making
    // the tables so stops the engine with a run-time error; they are left empty instead.
    if (last < 0) {
        FundTable.erase();
        FundIndexRecords.erase();
        return;
    }
    FundTable.redim(0, last);
    FundIndexRecords.redim(0, last);
    for (Long i = 0; i <= last; ++i) {
        FundTable(i) = std::move(c->funds[i]);
        FundIndexRecords(i) = std::move(c->index[i]);
    }
}

void LoadFundAllocations(const std::string& path) {
    LoadAllFunds(path);
    if (g_intEngineError > 0) return;
    const std::vector<FundChoice> chosen = client_choices();
    g_intLastFundPosition = FundHeader.Number12 = FundHeader.FundCount;
    FundRateTable table;
    BuildFundRateTable(table);
    // A fund the client's pairs leave out keeps the percentage the file stores for it.
    for (FundRecord& f : FundTable) ResolveFundValues(f, table);
    for (Long i = 1; i <= kFundPositionLast; ++i) {
        if (chosen[i].number <= 0) continue;
        for (FundRecord& f : FundTable)
            if (f.FundNumber == chosen[i].number) f.AllocationPercent = chosen[i].percent;
    }
}

void reset_premium_allocation() {
    FundTable.erase();
    FundIndexRecords.erase();
    FundHeader = FundFileHeader{};
    g_intLastFundPosition = 0;
}

}  // namespace engine
