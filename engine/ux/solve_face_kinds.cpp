#include "engine/ux/solve_face_kinds.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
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
    if (client_yes(298)) return true;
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

// The face in whole units on the side of the search's success, as the client file keeps it.
Single whole_face() { return static_cast<Single>(RoundSingle(SolveBest, 0, 0.5f * SolveDirection)); }

void solve_face() {
    SolveDirection = -1;
    SolveLow = static_cast<Single>(g_dblMinimumFace);
    SolveIterate();
    set_face(whole_face());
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

}  // namespace

bool SolveFaceKind(Integer code) {
    switch (code) {
        case 6: solve_face(); return true;
        case 51: case 52: case 53: solve_face_for_guideline_premium(); return true;
        case 56: solve_face_level_with_lump_sum(); return true;
        case 21: case 34: case 36: SolveFaceByPremiumOption(code); return true;
        default: return false;
    }
}

}  // namespace engine::ux
