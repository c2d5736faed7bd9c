// The face amount by row from the yearly schedule, checked against the product's rules and
// split into coverage segments at every change.
#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/case_input.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_product_settings.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

// Face schedule errors.
inline constexpr Integer kErrBelowMinimumIncrease = 7;
inline constexpr Integer kErrFaceLimits = 8;
inline constexpr Integer kErrIncreaseAfterLimitAge = 9;
inline constexpr Integer kErrEarlyDecrease = 16;
inline constexpr Integer kErrSmallChange = 17;
inline constexpr Integer kErrTooManySegments = 27;

bool corrections_asked() { return client_field_is(cf::EditsWaived, "YES"); }

bool schedule_in_use() {
    return (rt::UCase(g_strSolveBasis) == "SPECIFIED" && g_intSolveType == 6) ||
           rt::UCase(g_strFaceScheduleSwitch) == "YES";
}

void read_schedule_row(Integer r, Integer y) {
    FaceSchedule(r) = schedule_value(1, y);
    FaceOptionByAge(r) = rt::CInt(static_cast<double>(schedule_value(2, y)));
    if (g_strCompanyID == "VELORUSA" && g_strPlanCode == "UL1") {
        ClientData(cf::FaceOption) = "B";
        FaceOptionByAge(r) = 1;
    }
}

// In the schedule option 1 reads "Increasing"; a change between two policy years makes it
// "Variable" for good.
// fault: the row before the issue row holds no option (0), so comparing the issue row with it
// would word every scheduled case issued above age 0 "Variable" whatever its options; the
// issue row is compared with nothing.
void word_option(Integer r) {
    if (ReportText(rpt::DeathBenefitOption) == "Variable") return;
    ReportText(rpt::DeathBenefitOption) = FaceOptionByAge(r) == 1 ? "Increasing" : "Level";
    if (r > g_intIssueAge && FaceOptionByAge(r) != FaceOptionByAge(r - 1))
        ReportText(rpt::DeathBenefitOption) = "Variable";
}

bool fail(Integer error) {
    g_intEngineError = error;
    return false;
}

// The face may not rise above the face at the product's age limit after that age.
// fault: a policy issued past the limit has no face at the limit age (0 there), so every
// scheduled face of it would read as an increase and stop the case with error 9 although
// nothing rises; it compares with its first face instead.
bool within_increase_age(Integer r, Integer limit_age) {
    const Integer reference = std::max(limit_age, g_intIssueAge);
    if (!(FaceSchedule(r) > FaceSchedule(reference) && r > limit_age)) return true;
    g_sngErrorValue2 = limit_age;
    g_sngErrorValue1 = r;
    return fail(kErrIncreaseAfterLimitAge);
}

bool within_face_limits(Integer r) {
    if (corrections_asked() || (FaceSchedule(r) >= g_dblMinimumFace && FaceSchedule(r) <= g_dblMaximumFace)) return true;
    g_sngErrorValue2 = static_cast<Single>(g_dblMinimumFace);
    g_sngErrorValue1 = FaceSchedule(r);
    g_sngErrorValue3 = static_cast<Single>(g_dblMaximumFace);
    return fail(kErrFaceLimits);
}

bool no_first_year_decrease(Integer r, Integer y) {
    g_sngErrorValue2 = 2;
    if (y < 2 && FaceSchedule(r) < FaceSchedule(r - 1) && !corrections_asked()) return fail(kErrEarlyDecrease);
    return true;
}

bool change_allowed(Integer r, Single change) {
    if (g_intSegmentCount <= 1 || g_intYearsInForce != 0 || corrections_asked()) return true;
    if (change > 0 && change < g_sngErrorValue3) {
        g_sngErrorValue1 = r;
        return fail(kErrBelowMinimumIncrease);
    }
    if (change > -10000 && change < 10000) {
        g_sngErrorValue2 = r;
        return fail(kErrSmallChange);
    }
    return true;
}

// A change of face starts a new segment.
bool start_segment_if_changed(Integer r) {
    if (FaceSchedule(r) == SegmentFace(g_intSegmentCount)) return true;
    if (++g_intSegmentCount > kMaxSegments) {
        g_sngErrorValue2 = kMaxSegments;
        return fail(kErrTooManySegments);
    }
    SegmentFace(g_intSegmentCount) = FaceSchedule(r);
    SegmentStartRow(g_intSegmentCount) = r;
    if (g_intSolveType == 6 && g_intYearsInForce == 0) g_intSegmentCount = 1;
    const Single change = SegmentFace(g_intSegmentCount) - SegmentFace(g_intSegmentCount - 1);
    g_sngErrorValue4 = change;
    set_ledger("12X", g_intSegmentCount, change);
    if (g_intYearsInForce > 0) CompanyOptions.EngineAmount = 0;
    g_sngErrorValue3 = static_cast<Single>(CompanyOptions.EngineAmount);
    g_sngErrorValue1 = 10000;
    g_sngErrorValue2 = 0.2f * SegmentFace(g_intSegmentCount - 1);
    return change_allowed(r, change);
}

bool read_scheduled_row(Integer r, Integer limit_age) {
    const Integer y = static_cast<Integer>(r - g_intIssueAge + 1);
    read_schedule_row(r, y);
    word_option(r);
    if (g_strSolveBasis == "UNKNOWN DB" && r >= g_intIssueAge + g_intYearsInForce)
        FaceSchedule(r) = static_cast<Single>(g_dblMinimumFace);
    return within_increase_age(r, limit_age) && within_face_limits(r) && no_first_year_decrease(r, y) &&
           start_segment_if_changed(r);
}

bool read_scheduled_faces() {
    const Integer limit_age = product_last_increase_age();
    g_sngErrorValue2 = limit_age;
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r)
        if (!read_scheduled_row(r, limit_age)) return false;
    g_intDbOption = FaceOptionByAge(g_intIssueAge);
    g_sngFaceAmount = FaceSchedule(g_intIssueAge);
    return true;
}

void one_segment() {
    SegmentFace(1) = g_sngFaceAmount;
    SegmentRateBase(1) = 0;
    g_intSegmentCount = 1;
    SegmentStartRow(1) = g_intIssueAge;
}

}  // namespace

bool set_up_face_segments() {
    if (schedule_in_use()) return read_scheduled_faces();
    one_segment();
    return true;
}

// A reproposal whose last segment started within seven years of the in-force date keeps its
// start in force; a specified-premium face solve starts a segment at the in-force row (the
// five-segment limit of the schedule does not apply to it).
void add_in_force_segment() {
    if (CaseValues(cv::SevenPayYearsUsed) != 0 || g_intYearsInForce <= 0) return;
    const Integer start = SegmentStartRow(g_intSegmentCount);
    const Integer in_force_row = static_cast<Integer>(g_intIssueAge + g_intYearsInForce);
    if (g_intYearsInForce - (start - g_intIssueAge) > 7 || start >= in_force_row) return;
    CaseValues(cv::SevenPayYearsUsed) = g_intYearsInForce;
    if (g_intSolveType != 6) return;
    ++g_intSegmentCount;
    SegmentFace(g_intSegmentCount) = FaceSchedule(in_force_row - 1);
    SegmentStartRow(g_intSegmentCount) = in_force_row;
    // fault: the guaranteed table is the entry after the last segment and takes its start row
    // from the mark after the segments; left at 0, every guaranteed rate would be read
    // issue-age rows off its table. The mark moves after the new segment.
    SegmentStartRow(g_intSegmentCount + 1) = g_intIssueAge;
}

}  // namespace engine::ul
