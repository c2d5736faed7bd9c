/*
 * Walks the attained ages from issue to 99, carrying one PremiumWork through them. Each year turns
 * face changes into layers, refreshes rider charges, reprices the layers only if something
 * changed, and then works out the target before the minimum. Ages must run upward, because a year
 * reads the layers and the minimum left by earlier ones. The premium option is applied once the
 * loop is done.
 */
#include "engine/ux/premium_schedule.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/premium_notation.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

using namespace notation;


// The kind-60 rider's last age and amount; a case without the rider has neither.
Integer coverage_end(const PremiumWork& w) { return w.riders.cease(rider::Cov); }
Single coverage_units(const PremiumWork& w) { return w.riders.units(rider::Cov); }

// New layers: scheduled increases and automatic increases add one, a decrease comes out of
// the latest layers first.
void add_face_layers(PremiumWork& w, Integer a) {
    // The issue layer is already seeded by CalcPremiumSchedule.
    if (a <= g_intIssueAge) return;
    if (F(a) > F(a - 1)) w.FaceIncreases(a) = (F(a) - F(a - 1)) / 1000;
    const Single d = std::max<Single>(static_cast<Single>(w.col.y4.at(a) - w.col.y4.at(a - 1)), 0);
    w.FaceLayers(a) = d / 1000 + w.FaceLayers(a);
    if (F(a) >= F(a - 1)) return;
    Single c = (F(a - 1) - F(a)) / 1000;
    // With 200 at issue and 10 from age 47, a decrease of 50 empties the 47 layer, carries 40 on
    // and leaves 160 at issue.
    for (Integer j = a; j >= g_intIssueAge; --j) {
        if (c > w.FaceLayers(j)) {
            c -= w.FaceLayers(j);
            w.FaceLayers(j) = 0;
        }
        if (w.FaceLayers(j) > 0) {
            w.FaceLayers(j) -= c;
            return;
        }
    }
}

// The layers are priced again when the face changes, an automatic increase is priced as
// layers, or the kind-60 rider ends; the minimum holds its value while that happens within
// the no-lapse years.
void set_flags(PremiumWork& w, Integer a) {
    if (a == g_intIssueAge) {
        w.recalculate = w.hold = true;
        return;
    }
    const Integer cover_end = coverage_end(w);
    w.recalculate = F(a) != F(a - 1) ||
                    (w.col.y4.at(a) != w.col.y4.at(a - 1) && CaseValues(cv::IncreaseRiderKey) == 1) ||
                    (a == cover_end + 1 && CaseValues(cv::LtcAmount) == -1 && cover_end < 89);
    // With issue age 45 and 10 no-lapse years, a change at 50 sets hold and one at 57 does not.
    w.hold = w.recalculate && g_intIssueAge + CaseValues(cv::NoLapseYears) > a;
}

void set_flat_extras(const PremiumWork& w, Integer a) {
    Single x = PermFlatExtra;
    // Issued at 45 with 3 extra years, ages 45 to 47 pay both extras and 48 onward only the
    // permanent one.
    if (a - g_intIssueAge < FlatExtraYears) x = TempFlatExtra + PermFlatExtra;
    w.riders.set_charge(rider::FlatT, w.K * x);
    w.riders.set_charge(rider::Flat, coverage_units(w) * x);
}

void expire_riders(const PremiumWork& w, Integer a) {
    // The second number is how many years before ToAge charging stops: with ToAge 65, ADB and Cov
    // are charged through 65, CIR through 64.
    for (const auto& [kind, last] : {std::pair{rider::ADB, 0}, std::pair{rider::Cov, 0}, std::pair{rider::CIR, 1}}) {
        const RiderRecord* r = w.riders.at(kind);
        if (r && r->ToAge - last < a) w.riders.set_charge(kind, 0);
    }
}

void hold_minimum_at_target(const PremiumColumns& col, Integer a) {
    const double target = col.p1.at(a), minimum = col.p2.at(a);
    const Single d = static_cast<Single>(minimum - target);
    if (target > 0 && minimum > 0 && d > 0 && d < 0.015f) col.p2.set(a, target);
}

void premium_year(PremiumWork& w, Integer a) {
    add_face_layers(w, a);
    w.K = F(a) / 1000;
    w.U = coverage_end(w) < a ? 0 : coverage_units(w);
    set_flat_extras(w, a);
    set_flags(w, a);
    if (w.recalculate) PriceLayers(w, a);
    expire_riders(w, a);
    TargetPremium(w, a);
    MinimumPremium(w, a);
    if (a == g_intIssueAge + g_intStartDuration && w.K > 0) SolvePremiumRate = static_cast<Single>(w.monthly_minimum * 12 / w.K);
    if (a == g_intIssueAge)
        for (RiderRecord& r : RiderRecords) r.Field5 = r.Field3;
    // Without hold, last year's minimum replaces the one just priced. The issue age always has
    // hold set, so a - 1 never falls before issue.
    if (!w.hold && RatingMultiple == 0) w.col.p2.set(a, w.col.p2.at(a - 1));
    hold_minimum_at_target(w.col, a);
}

}  // namespace

void HoldMinimumAtTarget(Integer a) { hold_minimum_at_target(PremiumColumns{}, a); }

void CalcPremiumSchedule() {
    PremiumWork w;
    SolvePremiumRate = 0;
    // The work arrays cover ages 0 to 120, so this check must precede the first index.
    if (g_intIssueAge < 0 || g_intIssueAge > 120) return;
    w.FaceLayers(g_intIssueAge) = F(g_intIssueAge) / 1000;
    for (Integer a = g_intIssueAge; a <= 99; ++a) premium_year(w, a);
    ApplyPremiumOption();
}

}  // namespace engine::ux
