#include "engine/ul/solves.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/framework/core/array_helpers.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/ledger_print_years.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/premium_schedule.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_product_settings.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ul {

SolveState Solve;

namespace {

bool failed() { return g_intEngineError > 0; }
Integer type() { return g_intSolveType; }
bool type_in(std::initializer_list<Integer> types) {
    return std::find(types.begin(), types.end(), type()) != types.end();
}
bool face_solve() { return type_in({6, 16, 17, 51, 52, 53, 54, 56}); }
bool band_scanned() { return type_in({6, 54, 56}); }
bool new_case() { return g_intYearsInForce == 0; }
// fault: the client file stores "Loan" as the list gives it; compared as it stands with
// "LOAN", no income would ever be taken as loans.
Integer income_column() { return client_field_is(cf::IncomeKind, "LOAN") ? 1 : 2; }
std::string income_code() { return income_column() == 1 ? "1L" : "2L"; }
Integer years_to_solve_age() { return static_cast<Integer>(g_intSolveToAge - g_intIssueAge); }

// The projection pays its first two years from these.
// fault: handed on only once before the solve, every premium trial and the solved premium
// would be projected paying the premium entered in the first year, and the illustration would
// pay it too while showing the solved one: each premium written here is handed on.
void hand_premiums_to_projection() {
    g_sngFirstPremium = static_cast<Single>(ledger_at("0P", first_projected_row()));
    g_sngSecondPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge + 1));
}

void set_premium_rows(double premium) {
    for (Integer r = g_intIssueAge; r < g_intIssueAge + g_intPremiumYears && r <= g_intMaturityAge; ++r)
        set_ledger("0P", r, premium);
    hand_premiums_to_projection();
}

void set_face(Single face) {
    for (Integer r = first_projected_row(); r <= g_intMaturityAge; ++r) FaceSchedule(r) = face;
    SegmentFace(g_intSegmentCount) = face;
}

void rebuild_income() {
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        set_ledger("1L", r, 0);
        set_ledger("2L", r, 0);
    }
    FillGrowthColumn(ColumnByCode(income_code()), ColumnByCode("1L"));
}

// ---- one trial ----------------------------------------------------------------------------

// The level premium solve keeps at least the minimum premium in the minimum premium years.
void keep_minimum_premium() {
    if (type() != 8 || !(ledger_at("0P", g_intIssueAge) < ledger_at("2P", g_intIssueAge))) return;
    for (Integer r = g_intIssueAge; r < g_intIssueAge + CaseValues(cv::NoLapseYears) && r <= g_intMaturityAge; ++r)
        set_ledger("0P", r, ledger_at("2P", r));
}

// A premium trial re-prices the premium-share rider.
void apply_premium_share() {
    if (type() == 46) return;
    if (rider_rate(31, g_intIssueAge) > 0) CalcPremiumSchedule();
    keep_minimum_premium();
}

void apply_trial(Single trial) {
    switch (type()) {
        case 5: g_intSolvePremiumYears = rt::CInt(static_cast<double>(trial)); break;
        case 7:
            LumpSums(2) = trial;
            g_sngLumpSumTotal = SumArray(LumpSums);
            break;
        case 8:
        case 44:
        case 46:
            set_premium_rows(trial);
            apply_premium_share();
            break;
        case 9: g_intIncomeAmount = rt::CLng(static_cast<double>(trial)); rebuild_income(); break;
        case 10: g_intIncomeYears = rt::CLng(static_cast<double>(trial)); rebuild_income(); break;
        default:
            if (!face_solve()) break;
            RestoreSolvePremiums();
            set_face(trial);
            CalcRiderPass();
            break;
    }
}

// The measure of the trial, and whether it meets the target.
bool trial_meets_target() {
    double measure = 0;
    if (type_in({51, 52, 53})) {
        for (Integer l = 1; l <= 3; ++l) set_ledger(std::to_string(l) + "G", g_intIssueAge, 0);
        GuidelineMecTest(type());
        measure = CaseValues(cv::GuidelineSinglePremium + type() - 51);
        for (Integer l = 1; l <= 3; ++l) set_ledger(std::to_string(l) + "G", g_intIssueAge, 0);
    } else if (type() == 46) {
        GuidelineMecTest(59);
        measure = CaseValues(cv::LumpSumFloorSwitch) - g_intGuidelineStatus - (g_intMecStatus == 1 ? 1 : 0) + 0.5;
    } else {
        CalcScenario();
        measure = g_dblSolveMeasure;
    }
    if (failed()) return false;
    // The face solves of a new case need a first-year premium of at least the minimum.
    if (face_solve() && type() < 50 && new_case() && ledger_at("0P", g_intIssueAge) < ledger_at("2P", g_intIssueAge))
        return false;
    return rt::CCur(measure) > g_curSolveTarget && LapseYear(g_intScenarioKind) == 0;
}

}  // namespace

// ---- the search ---------------------------------------------------------------------------

namespace {

void RunSolve() {
    CalcRiderPass();
    if (failed()) return;
    SolveState& s = Solve;
    s.trial = s.direction == -1 ? s.high : s.low;
    Single step = s.high - s.low;
    s.best = s.direction == -1 ? s.low : s.high;
    s.met = false;
    bool down_once = false;
    for (;;) {
        step *= s.step_factor;
        s.trial = std::clamp(s.trial + s.move * step, s.low, s.high);
        apply_trial(s.trial);
        if (failed()) return;
        const bool met = trial_meets_target();
        if (failed()) return;
        if (met) {
            s.met = true;
            s.move = static_cast<Integer>(-s.direction);
            if ((s.direction == 1 && s.trial < s.best) || (s.direction == -1 && s.trial > s.best)) s.best = s.trial;
        } else {
            s.move = s.direction;
        }
        if (s.move == -1 && !down_once) {
            down_once = true;
            s.step_factor = 0.5f;
        }
        if ((s.move == -1 && s.trial <= s.low) || (s.move == 1 && s.trial >= s.high)) break;
        if (step <= s.tolerance) break;
    }
}

// The premium years a level premium is spread over in the bounds. The rider pass's initial
// edit has made the premium years 1 or more, and the solve set-up the years to the solve-to
// age 3 or more.
double level_premium_divisor() {
    if (g_intYearsInForce > 0) return 1;
    return std::min<Integer>(g_intPremiumYears, years_to_solve_age());
}

void set_bounds() {
    SolveState& s = Solve;
    s = SolveState{};
    s.high = static_cast<Single>(g_dblMaximumFace);
    s.tolerance = (type() == 5 || type() == 10) ? 0.5f : (type() == 8 || type() == 44) ? 0.01f : 1.0f;
    switch (type()) {
        case 5: s.high = years_to_solve_age(); break;
        case 6:
        case 56:
            s.direction = -1;
            break;
        case 54:
            s.direction = -1;
            s.low = static_cast<Single>(std::max(g_dblMinimumFace, 1.0));
            break;
        case 7:
            GuidelineMecTest(1);
            s.high = static_cast<Single>(ledger_at("1G", g_intIssueAge));
            break;
        case 8:
        case 44:
        case 46: {
            GuidelineMecTest(type() == 8 ? 1 : 59);
            // The premium within the single premium projects as the income solve's first run
            // does: its target grows with the premiums each trial pays, and a lapse does not
            // end the trial.
            if (type() == 44) g_intProjectionPass = 2;
            double high = (ledger_at("1G", g_intIssueAge) - g_sngLumpSumTotal) / (type() == 44 ? 1 : level_premium_divisor());
            high = std::max(high, ledger_at("2G", g_intIssueAge));
            if (type() != 8 && client_field_is(cf::AvoidMec, "YES"))
                high = std::min(high, CaseValues(cv::SevenPayPremium));
            s.high = static_cast<Single>(high);
            if (type() == 46) s.direction = -1;
            break;
        }
        case 9: {
            GuidelineMecTest(1);
            // The bound's projection starts from the premium of the issue year, also in force.
            g_sngFirstPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge));
            const Integer years = g_intYearsToProject;
            g_intYearsToProject = years_to_solve_age();
            g_intProjectionPass = 2;
            CalcScenario();
            g_intYearsToProject = years;
            g_intProjectionPass = 1;
            const double span = std::min<double>(g_intSolveToAge - g_intIncomeStartAge, g_intIncomeYears);
            // The solve set-up leaves the income start before the solve-to age and at least one
            // year of income: the span is 1 or more.
            s.high = static_cast<Single>((ledger_at(std::to_string(g_intScenarioKind) + "C", g_intSolveToAge - 1) -
                                          g_curSolveTarget.to_double()) / span);
            s.direction = -1;
            break;
        }
        case 10:
            GuidelineMecTest(1);
            s.high = static_cast<Single>(g_intSolveToAge - g_intIncomeStartAge);
            s.direction = -1;
            break;
        case 51:
        case 52:
        case 53:
            s.low = static_cast<Single>(std::max(g_dblMinimumFace, 1.0));
            g_curSolveTarget = g_curSolvePremium;
            break;
        default: break;
    }
    if (type() == 54) g_curSolveTarget = g_curSolvePremium;
    // fault: crossed bounds (an income solve whose cash value at the solve-to age is already
    // below the target) would have the bisection try negative incomes and clamp into no range;
    // the high bound is at least the low one.
    s.high = std::max(s.high, s.low);
}

// ---- results ------------------------------------------------------------------------------

double round_up_cents(Single v) { return RoundSingle(v, 2, 0.5f); }

void store_face() {
    RestoreSolvePremiums();
    const Single face =
        static_cast<Single>(RoundSingle(Solve.best, 0, static_cast<Single>(Solve.direction * 0.5)));
    Solve.trial = face;
    g_curSolveFace = rt::CCur(face);
    if (!client_field_is(cf::EditsWaived, "YES") && (face < g_dblMinimumFace || face > g_dblMaximumFace)) {
        g_sngErrorValue1 = static_cast<Single>(g_dblMaximumFace);
        g_sngErrorValue2 = static_cast<Single>(g_dblMinimumFace);
        g_sngErrorValue3 = static_cast<Single>(g_dblMaximumFace);
        g_sngErrorValue4 = FaceSchedule(g_intIssueAge);
        g_intEngineError = kErrSolvedFaceLimits;
        return;
    }
    set_face(face);
    g_strSolveBasis = "SOLVES";
}

void store_premium() {
    const double premium = round_up_cents(Solve.best);
    g_curSolvePremium = rt::CCur(premium);
    set_premium_rows(premium);
    keep_minimum_premium();
}

void store_result() {
    switch (type()) {
        case 5: g_intPremiumYears = rt::CInt(static_cast<double>(Solve.best)); break;
        case 7:
            LumpSums(2) = Solve.best < 10 ? 0.0f : static_cast<Single>(RoundSingle(Solve.best, 0, 0.5f));
            g_sngLumpSumTotal = SumArray(LumpSums);
            g_strSolveBasis = "SOLVES";
            break;
        case 8:
        case 44:
        case 46: store_premium(); break;
        case 9: {
            g_intIncomeAmount = rt::CLng(RoundSingle(Solve.best, 0, -0.5f));
            const Long minimum = income_column() == 1 ? 0 : g_intMinimumWithdrawal;
            if (g_intIncomeAmount < minimum) g_intIncomeAmount = 0;
            break;
        }
        case 10: g_intIncomeYears = static_cast<Long>(rt::Int(Solve.best)); break;
        default:
            if (face_solve()) store_face();
            break;
    }
}

// Types 41 to 43: the premium is the guideline premium itself.
void take_guideline_premium() {
    GuidelineMecTest(0);
    const double premium = CaseValues(cv::GuidelineSinglePremium + type() - 41);
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) set_ledger("0P", r, premium);
    hand_premiums_to_projection();
}

// One pass of the iteration on a single face; true when it met the target.
bool face_meets_target(Single face) {
    Solve.low = Solve.high = face;
    Solve.move = 0;
    Solve.step_factor = 1;
    RunSolve();
    return !failed() && Solve.met;
}

// From the band the search found down to band 1: each band's lowest face projected, the
// first that meets the target the low bound, each one that fails the high bound; then the
// bisection between them.
void scan_face_bands() {
    Single low = Solve.low, high = Solve.high;
    Solve.direction = -1;
    for (Integer k = Solve.band; k >= 1 && !failed(); --k) {
        const Single face = Single(double(ProductRecord.BandLimits(k)));
        if (face_meets_target(face)) {
            low = face;
            break;
        }
        high = face;
    }
    if (failed()) return;
    Solve.scan_low = low = low > 0 ? low : 1.0f;
    Solve.scan_high = high;
    Solve.low = low;
    Solve.high = high;
    Solve.move = -1;
    Solve.step_factor = 1;
    RunSolve();
}

// Types 16 and 17: the face is the one the search found, no iteration.
void take_search_face() {
    Solve.best = Solve.search_face;
    Solve.met = true;
}

}  // namespace

namespace {

// The solve as the case names it (client field 14), for the messages.
std::string solve_name() {
    const std::string name = rt::Trim(client_field(cf::Solve));
    return name.empty() ? "Solve " + std::to_string(type()) : name;
}

bool known_solve_type(Integer t) {
    for (Integer k : {5, 6, 7, 8, 9, 10, 16, 17, 41, 42, 43, 44, 46, 51, 52, 53, 54, 56})
        if (t == k) return true;
    return false;
}

}  // namespace

void SetupSolve() {
    if (!known_solve_type(type())) {
        ReportText(rpt::MessageItem) = solve_name();
        g_intEngineError = kErrNotAvailable;
        return;
    }
    if (g_intSolveToAge > g_intMaturityAge + 1 || g_intSolveToAge <= g_intIssueAge + 2)
        g_intSolveToAge = static_cast<Integer>(g_intMaturityAge + 1);
    if (g_curSolveTarget < rt::CCur(1.0)) g_curSolveTarget = rt::CCur(1.0);
    if (g_curSolveFace.to_double() < g_dblMinimumFace) g_curSolveFace = rt::CCur(g_dblMinimumFace);
    if (type() == 5) g_intPremiumYears = g_intYearsToMaturity;
    if (type_in({6, 16, 17})) {
        g_curSolveFace = rt::Currency{};
        g_strSolveBasis = "UNKNOWN DB";
    }
    if (type() == 7) LumpSums(2) = 0;
    if (type() == 8) {
        g_curSolvePremium = rt::Currency{};
        g_strSolveBasis = "SOLVES";
    }
    if (type() == 51) g_intPremiumYears = 1;
    const bool basis = g_strSolveBasis == "SPECIFIED" || g_strSolveBasis == "UNKNOWN DB";
    if (type_in({5, 6, 9, 10, 16, 17, 51, 52, 53, 54, 56}) && new_case() && basis &&
        ledger_at("0P", g_intIssueAge) + g_sngLumpSumTotal == 0) {
        g_intEngineError = kErrNothingToSolveWith;
        return;
    }
    g_intYearsToProject = years_to_solve_age();
    g_intSolvePremiumYears = std::min(g_intPremiumYears, g_intYearsToProject);
    SegmentFace(1) = FaceSchedule(g_intIssueAge);
    if (type() >= 50 && type() <= 80) return;
    g_intIncomeStartAge = std::min<Long>(g_intIncomeStartAge, g_intSolveToAge - 1);
    g_intIncomeYears = std::clamp<Long>(g_intIncomeYears, 1, g_intMaturityAge - g_intIncomeStartAge + 1);
}

void RestoreSolvePremiums() {
    const std::vector<double>& p = Solve.premiums;
    for (std::size_t i = 0; i < p.size(); ++i) set_ledger("0P", static_cast<Integer>(g_intIssueAge + i), p[i]);
}

void solve_case() {
    if (type_in({41, 42, 43})) {
        take_guideline_premium();
        return;
    }
    set_bounds();
    if (failed()) return;
    if (face_solve())
        for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) Solve.premiums.push_back(ledger_at("0P", r));
    if (type_in({6, 16, 17, 54, 56})) FaceBandSearch();
    if (failed()) return;
    if (band_scanned()) scan_face_bands();
    else if (type_in({16, 17})) take_search_face();
    else RunSolve();
    if (failed()) return;
    if (!Solve.met) {
        ReportText(rpt::MessageItem) = solve_name();
        g_sngErrorValue1 = static_cast<Single>(g_curSolveTarget.to_double());
        g_sngErrorValue2 = g_intSolveToAge;
        g_intEngineError = kErrTargetNotMet;
        return;
    }
    store_result();
}

}  // namespace engine::ul
