#pragma once
// Reads and writes of the case arrays by name rather than by index: ledger cells by column
// code, riders by their kind's entry in the rider index block. Nothing outside the arrays
// is touched: a missing column or rider reads as 0 and takes no write.
#include <string_view>

#include "engine/framework/core/case_records.h"
#include "runtime/basic_types.h"

namespace engine {

// LedgerMatrix at the column a code names; 0 when the code has no column yet.
double ledger_at(std::string_view code, rt::Long age);
// Writes the cell, giving the code a column first when it has none.
void set_ledger(std::string_view code, rt::Long age, double value);
// The same value at every age from `first` to `last`, the code looked up once.
void set_ledger_ages(std::string_view code, rt::Long first, rt::Long last, double value);
// True when the code's variable holds a column.
bool has_column(std::string_view code);
// The value in column `column` at every age from `first` to `last` within the matrix;
// nothing for a column outside it.
void set_ledger_column(rt::Integer column, rt::Long first, rt::Long last, double value);

// A column code looked up once for the loops over the ages: reads and writes as ledger_at
// and set_ledger do. The code must outlive it.
class LedgerColumnRef {
public:
    explicit LedgerColumnRef(std::string_view code);
    double at(rt::Long age) const;
    void set(rt::Long age, double value) const { set_ages(age, age, value); }
    void set_ages(rt::Long first, rt::Long last, double value) const;

private:
    std::string_view code_;
    rt::Integer* variable_;
};

// The rider whose index rider index block entry `entry` holds; nullptr when there is none.
RiderRecord* rider_of_kind(rt::Integer entry);
// Its amount in thousands, 0 without the rider.
double rider_amount(rt::Integer entry);
// 1000 x its amount while its end age is not below `age`, else 0.
double rider_face_at(rt::Integer entry, rt::Long age);

}  // namespace engine
