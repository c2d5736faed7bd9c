/*
 * Works out insurance charges in two forms: a rate per dollar, and a month's charge on a given
 * amount at risk. Both read the rate tables by block position and share the test for the temporary
 * extra. Scenarios below 3 use current rates and the others guaranteed ones, except that
 * BaseCoiRate treats the issue age apart.
 */
#include "engine/ux/coi_rates.h"

#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/cent_rounding.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

// Block positions of the rate tables read here.
constexpr Integer kChargeRider = 25, kChargeRate = 26, kRatingRider = 40;
constexpr Integer kUnitCurrent = 61, kUnitGuaranteed = 63, kEarlyCharge = 64;
constexpr Integer kBaseChargeRider = 120, kBaseCurrent = 121, kBaseGuaranteed = 123;

bool guide(const std::string& text) { return text.find("Guide") != std::string::npos; }

double month_of(Single yearly) { return round_to_cent(yearly / 12.0); }

// Issue age 45 with 5 years covers ages 45 to 49.
bool temporary_extra_applies(Integer age) { return age - g_intIssueAge < FlatExtraYears; }

double rating_addition(const std::string& text, Integer age) {
    return rider_present(kRatingRider) && !guide(text) ? rate_at(kRatingRider, age) : 0.0;
}

// The flat extra per dollar of a month: permanent, and temporary within its years.
double monthly_flat_extra(Integer age) {
    // Each extra is rounded to the cent before adding: two yearly extras of 1.00 give 0.08 + 0.08
    // = 0.16, where rounding their sum would give 0.17.
    double extra = month_of(PermFlatExtra) * 0.001;
    if (temporary_extra_applies(age)) extra += month_of(TempFlatExtra) * 0.001;
    return extra;
}

}  // namespace

double BaseCoiRate(const std::string& text, Integer scenario, Integer age) {
    const double current = rate_at(kBaseCurrent, age), guaranteed = rate_at(kBaseGuaranteed, age);
    double rate = current;
    if (age > g_intIssueAge && scenario >= 3) rate = guaranteed;
    // At the issue age the midpoint scenario takes the average of both rates; other scenarios keep
    // the current one.
    if (scenario == MidpointScenario && age == g_intIssueAge) rate = 0.5 * (current + guaranteed);
    const double extra = age >= 100 ? 0.0 : monthly_flat_extra(age);
    // The rating scales only the table rate; the flat extra is added unscaled.
    const double r = (RatingMultiple + rating_addition(text, age)) * rate * 0.001 + extra;
    return RoundSingle(static_cast<Single>(r), 8, 0);
}

Single MonthlyUnitCharges(Integer scenario, Integer age, Single& amount_at_risk, Single& value) {
    // The caller's amount comes back in thousands, 250000 as 250, so it must not be passed in
    // again unscaled.
    amount_at_risk = static_cast<Single>(amount_at_risk * 0.001);
    const double u = amount_at_risk;
    Single yearly = PermFlatExtra;
    if (temporary_extra_applies(age)) yearly += TempFlatExtra;
    const double flat = RoundDouble(yearly / 12.0, 2, 0) * u;
    const bool deduct = CaseValues(cv::LtcAmount) == -1;
    // Each deduction narrows to Single at once, so merging the steps could change the last digits.
    if (deduct) value = static_cast<Single>(value - flat);
    double per_thousand = 0;
    if (rider_present(kChargeRider)) {
        per_thousand = rate_at(kChargeRate, age) * u;
        if (deduct) value = static_cast<Single>(value - per_thousand);
    }
    const double unit = u * RatingMultiple * rate_at(scenario < 3 ? kUnitCurrent : kUnitGuaranteed, age);
    if (deduct && rider_present(kBaseChargeRider)) value = static_cast<Single>(value - unit);
    const Integer early_years = scenario < 3 ? 8 : 20;
    // The rate is read at the issue age, so it stays level while it applies: from issue age 45,
    // through age 52 or 64. This part is returned but not taken from value.
    const double early = age < g_intIssueAge + early_years ? rate_at(kEarlyCharge, g_intIssueAge) * u : 0.0;
    return static_cast<Single>(unit + per_thousand + flat + early);
}

}  // namespace engine::ux
