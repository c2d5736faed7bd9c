#pragma once
// Arrays with Basic bounds (Dim a(-2 To 110)): checked access raising 9, column-major storage.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>

#include "runtime/basic_types.h"

namespace rt {

namespace detail {
[[noreturn]] void raise_out_of_memory();

// Owned element storage that also works for bool (no std::vector<bool> proxies).
// An allocation that cannot be made raises 7 (Out of memory), as ReDim does.
template <class T>
class ArrayStore {
public:
    ArrayStore() = default;
    explicit ArrayStore(std::size_t n) : p_(allocate(n)), n_(n) {}
    ArrayStore(const ArrayStore& o) : ArrayStore(o.n_) { std::copy(o.begin(), o.end(), begin()); }
    ArrayStore(ArrayStore&& o) noexcept : p_(std::move(o.p_)), n_(o.n_) { o.n_ = 0; }
    // Same size: copied into the storage it has, which saves an allocation per copy.
    ArrayStore& operator=(const ArrayStore& o) {
        if (this == &o) return *this;
        if (n_ == o.n_) {
            std::copy(o.begin(), o.end(), begin());
        } else {
            ArrayStore t(o);
            *this = std::move(t);
        }
        return *this;
    }
    ArrayStore& operator=(ArrayStore&& o) noexcept {
        p_ = std::move(o.p_);
        n_ = o.n_;
        o.n_ = 0;
        return *this;
    }
    T* begin() const { return p_.get(); }
    T* end() const { return p_.get() + n_; }
    std::size_t size() const { return n_; }

private:
    static T* allocate(std::size_t n) {
        if (n == 0) return nullptr;
        try {
            return new T[n]();
        } catch (const std::bad_alloc&) {
            raise_out_of_memory();
        }
    }
    std::unique_ptr<T[]> p_;
    std::size_t n_ = 0;
};

[[noreturn]] void raise_subscript();
std::size_t checked_extent(Long lo, Long hi);
// Elements of a two-dimensional array; a count past the address space raises 7.
std::size_t checked_elements(std::size_t n1, std::size_t n2);
}  // namespace detail

// One dimension. A default-constructed array is unallocated (Dim a()): bounds raise 9.
template <class T>
class Array {
public:
    Array() = default;
    explicit Array(Long hi) : Array(0, hi) {}
    Array(Long lo, Long hi) : lo_(lo), hi_(hi), s_(detail::checked_extent(lo, hi)) {}

    T& operator()(Long i) { return s_.begin()[index(i)]; }
    const T& operator()(Long i) const { return s_.begin()[index(i)]; }
    T& operator[](Long i) { return (*this)(i); }
    const T& operator[](Long i) const { return (*this)(i); }

    bool allocated() const { return s_.size() != 0; }
    Long lbound(int dim = 1) const { check_dim(dim); return lo_; }
    Long ubound(int dim = 1) const { check_dim(dim); return hi_; }
    std::size_t size() const { return s_.size(); }
    T* data() { return s_.begin(); }
    const T* data() const { return s_.begin(); }
    T* begin() { return s_.begin(); }
    T* end() { return s_.end(); }
    const T* begin() const { return s_.begin(); }
    const T* end() const { return s_.end(); }

    void fill(const T& v) { std::fill(s_.begin(), s_.end(), v); }
    // Erase of a fixed array: every element back to its default value.
    void clear() { fill(T{}); }
    // Erase of a dynamic array: deallocates.
    void erase() { *this = Array(); }
    void redim(Long lo, Long hi) { *this = Array(lo, hi); }
    void redim(Long hi) { redim(0, hi); }
    // ReDim Preserve: only the upper bound may change.
    void redim_preserve(Long lo, Long hi) {
        if (allocated() && lo != lo_) detail::raise_subscript();
        Array n(lo, hi);
        if (allocated())
            std::copy_n(s_.begin(), std::min(s_.size(), n.size()), n.s_.begin());
        *this = std::move(n);
    }
    void redim_preserve(Long hi) { redim_preserve(allocated() ? lo_ : 0, hi); }

private:
    std::size_t index(Long i) const {
        if (!allocated() || i < lo_ || i > hi_) detail::raise_subscript();
        return static_cast<std::size_t>(static_cast<std::int64_t>(i) - lo_);
    }
    void check_dim(int dim) const {
        if (!allocated() || dim != 1) detail::raise_subscript();
    }
    Long lo_ = 0, hi_ = -1;
    detail::ArrayStore<T> s_;
};

// Two dimensions, stored as Basic stores them: the first index varies fastest.
template <class T>
class Array2 {
public:
    Array2() = default;
    Array2(Long hi1, Long hi2) : Array2(0, hi1, 0, hi2) {}
    Array2(Long lo1, Long hi1, Long lo2, Long hi2)
        : lo1_(lo1), hi1_(hi1), lo2_(lo2), hi2_(hi2), n1_(detail::checked_extent(lo1, hi1)),
          s_(detail::checked_elements(n1_, detail::checked_extent(lo2, hi2))) {}

    T& operator()(Long i, Long j) { return s_.begin()[index(i, j)]; }
    const T& operator()(Long i, Long j) const { return s_.begin()[index(i, j)]; }

    bool allocated() const { return s_.size() != 0; }
    Long lbound(int dim = 1) const { check_dim(dim); return dim == 1 ? lo1_ : lo2_; }
    Long ubound(int dim = 1) const { check_dim(dim); return dim == 1 ? hi1_ : hi2_; }
    std::size_t size() const { return s_.size(); }
    T* data() { return s_.begin(); }
    const T* data() const { return s_.begin(); }
    T* begin() { return s_.begin(); }
    T* end() { return s_.end(); }
    const T* begin() const { return s_.begin(); }
    const T* end() const { return s_.end(); }

    void fill(const T& v) { std::fill(s_.begin(), s_.end(), v); }
    void clear() { fill(T{}); }
    void erase() { *this = Array2(); }
    void redim(Long lo1, Long hi1, Long lo2, Long hi2) { *this = Array2(lo1, hi1, lo2, hi2); }
    // ReDim Preserve: only the upper bound of the last dimension may change.
    void redim_preserve(Long lo1, Long hi1, Long lo2, Long hi2) {
        if (allocated() && (lo1 != lo1_ || hi1 != hi1_ || lo2 != lo2_)) detail::raise_subscript();
        Array2 n(lo1, hi1, lo2, hi2);
        if (allocated())
            std::copy_n(s_.begin(), std::min(s_.size(), n.size()), n.s_.begin());
        *this = std::move(n);
    }

private:
    std::size_t index(Long i, Long j) const {
        if (!allocated() || i < lo1_ || i > hi1_ || j < lo2_ || j > hi2_) detail::raise_subscript();
        return static_cast<std::size_t>(static_cast<std::int64_t>(i) - lo1_) +
               static_cast<std::size_t>(static_cast<std::int64_t>(j) - lo2_) * n1_;
    }
    void check_dim(int dim) const {
        if (!allocated() || dim < 1 || dim > 2) detail::raise_subscript();
    }
    Long lo1_ = 0, hi1_ = -1, lo2_ = 0, hi2_ = -1;
    std::size_t n1_ = 0;
    detail::ArrayStore<T> s_;
};

}  // namespace rt
