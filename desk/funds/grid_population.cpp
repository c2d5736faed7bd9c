#include "desk/funds/colour_expression.h"
#include "desk/funds/fund_grid.h"
#include "desk/screens/flex_grid.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

bool marked_not_offered(const clsData& record) { return rt::UCase(record.Status()) == "D"; }

// here: no script engine evaluates the layout's colour texts on Linux; the colour reader
// stands in its place (numbers, RGB() and colour names), and an empty text, which it has no
// value for, keeps the grid's colour.
void colour_cell(FlexGrid& grid, const clsColumn& column) {
    if (const auto back = colour_value(column.DesktopBackColor)) grid.setCellBackColor(*back);
    if (const auto fore = colour_value(column.DesktopForeColor)) grid.setCellForeColor(*fore);
}

// The record's property that the column names, formatted by the column's mask; a value
// that is zero or empty shows the column's default text.
std::string cell_text(const clsData& record, const clsColumn& column) {
    const bool named = rt::UCase(column.FieldName) == "NAME";
    const std::string value = (named && marked_not_offered(record) ? "( i ) " : "") + record.property_text(column.FieldName);
    const std::string text = rt::Format(value, column.Format);
    const bool nothing = rt::IsNumeric(text) ? rt::CDbl(text) == 0 : text.empty();
    return nothing ? column.DefaultValue : text;
}

void write_cell(FlexGrid& grid, const clsData& record, const clsColumn& column) {
    // A fund no longer offered shows a mark where its allocation would be.
    if (rt::UCase(column.FieldName) == "DSP" && marked_not_offered(record)) {
        grid.setText("X");
    } else {
        grid.setText(cell_text(record, column));
    }
    grid.setCellAlignment(column.Alignment);
    colour_cell(grid, column);
}

}  // namespace

bool clsGrid::PopulateGrid(const FundCollection& p_colGridData, const std::vector<clsColumn>& p_colGridLayout,
                           FlexGrid* p_objGrid, std::string* p_strHTML) {
    int row = 0;
    for (const clsData& record : p_colGridData.items()) {
        ++row;
        if (p_strHTML) *p_strHTML += "<TR>";
        for (std::size_t col = 0; col < p_colGridLayout.size(); ++col) {
            if (p_strHTML) {
                *p_strHTML += "<TD></TD>";
                continue;
            }
            if (!p_objGrid) rt::raise(424, "PopulateGrid", "Object required");
            if (row > p_objGrid->Rows() - 1) p_objGrid->setRows(p_objGrid->Rows() + 1);
            p_objGrid->setRow(row);
            p_objGrid->setCol(int(col));
            write_cell(*p_objGrid, record, p_colGridLayout[col]);
        }
        if (p_strHTML) *p_strHTML += "</TR>\r\n";
    }
    return true;
}

}  // namespace desk
