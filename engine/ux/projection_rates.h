#pragma once
// Safe reads of the rate tables and ledger cells the projection works on: a rider index
// block position without a rider, a code without a column, or an age outside the table
// reads 0 and writes nothing.
#include <string_view>

#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Long;

// RiderRateMatrix at the rider index that block position `position` holds.
double rate_at(Integer position, Long age);
void set_rate_at(Integer position, Long age, double value);
// True when the block holds a rider index at `position`.
bool has_rate_row(Integer position);
// True when the rider at `position` is on the case (its amount in thousands above 0).
bool rider_present(Integer position);
// Its cease age, 0 without the rider.
Integer rider_cease_age(Integer position);

// LedgerMatrix at the column of `code`, the code looked up once a run (RunColumns; the projection reads
// and writes the same few columns every month of every year).
double cell(std::string_view code, Long age);
// Gives the code its column first when it has none.
void set_cell(std::string_view code, Long age, double value);

// Money to the cent by the carrier's rule (RoundByCompany, 2 places, no first rounding).
double round_to_cent(double value);

}  // namespace engine::ux
