#include "engine/ux/solve_max_face.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/solve_face_kinds.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/solve_premium_kinds.h"
#include "engine/ux/solve_setup.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }
Integer code() { return g_intClientUpdateCode; }
Long first_age() { return g_intIssueAge + InforceYears; }
double band_minimum(int k) { return ProductRecord.BandLimits(k); }
double planned_premium() { return ledger_at("0P", first_age()); }
double total_face() { return CaseValues(cv::SplitFace); }

// The search's working values: the face unit, the premium to cover, the face tried, the
// step, the best face and the estimate of the bands.
struct FaceSearch {
    double unit = 1, paid = 0, face = 0, step = 0, best = -1, estimate = 0;
};

void lay_out(double f) {
    SegmentAmount(1) = static_cast<Single>(f);
    for (Long a = first_age(); a <= g_intMaturityAge; ++a) {
        FaceByAge(a) = static_cast<Single>(f);
        set_ledger("2P", a, 0);
    }
    CalcRiderPass();
}

bool premium_covers(const FaceSearch& s) { return SolvePremium.to_double() <= s.paid; }

RiderRecord* coverage_rider() { return rider_at(rider::Cov); }

bool coverage_rider_on() {
    const RiderRecord* r = coverage_rider();
    return r && r->Amount > 0;
}

void set_coverage_units(double units) {
    if (RiderRecord* r = coverage_rider()) r->Amount = static_cast<Single>(units);
}

// From the top band down to the band of the minimum face: the first band whose lowest face
// the premium covers, and the face the premium rate says the premium buys.
void bracket_by_bands(FaceSearch& s) {
    Integer lowest = 0;
    FindBand(g_dblMinimumFace, lowest);
    const RiderRecord* fee = rider_at(rider::Fee);
    for (int k = product::BandCount(); k >= lowest && !failed(); --k) {
        s.face = band_minimum(k);
        lay_out(s.face);
        // fault: without a premium rate the premium buys no estimate (a division by zero
        // would make it no number): the estimate is 0, and the search starts at the band.
        const double per_unit = SolvePremiumRate != 0 ? (s.paid - (fee ? fee->IssueRate : 0)) / SolvePremiumRate * 1000 / s.unit : 0;
        s.estimate = rt::CLng(per_unit) * s.unit;
        if (premium_covers(s)) break;
    }
}

void set_first_step(FaceSearch& s) {
    SolveStepSign = 1;
    s.step = s.estimate - s.face;
    if (g_intBand == product::BandCount()) s.step = g_dblMaximumFace / 2 - s.face;
    if (code() == 34 && coverage_rider_on()) {
        s.face = band_minimum(1);
        s.step = g_dblMaximumFace / 2 - s.face;
        set_coverage_units(kCoverageRiderUnits);
    } else if (code() == 21) {
        s.face = band_minimum(1);
        s.step = (total_face() - s.face - 1000 * kCoverageRiderUnits) / 2;
        set_coverage_units(kCoverageRiderUnits);
    }
    s.step = std::max(s.step, 0.0);
}

// The face of the trial, and for code 34 with the coverage rider the face the base and the
// rider carry together.
double next_trial(FaceSearch& s) {
    const double d = rt::CLng(SolveStepSign * s.step / s.unit) * s.unit;
    if (code() == 21) {
        s.face += d;
        set_coverage_units(std::max((total_face() - s.face) / 1000, double{kCoverageRiderUnits}));
        return s.face;
    }
    if (code() == 34 && coverage_rider_on()) {
        const double total = s.face + rt::CLng(coverage_rider()->Amount * 1000.0) + d;
        const double rider_amount = std::max(total - band_minimum(1), 1000.0 * kCoverageRiderUnits);
        s.face = total - rider_amount;
        set_coverage_units(rt::CLng(rider_amount) / 1000.0);
        return s.face + coverage_rider()->Amount * 1000.0;
    }
    s.face += d;
    return s.face;
}

void halve_towards_face(FaceSearch& s) {
    SolveTrial = -1;
    do {
        const double candidate = next_trial(s);
        lay_out(s.face);
        if (failed()) return;
        SolveStepSign = -1;
        if (premium_covers(s)) {
            SolveStepSign = 1;
            s.best = std::max(s.best, candidate);
        }
        s.step /= 2;
    } while (s.step >= s.unit);
}

// The best face in whole face units, split with the coverage rider where the solve has one.
double settle_face(FaceSearch& s) {
    s.best = std::min(s.best, g_dblMaximumFace);
    double f = rt::Int(s.best / s.unit) * s.unit;
    if (f <= 0) return f;
    if (code() == 34 && coverage_rider_on()) {
        coverage_rider()->BenefitAmount = static_cast<Single>(f - band_minimum(1));
        set_coverage_units(coverage_rider()->BenefitAmount / 1000.0);
        f = band_minimum(1);
    } else if (code() == 21 && coverage_rider()) {
        coverage_rider()->BenefitAmount = static_cast<Single>(total_face() - f);
        set_coverage_units(coverage_rider()->BenefitAmount / 1000.0);
    }
    CalcRiderPass();
    return f;
}

void message_values(double v1, double v2, double v3, double v4) {
    g_sngMessageValue1 = static_cast<Single>(v1);
    g_sngMessageValue2 = static_cast<Single>(v2);
    g_sngMessageValue3 = static_cast<Single>(v3);
    g_sngMessageValue4 = static_cast<Single>(v4);
}

void raise_unless_waived(Integer error) {
    if (!client_yes(cf::EditsWaived)) g_intEngineError = error;
}

Long mode_minimum() {
    return product::MinModalPremium(g_intModeIndex, InforceYears > product::MinModalPremiumYears());
}

// False when the face found is below the bands and the premium does not reach the mode's
// minimum: error 1, or 46 when no face passed at all.
bool face_allowed(const FaceSearch& s) {
    const double b = s.best;
    if (b >= band_minimum(1)) return true;
    g_intBand = 1;
    const double m = mode_minimum();
    if (!(planned_premium() < m || m <= 0 || b <= 0)) return true;
    g_sngMessageValue1 = static_cast<Single>(b <= 0 ? s.estimate : b);
    g_sngMessageValue2 = static_cast<Single>(band_minimum(1));
    raise_unless_waived(kErrFaceBelowBands);
    if (b == -1) {
        const double limit = code() == 34 ? RoundSingle(static_cast<Single>(ledger_at("2P", g_intIssueAge)), 0, 0.5f)
                                          : RoundDouble(SolvePremium.to_double(), 0, 0.5);
        message_values(ledger_at("0P", g_intIssueAge), g_intIssueAge, limit, band_minimum(1));
        raise_unless_waived(kErrPremiumBelowMinimum);
    }
    return false;
}

}  // namespace

void SolveMaxFace() {
    FaceSearch s;
    // fault: a face rounding unit of 0 would divide every step by zero: whole units stand in.
    s.unit = std::max<Integer>(CompanyOptions.FaceUnit(), 1);
    s.paid = g_sngComponentTotal + planned_premium();
    bracket_by_bands(s);
    if (failed()) return;
    set_first_step(s);
    halve_towards_face(s);
    if (failed()) return;
    const double f = settle_face(s);
    if (s.best == 0) {
        message_values(ledger_at("0P", g_intIssueAge), g_intIssueAge, product::MinModalPremium(g_intModeIndex, false),
                       g_dblMinimumFace);
        raise_unless_waived(kErrNoFaceForPremium);
        return;
    }
    if (!face_allowed(s)) return;
    SegmentAmount(1) = static_cast<Single>(f);
    for (Long a = first_age(); a <= g_intMaturityAge; ++a) FaceByAge(a) = static_cast<Single>(f);
    FaceAmountCy = rt::CCur(f);
}

void SolveFaceByPremiumOption(Integer c) {
    const auto option_premium = [c](Single multiple) {
        SetSolvedPremium(c, static_cast<Single>(client_number(cf::AnnualPremium)), multiple);
    };
    option_premium(static_cast<Single>(client_number(cf::OptionPremium)));
    const Single lump_sums = g_sngComponentTotal;
    g_sngComponentTotal = 0;
    SolveMaxFace();
    if (failed()) return;
    g_intCalcPhase = 2;
    SolveDirection = -1;
    g_sngComponentTotal = lump_sums;
    option_premium(-99);
    PremiumOption = "Face SOLVES";
}

}  // namespace engine::ux
