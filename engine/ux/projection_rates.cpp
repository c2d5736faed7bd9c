#include "engine/ux/projection_rates.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/matrix_cells.h"
#include "engine/ux/projection_globals.h"

namespace engine::ux {

namespace {

// The slot of a code written as a number below 128 without leading zeros and a capital
// letter; nullptr for any other code.
RunColumn* slot_of(std::string_view code) {
    const std::size_t n = code.size();
    if (n < 2 || n > 4 || (code[0] == '0' && n > 2)) return nullptr;
    const char group = code[n - 1];
    if (group < 'A' || group > 'Z') return nullptr;
    std::size_t number = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto digit = static_cast<std::size_t>(static_cast<unsigned char>(code[i]) - '0');
        if (digit > 9) return nullptr;
        number = number * 10 + digit;
    }
    if (number >= kRunColumnNumbers) return nullptr;
    return &RunColumnSlots[static_cast<std::size_t>(group - 'A') * kRunColumnNumbers + number];
}

Integer first_column(std::string_view code) { return has_column(code) ? *column_variable(code) : Integer{0}; }

// Code: a std::string_view or a column_code, whose text is written only on a first look-up.
// Out of line: a code is looked up once a run and then read and written every year, which
// the look-up would otherwise weigh down.
template <class Code>
[[gnu::noinline]] void look_up(RunColumn& slot, const Code& code) {
    slot = {RunNumber, first_column(code)};
}

template <class Code>
Integer& slot_column(RunColumn& slot, const Code& code) {
    if (slot.run != RunNumber) look_up(slot, code);
    return slot.column;
}

Integer& column_of(std::string_view code) {
    if (RunColumn* slot = slot_of(code)) return slot_column(*slot, code);
    for (auto& [c, column] : RunColumns)
        if (c == code) return column;
    RunColumns.emplace_back(std::string(code), first_column(code));
    return RunColumns.back().second;
}

[[gnu::noinline]] Integer& text_column_of(const column_code& code) { return column_of(std::string_view(code)); }

Integer& column_of(const column_code& code) {
    return code.slot() == column_code::kNoSlot ? text_column_of(code) : slot_column(RunColumnSlots[code.slot()], code);
}

// The cell of a run column, nullptr for a column the code has not got; an age outside the
// matrix raises. Inline into the reads and writes, which the years make by the dozen.
[[gnu::always_inline]] inline rt::Single* ledger_cell(Integer column, Long age) {
    if (age < kLedgerAgeFirst || age > kLedgerAgeLast) rt::raise(rt::err::subscript);
    return column > 0 ? RowCells(LedgerMatrix, column).cell(age) : nullptr;
}

// The first write of a code without a column this run gives it one, out of line as above.
template <class Code>
[[gnu::noinline]] void put_first_cell(Integer& column, const Code& code, Long age, double value) {
    set_ledger(code, age, value);
    // A code that gets no column (its group has none) is not tried again this run.
    column = has_column(code) ? *column_variable(code) : Integer{-1};
}

// Writes the cell of a code whose run column is `column`.
template <class Code>
void put_cell(Integer& column, const Code& code, Long age, double value) {
    if (age < kLedgerAgeFirst || age > kLedgerAgeLast) rt::raise(rt::err::subscript);
    if (column == 0) {
        put_first_cell(column, code, age, value);
    } else if (rt::Single* c = ledger_cell(column, age)) {
        *c = static_cast<rt::Single>(value);
    }
}

[[gnu::always_inline]] inline double read_cell(Integer column, Long age) {
    const rt::Single* c = ledger_cell(column, age);
    return c ? *c : 0.0;
}

// The column of a code with a run slot already looked up this run, nullptr for any other code:
// the years' reads and writes mostly find it so, without a call that would weigh them down.
Integer* known_column(const column_code& code) {
    if (code.slot() == column_code::kNoSlot) return nullptr;
    RunColumn& slot = RunColumnSlots[code.slot()];
    return slot.run == RunNumber ? &slot.column : nullptr;
}

[[gnu::noinline]] double cell_looked_up(const column_code& code, Long age) { return read_cell(column_of(code), age); }

[[gnu::noinline]] void set_cell_looked_up(const column_code& code, Long age, double value) {
    put_cell(column_of(code), code, age, value);
}

}  // namespace

double cell(std::string_view code, Long age) { return read_cell(column_of(code), age); }

double cell(const column_code& code, Long age) {
    const Integer* column = known_column(code);
    return column ? read_cell(*column, age) : cell_looked_up(code, age);
}

void set_cell(std::string_view code, Long age, double value) { put_cell(column_of(code), code, age, value); }

void set_cell(const column_code& code, Long age, double value) {
    if (Integer* column = known_column(code)) return put_cell(*column, code, age, value);
    set_cell_looked_up(code, age, value);
}

void set_cells(std::string_view code, Long first, Long last, double value) {
    if (first <= last && first < kLedgerAgeFirst) rt::raise(rt::err::subscript);
    // The ages inside the matrix are written before an age past it raises.
    const Long end = std::min(last, kLedgerAgeLast);
    Integer& column = column_of(code);
    Long age = first;
    // A code without a column yet gets one from its first write.
    for (; age <= end && column == 0; ++age) put_cell(column, code, age, value);
    if (column > 0 && age <= end) set_ledger_column(column, age, end, value);
    if (last > end) rt::raise(rt::err::subscript);
}

void set_rate_at(Integer position, Long age, double value) {
    const Integer index = rider_index(position);
    rate_of_index(index, age);  // raises outside the matrix
    if (index != 0) RiderRateMatrix(index, age) = static_cast<rt::Single>(value);
}

bool has_rate_row(Integer position) {
    return rider_rate_cell(rider_index(position), RiderRateMatrix.allocated() ? RiderRateMatrix.lbound(2) : 0) != nullptr;
}

bool rider_present(Integer position) { return rider_amount(position) > 0; }

std::array<RunRiderRead, rider::kLastEntry + 1> RunRiderReads;

bool run_rider_present_read(Integer position) {
    if (position < 0 || position > rider::kLastEntry) return rider_present(position);
    RunRiderRead& r = RunRiderReads[static_cast<std::size_t>(position)];
    r = {RunNumber, rider_present(position)};
    return r.present;
}

Integer rider_cease_age(Integer position) {
    const RiderRecord* r = rider_of_kind(position);
    return r ? r->ToAge : Integer{0};
}

}  // namespace engine::ux
