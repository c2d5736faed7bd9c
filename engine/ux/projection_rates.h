#pragma once
// Safe reads of the rate tables and ledger cells the projection works on: a rider index
// block position without a rider, a code without a column, or an age outside the table
// reads 0 and writes nothing.
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/projection_globals.h"
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Long;
using rt::Single;

// RiderRateMatrix at the rider index that block position `position` holds. Inline into each
// read and write, whose own subscript check then falls away with its twin in rate_row: the
// projection and its tax-law premiums read thousands of rates a case.
[[gnu::always_inline]] inline Integer rate_row(Integer position, Long age) {
    if (position < 0 || position > rider::kLastEntry || !RiderRateMatrix.allocated()) return 0;
    const Integer row = RiderType(position);
    if (row <= 0 || row > RiderRateMatrix.ubound(1)) return 0;
    if (age < RiderRateMatrix.lbound(2) || age > RiderRateMatrix.ubound(2)) return 0;
    return row;
}
inline double rate_at(Integer position, Long age) {
    const Integer row = rate_row(position, age);
    return row ? RiderRateMatrix(row, age) : 0.0;
}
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

// The quick path of the cent rounding below, on an amount b in cents: a double, or a pair of
// doubles (the months round the credits of their 12 layers two at a time).
namespace cents {

using Pair = double __attribute__((vector_size(16)));
// What comparing two pairs gives: a mask of all ones or all zeros per lane.
using PairBits = decltype(Pair{} < Pair{});

inline double abs_of(double x) { return std::fabs(x); }
// The sign bits cleared.
inline Pair abs_of(Pair x) {
    constexpr long kNoSign = 0x7fffffffffffffff;
    return reinterpret_cast<Pair>(reinterpret_cast<PairBits>(x) & kNoSign);
}

// Small enough for the quick path.
template <class T>
auto within_quick_range(T b) {
    return abs_of(b) < 1e9;
}

// The nearest whole to b, found by adding and taking off 1.5 * 2^52 (exact below 2^51).
template <class T>
T nearest_whole(T b) {
    constexpr double kWhole = 6755399441055744.0;
    return (b + kWhole) - kWhole;
}

// Clear of the half by more than 1e-4 cent: the nearest cent. Both differences are exact near
// the margin, so the test falls where the fraction's own distance to the half does. Put as one
// comparison: from 1/4 up, 0.5 - distance is exact and exceeds 1e-4 just when distance lies
// below 0.5 - 1e-4 as a real number, and no double lies between that and its rounding, which
// is above it; below 1/4 both forms hold.
template <class T>
auto clear_of_half_by(T distance) {
    return distance < 0.5 - 1e-4;
}

template <class T>
auto clear_of_half(T b, T nearest) {
    return clear_of_half_by(abs_of(b - nearest));
}

// The larger of each lane (a single max instruction).
inline Pair larger(Pair a, Pair b) { return a > b ? a : b; }

}  // namespace cents

// Money to the cent by the carrier's rule (RoundByCompany, 2 places, no first rounding).
// Away from a half cent every carrier's rule gives the nearest cent; only amounts near a
// half go through the rule itself, which reads the amount's decimal form and is slow for the
// thousands of interest and charge amounts of a projection. Inline: the months call it a
// dozen times each.
inline double round_to_cent(double value) {
    const double b = value * 100;
    if (cents::within_quick_range(b)) {
        const double nearest = cents::nearest_whole(b);
        if (cents::clear_of_half(b, nearest)) return nearest / 100;
    }
    return RoundByCompany(value, 2, 0, kNoPrePlace);
}

// RoundSingle(value, 2, 0), its usual path inline: the months round the amount at risk with it.
// The scaled single is rounded half to even through a double, which holds it exactly, keeping
// the sign of a zero as nearbyint does.
inline double round_single_to_cent(Single value) {
    const double exact = (0.0 + value) * 100;  // scaled as RoundSingle scales it
    const Single c = static_cast<Single>(exact);
    if (!(std::fabs(c) < 1e9f)) return RoundSingle(value, 2, 0);
    const double scaled = c;
    return std::copysign(cents::nearest_whole(scaled), scaled) / 100;
}

// round_to_cent(rate * amount[i]) into cent[i] for i from 0 to 11, one by one: the way of a
// set with an amount near a half cent.
void round_products_by_rule(double rate, const double* amount, double* cent);

// The same, two at a time, inline: the months credit all 12 layers of account 2 each month.
inline void round_products_to_cents(double rate, const double* amount, double* cent) {
    using cents::Pair;
    cents::PairBits in_range = {-1, -1};
    // The products' largest distance from their nearest whole: the half test falls as the
    // distance grows, so all are clear of the half exactly when the farthest one is. Within
    // range no distance is a NaN, which a max would drop.
    Pair farthest = {0, 0};
#pragma GCC unroll 6
    for (int i = 0; i < 12; i += 2) {
        Pair a;
        std::memcpy(&a, amount + i, sizeof a);
        const Pair b = rate * a * 100;
        const Pair nearest = cents::nearest_whole(b);
        in_range &= cents::within_quick_range(b);
        farthest = cents::larger(cents::abs_of(b - nearest), farthest);
        const Pair c = nearest / 100;
        std::memcpy(cent + i, &c, sizeof c);
    }
    const cents::PairBits quick = in_range & cents::clear_of_half_by(farthest);
    if (!(quick[0] && quick[1])) round_products_by_rule(rate, amount, cent);
}

}  // namespace engine::ux
