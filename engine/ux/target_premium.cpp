// The target premium: each face layer priced at the target rate of the age it started,
// the riders' target charges and the table ratings, summed into column 1P.
#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/premium_notation.h"
#include "engine/ux/premium_schedule.h"
#include "engine/ux/ux_globals.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

using namespace notation;


// The table-rating extra of policy year j: the insured's, and the first additional
// insured's at that life's age.
Single rating_extra(const PremiumWork& w, Integer j) {
    // Policy years count from 1 at the issue age; a year past the end of SegmentRates adds no
    // extra for the insured.
    const Integer y = static_cast<Integer>(j - g_intIssueAge + 1);
    const Single segment_rate = y <= SegmentRates.ubound() ? SegmentRates(y) : 0;
    // Only the part of the multiple above 1 is charged: a multiple of 1.5, a rate of 2 and F(j) of
    // 100000 give 100, which the final times 12 makes 1200. Rounding comes before that
    // multiplication.
    double x = RoundSingle(static_cast<Single>((RatingMultiple - 1) * segment_rate * F(j) / 1000), 2, 0);
    const CoverageRecord& first = CoverageRecords(1);
    const Integer age = static_cast<Integer>(j - g_intIssueAge + first.IssueAge);
    if (age < g_intMaturityAge)
        x += RoundSingle(static_cast<Single>(first.Amount.to_double() *
                                             (first.TableRating * product::TableRatingStep() * w.riders.rate(71, age))),
                         2, 0);
    return static_cast<Single>(x * 12);
}

// Keeps a running total in which a layer stays priced at the rate of the age it began. A first
// layer of 100 at 12.5 gives 1250, and an increase of 50 at a rate of 15 lifts it to 2000 from
// that age on. An age without a positive layer carries the total forward unchanged.
void price_face_layers(PremiumWork& w) {
    Single cum = 0;
    w.RatingExtras(g_intIssueAge) = 0;
    for (Integer j = g_intIssueAge; j <= std::min<Integer>(g_intMaturityAge, 120); ++j) {
        if (F(j) > F(j - 1) && j != g_intIssueAge) w.FaceIncreases(j) = (F(j) - F(j - 1)) / 1000;
        const Single layer = w.FaceLayers(j) + w.FaceIncreases(j);
        if (layer > 0) cum = static_cast<Single>(RoundSingle(static_cast<Single>(cum + layer * LayerRate(j)), 2, 0));
        w.RatingExtras(j) = rating_extra(w, j);
        w.LayerTargets(j) = cum;
    }
}

// The increase benefit priced as a rate on the issue layer, when it is not priced as layers.
void price_rate_loaded_increase(PremiumWork& w, Integer a) {
    const RiderRecord* increase = w.riders.at(rider::GIR);
    if (CaseValues(cv::IncreaseRiderKey) != 0 || !increase || increase->Amount <= 0) return;
    const Integer ia = g_intIssueAge;
    // Overwrites the total price_face_layers has just stored for this age, so this step has to run
    // after it.
    w.LayerTargets(a) = w.FaceLayers(ia) * (w.riders.rate(rider::BasePol, ia) + w.riders.rate(rider::GIR, ia));
    if (F(a) != F(a - 1) && a > ia) w.LayerTargets(a) = (F(a) - F(a - 1)) * w.riders.rate(rider::BasePol, a) * 0.001 + w.LayerTargets(a);
}

}  // namespace

// Rounds half up to four decimals: 12.34567 becomes 12.3457.
double LayerRate(Integer a) { return std::floor(static_cast<double>(R(rider::BasePol, a)) * 10000 + 0.5) * 0.0001; }

// Sets the rider charges and layer totals that TargetPremium adds up, so it has to run first for
// the same age. RatingExtras is filled by price_face_layers and only then copied into the SubCOI
// charge.
void PriceLayers(PremiumWork& w, Integer a) {
    w.riders.set_charge(rider::Cov, w.U * w.riders.rate(rider::Cov, a));
    w.riders.set_charge(rider::OIR, Rider70Present * w.col.f3.at(a));
    w.riders.set_charge(rider::CIR, w.riders.rate(rider::CIR, a) * w.riders.units(rider::CIR));
    w.riders.set_charge(rider::DIS, w.riders.rate(31, a) * 12 * F(g_intIssueAge) / 1000);
    // The rate at age a only decides whether the charge is set; its amount uses the rate at the
    // issue age.
    if (w.riders.rate(rider::ADB, a) > 0 && w.riders.cease(36) >= a)
        w.riders.set_charge(rider::ADB, w.riders.rate(rider::ADB, g_intIssueAge) * CaseValues(cv::AdbFactor) *
                                            w.riders.units(rider::ADB));
    w.riders.set_charge(rider::Ext1, w.K * w.riders.rate(rider::Ext1, a));
    price_face_layers(w);
    price_rate_loaded_increase(w, a);
    w.riders.set_charge(rider::SubCOI, w.RatingExtras(a));
}

void TargetPremium(PremiumWork& w, Integer a) {
    double p = w.riders.charge(rider::OIR) + w.riders.charge(rider::Cov) + w.riders.charge(rider::Ext1);
    p = w.riders.charge(rider::FlatT) + w.riders.charge(rider::Flat) + p;
    p = w.riders.charge(rider::PIR) + p + w.riders.charge(rider::CIR) + w.riders.charge(rider::GIR) + w.riders.charge(rider::ADB);
    p = w.riders.charge(rider::DIS) + p + w.riders.rate(34, a) * w.riders.units(rider::CIR) * 12;
    if (w.riders.charge(rider::DIS) > 0) p = w.riders.rate(rider::Misc, a) * w.riders.units(rider::OIR) * 12 + p;
    // SubTot holds the rider charges alone, before the layers, the fee and the rating extras join
    // the sum.
    w.riders.set_charge(rider::SubTot, p);
    p = p + w.LayerTargets(a) + w.riders.issue_rate(rider::Fee);
    p = w.RatingExtras(a) + p;
    // The waiver charge still standing goes into SubTot before it is zeroed; in the other order it
    // would be lost.
    w.riders.set_charge(rider::SubTot, w.riders.charge(rider::SubTot) + w.riders.charge(rider::Wp));
    w.riders.set_charge(rider::Wp, 0);
    // The target is stored before WaiverInTarget runs, and the rounding below reads w.target again
    // and not p.
    w.target = p;
    WaiverInTarget(w, a);
    if (w.recalculate || RatingMultiple > 0) w.col.p1.set(a, RoundDouble(w.target, 2, 0));
    else w.col.p1.set(a, w.col.p1.at(a - 1));
    if (a == g_intIssueAge && rt::UCase(RiderPremiumOption) == "TARGET")
        CaseValues(cv::MonthlyPremium) = w.col.p1.at(a) / 12;
}

}  // namespace engine::ux
