#pragma once
// The workbench's copy of the premium allocation file Premal.ali in the program's company
// folder: the header, the fund records 0 to N and their index records, and the weighted
// risk of each allocation model.
#include <functional>
#include <string>
#include <vector>

#include "engine/framework/core/premium_allocation_records.h"
#include "runtime/basic_types.h"

namespace desk {

extern engine::FundFileHeader g_udtFundHeader;
extern std::vector<engine::FundRecord> g_aryFunds;             // records 0 to N
extern std::vector<engine::FundIndexRecord> g_aryFundOrder;    // records 0 to N

struct ModelRisk {
    std::string Name;
    double WeightedRisk = 0;
};
extern std::vector<ModelRisk> g_aryModelRisk;  // models 1 to the model count, from [0]

// True when funds are offered by allocation model, each fund under its own asset type (the
// workbench's setting for showing funds by type); then a read is followed by the portfolio
// texts (`read_portfolios_text`).
extern bool g_blnFundsByModel;
extern std::function<void()> g_readPortfoliosText;

// The carrier's options of the allocation tab: every risk question answered before the
// product allocation opens; the product view's compact arrangement; the asset-type list.
struct AllocationOptions {
    bool risk_answers_required = false;
    bool compact_layout = false;
    bool asset_type_list = false;
};
extern AllocationOptions g_udtAllocationOptions;

// The options above and g_blnFundsByModel from the carrier's section of premalloc.ini in
// the company folder (SHOW_FUNDS_BY_TYPE, RISK_ANSWERS_REQUIRED, COMPACT_LAYOUT,
// ASSET_TYPE_LIST: "True" or a number other than 0); a missing key is off.
void ReadAllocationOptions();

std::string premium_allocation_path();

// "READ" (any case) reads the file and builds the model risk table; anything else writes
// the tables back in one step after asking whether the file may be written. A missing file
// is left alone either way. A damaged file raises and leaves the tables as they were.
void ReadWritePremAlloc(const std::string& mode);

// The position (1 to N) of the fund of that name, ignoring case; 0 when there is none.
rt::Long FundIndexByName(const std::string& name);

void reset_premium_allocation_file();

}  // namespace desk
