#pragma once
// The values a calculation reads from the case arrays, kept as their bytes so that two
// snapshots taken at different times are the same bytes exactly when none of those values
// (nor the arrays' bounds) changed. A snapshot may hold more than the calculation reads,
// never less: a cell outside the array's bounds is left out, and the bounds are kept instead.
//
// Taken against the last snapshot, the values are compared with it as they are read and
// copied only from the first one that differs: most of the time nothing has changed.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "runtime/bounded_array.h"

namespace engine::ux {

class InputSnapshot {
public:
    using Bytes = std::vector<unsigned char>;

    // A new snapshot, compared with `last` (none: every value is copied).
    void begin(const Bytes* last) {
        last_ = last;
        at_ = 0;
        matching_ = last != nullptr;
        bytes_.clear();
    }
    void add(const void* p, std::size_t n) {
        if (matching_) {
            if (at_ + n <= last_->size() && std::memcmp(last_->data() + at_, p, n) == 0) {
                at_ += n;
                return;
            }
            matching_ = false;
            bytes_.assign(last_->begin(), last_->begin() + static_cast<std::ptrdiff_t>(at_));
        }
        const auto* b = static_cast<const unsigned char*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    // `n` cells a `step` apart (a row of a matrix stored column by column): the same bytes
    // as the cells gathered and added, compared in place while they match.
    template <class T>
    void add_cells(const T* p, std::size_t n, std::ptrdiff_t step) {
        std::size_t k = matching_ ? matching_cells(p, n, step) : 0;
        // From the first that differs, gathered and added a piece at a time.
        std::array<T, 128> cells;
        while (k < n) {
            const std::size_t m = std::min(cells.size(), n - k);
            for (std::size_t j = 0; j < m; ++j) cells[j] = p[static_cast<std::ptrdiff_t>(k + j) * step];
            add(cells.data(), m * sizeof(T));
            k += m;
        }
    }
    // The same bytes as the last snapshot.
    bool same() const { return matching_ && at_ == last_->size(); }
    // The bytes taken (after a snapshot that is not the same).
    Bytes take() { return std::move(bytes_); }

private:
    // How many of the cells from the first match the last snapshot's bytes at this point;
    // the point moves past them.
    template <class T>
    std::size_t matching_cells(const T* p, std::size_t n, std::ptrdiff_t step) {
        const unsigned char* q = last_->data() + at_;
        const std::size_t count = std::min(n, (last_->size() - at_) / sizeof(T));
        std::size_t k = 0;
        for (; k < count; ++k, q += sizeof(T), p += step)
            if (std::memcmp(q, p, sizeof(T)) != 0) break;
        at_ += k * sizeof(T);
        return k;
    }
    const Bytes* last_ = nullptr;
    std::size_t at_ = 0;
    bool matching_ = false;
    Bytes bytes_;
};

inline void append_values(InputSnapshot& out, std::initializer_list<double> values) {
    out.add(values.begin(), values.size() * sizeof(double));
}

// Cells `from` to `to` of `a`.
template <class T>
void append_range(const rt::Array<T>& a, rt::Long from, rt::Long to, InputSnapshot& out) {
    if (!a.allocated()) return append_values(out, {-1});
    append_values(out, {double(a.lbound()), double(a.ubound())});
    const rt::Long lo = std::max(from, a.lbound()), hi = std::min(to, a.ubound());
    if (lo <= hi) out.add(&a(lo), static_cast<std::size_t>(hi - lo + 1) * sizeof(T));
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
    out.add_cells(p, static_cast<std::size_t>(hi - lo + 1), step);
}

}  // namespace engine::ux
