#include "engine/framework/core/coverage_end_values.h"

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_errors.h"

namespace engine {

namespace {

// The ledger shows the age at the end of each policy year: issue age + year.
double lapse_age(Integer issue_age, Integer year) { return year > 0 ? issue_age + year : 0; }

}  // namespace

void set_coverage_end_values(Integer issue_age, Integer maturity_age, const BasisLapseYears& lapse) {
    CaseValues(kCurrentLapseAge) = lapse_age(issue_age, lapse.current);
    CaseValues(kGuaranteedLapseAge) = lapse_age(issue_age, lapse.guaranteed);
    CaseValues(kMidpointLapseAge) = lapse_age(issue_age, lapse.midpoint);
    CaseValues(kLedgerEndAge) = maturity_age + 1;
}

void set_lapse_year_values(Integer issue_age, Integer maturity_age, const ScenarioLapseYears& lapse) {
    const auto or_end = [&](Integer year) -> double {
        if (year != 0) return year;
        return issue_age == 0 ? 120 : 121 - issue_age;
    };
    CaseValues(cv::LapseYear2) = lapse[2];
    CaseValues(cv::LapseYear4) = lapse[4];
    CaseValues(cv::LapseYear1) = CaseValues(cv::LapseYear1Copy) = or_end(lapse[1]);
    CaseValues(cv::LapseYear3) = CaseValues(cv::LapseYear3Copy) = or_end(lapse[3]);
    CaseValues(cv::LapseYear6) = CaseValues(cv::LapseYear6Copy) = or_end(lapse[6]);
    CaseValues(cv::LapseYear0) = lapse[0];
    CaseValues(cv::LapseYear5) = lapse[5];
    set_coverage_end_values(issue_age, maturity_age, {lapse[1], lapse[3], lapse[6]});
}

void set_schedule_change_values(Integer issue_age, Integer maturity_age, double lump_sum_at_issue) {
    for (rt::Long k = kFaceChangeFirst; k <= kScheduleNotIllustrated - 1; ++k) CaseValues(k) = 0;
    const Integer years = static_cast<Integer>(maturity_age - issue_age + 1);
    // Whole dollars: the cents of a single-precision column are no change.
    const auto amount = [&](const char* code, Integer year) {
        double v = ledger_at(code, issue_age + year - 1);
        if (year == 1 && code[1] == 'P') v -= lump_sum_at_issue;
        return std::round(v);
    };
    int changes = 0;
    for (Integer y = 2; y <= years && changes < kFaceChanges; ++y) {
        const double face = amount("1Y", y);
        if (face <= 0 || face == amount("1Y", y - 1)) continue;
        CaseValues(kFaceChangeFirst + 2 * changes) = y;
        CaseValues(kFaceChangeFirst + 2 * changes + 1) = face;
        ++changes;
    }
    Integer paid = 0;
    for (Integer y = 1; y <= years; ++y)
        if (amount("4P", y) > 0) paid = y;
    CaseValues(kPremiumYears) = paid;
    CaseValues(kPremiumEndAge) = paid > 0 ? issue_age + paid : 0;
    changes = 0;
    for (Integer y = 2; y <= paid && changes < kPremiumChanges; ++y) {
        const double premium = amount("4P", y);
        if (premium == amount("4P", y - 1)) continue;
        CaseValues(kPremiumChangeFirst + 2 * changes) = y;
        CaseValues(kPremiumChangeFirst + 2 * changes + 1) = premium;
        ++changes;
    }
}

void report_schedule_not_illustrated(bool dropped) {
    if (!CaseValues.allocated()) return;
    CaseValues(kScheduleNotIllustrated) = dropped ? 1 : 0;
    if (!dropped) return;
    g_intEngineError = kWarnScheduleNotIllustrated;
    LogError("");
}

}  // namespace engine
