/*
 * Turns the fund table and the fund histories held in memory into the text rows of a rate grid.
 * The mode, found from the carrier, a switch and the account, picks the columns; SetUpFundGrid
 * then fills them with a row per fund, in the positions of an order column, or a row per month of
 * one account. Strategy rows can afterwards replace the fund rows in a grid already laid out. The
 * row builders read the shared tables and client fields without changing them. Cell order must
 * match both the column definitions and the columns the rates form saves by.
 */
#include "desk/funds/fund_rate_grid.h"

#include <algorithm>

#include "desk/core/desk_globals.h"
#include "desk/core/fund_history.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/dialogs/state_approval.h"
#include "desk/funds/fund_availability.h"
#include "desk/screens/flex_grid.h"
#include "desk/support/product_lists.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/paths.h"
#include "engine/framework/core/premium_allocation_records.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

std::map<std::string, rt::Integer> g_mapProductFundOrders;
// The order of the entries matters: an entry's index is added to kFirstStrategyPosition to find
// its approval position.
std::vector<std::string> g_aryStrategyProducts;

namespace {

using Row = std::vector<std::string>;

constexpr int kVisibleRows = 6;
constexpr int kEarliestYear = 1906;
// Positions run from 1 to this number; entry 0 of the order table is not read.
constexpr int kOrderPositions = 100;
const char* const kNotAvailable = "N/A";
constexpr rt::Integer kOtherProductsOrder = 1;
constexpr int kFirstStrategyPosition = 7;
constexpr unsigned char kTwoStrategies = 180;
constexpr int kLastStrategyPair = 10;  // the client's first ten fund pairs
const char* const kLeftOutStrategy = "BALANCED INVESTMENT GRADE";

std::string single_text(rt::Single v) { return rt::CStr(v); }
std::string double_text(double v) { return rt::CStr(v); }

// Compares year and month alone, so 31 March is not after 1 March of the same year, while January
// 2021 is after December 2020.
bool after_month(double a, double b) {
    return rt::Year(a) > rt::Year(b) || (rt::Year(a) == rt::Year(b) && rt::Month(a) > rt::Month(b));
}

// Prior and current value of one index of a history for the selected month.
struct MonthValues {
    std::string prior, current;
};

// Both texts stay empty without records, with an index outside the history's slots, or when the
// month has no record. The payout texts for a missing figure carry leading spaces, so code that
// looks for them must search for "N/A" rather than compare the whole text.
MonthValues month_values(const FundHistory& h, int index, double selected, bool payout) {
    MonthValues v;
    if (h.Records.empty() || index < 0 || index >= kHistorySlots) return v;
    const std::string prior_na = payout ? "         N/A" : kNotAvailable;
    const std::string current_na = payout ? "      N/A" : kNotAvailable;
    const auto prior_text = [&](double value) { return value == 0 ? prior_na : double_text(value); };
    const FundMonthEnd& last = h.Records.back();
    // A month past the end has no record yet: the last record's figure becomes the prior one and
    // the current one starts at "0".
    if (after_month(selected, last.Date)) return {prior_text(last.Values[std::size_t(index)]), std::string(1, '0')};
    const int r = HistoryRecordOfMonth(h, selected);
    if (r < 0) return v;
    // The prior figure comes from the record stored just before, which need not be the calendar
    // month before. The first record has none, so its prior text stays empty.
    if (r > 0) v.prior = prior_text(h.Records[std::size_t(r - 1)].Values[std::size_t(index)]);
    const double current = h.Records[std::size_t(r)].Values[std::size_t(index)];
    // A zero counts as missing only while the selected date lies before the slot's start date;
    // from then on it is shown as a figure.
    const bool before_start = selected < h.Header.StartDates[std::size_t(index)];
    v.current = current == 0 && before_start ? current_na : double_text(current);
    return v;
}

// Gives one cell per column of fund_rate_columns for the same mode, the row's key last. The form
// saves by column number, so a cell moved here must also move there.
Row fund_cells(FundRateMode mode, const engine::FundRecord& f, double selected) {
    const std::string name = f.FundName, number = std::to_string(f.FundNumber);
    switch (mode) {
        case FundRateMode::questral:
            return {name, single_text(f.Values34[1]), single_text(f.Values14[0]), number};
        case FundRateMode::expense:
            return {name, single_text(f.Values14[0]), number};
        case FundRateMode::padriko:
            return {name, single_text(f.Value6), single_text(f.Values18[0]), single_text(f.Values34[1]), number};
        case FundRateMode::performance:
            return {name,
                    f.Text5,
                    single_text(f.Values7[3]),
                    single_text(f.Value6),
                    single_text(f.Values7[0]),
                    single_text(f.Values7[1]),
                    single_text(f.Values7[2]),
                    single_text(f.Values7[4]),
                    number};
        case FundRateMode::payout: {
            // The payout histories are indexed by the fund number itself, without a slot search. A
            // number of kHistorySlots or more gives empty texts.
            const int index = int(f.FundNumber);
            const MonthValues a = month_values(g_History1, index, selected, true);
            const MonthValues b = month_values(g_History2, index, selected, true);
            return {name, a.prior, a.current, b.prior, b.current, number};
        }
        case FundRateMode::unit_month: {
            const int slot = HistorySlotOf(g_History1, f.FundNumber);
            // A fund without a slot gets the key "0", which the form skips when saving, and "N/A"
            // texts, which it does not let the user edit.
            if (slot == 0) return {name, kNotAvailable, kNotAvailable, "0"};
            const MonthValues v = month_values(g_History1, slot, selected, false);
            // conflict: the grid set-up keys a month after the history's last by the fund's
            // record number; the rate form's own layouts key every month by the fund's slot,
            // which it saves the values by. The form's layouts hold for its grid.
            return {name, v.prior, v.current, std::to_string(slot)};
        }
        default:
            // fault: the grid set-up leaves this layout's key column empty, but the rate form
            // finds each row's fund by it when it checks and saves the figures: left empty,
            // the rates typed for such a carrier would never be saved.
            return {name, single_text(f.Value6), single_text(f.Values18[0]), single_text(f.Values34[0]),
                    single_text(f.Values34[1]), number};
    }
}

// The filter is expected in upper case and has to contain the fund's type: "BOND FUNDS" keeps a
// fund of type "Bond". A fund with an empty type passes any filter, since an empty text is found
// in every text.
bool listed(const engine::FundRecord& f, const std::string& filter) {
    if (f.Code == "D" && rt::UCase(g_aryData(cf::FundsOfTypeD)) != "YES") return false;
    return filter == "ALL FUNDS" || filter.find(rt::UCase(f.Text3)) != std::string::npos;
}

// conflict: the grid set-up reads an order entry as a fund record number and lists positions
// 1 to the fund count; the rate form's layouts list positions 1 to 100, and the fund grid
// class reads the same entries as fund numbers. The form's layouts and the class hold: the
// two readers of one order table must find the same funds.
std::vector<Row> fund_rows(FundRateMode mode, const std::string& filter, rt::Integer order, double selected) {
    std::vector<Row> rows;
    // A negative order lists every position with its cells empty.
    if (order < 0) return std::vector<Row>(std::size_t(std::max<rt::Integer>(g_udtFundHeader.FundCount, 0)));
    // One more than the last position read: a table of 151 entries gives 101, so positions 1 to
    // 100 are listed; a table of 41 entries gives 41, so the list ends at position 40.
    const std::size_t last = std::min<std::size_t>(g_aryFundOrder.size(), kOrderPositions + 1);
    for (std::size_t p = 1; p < last; ++p) {
        if (order >= rt::Integer(g_aryFundOrder[p].Positions.size())) break;
        const rt::Long number = g_aryFundOrder[p].Positions[std::size_t(order)];
        // Positions with no number, an unknown number or a filtered fund add no row. Row numbers
        // therefore differ from positions, and a row's fund must be found by its key cell.
        const engine::FundRecord* f = number > 0 ? fund_by_number(number) : nullptr;
        if (f && listed(*f, filter)) rows.push_back(fund_cells(mode, *f, selected));
    }
    return rows;
}

// Lists the records in stored order. An account that is unknown or has no slot yet still gets its
// month rows, with empty values, so that its first figures can be typed in.
std::vector<Row> month_rows(const std::string& account) {
    std::vector<Row> rows;
    const rt::Long position = FundIndexByName(account);
    const rt::Long number = position > 0 ? g_aryFunds[std::size_t(position)].FundNumber : 0;
    const int slot = number > 0 ? HistorySlotOf(g_History1, number) : 0;
    for (const FundMonthEnd& m : g_History1.Records) {
        if (rt::Year(m.Date) < kEarliestYear) continue;
        std::string value;
        if (slot > 0) {
            const double v = m.Values[std::size_t(slot)];
            // The same rule as in month_values, applied to each record's own date: a zero before
            // the start is missing, a later zero is a figure.
            value = v == 0 && m.Date < g_History1.Header.StartDates[std::size_t(slot)] ? kNotAvailable : double_text(v);
        }
        // The form reads the month name and the year back from these cells to find the record when
        // it saves, so both formats must stay as they are. The key cell is empty because the whole
        // grid belongs to one account.
        rows.push_back({rt::FormatDate(m.Date, "mmmm"), rt::FormatDate(m.Date, "yyyy"), value, ""});
    }
    return rows;
}

// The product whose unit-value history the file is; empty when no product names it.
std::string history_file_product(const std::string& file) {
    // Compares bare file names without regard to case, so the folder of the chosen file plays no
    // part. The first product whose file name matches is taken.
    const std::string wanted = rt::UCase(rt::file_name(file));
    for (const NavHistoryProduct& p : g_aryNavHistoryProducts) {
        std::string name;
        NavHistoryFileName(p.product, name);
        if (!name.empty() && rt::UCase(name) == wanted) return p.product;
    }
    return {};
}

// The approval character of the client's product among the three, in the client's state.
bool two_strategies() {
    const auto product =
        std::find(g_aryStrategyProducts.begin(), g_aryStrategyProducts.end(), rt::UCase(g_aryData(cf::ProductName)));
    // The test for a product that is not listed must come before the subtraction below, which
    // needs a real entry.
    if (product == g_aryStrategyProducts.end() || !rt::file_exists(state_approval_path())) return false;
    // The second listed product has index 1 and so reads position 7 + 1 = 8.
    const int position = kFirstStrategyPosition + int(product - g_aryStrategyProducts.begin());
    try {
        const std::string record = client_state_record(rt::read_file(state_approval_path()), g_aryData(cf::State));
        // The cast matters where char is signed: the byte 180 would otherwise read as -76 and
        // never equal the constant.
        return static_cast<unsigned char>(record[std::size_t(kApprovalOffset + position)]) == kTwoStrategies;
    } catch (const rt::Error&) {
        return false;  // a state file without the state and without "AL"
    }
}

// The allocation of the last of the client's first ten pairs that names the fund.
std::string client_allocation(rt::Long fund) {
    std::string allocation = "0";
    for (int k = 1; k <= kLastStrategyPair; ++k) {
        const std::string number = rt::Trim(g_aryData(cf::fund_number_field(k)));
        // An empty number field is passed over because it would read as 0 and match a fund
        // numbered 0. The allocation stands in the field right after the number, and the loop runs
        // on so that a later pair overrides an earlier one.
        if (!number.empty() && rt::Val(number) == double(fund)) allocation = g_aryData(cf::fund_number_field(k) + 1);
    }
    return allocation;
}

}  // namespace

// Expects the company in upper case. For the unit-value carriers an empty account means one month
// over the funds, and a named one means that account over its months.
FundRateMode fund_rate_mode(const std::string& company, bool fund_allocation_switch, const std::string& account) {
    if (company == "DRAVOLE") return FundRateMode::dravole;
    if (company == "QUESTRAL") return FundRateMode::questral;
    if (company == "MOSTRA" || company == "KESTWDEV") return FundRateMode::expense;
    if (company == "PADRIKO") return FundRateMode::padriko;
    if (company == "FELDMOR") return fund_allocation_switch ? FundRateMode::performance : FundRateMode::payout;
    if (company == "TEVANSKI" || company == "OSPERDAN")
        return account.empty() ? FundRateMode::unit_month : FundRateMode::unit_account;
    if (company == "BELTRANO") return FundRateMode::strategies;
    return FundRateMode::generic;
}

// True for the modes whose figures live in the fund histories instead of the fund table; the form
// chooses its checks, its saving and its output file by this.
bool history_mode(FundRateMode mode) {
    return mode == FundRateMode::payout || mode == FundRateMode::unit_month || mode == FundRateMode::unit_account;
}

// Fractions are shares of the grid's width, and the last column has width 0 to hide the row's key.
// Of the two flags after the fraction, the first aligns right and the second marks a column the
// form greys.
std::vector<RateColumn> fund_rate_columns(FundRateMode mode, const std::string& company) {
    const bool osperdan = company == "OSPERDAN";
    switch (mode) {
        case FundRateMode::questral:
            return {{"Fund Name", 0.5f}, {"Net Cap", 0.23f}, {"Admin. Fee", 0.23f}, {"", 0}};
        case FundRateMode::expense:
            return {{"Fund Name", 0.76f}, {"Expense", 0.19f, true}, {"", 0}};
        case FundRateMode::padriko:
            return {{"Fund Name", 0.497f}, {"Current", 0.15f, true}, {"Participation", 0.15f, true},
                    {"Illustrated Cap", 0.19f, true}, {"", 0}};
        case FundRateMode::performance:
            return {{"Fund Name", 0.254f},   {"Incept. Date", 0.125f, true, true}, {"YTD", 0.09f, true},
                    {"1 Yr.", 0.09f, true},  {"3 Yr.", 0.09f, true},           {"5 Yr.", 0.09f, true},
                    {"10 Yr.", 0.09f, true}, {"Since Incept.", 0.13f, true},   {"", 0}};
        case FundRateMode::payout:
            return {{"Account Name", 0.3295f},          {"Prior Payment", 0.17f, true, true}, {"Payment", 0.14f, true},
                    {"Prior Payment", 0.17f, true, true}, {"Payment", 0.14f, true},           {"", 0}};
        case FundRateMode::unit_month:
            return {{"Account Name", osperdan ? 0.6f : 0.608f},
                    {osperdan ? "Prior Payment" : "Prior AUV", 0.17f, true, true},
                    {osperdan ? "Payment" : "Current AUV", 0.17f, true},
                    {"", 0}};
        case FundRateMode::unit_account:
            return {{"Month", osperdan ? 0.6f : 0.2f},
                    {"Year", osperdan ? 0.17f : 0.577f, osperdan, true},
                    {osperdan ? "Payment" : "AUV", 0.17f, true},
                    {"", 0}};
        default:
            return {{"Fund Name", 0.497f},    {"Current", 0.15f, true},         {"Participation", 0.15f, true},
                    {"Spread", 0.15f, true}, {"Illustrated Cap", 0.19f, true}, {"", 0}};
    }
}

// Searches from record 1, as entry 0 is not a fund, and returns the first match. The pointer leads
// into g_aryFunds itself: writing through it changes the table, and it must not be kept while the
// table is reloaded.
engine::FundRecord* fund_by_number(rt::Long number) {
    for (std::size_t k = 1; k < g_aryFunds.size(); ++k)
        if (g_aryFunds[k].FundNumber == number) return &g_aryFunds[k];
    return nullptr;
}

void SetUpFundGrid(FlexGrid& grid, FundRateMode mode, const std::string& company, const std::string& filter,
                   rt::Integer order_column, double selected_date, const std::string& account) {
    const std::vector<RateColumn> columns = fund_rate_columns(mode, company);
    const std::vector<Row> rows = mode == FundRateMode::unit_account ? month_rows(account)
                                                                       : fund_rows(mode, filter, order_column, selected_date);
    const int scale = grid.width() * kTwipsPerPixel;
    grid.Clear();
    grid.setCols(int(columns.size()));
    grid.setRows(int(rows.size()) + 1);
    grid.setFixedRows(1);
    for (int c = 0; c < int(columns.size()); ++c) {
        grid.setColWidth(c, int(columns[std::size_t(c)].fraction * float(scale)));
        grid.setTextMatrix(0, c, columns[std::size_t(c)].caption);
        // The alignment applies to the current cell, so the cursor has to be moved first. This
        // leaves the cursor in the heading row, and the caller must place it again.
        grid.setRow(0);
        grid.setCol(c);
        grid.setCellAlignment(columns[std::size_t(c)].right ? 7 : 1);
    }
    // A row shorter than the columns leaves its remaining cells as Clear left them, as with the
    // empty rows of a negative order.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(columns.size()) && c < int(rows[std::size_t(r)].size()); ++c)
            grid.setTextMatrix(r + 1, c, rows[std::size_t(r)][std::size_t(c)]);
    if (int(rows.size()) + 1 >= kVisibleRows + 1) return;
    float sum = 0;
    int positive = 0;
    for (const RateColumn& c : columns)
        if (c.fraction > 0) {
            sum += c.fraction;
            ++positive;
        }
    // Only layouts with at most three visible columns are widened, to a total of 0.98. With net
    // cap and admin fee the sum is 0.5 + 0.23 + 0.23 = 0.96, so the name column grows from 0.5 to
    // 0.52.
    if (sum < 1 && positive < 4) grid.setColWidth(0, int((columns[0].fraction + 0.98f - sum) * float(scale)));
}

rt::Integer ProductFundOrder(const std::string& history_file) {
    const std::string product = history_file.empty() ? GetGenInfo(g_aryData(cf::ProductName), g_aryProducts, 1)
                                                     : history_file_product(history_file);
    // A history file that no product matches gives an empty name, which is looked up like any
    // other and takes the default column when the map has no such key.
    const auto found = g_mapProductFundOrders.find(rt::UCase(product));
    return found == g_mapProductFundOrders.end() ? kOtherProductsOrder : found->second;
}

// Needs a grid that SetUpFundGrid has laid out, since it neither clears the grid nor writes
// headings; it cuts the columns to four and hides the last.
void SetUpStrategyRows(FlexGrid& grid) {
    std::vector<const engine::FundRecord*> funds;
    if (two_strategies()) {
        // The second test covers a table with fewer than two funds.
        for (std::size_t k = 1; k <= 2 && k < g_aryFunds.size(); ++k) funds.push_back(&g_aryFunds[k]);
    } else {
        for (std::size_t k = 1; k < g_aryFunds.size(); ++k)
            if (rt::UCase(g_aryFunds[k].FundName) != kLeftOutStrategy) funds.push_back(&g_aryFunds[k]);
    }
    grid.setCols(4);
    grid.setColWidth(3, 0);
    grid.setRows(int(funds.size()) + 1);
    for (int r = 1; r <= int(funds.size()); ++r) {
        const engine::FundRecord& f = *funds[std::size_t(r - 1)];
        const Row cells = {f.FundName, client_allocation(f.FundNumber), f.Text5, std::to_string(f.FundNumber)};
        for (int c = 0; c < 4; ++c) grid.setTextMatrix(r, c, cells[std::size_t(c)]);
    }
}

// Empties the two configured tables alone; the fund table and the histories are left as they are.
void reset_fund_rate_grid() {
    g_mapProductFundOrders.clear();
    g_aryStrategyProducts.clear();
}

}  // namespace desk
