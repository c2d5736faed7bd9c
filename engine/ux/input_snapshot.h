#pragma once
// The values a calculation reads from the case arrays, kept as their bytes so that two
// snapshots taken at different times are the same bytes exactly when none of those values
// (nor the arrays' bounds) changed. A snapshot may hold more than the calculation reads,
// never less: a cell outside the array's bounds is left out, and the bounds are kept instead.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "runtime/bounded_array.h"

namespace engine::ux {

using InputSnapshot = std::vector<unsigned char>;

namespace snapshot_detail {

inline unsigned char* grow(InputSnapshot& out, std::size_t bytes) {
    const std::size_t at = out.size();
    out.resize(at + bytes);
    return out.data() + at;
}

}  // namespace snapshot_detail

inline void append_values(InputSnapshot& out, std::initializer_list<double> values) {
    std::memcpy(snapshot_detail::grow(out, values.size() * sizeof(double)), values.begin(),
                values.size() * sizeof(double));
}

// Cells `from` to `to` of `a`.
template <class T>
void append_range(const rt::Array<T>& a, rt::Long from, rt::Long to, InputSnapshot& out) {
    if (!a.allocated()) return append_values(out, {-1});
    append_values(out, {double(a.lbound()), double(a.ubound())});
    const rt::Long lo = std::max(from, a.lbound()), hi = std::min(to, a.ubound());
    if (lo > hi) return;
    const std::size_t n = static_cast<std::size_t>(hi - lo + 1);
    std::memcpy(snapshot_detail::grow(out, n * sizeof(T)), &a(lo), n * sizeof(T));
}

// Cells (row, from) to (row, to) of `m`.
template <class T>
void append_row(const rt::Array2<T>& m, rt::Long row, rt::Long from, rt::Long to, InputSnapshot& out) {
    if (!m.allocated()) return append_values(out, {-1});
    append_values(out, {double(row), double(m.lbound(1)), double(m.ubound(1)), double(m.lbound(2)),
                        double(m.ubound(2))});
    const rt::Long lo = std::max(from, m.lbound(2)), hi = std::min(to, m.ubound(2));
    if (row < m.lbound(1) || row > m.ubound(1) || lo > hi) return;
    const T* p = &m(row, lo);
    const std::ptrdiff_t step = lo < hi ? &m(row, lo + 1) - p : 0;
    const std::size_t n = static_cast<std::size_t>(hi - lo + 1);
    unsigned char* o = snapshot_detail::grow(out, n * sizeof(T));
    for (std::size_t k = 0; k < n; ++k) std::memcpy(o + k * sizeof(T), p + static_cast<std::ptrdiff_t>(k) * step, sizeof(T));
}

}  // namespace engine::ux
