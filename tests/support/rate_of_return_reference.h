#pragma once
// The rate of return a product comparison prints, worked out apart from the workbench.
//
// What it assumes:
// - each year's premium is paid at the start of the year and earns a full year at the
//   rate; the cash value is at the end of the analysis year; only the premiums of years 1
//   to the analysis year count, whatever the schedule holds after it;
// - the true rate i solves sum over k = 1..N of P(k) (1 + i)^(N - k + 1) = cash value; it is
//   found by Newton's method on that sum written with powers (no year-by-year
//   accumulation), in long double;
// - the printed rate is the end of a halving search from 0 with a first step of 100 (percent)
//   that stops once the step is 0.025 or less: twelve halvings, so it lies on the grid of
//   100 / 4096 = 0.0244140625 and within one last step of the true rate. The search moves
//   up while the probe is below the true rate, down while above, and stays on it;
// - a product whose cash value, death benefit and total premium are all 0 has the rate -100.
#include <cmath>
#include <vector>

namespace kest_testing {

// The true rate in percent; -101 when it lies below -100 percent.
inline long double true_rate_percent(const std::vector<double>& premiums, int years, double cash) {
    long double i = 0.05L;
    for (int round = 0; round < 200; ++round) {
        long double f = -static_cast<long double>(cash), df = 0;
        for (int k = 1; k <= years; ++k) {
            const int power = years - k + 1;
            const long double p = k <= static_cast<int>(premiums.size()) ? premiums[std::size_t(k - 1)] : 0;
            f += p * std::pow(1 + i, static_cast<long double>(power));
            df += p * power * std::pow(1 + i, static_cast<long double>(power - 1));
        }
        if (df == 0) break;
        const long double next = i - f / df;
        if (next <= -1) return -101;
        if (std::fabs(next - i) < 1e-15L) return next * 100;
        i = next;
    }
    return i * 100;
}

// Where the twelve halvings end for a true rate of `target` percent.
inline double searched_rate(long double target) {
    double r = 0, step = 100;
    while (step > 0.025) {
        step /= 2;
        if (std::fabs(static_cast<long double>(r) - target) < 1e-9L) continue;
        r += r < target ? step : -step;
    }
    return r;
}

}  // namespace kest_testing
