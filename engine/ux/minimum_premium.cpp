// The minimum premium: each face layer at the minimum rate of the age it started, the
// riders' minimum charges, the table ratings and flat extras, into column 2P.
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

namespace engine::ux {

namespace {

using namespace notation;

// Serves both as the rate table and as the charge slot of the face layers.
constexpr Integer kMinimumTable = 7;


// Rebuilds the whole sum from the issue age on each call, so the charge at age a needs nothing
// kept from a - 1.
void layer_minimums(const PremiumWork& w, Integer a) {
    Single m = 0;
    for (Integer j = g_intIssueAge; j <= a; ++j) {
        const Single layer = w.FaceLayers(j) + w.FaceIncreases(j);
        // The running total is rounded with each layer, not once at the end, so regrouping the
        // steps can change the result.
        if (layer > 0) m = static_cast<Single>(RoundSingle(layer * w.riders.rate(kMinimumTable, j) + m, 2, 0));
    }
    w.riders.set_charge(kMinimumTable, m);
    const RiderRecord* increase = w.riders.at(rider::GIR);
    if (CaseValues(cv::IncreaseRiderKey) != 0 || !increase || increase->Amount <= 0) return;
    const Integer ia = g_intIssueAge;
    // Replaces the layered sum: the issue layer also pays table 57's rate, and the next line adds
    // the increase of age a alone.
    w.riders.set_charge(kMinimumTable, w.FaceLayers(ia) * (w.riders.rate(kMinimumTable, ia) + w.riders.rate(57, ia)));
    if (F(a) != F(a - 1) && a > ia) w.riders.set_charge(kMinimumTable, w.riders.charge(kMinimumTable) + w.riders.rate(kMinimumTable, a) * w.FaceIncreases(a));
}

void rider_minimums(const PremiumWork& w, Integer a) {
    // From the cease age on the charge is 0: with cease 65, age 64 is the last one kept.
    if (w.riders.cease(rider::CIR) - 1 < a) w.riders.set_charge(rider::CIR, 0);
    double cover = w.U * w.riders.rate(62, a);
    // Only the multiple's excess over 1 counts: 1.5 adds 0.5 * 12 = 6 times U times table 61's
    // rate, and 1 adds nothing.
    if (RatingMultiple > 0) cover = w.U * w.riders.rate(61, a) * (RatingMultiple - 1) * 12 + cover;
    w.riders.set_charge(62, cover);
    const RiderRecord* sub = w.riders.at(rider::SubCIR);
    w.riders.set_charge(rider::SubCIR, w.U * (sub ? sub->IssueRate : 0) * 12);
    w.riders.set_charge(72, Rider70Present * w.col.f4.at(a));
    w.riders.set_charge(36, w.riders.rate(36, g_intIssueAge) * CaseValues(cv::AdbFactor) * w.riders.units(rider::ADB));
    w.riders.set_charge(27, 0);
    w.riders.set_charge(32, w.riders.rate(31, a) * 12 * F(g_intIssueAge) / 1000 + w.U * w.riders.rate(33, a) * 12 +
                             w.riders.rate(34, a) * w.riders.units(rider::CIR) * 12);
    if (a == g_intIssueAge) CaseValues(cv::RiderCharge) = w.riders.charge(62);
}

}  // namespace

// Both helpers must run before the sum, which reads their charges back from the rider slots.
void MinimumPremium(PremiumWork& w, Integer a) {
    layer_minimums(w, a);
    rider_minimums(w, a);
    double t = w.riders.charge(kMinimumTable) + w.RatingExtras(a);
    t = w.riders.charge(rider::FlatT) + w.riders.charge(rider::Flat) + t;
    t = w.riders.charge(62) + t + w.riders.charge(rider::SubCIR) + w.riders.charge(72);
    t = w.riders.charge(27) + t;
    t = w.riders.charge(36) + t;
    t = w.riders.charge(32) + t;
    if (w.riders.cease(rider::CIR) - 1 >= a) t = w.riders.rate(46, a) * w.riders.units(rider::CIR) + t;
    // The DIS charge only switches this term on; its amount is not added here.
    if (w.riders.charge(rider::DIS) > 0) t = w.riders.rate(rider::Misc, a) * w.riders.units(rider::OIR) * 12 + t;
    w.minimum = t;
    // Gets the unrounded sum, so whatever it changes in w.minimum is rounded below.
    WaiverInMinimum(w, a);
    w.minimum = RoundByCompany(w.minimum, 4, 0, kNoPrePlace);
    w.monthly_minimum = MonthlyMinimum(w.minimum);
    w.col.p2.set(a, static_cast<Single>(w.monthly_minimum * 12));
}

// The bounds apply to the monthly amount and are exclusive: 240000 a year gives 20000, raised to
// about 20000.00583, so twelve months come to 240000.07. Exactly 12500, or 42625 to 51800, gets no
// addition.
double MonthlyMinimum(double minimum_sum) {
    double u = RoundByCompany(minimum_sum, 4, 0, kNoPrePlace) / 12;
    if ((12500 < u && u < 42625) || u > 51800) u += 7.0 / 1200;
    if (u > 50000000) u += 0.01;
    return u;
}

}  // namespace engine::ux
