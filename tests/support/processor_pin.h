#pragma once
// For tests of what a run does on one processor: the process pinned to the first processor
// it may use while the pin lives; the processors it had are given back at its end.
#include <sched.h>

namespace kest_testing {

// How many processors the process may run on.
inline int processors_allowed() {
    cpu_set_t all;
    return ::sched_getaffinity(0, sizeof all, &all) == 0 ? CPU_COUNT(&all) : 1;
}

class OneProcessor {
public:
    OneProcessor() {
        if (::sched_getaffinity(0, sizeof all_, &all_) != 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &all_)) {
                CPU_SET(c, &one);
                break;
            }
        pinned_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor() {
        if (pinned_) ::sched_setaffinity(0, sizeof all_, &all_);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    bool pinned() const { return pinned_; }

private:
    cpu_set_t all_{};
    bool pinned_ = false;
};

}  // namespace kest_testing
