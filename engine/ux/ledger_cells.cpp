#include "engine/ux/ledger_cells.h"

namespace engine::ux {

// Apart from the cell writes, which stay small enough to inline.
void LedgerCells::set_by_code(rt::Long age, double value) const { LedgerColumnRef(code_).set(age, value); }

}  // namespace engine::ux
