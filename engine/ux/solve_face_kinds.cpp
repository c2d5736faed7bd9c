#include "engine/ux/solve_face_kinds.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/initial_edits.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/solve_max_face.h"
#include "engine/ux/solve_search.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"

namespace engine::ux {

namespace {

bool failed() { return g_intEngineError > 0; }
Long issue() { return g_intIssueAge; }

// Which side of the control file's limits a form checks, and the message values it gives.
enum class LimitForm {
    A,  // both sides; below: minimum, minimum, maximum, face at issue
    B,  // both sides; maximum, minimum, maximum, face at issue
    C,  // the maximum only
};

void face_limit_error(Single first, bool with_face) {
    g_intEngineError = kErrSolvedFaceLimits;
    g_sngMessageValue1 = first;
    g_sngMessageValue2 = static_cast<Single>(g_dblMinimumFace);
    g_sngMessageValue3 = static_cast<Single>(g_dblMaximumFace);
    if (with_face) g_sngMessageValue4 = FaceByAge(issue());
}

// False with error 20 when the face breaks the limits and client field 298 does not waive it.
bool face_within_limits(Single f, LimitForm form) {
    if (client_yes(cf::EditsWaived)) return true;
    const bool below = f < static_cast<Single>(g_dblMinimumFace);
    const bool above = f > static_cast<Single>(g_dblMaximumFace);
    const Single maximum = static_cast<Single>(g_dblMaximumFace);
    if (form == LimitForm::A && below) face_limit_error(static_cast<Single>(g_dblMinimumFace), true);
    else if (form == LimitForm::B && (below || above)) face_limit_error(maximum, true);
    else if (above) face_limit_error(maximum, false);
    return !failed();
}

void set_face(Single f) {
    FaceAmount = f;
    FaceAmountCy = rt::CCur(f);
}

void face_from(Long first_age, Single f) {
    for (Long a = first_age; a <= g_intMaturityAge; ++a) FaceByAge(a) = f;
}

// The face in whole units on the side of the search's success.
Single whole_face() { return static_cast<Single>(RoundSingle(SolveBest, 0, 0.5f * SolveDirection)); }

void solve_face() {
    SolveDirection = -1;
    SolveLow = static_cast<Single>(g_dblMinimumFace);
    SolveIterate();
    set_face(SolveBest);
    if (!face_within_limits(FaceAmount, LimitForm::A)) return;
    face_from(issue(), FaceAmount);
    SegmentAmount(1) = FaceAmount;
    PremiumOption = "SOLVES";
    EditInitial(0);
}

// The planned premium becomes the guideline premium the face must allow.
void solve_face_for_guideline_premium() {
    Amount33Cy = PremiumAmountCy;
    SolveLow = static_cast<Single>(g_dblMinimumFace);
    if (SolveLow <= 0) SolveLow = 1;
    SolveIterate();
    set_face(whole_face());
    if (!face_within_limits(FaceAmount, LimitForm::B)) return;
    face_from(issue() + g_intStartDuration, FaceAmount);
    SegmentAmount(SegmentCount) = FaceAmount;
    PremiumOption = "SOLVES";
}

void solve_face_level_with_lump_sum() {
    SolveLow = static_cast<Single>(g_dblMinimumFace);
    SolveDirection = 1;
    SolveIterate();
    if (failed()) return;
    for (const char* c : {"1G", "2G", "3G"}) set_ledger(c, issue(), 0);
    set_face(static_cast<Single>(RoundByCompany(SolveBest, 0, 0.5, kNoPrePlace)));
    if (!face_within_limits(FaceAmount, LimitForm::C)) return;
    face_from(issue(), FaceAmount);
    SegmentAmount(1) = FaceAmount;
    PremiumOption = "Face SOLVES";
}

// Kind 20: a total face split between the base plan and the coverage rider, the base as
// large as the planned premium allows while it covers the minimum premium.
constexpr double kSplitCloseEnough = 100;
constexpr Single kSplitTolerance = 250;

Single split_total() { return static_cast<Single>(CaseValues(cv::SplitFace)); }
Long split_age() { return issue() + g_intStartDuration; }
double planned_at_start() { return ledger_at("0P", split_age()); }
double minimum_at_start() { return ledger_at("2P", split_age()); }
bool premium_covers_minimum() { return planned_at_start() >= minimum_at_start(); }

void run_premium_schedule(int times) {
    Integer age = static_cast<Integer>(issue());
    for (int i = 0; i < times && !failed(); ++i) product_module().CalcPremiumSchedule(age);
}

// The rider takes the rest of the total; below its least share it takes none and the base
// carries the whole total.
void lay_out_base_face(Single& f, int schedules) {
    Single units = (split_total() - f) / 1000;
    if (units < kCoverageRiderUnits) {
        units = 0;
        if (split_total() > f) f = split_total();
    }
    if (RiderRecord* r = rider_at(rider::Cov)) r->Amount = units;
    SegmentAmount(1) = f;
    face_from(split_age(), f);
    run_premium_schedule(schedules);
    PremiumAmountCy = rt::CCur(ledger_at("0P", issue()));
}

// fault: neither the estimate, which has no upper bound, nor the rounding to thousands may
// give a base face above the total the case splits; unbounded, a premium that covers the
// whole total gives a base face of several times the total and a rider of none.
Single within_total(Single f) { return std::min(f, split_total()); }

Integer band_of(double face) {
    Integer band = 0;
    FindBand(face, band);
    return band;
}

struct SplitBounds {
    Single low = 1, high = 0;
};

// The face whose minimum premium the planned premium would pay at the last trial's rate per
// unit of face, until one comes within 100 of it.
Single estimate_base_face(Single& step) {
    Single f = split_total();
    bool close = false;
    do {
        step *= 0.5f;
        lay_out_base_face(f, 1);
        if (failed()) return f;
        const double ratio = minimum_at_start() / f;
        // fault: without a minimum premium any base face is covered, so the estimate is the
        // total; the premium over a ratio of 0 would be a division by zero.
        f = ratio > 0 ? static_cast<Single>(planned_at_start() / ratio) : split_total();
        f = std::max(f, 1.0f);
        const double gap = planned_at_start() - minimum_at_start();
        close = gap >= 0 && gap <= kSplitCloseEnough;
    } while (step >= 1 && !close);
    return f;
}

// Failing a close estimate in the band the rider pass chose, the lowest face of the highest
// band whose minimum premium the planned premium covers.
Single lowest_covered_band_face(Single low) {
    for (Integer k = band_of(split_total()); k >= band_of(g_dblMinimumFace) && !failed(); --k) {
        Single f = static_cast<Single>(ProductRecord.BandLimits(k));
        lay_out_base_face(f, 2);
        if (premium_covers_minimum()) return f;
    }
    return low;
}

SplitBounds bracket_base_face() {
    SplitBounds b{1, split_total()};
    Single step = split_total();
    const Single f = estimate_base_face(step);
    if (failed()) return b;
    const Integer band = band_of(f);
    if (step >= 1 && band == g_intBand) {
        b.high = within_total(static_cast<Single>(RoundSingle(f, -3, 0.49f)));
        b.low = b.high - 10000;
        if (band_of(b.low) != band) b.low = static_cast<Single>(ProductRecord.BandLimits(band));
        return b;
    }
    b.low = lowest_covered_band_face(b.low);
    return b;
}

// Halving between the bounds, from the high one: the largest base face found to pass.
Single halve_to_base_face(const SplitBounds& b) {
    Single step = b.high - b.low, t = b.high, best = b.low, factor = 1;
    int move = 0;
    while (step > kSplitTolerance) {
        step *= factor;
        t += static_cast<Single>(move) * step;
        lay_out_base_face(t, 2);
        if (failed()) return best;
        if (premium_covers_minimum()) {
            best = std::max(best, t);
            move = 1;
            if (t >= b.high) step = 0;
        } else {
            move = -1;
            factor = 0.5f;
            if (t <= b.low) step = 0;
        }
    }
    return best;
}

void settle_base_split(Single best) {
    Single f = within_total(static_cast<Single>(RoundByCompany(best, -3, -0.49, kNoPrePlace)));
    Single benefit = split_total() - f;
    Single units = benefit / 1000;
    if (units < kCoverageRiderUnits) {
        units = benefit = 0;
        if (split_total() > f) f = split_total();
    }
    if (RiderRecord* r = rider_at(rider::Cov)) {
        r->BenefitAmount = benefit;
        r->Amount = units;
    }
    set_face(f);
    if (!face_within_limits(f, LimitForm::A)) return;
    face_from(issue(), f);
    SegmentAmount(1) = f;
    EditInitial(0);
    PremiumOption = "SOLVES";
}

void solve_base_split() {
    const SplitBounds b = bracket_base_face();
    if (failed()) return;
    const Single best = halve_to_base_face(b);
    if (failed()) return;
    settle_base_split(best);
}

}  // namespace

bool SolveFaceKind(Integer code) {
    switch (code) {
        case 6: solve_face(); return true;
        case 51: case 52: case 53: solve_face_for_guideline_premium(); return true;
        case 56: solve_face_level_with_lump_sum(); return true;
        case 20: solve_base_split(); return true;
        case 21: case 34: case 36: SolveFaceByPremiumOption(code); return true;
        default: return false;
    }
}

}  // namespace engine::ux
