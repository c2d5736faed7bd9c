#include "desk/core/desk_globals.h"
#include "desk/funds/fund_grid.h"
#include "desk/support/product_lists.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The carriers that offer different fund lists by plan or state keep them in other stored
// orders; every other carrier's funds stand in the first.
constexpr rt::Integer kFundOrder = 1;

}  // namespace

rt::Integer LoadFundData(FlexGrid*, FundCollection& records, const rt::Array<std::string>& data, rt::Integer asset_type) {
    const std::string plan = rt::RTrim(GetGenInfo(data(8), g_aryProducts, 1));
    clsGrid grid;
    const std::string file = ProgDir + g_strCompanyDir + "\\premal.ali";
    // An asset type asks for that type's funds alone: a group of the allocation grid lists its
    // own funds, as its total counts them.
    const bool read = grid.ReadGridData(file, g_strCompanyID, plan, data, records, ProgDir + "\\state.nam", false, true,
                                        kFundOrder, asset_type != -1, asset_type);
    // The reader keeps its failures to itself; an empty grid must not pass for a carrier without funds.
    if (!read) rt::raise(rt::err::input_past_end, "LoadFundData", "The premium allocation file '" + shown_path(file) + "' cannot be read.");
    return 0;
}

}  // namespace desk
