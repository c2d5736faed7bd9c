#pragma once
// SumArray and SwapValues of the framework, and a checked element read.
#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/bounded_array.h"

namespace engine {

// The elements from 0 to the upper bound added in single precision, in index order; 0 for an
// empty array. A sum past the single range raises 6.
rt::Single SumArray(const rt::Array<rt::Single>& values);

// Element i, or 0 where the array has none (an age past its last one).
template <class T>
double element_or_zero(const rt::Array<T>& a, rt::Long i) {
    return a.allocated() && i >= a.lbound() && i <= a.ubound() ? static_cast<double>(a(i)) : 0.0;
}

template <class T>
void SwapValues(T& a, T& b) {
    using std::swap;
    swap(a, b);
}

}  // namespace engine
