/*
 * Finds the matrix row behind a rider kind or ledger code once, so a pass over the ages can index
 * cells directly; a missing rider or column gives an empty row that reads 0.
 */
#include "engine/ux/matrix_cells.h"

#include "engine/ux/case_inputs.h"

namespace engine::ux {

RowCells rider_rate_cells(rt::Integer kind) {
    const rt::Integer index = rider_index(kind);
    return index > 0 ? RowCells(RiderRateMatrix, index) : RowCells();
}

RowCells ledger_column_cells(ColumnCode code) { return ledger_column_cells(code.group, code.number); }

RowCells ledger_column_cells(char group, rt::Long number) {
    const rt::Integer* variable = column_variable(group, number);
    return variable && *variable != 0 ? RowCells(LedgerMatrix, *variable) : RowCells();
}

void LedgerCells::locate() const {
    column_ = variable_ ? *variable_ : 0;
    cells_ = column_ != 0 ? RowCells(LedgerMatrix, column_) : RowCells();
}

// The next cell() sees the variable differ from column_ and locates the row again.
void LedgerCells::set_by_code(rt::Long age, double value) const { LedgerColumnRef(code_).set(age, value); }

}  // namespace engine::ux
