#pragma once
// A ledger column's cells by age for a pass over the ages: reads and writes as
// LedgerColumnRef does, the cells found once rather than through the column's code and the
// range write at every cell. A code without a column takes its first write through
// LedgerColumnRef, which allocates one. The ledger must keep its bounds during the pass (only
// the case set-up re-dimensions it).
#include <cstddef>
#include <string_view>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/ledger_columns.h"

namespace engine::ux {

class LedgerCells {
public:
    explicit LedgerCells(std::string_view code) : code_(code), variable_(column_variable(code)) { locate(); }
    double at(rt::Long age) const {
        const rt::Single* c = cell(age);
        return c ? *c : 0.0;
    }
    void set(rt::Long age, double value) const {
        if (rt::Single* c = cell(age))
            *c = static_cast<rt::Single>(value);
        else
            set_by_code(age, value);
    }

private:
    rt::Single* cell(rt::Long age) const {
        if (variable_ && *variable_ != column_) locate();  // allocated since
        return first_ && age >= lo_ && age <= hi_ ? first_ + (age - lo_) * step_ : nullptr;
    }
    void set_by_code(rt::Long age, double value) const;
    void locate() const {
        column_ = variable_ ? *variable_ : 0;
        first_ = nullptr;
        const auto& m = LedgerMatrix;
        if (column_ == 0 || !m.allocated() || column_ < m.lbound(1) || column_ > m.ubound(1)) return;
        lo_ = m.lbound(2);
        hi_ = m.ubound(2);
        first_ = &LedgerMatrix(column_, lo_);
        step_ = m.ubound(1) - m.lbound(1) + 1;
    }
    std::string_view code_;
    rt::Integer* variable_;
    mutable rt::Integer column_ = 0;
    mutable rt::Single* first_ = nullptr;
    mutable rt::Long lo_ = 0, hi_ = -1;
    mutable std::ptrdiff_t step_ = 0;
};

}  // namespace engine::ux
