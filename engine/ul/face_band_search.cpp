#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/base_premium.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/solves.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"

namespace engine::ul {

namespace {

bool failed() { return g_intEngineError > 0; }

// The rider record whose premium field holds the riders' part of the target premium.
constexpr Integer kTargetRiderPart = 167;

Integer band_count() { return std::clamp<Integer>(ProductRecord.BandCount(), 1, 5); }

// The lowest face of band k; band 1 starts at the plan's minimum face.
double band_face(Integer k) { return k <= 1 ? g_dblMinimumFace : double(ProductRecord.BandLimits(k)); }

void lay_out(double face) {
    for (Integer r = first_projected_row(); r <= g_intMaturityAge; ++r) FaceSchedule(r) = Single(face);
    SegmentFace(g_intSegmentCount) = Single(face);
    RestoreSolvePremiums();
    CalcRiderPass();
}

// What the first year pays towards the face: the premium and the lump sums.
double first_year_payments() { return ledger_at("0P", first_projected_row()) + g_sngLumpSumTotal; }

// The premium limit of the face laid out (the rider pass sets it) is within the payments.
bool payments_cover(double paid) {
    return !failed() && g_curFaceSolveLimit.to_double() <= paid + CaseValues(cv::InforcePremiumsPaid);
}

// The face the first year's payments buy at the face-solve rate (per 1000 of face), in face
// units; the riders' part of the target premium is no part of the face's price.
double estimated_face(double paid, double unit) {
    const double per_unit = double(g_sngFaceSolveRate) * unit / 1000;
    return rt::Int((paid - rider_premium(kTargetRiderPart)) / per_unit) * unit;
}

void error_values(double v1, double v2, double v3, double v4) {
    g_sngErrorValue1 = Single(v1);
    g_sngErrorValue2 = Single(v2);
    g_sngErrorValue3 = Single(v3);
    g_sngErrorValue4 = Single(v4);
}

Long mode_minimum() {
    return ProductRecord.MinModalPremiumEarly(std::clamp<Integer>(g_intModeIndex, 1, 8));
}

// From `face` by halving steps in face units below `ceiling`: the largest face whose premium
// limit the payments cover; `best` keeps it (or stays as it was when none does).
void halve_towards(double face, double step, double ceiling, double unit, double paid, double& best) {
    int sign = 1;
    for (; step >= unit && !failed(); step /= 2) {
        face = std::clamp(face + sign * rt::Int(step / unit) * unit, 0.0, ceiling);
        lay_out(face);
        const bool covered = payments_cover(paid);
        if (covered) best = std::max(best, face);
        sign = covered ? 1 : -1;
    }
}

}  // namespace

void FaceBandSearch() {
    const double unit = std::max<Integer>(CompanyOptions.FaceUnit(), 1);
    const double paid = first_year_payments();
    Solve.band = 0;
    // From the top band down: the first band whose lowest face the payments cover.
    for (Integer k = band_count(); k >= 1 && !failed(); --k) {
        lay_out(band_face(k));
        if (!payments_cover(paid)) continue;
        Solve.band = k;
        break;
    }
    if (failed()) return;
    if (!(g_sngFaceSolveRate > 0)) {
        error_values(paid, g_intIssueAge, 0, 0);
        g_intEngineError = kErrNoFaceFound;
        return;
    }
    const Integer k = Solve.band;
    double best = -1;
    if (k == 0) {
        // Not even the minimum face: the largest face below it that the payments buy.
        halve_towards(0, band_face(1), band_face(1) - unit, unit, paid, best);
    } else {
        best = band_face(k);
        const double ceiling = k == band_count() ? g_dblMaximumFace : band_face(k + 1) - unit;
        const double step = k == band_count() ? g_dblMaximumFace / 2 - best : estimated_face(paid, unit) - best;
        halve_towards(best, std::max(step, 0.0), ceiling, unit, paid, best);
    }
    if (failed()) return;
    if (best <= 0) {
        error_values(paid, g_intIssueAge, mode_minimum(), g_dblMinimumFace);
        if (!client_field_is(cf::EditsWaived, "YES")) g_intEngineError = kErrNoFaceForPremium;
        return;
    }
    best = rt::Int(best / unit) * unit;
    if (best < g_dblMinimumFace && paid < mode_minimum() && !client_field_is(cf::EditsWaived, "YES")) {
        error_values(best, g_dblMinimumFace, 0, 0);
        g_intEngineError = kErrFaceBelowMinimum;
        return;
    }
    lay_out(best);
    Solve.search_face = Single(best);
}

}  // namespace engine::ul
