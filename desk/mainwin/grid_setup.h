#pragma once
// The one routine that lays out the work area's list grids: columns, captions, widths,
// header alignment and rows.
#include <string>
#include <vector>

#include "runtime/basic_types.h"

class QTableWidget;
class QTableWidgetItem;

namespace desk {

// Grid kinds of the calculation work area.
inline constexpr rt::Integer kGridCalcList = 2;
inline constexpr rt::Integer kGridCalcListCoverage = 3;
inline constexpr rt::Integer kGridTaxInfo = 5;
inline constexpr rt::Integer kGridPolicySummary = 6;
// The occupation class list, from <ProgDir>\Occupat.ENG.
inline constexpr rt::Integer kGridOccupations = 8;

// Header alignments: left-centre and right-centre.
inline constexpr rt::Integer flexAlignLeftCenter = 1;
inline constexpr rt::Integer flexAlignRightCenter = 7;

struct GridColumn {
    std::string caption;
    float fraction = 0;
    rt::Integer alignment = flexAlignLeftCenter;
};

// The columns of a work-area kind for the current carrier; empty for another kind.
std::vector<GridColumn> grid_columns(rt::Integer kind);

// A cell aligned as its column's header, as the grid's column alignment holds for its cells.
QTableWidgetItem* column_cell(const QTableWidget& grid, int column, const std::string& text);

// Lays out the grid for the kind: the work-area kinds with empty data rows, the occupation
// kind with one row per occupation (nothing at all when its file is missing). The filter,
// sort order and spare arguments belong to the fund grid.
void SetUpGrid(QTableWidget& grid, rt::Integer kind, const std::string& filter_text = {}, rt::Integer sort_order = 0,
               rt::Integer spare = 0);

}  // namespace desk
