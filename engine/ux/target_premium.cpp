// The target premium: each face layer priced at the target rate of the age it started,
// the riders' target charges and the table ratings, summed into column 1P.
#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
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
Single rating_extra(Integer j) {
    const Integer y = static_cast<Integer>(j - g_intIssueAge + 1);
    const Single segment_rate = y <= SegmentRates.ubound() ? SegmentRates(y) : 0;
    double x = RoundSingle(static_cast<Single>((RatingMultiple - 1) * segment_rate * F(j) / 1000), 2, 0);
    const CoverageRecord& first = CoverageRecords(1);
    const Integer age = static_cast<Integer>(j - g_intIssueAge + first.IssueAge);
    if (age < g_intMaturityAge)
        x += RoundSingle(static_cast<Single>(first.Amount.to_double() *
                                             (first.TableRating * product::TableRatingStep() * R(71, age))),
                         2, 0);
    return static_cast<Single>(x * 12);
}

void price_face_layers(PremiumWork& w) {
    Single cum = 0;
    w.RatingExtras(g_intIssueAge) = 0;
    for (Integer j = g_intIssueAge; j <= std::min<Integer>(g_intMaturityAge, 120); ++j) {
        if (F(j) > F(j - 1) && j != g_intIssueAge) w.FaceIncreases(j) = (F(j) - F(j - 1)) / 1000;
        const Single layer = w.FaceLayers(j) + w.FaceIncreases(j);
        if (layer > 0) cum = static_cast<Single>(RoundSingle(static_cast<Single>(cum + layer * LayerRate(j)), 2, 0));
        w.RatingExtras(j) = rating_extra(j);
        w.LayerTargets(j) = cum;
    }
}

// The increase benefit priced as a rate on the issue layer, when it is not priced as layers.
void price_rate_loaded_increase(PremiumWork& w, Integer a) {
    const RiderRecord* increase = rider_at(rider::GIR);
    if (CaseValues(475) != 0 || !increase || increase->Amount <= 0) return;
    const Integer ia = g_intIssueAge;
    w.LayerTargets(a) = w.FaceLayers(ia) * (R(rider::BasePol, ia) + R(rider::GIR, ia));
    if (F(a) != F(a - 1) && a > ia) w.LayerTargets(a) = (F(a) - F(a - 1)) * R(rider::BasePol, a) * 0.001 + w.LayerTargets(a);
}

}  // namespace

double LayerRate(Integer a) { return std::floor(static_cast<double>(R(rider::BasePol, a)) * 10000 + 0.5) * 0.0001; }

void PriceLayers(PremiumWork& w, Integer a) {
    set_rider_charge(rider::Cov, w.U * R(rider::Cov, a));
    set_rider_charge(rider::OIR, Rider70Present * w.col.f3.at(a));
    set_rider_charge(rider::CIR, R(rider::CIR, a) * rider_units(rider::CIR));
    set_rider_charge(rider::DIS, R(31, a) * 12 * F(g_intIssueAge) / 1000);
    if (R(rider::ADB, a) > 0 && cease(36) >= a)
        set_rider_charge(rider::ADB, R(rider::ADB, g_intIssueAge) * CaseValues(377) * rider_units(rider::ADB));
    set_rider_charge(rider::Ext1, w.K * R(rider::Ext1, a));
    price_face_layers(w);
    price_rate_loaded_increase(w, a);
    set_rider_charge(rider::SubCOI, w.RatingExtras(a));
}

void TargetPremium(PremiumWork& w, Integer a) {
    double p = C(rider::OIR) + C(rider::Cov) + C(rider::Ext1);
    p = C(rider::FlatT) + C(rider::Flat) + p;
    p = C(rider::PIR) + p + C(rider::CIR) + C(rider::GIR) + C(rider::ADB);
    p = C(rider::DIS) + p + R(34, a) * rider_units(rider::CIR) * 12;
    if (C(rider::DIS) > 0) p = R(rider::Misc, a) * rider_units(rider::OIR) * 12 + p;
    set_rider_charge(rider::SubTot, p);
    p = p + w.LayerTargets(a) + issue_rate(rider::Fee);
    p = w.RatingExtras(a) + p;
    set_rider_charge(rider::SubTot, C(rider::SubTot) + C(rider::Wp));
    set_rider_charge(rider::Wp, 0);
    w.target = p;
    WaiverInTarget(w, a);
    if (w.recalculate || RatingMultiple > 0) w.col.p1.set(a, RoundDouble(w.target, 2, 0));
    else w.col.p1.set(a, w.col.p1.at(a - 1));
    if (a == g_intIssueAge && rt::UCase(RiderPremiumOption) == "TARGET") CaseValues(451) = w.col.p1.at(a) / 12;
}

}  // namespace engine::ux
