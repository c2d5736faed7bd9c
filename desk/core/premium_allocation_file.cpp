#include "desk/core/premium_allocation_file.h"

#include "desk/core/desk_globals.h"
#include "desk/support/utility_routines.h"
#include "platform/profile.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/record_file.h"
#include "runtime/strings.h"

namespace desk {

engine::FundFileHeader g_udtFundHeader;
std::vector<engine::FundRecord> g_aryFunds;
std::vector<engine::FundIndexRecord> g_aryFundOrder;
std::vector<ModelRisk> g_aryModelRisk;
bool g_blnFundsByModel = false;
std::function<void()> g_readPortfoliosText;
AllocationOptions g_udtAllocationOptions;

namespace {

constexpr int kMaxModels = 20;

void build_model_risk() {
    g_aryModelRisk.clear();
    const int models = std::min<int>(g_udtFundHeader.ModelCount, kMaxModels);
    for (int m = 1; m <= models; ++m) {
        double risk = 0;
        for (const engine::FundRecord& f : g_aryFunds)
            risk += double(rt::Single(f.Weight37 * f.ModelPercents[m - 1])) * 0.01;
        g_aryModelRisk.push_back({g_udtFundHeader.ModelNames[m - 1], risk});
    }
}

// conflict: the main program's file rules count one fund record and one order record per
// fund; the file layout that the engines read and the carrier's files are written in holds
// records 0 to the fund count, one more of each. The layout holds: a file of fund-count
// records would end early for every engine.
void read_file(const std::string& path) {
    engine::PremAlContents c = engine::read_premium_allocation(rt::read_file(path), true);
    if (c.header.FundCount < 0) rt::raise(62, "ReadWritePremAlloc", shown_path(path) + ": the fund count is negative.");
    g_udtFundHeader = std::move(c.header);
    g_aryFunds = std::move(c.funds);
    g_aryFundOrder = std::move(c.index);
}

void write_file(const std::string& path) {
    rt::ByteWriter w;
    engine::put_record(w, g_udtFundHeader);
    for (const auto& f : g_aryFunds) engine::put_record(w, f);
    for (const auto& x : g_aryFundOrder) engine::put_record(w, x);
    rt::replace_file(path, w.bytes());
}

}  // namespace

std::string premium_allocation_path() { return ProgDir + g_strCompanyDir + "\\Premal.ali"; }

void ReadAllocationOptions() {
    const std::string file = rt::resolve_path(ProgDir + g_strCompanyDir + "\\premalloc.ini");
    const auto on = [&file](const char* key) {
        const std::string word = rt::UCase(rt::Trim(plat::GetPrivateProfileString(g_strCompanyID, key, "", file)));
        return word == "TRUE" || (!word.empty() && word != "FALSE" && rt::IsNumeric(word) && rt::Val(word) != 0);
    };
    g_blnFundsByModel = on("SHOW_FUNDS_BY_TYPE");
    g_udtAllocationOptions = {on("RISK_ANSWERS_REQUIRED"), on("COMPACT_LAYOUT"), on("ASSET_TYPE_LIST")};
}

void ReadWritePremAlloc(const std::string& mode) {
    const std::string path = premium_allocation_path();
    if (rt::UCase(mode) == "READ") ReadAllocationOptions();
    if (!rt::file_exists(path)) return;
    if (rt::UCase(mode) != "READ") {
        bool refused = false;
        CheckWritable(path, true, refused);
        if (!refused) write_file(path);
        return;
    }
    read_file(path);
    build_model_risk();
    if (g_blnFundsByModel && g_readPortfoliosText) g_readPortfoliosText();
}

rt::Long FundIndexByName(const std::string& name) {
    const std::string wanted = rt::UCase(name);
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k)
        if (rt::UCase(g_aryFunds[k].FundName) == wanted) return rt::Long(k);
    return 0;
}

void reset_premium_allocation_file() {
    g_udtFundHeader = {};
    g_aryFunds.clear();
    g_aryFundOrder.clear();
    g_aryModelRisk.clear();
    g_blnFundsByModel = false;
    g_udtAllocationOptions = {};
    g_readPortfoliosText = nullptr;
}

}  // namespace desk
