#pragma once
// Money to the cent in the projection's loops: quick paths of the carriers' rules for the
// thousands of interest, charge and risk amounts of a projection, each agreeing bit for bit
// with the rule it stands for.
#include <cmath>
#include <cstring>

#include "engine/framework/core/rounding.h"
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Single;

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
