#include "engine/framework/core/coverage_end_values.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"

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

}  // namespace engine
