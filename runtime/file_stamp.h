#pragma once
// File systems stamp changes with a coarse clock (a jiffy, at most 10 ms). What is read or
// listed this long after a file's stamp cannot have missed a change carrying the same stamp,
// so a later change shows as another stamp.
#include <time.h>

namespace rt {

inline bool stamp_has_passed(const timespec& stamp) {
    constexpr long long kMarginNs = 20'000'000;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return ns(now) - ns(stamp) > kMarginNs;
}

}  // namespace rt
