#pragma once
// The allocation module: the product view's fund grid grouped by the asset types of the
// client's suggested portfolio, the client's fund and allocation pairs (field 417 the mode,
// pair k in fields 419 + 2k and 420 + 2k for k up to 20, then 559 + 2k and 560 + 2k up to
// 100), the current allocation by asset class (529 to 534), the allocation models and the
// risk meter.
#include <string>
#include <vector>

#include "desk/funds/fund_records.h"
#include "runtime/basic_types.h"

namespace desk {

class AllocationTab;
class FlexGrid;

inline constexpr int kAllocationPairs = 100;

extern rt::Integer g_intAllocEditColumn;
extern rt::Integer g_intAllocCurrentRow;
extern rt::Integer g_intChosenFundCount;

// The fund field of pair k (1 to 100); its allocation follows it.
rt::Long allocation_pair_field(int k);

// The grid anew from premalloc.ini and the funds offered: grouped by the asset types of the
// suggested portfolio (field 561), each group with its own funds, or one flat list; pairs of
// funds no longer offered are removed.
void FillFundGrid(AllocationTab& form);
// True when the grid stands without group rows: the carrier's specified allocation, or a
// client without a suggested portfolio (no questionnaire graded yet). Its total is then the
// plain sum of the pairs; every other total counts the suggested portfolio's groups alone.
bool lists_funds_flat();
// The asset type numbers of the suggested portfolio, in its order, and its place (from 0).
std::vector<rt::Integer> ListPortfolioAssetTypes(rt::Integer& position);
// One row per record below the rows there, cells coloured and formatted by their column.
void AppendFundRows(const FundCollection& records, const std::vector<clsColumn>& columns, FlexGrid& grid);
// One fund's allocation in the pairs, which stay packed from pair 1; an allocation of 0
// removes the fund. False when the fund would be a 101st pair (it is not added).
bool SetFundAllocation(const std::string& fund, const std::string& allocation);
// True: the view into the client data; false: the client data into the view.
void UpdateAllocationTotals(AllocationTab& form, bool store);
// The carrier's options of the view, its first load and the risk meter.
void SetAllocationOptions(AllocationTab& form);
// The pairs of a model's shares ("CUSTOM MODEL" or a name that is no model: nothing changes).
void ApplyAllocationModel(AllocationTab& form, const std::string& model);
// The meter, its labels and the totals, from the grid, the pairs and the fund file.
void ShowRiskMeter(AllocationTab& form, bool no_focus);

// For TORVANE with funds shown by model, when the last risk answer is "1": the client's
// whole premium goes to the fund "<model of field 561> ASSET ALLOCATION" (field 420 "YES",
// the pairs emptied, that fund's number in 421 with 100 in 422). Nothing otherwise.
void SelectAssetAllocationFund();

void reset_allocation_module();

}  // namespace desk
