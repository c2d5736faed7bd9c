/*
 * Prices coverage segments by accumulating to a horizon: a share of the face plus the accumulated
 * charges, divided by what a premium of 1 a year grows to. The result goes by age row into ledger
 * column 1P or 2P, and the first priced segment with a face also supplies a rate per 1000. Fees,
 * rider rates, cost of insurance and the 3M factors must be in place beforehand, and GuidelineWork
 * is overwritten.
 */
#include "engine/ul/segment_premiums.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/coi_rate.h"
#include "engine/ul/projection_state.h"
#include "engine/ul/ul_globals.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

// Fixed interest of the premiums: 5.75% a year in policy years 1 to 10, 6.5% after.
const double kLaterFactor = std::pow(1.065, 1.0 / 12);
const double kEarlyFactor = std::pow(1.0575, 1.0 / 12);
constexpr double kTargetShare = 0.4, kMinimumShare = 0.1, kMargin = 0.15;

double current_rate(Integer row, Integer segment) {
    Single unit = 0, table = 0;
    return MonthlyCoiRate("", 1, row, segment, unit, table, FaceSchedule(row), FaceOptionByAge(row));
}

// One month's growth: with f = 1 the rate m is added to the fund before interest, so m = 0.001 and
// v = 1.005 give 1.006005. With f = 0 a smaller part of m, its one-month discount, is added
// instead.
double monthly_factor(double v, double m, Integer f, Integer year) {
    double b = (f * m + 1) * v;
    if (f == 0) b += (1 - 1 / interest_factor(3, year)) * m * v;
    return b;
}

double year_charges(Integer r, Single face) {
    return AgeChargeTable(r) + AgeChargeTable(r + 200) / 12.0 - ledger_at("2F", r) + ledger_at("1F", r) +
           ledger_at("6F", r) + ledger_at("7F", r) + rider_rate(142, r) + face * rider_rate(140, r) / 1000;
}

double discount_factor(Integer k) {
    return k <= g_intRateShiftYears ? interest_factor(3, static_cast<Integer>(g_intRateShiftYears + k))
                                    : interest_factor(3, k);
}

// The level premium of segment j from row S to horizon H for the share w of face F.
double level_premium(Integer j, Integer S, Integer H, Single F, double w, Integer f) {
    const Integer N = static_cast<Integer>(H - S + 1);
    std::vector<double> acc(static_cast<std::size_t>(std::max<Integer>(N, 0)) + 2, 0.0);
    acc[static_cast<std::size_t>(N) + 1] = 1;
    // Runs backwards because acc[i], the value at the horizon of 1 paid at the start of year i,
    // builds on acc[i + 1].
    for (Integer i = N; i >= 1; --i) {
        const double v = i <= 10 ? kEarlyFactor : kLaterFactor;
        GuidelineWork(i) = static_cast<Single>(v);
        const double a = monthly_factor(v, current_rate(static_cast<Integer>(S + i - 1), j), f, i);
        acc[static_cast<std::size_t>(i)] = std::pow(a, 12) * acc[static_cast<std::size_t>(i) + 1];
    }
    double U = 0, V = 0;
    for (Integer k = 1; k <= N; ++k) {
        const Integer r = static_cast<Integer>(S + k - 1);
        const double v = GuidelineWork(k);
        const double m = current_rate(r, j);
        const double b = monthly_factor(v, m, f, k);
        // The sum 1 + b + ... + b^11 carries twelve monthly charges to the year's end; b must not
        // be 1.
        const double s = (std::pow(b, 12) - 1) / (b - 1);
        const double outgo = year_charges(r, F) * v + m * v * F / discount_factor(k);
        U += outgo * s * acc[static_cast<std::size_t>(k) + 1];
        // Rider 148's rate is a share taken from the premium: 0.05 leaves 95% to accumulate.
        V += (1 - rider_rate(148, r)) * acc[static_cast<std::size_t>(k)];
    }
    return (F * w + U - 0.5) / V + kMargin;
}

void write_premium(Integer kind, Integer from_row, double premium) {
    for (Integer r = from_row; r <= g_intMaturityAge; ++r) set_ledger(kind == 0 ? "1P" : "2P", r, premium);
}

// The first segment's premium as a rate per 1000 of its face: half of it on two lives.
void store_rate(Integer kind, double premium, Single face) {
    const Integer rider = ul_rider_index(kind == 0 ? 6 : 8);
    if (rider <= 0 || rider > RiderRateMatrix.ubound(1)) return;
    // A premium of 500 on a face of 100,000 gives 5, or 2.5 after the halving below.
    double rate = premium * 1000 / face;
    const RiderRecord* joint = ul_rider(86);
    const RiderRecord* survivor = ul_rider(111);
    if ((joint && joint->Amount > 0) || (survivor && survivor->Amount > 0)) rate /= 2;
    RiderRateMatrix(rider, g_intIssueAge) = static_cast<Single>(rate);
}

}  // namespace

void CalcSegmentValues(Integer kind) {
    const bool age_100 = rt::UCase(client_field(cf::GuaranteePeriod)) == "AGE 100";
    Single previous = SegmentFace(1);
    bool rate_stored = false;
    for (Integer j = 1; j <= g_intSegmentCount; ++j) {
        const Integer S = SegmentStartRow(j);
        const Single F = SegmentFace(j);
        // The comparison is with the segment just before, even a skipped one: of faces 100,000,
        // 80,000 and 90,000 the first and third are priced.
        const bool skipped = F < previous;
        previous = F;
        if (skipped) continue;
        Integer H = std::min<Integer>(g_intMaturityAge, 99);
        double w = kTargetShare;
        Integer f = 1;
        double premium = 0;
        if (kind == -1) f = FaceOptionByAge(S) == 1 ? 1 : 0;
        if (kind == -1 && age_100 && f == 1) {
            // Kind 0 has to run first, since this reads the target premium it wrote.
            premium = ledger_at("1P", S);
        } else {
            if (kind == -1 && !age_100) {
                w = kMinimumShare;
                // Twenty years counting the first: a start at row 40 ends at row 59.
                H = static_cast<Integer>(S + 19);
            }
            premium = RoundSingle(static_cast<Single>(level_premium(j, S, H, F, w, f)), 2, 0);
        }
        // Filled through maturity, so a later priced segment replaces the rows from its own start
        // on.
        write_premium(kind, S, premium);
        if (!rate_stored && F > 0) {
            store_rate(kind, premium, F);
            rate_stored = true;
        }
    }
}

}  // namespace engine::ul
