#pragma once
// Reads of the rate tables and ledger cells the projection works on: a rider index block
// position without a rider, or a code without a column, reads 0 and writes nothing; an age
// (or a rider index) outside the table raises the subscript error to the caller, as a read
// outside an array does.
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/projection_globals.h"
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Long;
using rt::Single;

// RiderRateMatrix at rider index `index`, 0 for index 0 (no rider).
inline Single rate_of_index(Integer index, Long age) {
    if (!RiderRateMatrix.allocated() || index < RiderRateMatrix.lbound(1) || index > RiderRateMatrix.ubound(1) ||
        age < RiderRateMatrix.lbound(2) || age > RiderRateMatrix.ubound(2))
        rt::raise(rt::err::subscript);
    return index == 0 ? Single{0} : RiderRateMatrix(index, age);
}
// RiderRateMatrix at the rider index that block position `position` holds.
inline double rate_at(Integer position, Long age) { return rate_of_index(rider_index(position), age); }
void set_rate_at(Integer position, Long age, double value);
// True when the block holds a rider index at `position`.
bool has_rate_row(Integer position);
// True when the rider at `position` is on the case (its amount in thousands above 0).
bool rider_present(Integer position);
// The same, read once a run (RunNumber) for the projection's years: nothing in a run changes
// the riders. A position read this run is answered inline, the rest out of line.
bool run_rider_present_read(Integer position);
struct RunRiderRead {
    Long run = 0;
    bool present = false;
};
extern std::array<RunRiderRead, rider::kLastEntry + 1> RunRiderReads;
inline bool run_rider_present(Integer position) {
    if (position >= 0 && position <= rider::kLastEntry) {
        const RunRiderRead& r = RunRiderReads[static_cast<std::size_t>(position)];
        if (r.run == RunNumber) return r.present;
    }
    return run_rider_present_read(position);
}
// Its cease age, 0 without the rider.
Integer rider_cease_age(Integer position);

// A column code such as "10C" from its number and group letter: the projection names its
// columns by scenario kind every year. A number below 128 gives the code its run slot
// (RunColumnSlots) straight from the number and letter; the text is written, in place, only
// when a look-up reads it.
class column_code {
public:
    column_code(Integer n, char group) : n_(n), group_(group) {
        if (n >= 0 && static_cast<std::size_t>(n) < kRunColumnNumbers && group >= 'A' && group <= 'Z')
            slot_ = static_cast<std::size_t>(group - 'A') * kRunColumnNumbers + static_cast<std::size_t>(n);
    }
    operator std::string_view() const {
        if (size_ == 0) {
            char* end = std::to_chars(text_, text_ + sizeof text_ - 1, n_).ptr;
            *end = group_;
            size_ = static_cast<std::size_t>(end + 1 - text_);
        }
        return {text_, size_};
    }
    // The code's index in RunColumnSlots, kNoSlot without one.
    std::size_t slot() const { return slot_; }
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

private:
    Integer n_;
    char group_;
    std::size_t slot_ = kNoSlot;
    mutable char text_[8];
    mutable std::size_t size_ = 0;
};

// LedgerMatrix at the column of `code`, the code looked up once a run (RunColumnSlots; the projection reads
// and writes the same few columns every month of every year).
double cell(std::string_view code, Long age);
double cell(const column_code& code, Long age);
// Gives the code its column first when it has none.
void set_cell(std::string_view code, Long age, double value);
void set_cell(const column_code& code, Long age, double value);
// The same for every age from `first` to `last`.
void set_cells(std::string_view code, Long first, Long last, double value);

}  // namespace engine::ux
