#include "engine/framework/core/case_access.h"

#include <algorithm>
#include <cstddef>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rider_order.h"

namespace engine {

namespace {

bool in_ledger(rt::Long column, rt::Long age) {
    return LedgerMatrix.allocated() && column >= LedgerMatrix.lbound(1) && column <= LedgerMatrix.ubound(1) &&
           age >= LedgerMatrix.lbound(2) && age <= LedgerMatrix.ubound(2);
}

}  // namespace

bool has_column(std::string_view code) {
    const Integer* v = column_variable(code);
    return v && *v != 0;
}

LedgerColumnRef::LedgerColumnRef(std::string_view code) : code_(code), variable_(column_variable(code)) {}

double LedgerColumnRef::at(rt::Long age) const {
    if (!variable_ || *variable_ == 0) return 0;
    return in_ledger(*variable_, age) ? LedgerMatrix(*variable_, age) : 0.0;
}

void LedgerColumnRef::set_ages(rt::Long first, rt::Long last, double value) const {
    if (first > last) return;
    const Integer column = variable_ && *variable_ != 0 ? *variable_ : ColumnByCode(code_);
    if (column != 0) set_ledger_column(column, first, last, value);
}

void set_ledger_column(Integer column, rt::Long first, rt::Long last, double value) {
    if (!in_ledger(column, LedgerMatrix.allocated() ? LedgerMatrix.lbound(2) : 0)) return;
    // Only the ages inside the matrix take the value; a column's cells lie one row of the
    // first index apart.
    first = std::max(first, LedgerMatrix.lbound(2));
    last = std::min(last, LedgerMatrix.ubound(2));
    if (first > last) return;
    Single* cell = &LedgerMatrix(column, first);
    const std::ptrdiff_t step = LedgerMatrix.ubound(1) - LedgerMatrix.lbound(1) + 1;
    for (rt::Long k = 0; k <= last - first; ++k) cell[k * step] = static_cast<Single>(value);
}

double ledger_at(std::string_view code, rt::Long age) { return LedgerColumnRef(code).at(age); }

void set_ledger_ages(std::string_view code, rt::Long first, rt::Long last, double value) {
    LedgerColumnRef(code).set_ages(first, last, value);
}

void set_ledger(std::string_view code, rt::Long age, double value) { set_ledger_ages(code, age, age, value); }

RiderRecord* rider_of_kind(Integer entry) {
    if (entry < 0 || entry > rider::kLastEntry || !RiderRecords.allocated()) return nullptr;
    const Integer index = RiderType(entry);
    if (index < RiderRecords.lbound() || index > RiderRecords.ubound()) return nullptr;
    return &RiderRecords(index);
}

double rider_amount(Integer entry) {
    const RiderRecord* r = rider_of_kind(entry);
    return r ? r->Amount : 0.0;
}

double rider_face_at(Integer entry, rt::Long age) {
    const RiderRecord* r = rider_of_kind(entry);
    return r && r->ToAge >= age ? 1000.0 * r->Amount : 0.0;
}

}  // namespace engine
