#include "engine/framework/core/coverage_end_values.h"

#include "engine/framework/core/case_arrays.h"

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

}  // namespace engine
