/*
 * Fills two ledger columns by age, each only if the ledger has it. The charges are valued
 * backwards month by month from the last guideline age, while the premiums come straight from the
 * running sums, which must reach one age past the last.
 */
#include "engine/ux/cvat.h"

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/projection_rates.h"

namespace engine::ux {

namespace {

// The rider whose last month's charge the present value of charges leaves out.
constexpr Integer kEndingRider = 45;

// The ending rider's monthly charge at its cease age; 0 at other ages.
double ending_charge(Integer age) {
    if (!rider_present(kEndingRider) || age != rider_cease_age(kEndingRider)) return 0;
    return rate_at(kEndingRider, age) * rider_amount(kEndingRider) / 12;
}

void write_charges_value(const GuidelineVectors& v, Integer start) {
    const double month_discount = std::pow(1.04, -1.0 / 12);
    const Integer ceasing_month = static_cast<Integer>(std::lround(CaseValues(cv::CeasingMonth)));
    double pv = 0;
    for (Integer a = guideline_last_age(); a >= start; --a) {
        const double p = 1 / (1 + v.CoiRate(a));
        double r = ending_charge(a);
        for (Integer m = 12; m >= 1; --m) {
            // Going back from month 12, the rider's charge is taken out until the ceasing month
            // and stays zero before it: with ceasing month 9, months 12 to 10 are reduced and
            // months 9 to 1 are not.
            if (r > 0 && m == ceasing_month) r = 0;
            pv = pv * month_discount * p + v.Charges(a) - r;
        }
        if (has_column("11G")) set_ledger("11G", a, pv);
    }
}

void write_net_single_premiums(const GuidelineSums& s, Integer start, Single amount) {
    const Integer last = guideline_last_age();
    const double total = amount + s.K(last + 1);
    for (Integer a = start; a <= last; ++a) {
        // A sum that is not positive gives 0 instead of a division by zero.
        const double value = s.B(a + 1) > 0 ? (total - s.K(a)) / s.B(a + 1) : 0;
        if (has_column("10G")) set_ledger("10G", a, value);
    }
}

}  // namespace

void WriteCvatColumns(const GuidelineVectors& v, const GuidelineSums& sums, Integer start, Single amount) {
    write_charges_value(v, start);
    write_net_single_premiums(sums, start, amount);
}

}  // namespace engine::ux
