// The minimum premium: each face layer at the minimum rate of the age it started, the
// riders' minimum charges, the table ratings and flat extras, into column 2P.
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/premium_notation.h"
#include "engine/ux/premium_schedule.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

using namespace notation;

constexpr Integer kMinimumTable = 7;


void layer_minimums(const PremiumWork& w, Integer a) {
    Single m = 0;
    for (Integer j = g_intIssueAge; j <= a; ++j) {
        const Single layer = w.FaceLayers(j) + w.FaceIncreases(j);
        if (layer > 0) m = static_cast<Single>(RoundSingle(layer * R(kMinimumTable, j) + m, 2, 0));
    }
    set_rider_charge(kMinimumTable, m);
    const RiderRecord* increase = rider_at(rider::GIR);
    if (CaseValues(475) != 0 || !increase || increase->Amount <= 0) return;
    const Integer ia = g_intIssueAge;
    set_rider_charge(kMinimumTable, w.FaceLayers(ia) * (R(kMinimumTable, ia) + R(57, ia)));
    if (F(a) != F(a - 1) && a > ia) set_rider_charge(kMinimumTable, C(kMinimumTable) + R(kMinimumTable, a) * w.FaceIncreases(a));
}

void rider_minimums(const PremiumWork& w, Integer a) {
    if (cease(rider::CIR) - 1 < a) set_rider_charge(rider::CIR, 0);
    double cover = w.U * R(62, a);
    if (RatingMultiple > 0) cover = w.U * R(61, a) * (RatingMultiple - 1) * 12 + cover;
    set_rider_charge(62, cover);
    const RiderRecord* sub = rider_at(rider::SubCIR);
    set_rider_charge(rider::SubCIR, w.U * (sub ? sub->IssueRate : 0) * 12);
    set_rider_charge(72, Rider70Present * w.col.f4.at(a));
    set_rider_charge(36, R(36, g_intIssueAge) * CaseValues(377) * rider_units(rider::ADB));
    set_rider_charge(27, 0);
    set_rider_charge(32, R(31, a) * 12 * F(g_intIssueAge) / 1000 + w.U * R(33, a) * 12 +
                             R(34, a) * rider_units(rider::CIR) * 12);
    if (a == g_intIssueAge) CaseValues(395) = C(62);
}

}  // namespace

void MinimumPremium(PremiumWork& w, Integer a) {
    layer_minimums(w, a);
    rider_minimums(w, a);
    double t = C(kMinimumTable) + w.RatingExtras(a);
    t = C(rider::FlatT) + C(rider::Flat) + t;
    t = C(62) + t + C(rider::SubCIR) + C(72);
    t = C(27) + t;
    t = C(36) + t;
    t = C(32) + t;
    if (cease(rider::CIR) - 1 >= a) t = R(46, a) * rider_units(rider::CIR) + t;
    if (C(rider::DIS) > 0) t = R(rider::Misc, a) * rider_units(rider::OIR) * 12 + t;
    w.minimum = t;
    WaiverInMinimum(w, a);
    w.minimum = RoundByCompany(w.minimum, 4, 0, kNoPrePlace);
    w.monthly_minimum = MonthlyMinimum(w.minimum);
    w.col.p2.set(a, static_cast<Single>(w.monthly_minimum * 12));
}

double MonthlyMinimum(double minimum_sum) {
    double u = RoundByCompany(minimum_sum, 4, 0, kNoPrePlace) / 12;
    if ((12500 < u && u < 42625) || u > 51800) u += 7.0 / 1200;
    if (u > 50000000) u += 0.01;
    return u;
}

}  // namespace engine::ux
