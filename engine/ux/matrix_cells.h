#pragma once
// The cells of one row of a matrix stored column by column, found once for a pass over the
// ages: a ledger column (LedgerMatrix by column and age) or a rider's rates (RiderRateMatrix
// by rider index and age). Each cell is checked against the matrix's bounds as they were
// found: the matrix must keep its bounds during the pass (only the case set-up
// re-dimensions them).
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/ledger_columns.h"
#include "runtime/bounded_array.h"

namespace engine::ux {

// A ledger column's code as the program spells it ("11F": variable 11 of group F), read when
// the program is compiled, so that finding its variable parses nothing. Only digits and a
// group letter, and no K past 500 (those variables live elsewhere).
struct ColumnCode {
    std::string_view text;
    char group = 0;
    rt::Long number = 0;
    consteval ColumnCode(const char* code) : text(code) {
        if (text.size() < 2 || text.size() > 5) throw "a ledger column code is 2 to 5 characters";
        for (const char c : text.substr(0, text.size() - 1)) {
            if (c < '0' || c > '9') throw "a ledger column code is digits and a group letter";
            number = number * 10 + (c - '0');
        }
        group = text.back();
        if ((group == 'K' || group == 'k') && number > 500) throw "no K column past 500 here";
    }
    rt::Integer* variable() const { return column_variable(group, number); }
};

class RowCells {
public:
    RowCells() = default;
    // Row `row` of `m`; none (every cell reads 0) when the row is outside it.
    RowCells(rt::Array2<rt::Single>& m, rt::Long row) {
        if (!m.allocated() || row < m.lbound(1) || row > m.ubound(1)) return;
        lo_ = m.lbound(2);
        hi_ = m.ubound(2);
        first_ = &m(row, lo_);
        step_ = m.ubound(1) - m.lbound(1) + 1;
    }
    rt::Single* cell(rt::Long age) const {
        return first_ && age >= lo_ && age <= hi_ ? first_ + (age - lo_) * step_ : nullptr;
    }
    rt::Single at(rt::Long age) const {
        const rt::Single* c = cell(age);
        return c ? *c : 0;
    }

private:
    rt::Single* first_ = nullptr;
    rt::Long lo_ = 0, hi_ = -1;
    std::ptrdiff_t step_ = 0;
};

// A rider's rates by age, as rider_rate reads them: 0 without the rider or outside the rates.
RowCells rider_rate_cells(rt::Integer kind);
// A ledger column's cells by age for reading, as ledger_at reads them: 0 without a column.
RowCells ledger_column_cells(ColumnCode code);
// The same for the column of variable `number` of group `group` (none outside the group).
RowCells ledger_column_cells(char group, rt::Long number);

// Cells `from` to `to` (not below `from`) of a one-dimensional array, both ends checked once.
template <class Array>
auto cells_of(Array& a, rt::Long from, rt::Long to) {
    auto* first = &a(from);
    return std::span(first, static_cast<std::size_t>(&a(to) - first + 1));
}

// A ledger column's cells by age: reads and writes as LedgerColumnRef does. A code without a
// column takes its first write through LedgerColumnRef, which allocates one.
class LedgerCells {
public:
    explicit LedgerCells(ColumnCode code) : code_(code.text), variable_(code.variable()) { locate(); }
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
        return cells_.cell(age);
    }
    // Out of line, as the write by code: the cell reads and writes stay small enough to inline.
    void locate() const;
    void set_by_code(rt::Long age, double value) const;
    std::string_view code_;
    rt::Integer* variable_;
    mutable rt::Integer column_ = 0;
    mutable RowCells cells_;
};

}  // namespace engine::ux
