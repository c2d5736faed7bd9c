#pragma once
// The values a calculation reads from the case arrays, appended as doubles so that two
// snapshots taken at different times compare equal exactly when none of those values (nor
// the arrays' bounds) changed. A snapshot may hold more than the calculation reads, never
// less: a cell outside the array's bounds is left out, and the bounds are kept instead.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "runtime/bounded_array.h"

namespace engine::ux {

namespace snapshot_detail {

inline double* grow(std::vector<double>& out, std::size_t n) {
    const std::size_t at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

}  // namespace snapshot_detail

// Cells `from` to `to` of `a`.
template <class T>
void append_range(const rt::Array<T>& a, rt::Long from, rt::Long to, std::vector<double>& out) {
    if (!a.allocated()) return out.push_back(-1);
    const rt::Long lo = std::max(from, a.lbound()), hi = std::min(to, a.ubound());
    out.insert(out.end(), {double(a.lbound()), double(a.ubound())});
    if (lo > hi) return;
    const T* p = &a(lo);
    double* o = snapshot_detail::grow(out, static_cast<std::size_t>(hi - lo + 1));
    for (rt::Long k = 0; k <= hi - lo; ++k) o[k] = p[k];
}

// Cells (row, from) to (row, to) of `m`.
template <class T>
void append_row(const rt::Array2<T>& m, rt::Long row, rt::Long from, rt::Long to, std::vector<double>& out) {
    if (!m.allocated()) return out.push_back(-1);
    out.insert(out.end(), {double(row), double(m.lbound(1)), double(m.ubound(1)), double(m.lbound(2)),
                           double(m.ubound(2))});
    const rt::Long lo = std::max(from, m.lbound(2)), hi = std::min(to, m.ubound(2));
    if (row < m.lbound(1) || row > m.ubound(1) || lo > hi) return;
    const T* p = &m(row, lo);
    const std::ptrdiff_t step = lo < hi ? &m(row, lo + 1) - p : 0;
    double* o = snapshot_detail::grow(out, static_cast<std::size_t>(hi - lo + 1));
    for (rt::Long k = 0; k <= hi - lo; ++k) o[k] = p[k * step];
}

}  // namespace engine::ux
