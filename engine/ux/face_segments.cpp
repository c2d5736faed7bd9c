#include "engine/ux/face_segments.h"

#include <algorithm>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool edits_waived() { return client_yes(cf::EditsWaived); }
// The carrier whose face changes are not limited.
bool unlimited_changes() { return g_intCompanyNumber == 4; }

Single increase_rider_amount() {
    const RiderRecord* r = rider_at(rider::GIR);
    return r ? r->Amount : 0;
}

// Sets the edit's number; the message values it prints are set by the caller before.
bool fail(Integer number) {
    g_intEngineError = number;
    return true;
}

// Opens the next segment. fault: a segment past the arrays' end would be written beyond them,
// so the case is refused instead: false, with error 27.
bool open_segment(Single amount, Integer start_age) {
    if (SegmentCount + 2 > SegmentAmount.ubound()) {
        g_intEngineError = kErrTooManySegments;
        g_sngMessageValue2 = static_cast<Single>(SegmentCount + 1);
        return false;
    }
    ++SegmentCount;
    SegmentAmount(SegmentCount) = amount;
    SegmentStartAge(SegmentCount) = start_age;
    return true;
}

void build_without_schedule() {
    SegmentAmount(1) = FaceAmount;
    SegmentCount = 1;
    SegmentRateStart(1) = 0;
    SegmentStartAge(1) = g_intIssueAge;
    if (increase_rider_amount() <= 0) return;
    for (Integer k = 2; k <= IncreaseRiderYears + 1; ++k)
        if (!open_segment(FaceByAge(g_intIssueAge), static_cast<Integer>(g_intIssueAge + k - 1))) return;
}

// fault: the age before the issue age is no year of the case and holds no option, so the
// issue year compares with itself: a case issued above 70 with option 3 would otherwise be
// refused at its own issue age.
Integer option_before(Integer a) { return a > g_intIssueAge ? FaceOptionByAge(a - 1) : FaceOptionByAge(a); }

void read_schedule_year(Integer a, Integer k) {
    FaceByAge(a) = schedule_value(1, k);
    FaceOptionByAge(a) = rt::CInt(static_cast<double>(schedule_value(2, k)));
    if (ReportText(rpt::FaceOption) != "Variable") {
        const Integer option = FaceOptionByAge(a);
        ReportText(rpt::FaceOption) = option == 3 || option == 2 ? "Increasing" : "Level";
        if (a > 0 && option != FaceOptionByAge(a - 1) && FaceOptionByAge(a - 1) != 0)
            ReportText(rpt::FaceOption) = "Variable";
    }
    if (a > 99) {
        FaceByAge(a) = FaceByAge(99);
        FaceOptionByAge(a) = FaceOptionByAge(99);
    }
}

Single face_at(Integer age) { return age >= FaceByAge.lbound() && age <= FaceByAge.ubound() ? FaceByAge(age) : 0; }

// The edits of one scheduled year; true when one fired.
bool year_edit_fails(Integer a, Integer k) {
    const Integer option = FaceOptionByAge(a), before = option_before(a);
    if (option != before && (option == 3 || before == 3) && a > 70) {
        g_sngMessageValue1 = a;
        return fail(31);
    }
    if (option != FaceOptionByAge(g_intIssueAge) && k < 4) return fail(33);
    // fault: a case issued after the last increase age has no face at that age, so it compares
    // with its face at issue (any face would otherwise be an increase).
    const Integer last_increase = product::LastIncreaseAge();
    if (a > last_increase && FaceByAge(a) > face_at(std::max(last_increase, g_intIssueAge))) {
        g_sngMessageValue1 = 1;
        g_sngMessageValue2 = last_increase;
        return fail(26);
    }
    g_sngMessageValue2 = 4;
    if (k < 4 && !unlimited_changes() && FaceByAge(a) < FaceByAge(a - 1)) return fail(16);
    const Single minimum = static_cast<Single>(g_dblMinimumFace);
    if (minimum > FaceByAge(a)) {
        g_sngMessageValue1 = a;
        g_sngMessageValue2 = minimum;
        return fail(25);
    }
    if (FaceByAge(a) > static_cast<Single>(g_dblMaximumFace) || FaceByAge(a) < g_dblMinimumFace) {
        g_sngMessageValue1 = FaceByAge(a);
        g_sngMessageValue2 = minimum;
        g_sngMessageValue3 = static_cast<Single>(g_dblMaximumFace);
        return fail(8);
    }
    return false;
}

// The edits of a new segment against the one before it; `window` is the age from which a
// decrease may go down to the minimum face (14 years after the latest increase, 65 at least).
bool segment_edit_fails(Integer a, Integer k, Integer& window) {
    if (SegmentCount <= 1 || unlimited_changes()) return false;
    const Single previous = SegmentAmount(SegmentCount - 1);
    const Single d = SegmentAmount(SegmentCount) - previous;
    if (InforceYears > 0) CompanyOptions.EngineAmount = 0;
    const Single minimum_increase = static_cast<Single>(CompanyOptions.EngineAmount);
    g_sngMessageValue3 = minimum_increase;
    g_sngMessageValue1 = 1000;
    Single limit = previous * 0.2f;
    if (a >= window) limit = static_cast<Single>(previous - g_dblMinimumFace);
    g_sngMessageValue2 = limit;
    if (FaceByAge(a) > previous && window <= 1000) window = std::max<Integer>(static_cast<Integer>(a + 14), 65);
    if (edits_waived()) return false;
    if (d > 0 && d < minimum_increase) {
        g_sngMessageValue1 = a;
        return fail(7);
    }
    if (d != 0 && d > -1000 && d < 1000) {
        g_sngMessageValue2 = a;
        return fail(17);
    }
    if (d < 0 && -limit > d) {
        g_sngMessageValue3 = k;
        return fail(18);
    }
    return false;
}

void build_from_schedule() {
    g_sngMessageValue2 = static_cast<Single>(product::LastIncreaseAge());
    Integer window = 1000;
    for (Integer a = g_intIssueAge; a <= g_intMaturityAge; ++a) {
        const Integer k = static_cast<Integer>(a - g_intIssueAge + 1);
        read_schedule_year(a, k);
        if (!edits_waived() && year_edit_fails(a, k)) return;
        const bool rider_year = increase_rider_amount() > 0 && a <= g_intIssueAge + IncreaseRiderYears;
        if (FaceByAge(a) != SegmentAmount(SegmentCount) || rider_year) {
            if (!open_segment(FaceByAge(a), a)) return;
            if (segment_edit_fails(a, k, window)) return;
        }
    }
    CurrentOption = FaceOptionByAge(g_intIssueAge);
    FaceAmount = FaceByAge(g_intIssueAge);
}

}  // namespace

void BuildFaceSegments() {
    if (rt::UCase(FaceScheduleGiven) == "YES") build_from_schedule();
    else build_without_schedule();
}

}  // namespace engine::ux
