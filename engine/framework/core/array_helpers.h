#pragma once
// SumArray and SwapValues of the framework.
#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/bounded_array.h"

namespace engine {

// The elements from 0 to the upper bound added in single precision, in index order; 0 for an
// empty array. A sum past the single range raises 6.
rt::Single SumArray(const rt::Array<rt::Single>& values);

template <class T>
void SwapValues(T& a, T& b) {
    using std::swap;
    swap(a, b);
}

}  // namespace engine
