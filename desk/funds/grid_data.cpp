#include "desk/funds/fund_availability.h"
#include "desk/funds/fund_grid.h"
#include "desk/support/portfolio_file.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/premium_allocation_records.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

clsData fund_data_of(const engine::FundRecord& f) {
    clsData d;
    d.Index = f.FundNumber;
    d.LetStatus(f.Code);
    d.InvestType = f.Text3;
    d.Name = f.FundName;
    d.InceptDate = f.Text5;
    d.OneYrRet = f.Value6;
    d.ThreeYrRet = f.Values7[0];
    d.FiveYrRet = f.Values7[1];
    d.TenYrRet = f.Values7[2];
    d.TwentyYrRet = f.Values7[3];
    d.InceptRet = f.Values7[4];
    d.MinAllocPct = f.Values7[5];
    d.MaxAllocPct = f.Values7[6];
    d.Expense = FundArray::of(1, f.Values14);
    d.ExpenseTot = f.Total15;
    d.SelCriteria = f.Number16;
    d.SelCriteriaStr = f.Text17;
    d.ParticPct = f.Values18[0];
    d.ParticMin = f.Values18[1];
    d.ParticMax = f.Values18[2];
    d.LongName = f.DisplayName;
    d.FundManager = f.Texts22[0];
    d.Fill3s = FundArray(0, std::vector<FundArray::Element>{f.Texts22[1], f.Texts22[2], f.Texts22[3]});
    d.OtherInt = FundArray::of(0, f.Values26);
    d.MinPremYr1 = f.Values27[0];
    d.MinPremRenew = f.Values27[1];
    d.PlanParm1 = f.Values27[2];
    d.PlanParm2 = f.Values27[3];
    d.PlanParm3 = f.Values27[4];
    d.StrParm = FundArray::of(0, f.Texts32);
    d.OtherInt5 = f.Value33;
    d.OptionsFldValue = FundArray::of(1, f.Values34);
    d.OptionsFldMin = FundArray::of(1, f.Values35);
    d.OptionsFldMax = FundArray::of(1, f.Values36);
    d.InvestTypeIndex = f.Weight37;
    d.LetFill4(f.Fixed38);
    d.Fill4s = FundArray::of(0, f.Texts39);
    d.HistStart = f.Number40;
    d.HistRate = FundArray::of(0, f.Values41);
    d.LetFill5(f.Fixed42);
    d.Fill5s = FundArray::of(0, f.Texts43);
    d.ActualPct = f.AllocationPercent;
    d.AllocPct = FundArray::of(1, f.ModelPercents);
    d.LetFill6(f.Fixed46);
    d.Fill6s = FundArray::of(0, f.Texts47);
    return d;
}

// The client's pair k: its fund number in the first slot, the allocation in the next.
rt::Long pair_slot(int k) { return cf::fund_number_field(k); }

std::string client_allocation(const rt::Array<std::string>& data, rt::Long fund, int pairs) {
    for (int k = 1; k <= pairs; ++k)
        if (rt::Val(data(pair_slot(k))) == double(fund)) return data(pair_slot(k) + 1);
    return "0";
}

// The fund record an order column puts at position i: the first record of that number;
// none (0) when no record carries it.
std::size_t ordered_record(const engine::PremAlContents& file, std::size_t i, rt::Integer column, rt::Long& number) {
    if (column < 1 || column > 20) rt::raise(rt::err::subscript, "ReadGridData", "No fund order " + std::to_string(column));
    number = file.index[i].Positions[std::size_t(column - 1)];
    for (std::size_t k = 1; k < file.funds.size(); ++k)
        if (file.funds[k].FundNumber == number) return k;
    return 0;
}

// conflict: the filter is described on the record's asset type number, but the file's layout
// and the risk meter read that same field as the fund's risk weight (the demo holds ratings
// there); the weight reading holds, so the asset type of a fund is the type its investment
// type names in the portfolio file.
bool of_asset_type(const engine::FundRecord& f, rt::Integer type) { return asset_type_index_of(f.Text3) == type; }

}  // namespace

bool clsGrid::ReadGridData(const std::string& p_strPremAllocFileName, const std::string& p_strCompanyID,
                           const std::string& p_strGenericPlanName, const rt::Array<std::string>& p_astrData,
                           FundCollection& p_colPremAllocData, const std::string& p_strStateFileName,
                           bool p_blnByPassFilters, bool p_blnSortOrder, rt::Integer p_blnSortIndex,
                           bool p_blnShowFundsByType, rt::Integer p_intAssetTypeIndex) {
    if (!FileExistsFso(p_strPremAllocFileName)) return false;
    p_colPremAllocData = FundCollection();
    try {
        const int pairs = p_astrData.ubound() == cf::LastField ? 100 : 20;
        const engine::PremAlContents file = engine::read_premium_allocation(rt::read_file(p_strPremAllocFileName), true);
        ReadPortfoliosText();
        for (std::size_t i = 1; i < file.funds.size(); ++i) {
            std::size_t record = i;
            rt::Long number = rt::Long(i);
            if (p_blnSortOrder && (record = ordered_record(file, i, p_blnSortIndex, number)) == 0) continue;
            const engine::FundRecord& fund = file.funds[record];
            if (rt::Left(fund.Code, 1) == "D" || number == 0) continue;
            if (!p_blnByPassFilters &&
                !IsFundAvailable(rt::Integer(record), p_strCompanyID, p_strGenericPlanName, p_strStateFileName, p_astrData))
                continue;
            if (p_blnShowFundsByType && p_intAssetTypeIndex != -1 && !of_asset_type(fund, p_intAssetTypeIndex)) continue;
            clsData data = fund_data_of(fund);
            data.DSP = client_allocation(p_astrData, fund.FundNumber, pairs);
            p_colPremAllocData.Add(std::move(data), rt::CStr(fund.FundNumber));
        }
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

}  // namespace desk
