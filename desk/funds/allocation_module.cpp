/*
 * Keeps the client's fund allocation, a list of fund and share pairs in the client data, in step
 * with the allocation grid. FillFundGrid reads the column layout and draws the funds, flat or
 * grouped by the suggested portfolio's asset types; UpdateAllocationTotals with store set reads
 * the rows back through SetFundAllocation, which keeps the pairs free of gaps.
 * ApplyAllocationModel replaces the pairs with a model's shares and draws again. The last column
 * of a fund row is read back as the fund number, and the edit column is known only after a layout,
 * so a fill comes before a store.
 */
#include "desk/funds/allocation_module.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/colour_expression.h"
#include "desk/funds/fund_grid.h"
#include "desk/funds/risk_questions.h"
#include "desk/screens/flex_grid.h"
#include "desk/support/portfolio_file.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/number_format.h"
#include "platform/event_pump.h"
#include "platform/message_box.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

// Found by lay_out_columns from the layout file; the store reads the shares from this column.
rt::Integer g_intAllocEditColumn = 0;
// Row 0 is the heading, so 1 is the first row a cursor can stand on.
rt::Integer g_intAllocCurrentRow = 1;
rt::Integer g_intChosenFundCount = 0;

namespace {

// Held back from the grid's width before the columns share it.
constexpr int kScrollBarTwips = 355;
constexpr rt::Long kBackColorFixed = 0xC0C0C0;  // the grid's fixed cells

// Cells and client fields hold free text. A text that cannot be converted counts as 0, which the
// callers read as no fund or no share.
double number(const std::string& text) {
    try {
        return rt::Val(text);
    } catch (const rt::Error&) {
        return 0;
    }
}

std::string plain(double value) { return rt::CStr(value); }

// "True", "False" or a number; any other text is no Boolean.
bool editable(const clsColumn& c) {
    const std::string word = rt::UCase(rt::Trim(c.Editable));
    if (word == "TRUE") return true;
    if (word == "FALSE") return false;
    // FillFundGrid catches this and shows it as a message; the columns after the faulty one are
    // then not laid out.
    if (!rt::IsNumeric(word)) rt::raise(rt::err::type_mismatch, "FillFundGrid", "Type mismatch");
    return rt::Val(word) != 0;
}


bool specified_allocation() {
    return g_strCompanyID == "QXT" && rt::UCase(g_aryData(cf::AllocationStrategy)) == rt::UCase(kSpecifiedAllocation);
}

std::string premalloc_path() { return ProgDir + g_strCompanyDir + "\\premalloc.ini"; }

// Reads the layout file anew at each call; the caption it also delivers is not used here.
std::vector<clsColumn> grid_layout() {
    std::vector<clsColumn> columns;
    std::string caption;
    clsGrid().ReadGridLayout(columns, g_strCompanyID, premalloc_path(), caption, false);
    return columns;
}

// The callers here pass an asset type's index for one group, or -1 for the funds of all types.
FundCollection funds_of(FlexGrid& grid, rt::Integer asset_type) {
    FundCollection records;
    LoadFundData(&grid, records, g_aryData, asset_type);
    return records;
}

// The result points into the global table and is null for an index the table does not hold.
const AssetType* asset_type_numbered(rt::Integer index) {
    for (rt::Integer k = 0; k < g_intAssetTypeCount; ++k)
        if (g_aryAssetTypes(k).Index == index) return &g_aryAssetTypes(k);
    return nullptr;
}

void lay_out_columns(FlexGrid& grid, const std::vector<clsColumn>& columns) {
    grid.Clear();
    grid.setCols(int(columns.size()));
    grid.setRows(2);
    grid.setFixedRows(1);
    grid.setRow(0);
    // Widths are percentages of what remains: a grid 6355 twips wide leaves 6000, and a column of
    // 25 percent gets 1500.
    const double width = grid.width() * kTwipsPerPixel - kScrollBarTwips;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int c = int(i);
        grid.setTextMatrix(0, c, columns[i].Caption);
        grid.setColWidth(c, rt::CLng(number(columns[i].PercentWidth) / 100 * width));
        grid.setColAlignment(c, columns[i].Alignment);
        // With several editable columns the last one wins; with none the former value stays.
        if (editable(columns[i])) g_intAllocEditColumn = rt::Integer(c);
    }
}

void group_row(FlexGrid& grid, const AssetType& type, double share) {
    grid.setRows(grid.Rows() + 1);
    const int row = grid.Rows() - 1;
    // A type named Bonds with a share of 40 reads "Bonds  (40%)".
    grid.setTextMatrix(row, 0, type.Name + "  (" + plain(share) + "%)");
    grid.setRow(row);
    // The last column gets the type's name and share where a fund row has its number. A name that
    // begins with a letter reads as 0, and the store passes the row over.
    grid.setTextMatrix(row, grid.Cols() - 1, type.Name + engine::FormatByCompany(share, "00"));
    // Font and colour apply to the current cell, so the row is set above and the cursor walks
    // through the columns.
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.setCol(c);
        grid.setCellFontBold(true);
        grid.setCellBackColor(kBackColorFixed);
    }
}

void grouped_rows(FlexGrid& grid, const std::vector<clsColumn>& columns) {
    rt::Integer p = 0;
    const std::vector<rt::Integer> types = ListPortfolioAssetTypes(p);
    // Removes the blank row left by the layout, so the first group follows the heading directly.
    grid.setRows(1);
    for (rt::Integer v : types) {
        // Not null here: ListPortfolioAssetTypes leaves out types the table does not hold.
        const AssetType* type = asset_type_numbered(v);
        double share = 0;
        // p is the place of the portfolio the types came from; it means nothing when the list is
        // empty, and then this loop does not run.
        const Portfolio& portfolio = g_aryPortfolios(p);
        for (rt::Integer e = 0; e < portfolio.AssetCount; ++e)
            if (portfolio.Assets[std::size_t(e)].TypeIndex == v) {
                share = portfolio.Assets[std::size_t(e)].Percent;
                break;
            }
        group_row(grid, *type, share);
        AppendFundRows(funds_of(grid, v), columns, grid);
    }
}

// Pairs of funds the fund data no longer offer go; with no fund offered at all there is
// nothing to compare with and the pairs stay.
void remove_funds_not_offered(const FundCollection& offered) {
    if (g_aryData(kSuggestedModelField).empty() || offered.Count() == 0) return;
    // The loop has no step of its own because a removal closes the gap: if the second of the funds
    // 11, 12 and 13 goes, 13 moves to place 2 and must be looked at there.
    for (int k = 1; k <= kAllocationPairs;) {
        const double fund = number(g_aryData(allocation_pair_field(k)));
        // The pairs are filled from the front, so the first incomplete one ends the list.
        if (fund == 0 || number(g_aryData(allocation_pair_field(k) + 1)) == 0) return;
        bool held = false;
        for (const clsData& record : offered.items()) held = held || double(record.Index) == fund;
        if (held) {
            ++k;
            continue;
        }
        // A share of 0 makes SetFundAllocation drop the pair and move the later ones up.
        SetFundAllocation(g_aryData(allocation_pair_field(k)), "0");
    }
}

// The cell takes the property first, so a colour refused leaves it showing what it holds.
void write_cell(FlexGrid& grid, const clsData& record, const clsColumn& column) {
    std::string text = record.property_text(column.FieldName);
    // Text, colours and alignment go to the grid's current cell; the caller sets row and column
    // first.
    grid.setText(text);
    if (const auto back = colour_value(column.DesktopBackColor)) grid.setCellBackColor(*back);
    if (const auto fore = colour_value(column.DesktopForeColor)) grid.setCellForeColor(*fore);
    // Indents the fund names beneath their group's heading.
    if (column.FieldName == "Name") text = "    " + text;
    text = rt::Format(text, column.Format);
    grid.setCellAlignment(column.Alignment);
    // Tested after formatting, so the column's default replaces a number that rounds to zero in
    // the format, and the default itself is shown unformatted.
    if (rt::IsNumeric(text) ? number(text) == 0 : text.empty()) text = column.DefaultValue;
    grid.setText(text);
}

}  // namespace

// Pair k, counted from 1, has its fund number in this field and its share in the next one.
rt::Long allocation_pair_field(int k) { return cf::fund_number_field(k); }

void FillFundGrid(AllocationTab& form) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FlexGrid& grid = *form.grdPremAlloc();
    // The old value is put back at the end, so a caller that was already quiet stays quiet.
    const bool was_quiet = form.quiet;
    form.quiet = true;
    try {
        const std::vector<clsColumn> columns = grid_layout();
        lay_out_columns(grid, columns);
        if (specified_allocation())
            clsGrid().PopulateGrid(funds_of(grid, -1), columns, &grid);
        else
            grouped_rows(grid, columns);
        // Compared with the funds of all types; a single group's list would make the funds of the
        // other groups look withdrawn.
        remove_funds_not_offered(funds_of(grid, -1));
    } catch (const rt::Error& e) {
        // Caught here so that the quiet flag and the wait cursor are restored below after an
        // rt::Error as well.
        plat::MsgBox(rt::CStr(e.number) + " - " + e.description);
    }
    form.quiet = was_quiet;
    plat::DoEvents();
    QApplication::restoreOverrideCursor();
}

// fault: without a suggested portfolio (no questionnaire graded yet) the grid is one flat list
// too, and a total that counts the portfolio's groups would be 0, shown red, for an allocation
// of 100: its total is the plain sum of the pairs, as the specified allocation's is.
bool lists_funds_flat() {
    if (specified_allocation()) return true;
    // Needed for the call alone; the question is whether there are groups.
    rt::Integer position = 0;
    return ListPortfolioAssetTypes(position).empty();
}

std::vector<rt::Integer> ListPortfolioAssetTypes(rt::Integer& position) {
    // Stays 0 when no portfolio matches, which is also the first portfolio's place, so callers
    // must go by the list being empty.
    position = 0;
    std::vector<rt::Integer> types;
    const std::string suggested = rt::UCase(g_aryData(kSuggestedModelField));
    for (rt::Integer p = 0; p < g_intPortfolioCount; ++p) {
        const std::string name = rt::UCase(g_aryPortfolios(p).Name);
        // A suggestion that merely begins with NONE, such as "None chosen", also finds the
        // portfolio named NONE.
        if (name != suggested && !(rt::Left(suggested, 4) == "NONE" && name == "NONE")) continue;
        position = p;
        const Portfolio& portfolio = g_aryPortfolios(p);
        // Types without a record are left out, which lets grouped_rows use the record without a
        // test. The portfolio's order is kept.
        for (rt::Integer e = 0; e < portfolio.AssetCount; ++e)
            if (asset_type_numbered(portfolio.Assets[std::size_t(e)].TypeIndex))
                types.push_back(portfolio.Assets[std::size_t(e)].TypeIndex);
        break;
    }
    return types;
}

// Adds the rows below those already there, so grouped_rows can call it once for each group.
void AppendFundRows(const FundCollection& records, const std::vector<clsColumn>& columns, FlexGrid& grid) {
    for (const clsData& record : records.items()) {
        grid.setRows(grid.Rows() + 1);
        for (std::size_t col = 0; col < columns.size(); ++col) {
            grid.setRow(grid.Rows() - 1);
            grid.setCol(int(col));
            write_cell(grid, record, columns[col]);
        }
    }
}

// Sets, adds or removes one fund's share and packs the pairs again. False means that a new fund
// found no free place; the other pairs are kept.
bool SetFundAllocation(const std::string& fund, const std::string& allocation) {
    const double wanted = number(fund), share = number(allocation);
    if (wanted == 0) return true;  // a group row: no fund
    std::vector<std::pair<std::string, std::string>> kept;
    bool found = false;
    for (int k = 1; k <= kAllocationPairs; ++k) {
        const rt::Long i = allocation_pair_field(k);
        if (number(g_aryData(i)) == wanted) {
            // Stored before the test below, so a share of 0 drops the pair: from 11 with 60 and 12
            // with 40, setting 11 to 0 leaves 12 as the first pair.
            g_aryData(i + 1) = plain(share);
            found = true;
        }
        if (number(g_aryData(i)) > 0 && number(g_aryData(i + 1)) > 0)
            kept.emplace_back(g_aryData(i), plain(number(g_aryData(i + 1))));
    }
    bool added = true;
    // A share of 0 for a fund not held adds nothing, so the store can pass in every row of the
    // grid.
    if (share != 0 && !found) {
        added = kept.size() < std::size_t(kAllocationPairs);
        if (added) kept.emplace_back(fund, allocation);
    }
    // All places are written, the ones past the end with empty text, so no old pair remains behind
    // the list.
    for (int k = 1; k <= kAllocationPairs; ++k) {
        const rt::Long i = allocation_pair_field(k);
        const bool held = k <= int(kept.size());
        g_aryData(i) = held ? kept[std::size_t(k - 1)].first : std::string();
        g_aryData(i + 1) = held ? kept[std::size_t(k - 1)].second : std::string();
    }
    return added;
}

// Works in two directions: without store the client data fill the form, with store the form is
// written to the client data.
void UpdateAllocationTotals(AllocationTab& form, bool store) {
    FlexGrid& grid = *form.grdPremAlloc();
    if (!store) {
        g_intChosenFundCount = 0;
        // Comes before the total is shown, because the fill can remove pairs whose funds are no
        // longer offered.
        FillFundGrid(form);
        // Percent is the default; the next line changes it for a stored mode of AMOUNT in whatever
        // case.
        form.PctAmtOpt(0)->setChecked(true);
        if (rt::UCase(g_aryData(cf::AllocationMode)) == "AMOUNT") form.PctAmtOpt(1)->setChecked(true);
        // fault: whole numbers shown here would be stored back at the next store and lose the
        // shares' fractions (25.4 saved as 25), so the fields show the two decimals their own
        // handler keeps, and the total likewise.
        for (int k = 0; k < 6; ++k)
            form.AllocateFld(k)->setText(
                QString::fromStdString(rt::Format(number(g_aryData(cf::CurrentAllocationFirst + k)), "##0.00")));
        form.show_current_total();
        return;
    }
    grid.setHighLight(0);
    std::string refused;
    for (int r = 1; r < grid.Rows(); ++r) {
        // Turns the cell into a plain number; a group row gives 0, which SetFundAllocation accepts
        // without storing.
        const std::string fund = plain(number(grid.TextMatrix(r, grid.Cols() - 1)));
        // The remaining rows are still stored after a refusal, and the message names the first
        // refused fund alone.
        if (!SetFundAllocation(fund, grid.TextMatrix(r, g_intAllocEditColumn)) && refused.empty()) refused = fund;
    }
    if (!refused.empty())
        plat::MsgBox("At most " + std::to_string(kAllocationPairs) + " funds can be chosen: fund " + refused +
                         " is not kept.",
                     plat::vbExclamation);
    // The remembered row may lie past the end of a grid that has since been filled with fewer
    // rows.
    if (grid.Rows() > g_intAllocCurrentRow) {
        const bool was_quiet = form.quiet;
        form.quiet = true;
        grid.setRow(g_intAllocCurrentRow);
        form.quiet = was_quiet;
    }
    g_aryData(cf::AllocationMode) = form.PctAmtOpt(1)->isChecked() ? "Amount" : "Percent";
    for (int k = 0; k < 6; ++k) {
        const std::string text = form.AllocateFld(k)->text().toStdString();
        // An emptied field leaves the stored value as it was.
        if (!text.empty()) g_aryData(cf::CurrentAllocationFirst + k) = text;
    }
    g_aryData(kChosenModelField) = form.InvestRisk()->currentText().toStdString();
    // Called last, so the listener finds the pairs, mode and fields already stored. The callback
    // is optional.
    if (form.on_client_changed) form.on_client_changed();
}

void SetAllocationOptions(AllocationTab& form) {
    if (!g_blnAllocationTab) return;
    const bool dravole = g_strCompanyID == "DRAVOLE";
    form.PctAmtOpt(0)->setVisible(dravole);
    form.PctAmtOpt(1)->setVisible(dravole);
    form.Label3_5()->setVisible(dravole);
    // The fill finds the edit column and resizes the grid, so it must come before the cursor is
    // placed.
    UpdateAllocationTotals(form, false);
    FlexGrid& grid = *form.grdPremAlloc();
    form.quiet = true;
    grid.setCol(g_intAllocEditColumn);
    if (grid.Rows() > 1) grid.setRow(1);
    form.quiet = false;
    g_intAllocCurrentRow = 1;
    ShowRiskMeter(form, false);
}

void ApplyAllocationModel(AllocationTab& form, const std::string& model) {
    const std::string wanted = rt::UCase(model);
    // A custom model has no shares of its own; the client's pairs stay as they are.
    if (wanted == "CUSTOM MODEL") return;
    for (int k = 1; k <= kAllocationPairs; ++k) {
        g_aryData(allocation_pair_field(k)).clear();
        g_aryData(allocation_pair_field(k) + 1).clear();
    }
    int m = 0;
    // m counts from 1 so that 0 can mean not found; the names and percentages are read at m - 1.
    // The first matching name among at most 20 wins.
    for (int k = 1; k <= std::min<int>(g_udtFundHeader.ModelCount, 20) && m == 0; ++k)
        if (rt::UCase(g_udtFundHeader.ModelNames[std::size_t(k - 1)]) == wanted) m = k;
    if (m == 0) return;  // no such model: the pairs stay empty, grid and meter untouched
    int k = 0;
    // Place 0 of the fund table is not used.
    for (std::size_t f = 1; f < g_aryFunds.size(); ++f) {
        const rt::Single share = g_aryFunds[f].ModelPercents[std::size_t(m - 1)];
        if (share <= 0) continue;
        // Counted before the pair is written: the first fund beyond the limit brings the message
        // and ends the loop, and the pairs already written stay.
        if (++k > kAllocationPairs) {
            plat::MsgBox("The model " + model + " shares the premium among more than " + std::to_string(kAllocationPairs) +
                             " funds: only the first " + std::to_string(kAllocationPairs) + " are kept.",
                         plat::vbExclamation);
            break;
        }
        // fault: the pair is read back by fund number; the fund's place in the table, where
        // the two differ, would give the share to another fund.
        g_aryData(allocation_pair_field(k)) = engine::FormatByCompany(rt::Long(g_aryFunds[f].FundNumber), "");
        g_aryData(allocation_pair_field(k) + 1) = engine::FormatByCompany(share, "");
    }
    // fault: written over without a clearing, a grouped grid would keep its old rows below the
    // funds, and the store that follows takes a fund's last row: the old allocations would
    // replace the model's shares. So the grid is filled anew; a grid of no group (no portfolio
    // suggested) takes every fund, as the model's shares are written over the heading alone.
    FillFundGrid(form);
    // One row or none means that grouped_rows found no asset types and left just the heading.
    if (FlexGrid& grid = *form.grdPremAlloc(); grid.Rows() <= 1) {
        const bool was_quiet = form.quiet;
        form.quiet = true;
        clsGrid().PopulateGrid(funds_of(grid, -1), grid_layout(), &grid);
        form.quiet = was_quiet;
    }
    g_intAllocCurrentRow = 1;
    ShowRiskMeter(form, false);
}

// Puts this module's three globals back to their starting values; the pairs in the client data are
// not touched.
void reset_allocation_module() {
    g_intAllocEditColumn = 0;
    g_intAllocCurrentRow = 1;
    g_intChosenFundCount = 0;
}

}  // namespace desk
