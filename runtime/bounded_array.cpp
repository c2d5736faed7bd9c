#include "runtime/bounded_array.h"

namespace rt::detail {

void raise_subscript() { raise(err::subscript); }

std::size_t checked_extent(Long lo, Long hi) {
    if (hi < lo) raise_subscript();
    return static_cast<std::size_t>(static_cast<std::int64_t>(hi) - lo + 1);
}

}  // namespace rt::detail
