#include "engine/ux/joint_premiums.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/segment_coi_rate.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

// A division by 0 raises, as every division of the hook does: nothing is trapped here.
double divide(double a, double b) {
    if (b == 0) rt::raise(rt::err::division_by_zero);
    return a / b;
}
using rt::Integer;
using rt::Single;

// The monthly pricing factor of segment year t: 5.75% a year for ten years, 6.5% after.
double monthly_base(Integer t) { return std::pow(t > 10 ? 1.065 : 1.0575, 1.0 / 12); }

// The year's rate column of scenario 3 by policy year.
// A ledger cell; a row outside the ledger raises.
double column_at(const char* code, Long row) {
    if (row < kLedgerAgeFirst || row > kLedgerAgeLast) rt::raise(rt::err::subscript);
    return ledger_at(code, row);
}

double scenario3_rate(Long year) { return column_at("3M", year); }

// The premium of segment j funding its endowment share over its years. The years count
// from the segment's start; rates and columns are read at the attained age of each year.
struct SegmentPricing {
    Integer j = 0, start = 0, end = 0;
    Single amount = 0;
    double share = 0.4, coi_flag = 1;

    // q and the monthly accumulation factor v of segment year t.
    std::pair<double, double> year_factors(Integer t) const {
        const Integer a = static_cast<Integer>(start + t - 1);
        Single flat = 0, rate = 0;
        const double q = SegmentCoiRate("", 1, a, j, flat, rate, 0, CurrentOption, 0);
        const double r = monthly_base(t);
        double v = (coi_flag * q + 1) * r;
        if (coi_flag == 0) v += (1 - divide(1, scenario3_rate(a - g_intIssueAge + 1))) * q * r;
        return {q, v};
    }

    Single premium() const {
        const Integer n = static_cast<Integer>(end - start + 1);
        // A segment without years (one that starts after the last age) prices nothing: its
        // premiums sum to 0 and the division below raises.
        std::vector<double> d(static_cast<std::size_t>(std::max<Integer>(n, 0)) + 2, 0);
        d[static_cast<std::size_t>(std::max<Integer>(n, 0)) + 1] = 1;
        for (Integer t = n; t >= 1; --t) d[t] = std::pow(year_factors(t).second, 12) * d[t + 1];
        double charges = 0, premiums = 0;
        const Integer shift = product::RateShiftYears();
        for (Integer t = 1; t <= n && g_intEngineError == 0; ++t) {
            const Integer a = static_cast<Integer>(start + t - 1);
            const auto [q, v] = year_factors(t);
            const double annuity = divide(std::pow(v, 12) - 1, v - 1);
            const double c = MonthlyDeduction(a) + column_at("6F", a) + column_at("7F", a) + static_cast<Single>(rate_at(141, a)) +
                             amount * static_cast<Single>(rate_at(rider::AdmChg, a)) / 1000;
            const Long year = a - g_intIssueAge + 1;
            const double g = scenario3_rate(t <= shift ? year + shift : year);
            const double r = monthly_base(t);
            const double m = c * r + divide(q * r * amount, g);
            charges += m * annuity * d[t + 1];
            premiums += (1 - static_cast<Single>(rate_at(rider::Loading, a))) * d[t];
        }
        return static_cast<Single>(RoundSingle(static_cast<Single>(divide(amount * share + charges - 0.5, premiums) + 0.15), 2, 0));
    }
};

}  // namespace

void CalcSegmentValues(Integer pass) {
    const Integer last = std::min<Integer>(g_intMaturityAge, 99);
    const bool to_100 = rt::UCase(client_text(cf::GuaranteePeriod)) == "AGE 100";
    const char* column = pass == 0 ? "1P" : "2P";
    Single previous = SegmentAmount(1);
    for (Integer j = 1; j <= SegmentCount && g_intEngineError == 0; ++j) {
        SegmentPricing p{j, SegmentStartAge(j), last, SegmentAmount(j)};
        if (previous > p.amount) continue;
        const bool level = FaceOptionByAge(p.start) == 1;
        Single premium = 0;
        if (pass == -1) {
            p.coi_flag = level ? 1 : 0;
            if (!to_100) {
                p.share = 0.1;
                p.end = static_cast<Integer>(p.start + 19);
            }
        }
        premium = pass == -1 && level && to_100 ? static_cast<Single>(ledger_at("1P", p.start)) : p.premium();
        for (Integer a = p.start; a <= g_intMaturityAge; ++a) set_ledger(column, a, premium);
        if (j == 1 && p.amount > 0) set_rider_rate(pass == 0 ? 6 : 7, g_intIssueAge, premium * 1000 / p.amount);
        previous = p.amount;
    }
}

}  // namespace engine::ux
