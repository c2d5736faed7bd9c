#include "runtime/bounded_array.h"

namespace rt::detail {

void raise_subscript() { raise(err::subscript); }

void raise_out_of_memory() { raise(err::out_of_memory); }

std::size_t checked_elements(std::size_t n1, std::size_t n2) {
    std::size_t n;
    if (__builtin_mul_overflow(n1, n2, &n)) raise_out_of_memory();
    return n;
}

std::size_t checked_extent(Long lo, Long hi) {
    if (hi < lo) raise_subscript();
    return static_cast<std::size_t>(static_cast<std::int64_t>(hi) - lo + 1);
}

}  // namespace rt::detail
