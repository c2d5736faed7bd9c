#include "desk/mainwin/grid_setup.h"

#include <QHeaderView>
#include <QTableWidget>
#include <vector>

#include "desk/core/desk_globals.h"
#include "desk/mainwin/program_links.h"
#include "runtime/paths.h"
#include "platform/qt/qt_message_handler.h"

namespace desk {

namespace {

constexpr int kRowBudget = 100;
constexpr int kTaxRows = 20;
constexpr int kSummaryRows = 121;
constexpr rt::Integer L = flexAlignLeftCenter;
constexpr rt::Integer R = flexAlignRightCenter;

int row_budget(rt::Integer kind) {
    if (kind == kGridTaxInfo) return kTaxRows;
    if (kind == kGridPolicySummary) return kSummaryRows;
    return kRowBudget;
}

std::vector<GridColumn> calc_list_columns() {
    if (g_strCompanyID == "BELTRANO")
        return {{"Product", 0.25f, L}, {"Premium", 0.11f, L}, {"Target", 0.11f, L}, {"Face Amt", 0.13f, L},
                {"Orvia Amt", 0.39f, L}};
    if (g_strCompanyID == "VELORLTC")
        return {{"Product", 0.26f, L}, {"Premium", 0.235f, L}, {"Benefits Included", 0.495f, L}};
    return {{"Product", 0.3f, L}, {"Premium", 0.2f, L}, {"Benefits Included", 0.49f, L}};
}

}  // namespace

std::vector<GridColumn> grid_columns(rt::Integer kind) {
    switch (kind) {
        case kGridCalcList:
            return calc_list_columns();
        case kGridCalcListCoverage:
            return {{"Product", 0.2f, L}, {"Face Amount", 0.19f, L}, {"Option", 0.1f, L},
                    {"Premium", 0.2f, L}, {"Mode", 0.1f, L},        {"Riders", 0.2f, L}};
        case kGridTaxInfo:
            return {{"Description", 0.28f, L}, {"Amount", 0.15f, R}, {"", 0.111f, L}, {"Description", 0.28f, L},
                    {"Amount", 0.15f, R}};
        case kGridOccupations:
            return {{"Occupation", 0.85f, L}, {"Class", 0.15f, L}};
        case kGridPolicySummary:
            return {{"Year", 0.1f, R},        {"Age", 0.1f, R},
                    {"Annual Premium", 0.19f, R}, {"Loan/Withdr", 0.19f, R},
                    {g_strCompanyID == "BELTRANO" ? "Surrender Value" : "Cash Value", 0.19f, R},
                    {"Death Benefit", 0.19f, R}};
        default:
            return {};
    }
}

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Read as the occupations command writes the file, so every occupation it wrote is listed.
Rows occupation_rows(const std::string& path) {
    Rows rows;
    for (const Occupation& o : read_occupation_file(path)) rows.push_back({" " + o.name, o.code});
    return rows;
}

void lay_out_header(QTableWidget& grid, const std::vector<GridColumn>& columns) {
    const int scale = grid.viewport()->width() > 0 ? grid.viewport()->width() : grid.width();
    grid.setColumnCount(static_cast<int>(columns.size()));
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const GridColumn& c = columns[i];
        auto* header = new QTableWidgetItem(plat::qt::to_q(c.caption));
        header->setTextAlignment(Qt::AlignVCenter | (c.alignment == R ? Qt::AlignRight : Qt::AlignLeft));
        grid.setHorizontalHeaderItem(i, header);
        grid.setColumnWidth(i, static_cast<int>(c.fraction * scale));
    }
}

void fill_rows(QTableWidget& grid, const Rows& rows) {
    grid.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            grid.setItem(r, c, new QTableWidgetItem(plat::qt::to_q(rows[r][c])));
}

}  // namespace

// here: the grid's general alignment (texts left, numbers right) has no counterpart in the
// toolkit's tables, whose cells align left; a data cell takes its heading's alignment, right
// for the columns of amounts.
QTableWidgetItem* column_cell(const QTableWidget& grid, int column, const std::string& text) {
    auto* cell = new QTableWidgetItem(plat::qt::to_q(text));
    if (const QTableWidgetItem* header = grid.horizontalHeaderItem(column))
        cell->setTextAlignment(header->textAlignment());
    return cell;
}

// The header row is the grid's own header; its rows are the data rows.
void SetUpGrid(QTableWidget& grid, rt::Integer kind, const std::string&, rt::Integer, rt::Integer) {
    const std::vector<GridColumn> columns = grid_columns(kind);
    if (columns.empty()) return;
    if (kind != kGridCalcList && kind != kGridCalcListCoverage) grid.clearContents();
    if (kind == kGridOccupations) {
        const std::string path = ProgDir + "\\Occupat.ENG";
        if (!rt::file_exists(path)) return;
        lay_out_header(grid, columns);
        fill_rows(grid, occupation_rows(path));
        return;
    }
    lay_out_header(grid, columns);
    // The rows are sized anew (as one row, then the budget): earlier lines go.
    grid.setRowCount(0);
    grid.setRowCount(row_budget(kind));
    // A view laid out anew starts at its first row, whatever the last one showed.
    grid.scrollToTop();
}

}  // namespace desk
