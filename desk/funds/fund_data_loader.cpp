#include <algorithm>
#include <vector>

#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/funds/fund_grid.h"
#include "desk/support/product_lists.h"
#include "engine/framework/core/client_fields.h"
#include "platform/profile.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Integer kFirstFundList = 1;

// What a carrier's fund lists are chosen by: the plan type (field 7), the general plan name
// of the product, or the product name (field 8); some carriers also by the state, where a
// list of states takes a list of its own.
enum class ListKey { plan_type, general_plan, product };
struct FundListRule {
    const char* company;
    rt::Integer company_number;  // 0: any
    ListKey key;
    std::vector<std::string> states;
    rt::Integer first, last;  // the carrier's lists; another number is list 1
};

const std::vector<FundListRule>& fund_list_rules() {
    static const std::vector<FundListRule> rules = {
        {"KESTWDEV", 4, ListKey::plan_type, {}, 2, 3},
        {"OSPERDAN", 0, ListKey::general_plan, {"ME", "NH", "NY", "VT"}, 1, 9},
        {"PADRIKO", 0, ListKey::product, {}, 1, 7},
        {"TEVANSKI", 0, ListKey::product, {"FL", "MN", "NY", "PA", "WA"}, 1, 3},
        {"TORVANE", 0, ListKey::general_plan, {}, 1, 6},
    };
    return rules;
}

const FundListRule* rule_of_company() {
    for (const FundListRule& r : fund_list_rules())
        if (g_strCompanyID == r.company && (r.company_number == 0 || r.company_number == g_intCompanyNumber)) return &r;
    return nullptr;
}

rt::Integer list_number(const std::string& item, const FundListRule& rule) {
    const std::string text = rt::Trim(item);
    if (!rt::IsNumeric(text)) return kFirstFundList;
    const double n = rt::Val(text);
    return n >= rule.first && n <= rule.last ? rt::Integer(n) : kFirstFundList;
}

std::string fund_list_section() { return g_strCompanyID + " FUND LISTS"; }

}  // namespace

rt::Integer FundListVariant(const rt::Array<std::string>& data, const std::string& general_plan) {
    const FundListRule* rule = rule_of_company();
    if (!rule) return kFirstFundList;
    const std::string name = rt::UCase(rt::Trim(rule->key == ListKey::plan_type ? data(cf::PlanType)
                                                : rule->key == ListKey::product ? data(cf::ProductName)
                                                                                : general_plan));
    const std::string file = rt::resolve_path(ProgDir + g_strCompanyDir + "\\premalloc.ini");
    const std::string entry = plat::GetPrivateProfileString(fund_list_section(), name, "", file);
    if (name.empty() || rt::Trim(entry).empty()) return kFirstFundList;
    const std::vector<std::string> lists = rt::Split(entry, ",");
    const std::string state = rt::UCase(rt::Trim(data(cf::State)));
    const bool listed_state = std::find(rule->states.begin(), rule->states.end(), state) != rule->states.end();
    return list_number(listed_state && lists.size() > 1 ? lists[1] : lists[0], *rule);
}

rt::Integer LoadFundData(FlexGrid*, FundCollection& records, const rt::Array<std::string>& data, rt::Integer asset_type) {
    const std::string plan = rt::RTrim(GetGenInfo(data(cf::ProductName), g_aryProducts, 1));
    clsGrid grid;
    const std::string file = ProgDir + g_strCompanyDir + "\\premal.ali";
    // conflict: the service summaries read the funds with the type filter off, while the
    // routine's own description passes the program's funds-by-type setting; the routine's own
    // holds. With funds shown by type, a group of the allocation grid lists its own funds
    // alone; otherwise every offered fund follows each group.
    // The grid keeps its failures to itself: what it filled is what there is.
    grid.ReadGridData(file, g_strCompanyID, plan, data, records, ProgDir + "\\state.nam", false, true,
                      FundListVariant(data, plan), g_blnFundsByModel, asset_type);
    return 0;
}

}  // namespace desk
