#pragma once
// The fund rates grid: what the carrier's fund rates window edits (fund rates, fund
// performance, payout factors, unit values by month or by account), its columns and its
// rows from the fund table and the fund history in memory. Row 0 holds the headings,
// column 0 the fund or month names, the last (hidden) column the row's fund number or slot.
#include <map>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace engine {
struct FundRecord;
}

namespace desk {

class FlexGrid;

enum class FundRateMode {
    generic,      // any other carrier: current, participation, spread, cap
    dravole,      // the generic layout, every row saved, range-checked
    questral,     // net cap and admin fee, range-checked
    expense,      // MOSTRA, KESTWDEV
    padriko,
    performance,  // FELDMOR with the fund-allocation switch on
    payout,       // FELDMOR with it off: 3.5% and 5.0% AIR factors of a month
    unit_month,   // TEVANSKI, OSPERDAN: unit values of a month
    unit_account, // TEVANSKI, OSPERDAN: one account's unit values over every month
    strategies,   // BELTRANO: the generic layout, its rows then its interest earnings strategies
};

// The deployment's configuration of two carriers' windows (products upper case): OSPERDAN's
// products with a fund order column of their own (every other product takes column 1), and
// BELTRANO's three products whose state approval positions 7, 8 and 9 decide its strategies.
// Nothing this build reads names those products: both start empty (every OSPERDAN product
// takes column 1, BELTRANO shows no strategy) until the deployment fills them.
extern std::map<std::string, rt::Integer> g_mapProductFundOrders;
extern std::vector<std::string> g_aryStrategyProducts;

FundRateMode fund_rate_mode(const std::string& company, bool fund_allocation_switch, const std::string& account);
bool history_mode(FundRateMode mode);

struct RateColumn {
    std::string caption;
    float fraction = 0;
    bool right = false;
    bool read_only = false;
};
std::vector<RateColumn> fund_rate_columns(FundRateMode mode, const std::string& company);

// The fund of the table with that number; none when no fund carries it.
engine::FundRecord* fund_by_number(rt::Long number);

// Clears and lays out the grid (headings, widths in twips of the grid's width) and writes
// its data rows: funds in the order column's positions (leaving out status "D" unless client
// field 251 is "YES", and types the filter does not hold unless it is "ALL FUNDS"), or the
// months of the account's history. Fewer than six rows widen the name column.
void SetUpFundGrid(FlexGrid& grid, FundRateMode mode, const std::string& company, const std::string& filter,
                   rt::Integer order_column, double selected_date, const std::string& account);

// OSPERDAN's fund order column for its product: the product of the unit-value history chosen,
// else the listed name of the client's product.
rt::Integer ProductFundOrder(const std::string& history_file);

// BELTRANO's strategies in place of the rows: with the approval character 180 at the client's
// product position of the client's state, fund records 1 and 2 alone; otherwise every fund but
// "BALANCED INVESTMENT GRADE". A row shows the fund's name, the client's allocation to it ("0"
// without one), its inception text and, hidden, its number.
void SetUpStrategyRows(FlexGrid& grid);

void reset_fund_rate_grid();

}  // namespace desk
