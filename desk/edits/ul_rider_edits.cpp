/*
 * Checks the riders, premium guarantee period and rate class of universal life cases. The rider
 * edits return early when the plan type or rider does not match, then place a subject and limits
 * in the shared EditContext for the common checks. The guarantee and rate class edits compare
 * fields directly and report through c.error, mostly without stopping, so one case can collect
 * several messages. Products are told apart by g_strGenericProductName, and one guarantee rule
 * also depends on g_intCompanyNumber.
 */
#include "desk/edits/ul_rider_edits.h"

#include "desk/core/desk_globals.h"
#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The caller sets c.subject first. The tail is emptied so that no text of an earlier edit is still
// in the context when the limits are checked.
void check_amount(EditContext& c, rt::Long field, double minimum, double maximum) {
    c.tested_amount = c.number(field);
    c.minimum_amount = minimum, c.maximum_amount = maximum;
    c.tail.clear();
    CheckAmountLimits(c);
}

std::string quoted_state(const std::string& state) { return "'" + state + "'"; }

// Column 2 of the schedules holds 1 in a year of an increasing death benefit.
bool increasing_death_benefit(const EditContext& c) {
    if (c.upper(cf::FaceOptionSchedule) == "NO") return rt::Left(c.upper(cf::FaceOption), 1) == "I";
    // The search ends at age 100 or at the end of the array, whichever comes first: issue age 35
    // gives at most 65 years. From age 100 on the loop does not run and the answer is false.
    const rt::Long last = std::min<rt::Long>(100 - c.issue_age, g_aryValues.ubound(2));
    for (rt::Long y = 1; y <= last; ++y)
        if (g_aryValues(2, y) == 1) return true;
    return false;
}

void guarantee_of_qvx100(EditContext& c, double years, const std::string& state) {
    if (years == 5) c.error("The " + rt::CStr(years) + " year guarantee period is only available on the Variable Bulwark");
    const bool florida_or_massachusetts = state == "FL" || state == "MA";
    // The Florida and Massachusetts rule depends on the company: company 4 must have 10 years
    // there, every other company 20.
    if (g_intCompanyNumber != 4 && florida_or_massachusetts && years != 20)
        c.error("Premium guarantee period must be '20 Year' for state of " + quoted_state(state));
    if (g_intCompanyNumber == 4) {
        if (years == 5 || years == 20 || years == 30) c.error("Premium guarantee period must be '10 Year or Age 100 '");
        if (florida_or_massachusetts && years != 10)
            c.error("Premium guarantee period must be '10 Year' for state of " + quoted_state(state));
    }
    // Company 3 is exempt and may combine an increasing death benefit with the Age 100 guarantee.
    // The schedule is searched only once the two cheaper tests have passed.
    if (g_intCompanyNumber != 3 && c.upper(cf::GuaranteePeriod) == "AGE 100" && increasing_death_benefit(c))
        c.error("Increasing Death Benefit Option is not available\rwith Age 100 Premium Guarantee Period");
}

// Florida, Maryland and Texas require 20 years and Massachusetts 5. Elsewhere 5 years is open to
// issue ages 50 to 99; Massachusetts skips that age check because it has no other choice.
void guarantee_of_variable_bulwark(EditContext& c, double years, const std::string& state) {
    if ((state == "FL" || state == "MD" || state == "TX") && years != 20)
        c.error("Premium guarantee period must be '20 Year' for state of " + quoted_state(state));
    if (years == 5 && state != "MA") {
        c.subject = "'5 Year' guarantee period";
        check_age_between(c, c.issue_age, 50, 99);
    }
    if (years != 5 && state == "MA") c.error("Premium guarantee period must be '5 Year' for state of  " + state);
}

// Products excused from the juvenile class rule for UL plans in EditRateClass. The parameter of
// listed fixes the length at five, so a change in the number of names has to be made there too.
const char* const kJuvenileExceptions[] = {"SORRELL BULWARK 200", "SORRELL BULWARK 100", "TALMOR UL PLUS",
                                           "VORENTH BULWARK II", "ZENTRA TREMLAN UL II"};

bool listed(const char* const (&list)[5], const std::string& generic) {
    for (const char* p : list)
        if (generic == p) return true;
    return false;
}

void check_class_limited(EditContext& c, const std::string& rate_class, rt::Integer age) {
    if (!is_one_of(g_strGenericProductName, {"SORRELL BULWARK 200", "SORRELL BULWARK 100", "TALMOR UL PLUS",
                                             "TALMOR BULWARK UL", "VORENTH BULWARK II", "ZENTRA TREMLAN UL II"}))
        return;
    // Any class with PREFERRED in its name counts, "PREFERRED TOBACCO" included, while the tobacco
    // rule wants the exact name. Ages 18 and 75 themselves are still allowed for preferred
    // classes.
    const bool preferred = contains(rate_class, "PREFERRED");
    if (age < 18 && rate_class == "TOBACCO") c.error("'Tobacco' class not available under age 18");
    if (age < 18 && preferred) c.error("'Preferred' classes not available under age 18");
    if (preferred && age > 75) c.error("'Preferred' classes not available over age 75");
}

}  // namespace

void EditGuaranteedInsurability(EditContext& c) {
    if (!is_one_of(c.upper(cf::PlanType), {"UL", "UL-WDL", "VARIABLE UL"}) || !c.rider_chosen(cf::GirRider)) return;
    c.subject = "Guaranteed Insurability Rider";
    CheckRatedClient(c);
    double maximum = 50000;
    const double face = c.number(cf::FaceAmount);
    if (is_one_of(g_strGenericProductName, {"SORRELL BULWARK 200", "SORRELL BULWARK 100", "TALMOR UL PLUS",
                                            "TALMOR BULWARK UL", "VORENTH BULWARK II", "ZENTRA TREMLAN UL II"}) &&
        c.number(cf::GirAmount) > face)
        maximum = face;
    check_amount(c, 46, 2500, maximum);
    check_age_between(c, c.issue_age, 0, 37);
}

void EditFourYearTerm(EditContext& c) {
    if (c.upper(cf::PlanType) != "SURVIVOR UL" || c.upper(cf::FourYearTermRider) != "YES") return;
    c.subject = "Four year term rider";
    // An actuary is free of the amount limits, but the stop year below holds for everyone.
    if (!c.actuary) check_amount(c, 176, 100000, 999999999);
    if (c.number(cf::FourYearTermYears) > 4) c.error("Four year term rider stop year can not be greater than 4");
}

void EditFirstToDie(EditContext& c) {
    if (c.upper(cf::PlanType) != "SURVIVOR UL" || c.upper(cf::FirstToDieRider) != "YES") return;
    c.subject = "First to Die rider";
    for (const rt::Integer insured : {0, 1}) {
        // CheckRatedClient takes no insured as an argument, so the index is set in the context
        // before each of the two calls.
        c.insured_index = insured;
        CheckRatedClient(c);
    }
    check_age_between(c, c.issue_age, 35, 75);
    check_age_between(c, leading_integer(c.text(cf::SecondAge)), 35, 75);
    if (!c.actuary) check_amount(c, 125, 100000, 999999999);
}

void EditWaiverOfDeduction(EditContext& c) {
    if (!is_one_of(c.upper(cf::PlanType), {"UL", "UL-WDL", "VARIABLE UL", "EQUITY INDEX UL"}) ||
        !c.rider_chosen(cf::DeductionWaiver))
        return;
    c.subject = "Waiver of Monthly Deduction";
    c.rating_limit = 4, c.class_field = 4;
    CheckTableRatingLimit(c);
    check_age_between(c, c.issue_age, 15, 55);
    if (c.upper(cf::PremiumWaiver) == "YES")
        c.error("Cannot have both Waiver of Premium AND\rWaiver of Monthly Deduction riders.\rPlease choose only 1");
}

void EditPremiumGuarantee(EditContext& c) {
    if (is_one_of(c.upper(cf::PlanType), {"SURVIVOR UL", "EQUITY INDEX UL"})) return;
    const std::string product = c.upper(cf::ProductName);
    // Products whose name starts with either word have no guarantee rule. The lengths 9 and 7
    // match the words and must change with them.
    if (rt::Left(product, 9) == "PREFERRED" || rt::Left(product, 7) == "SORRELL") return;
    const std::string state = c.upper(cf::State);
    const double years = c.number(cf::GuaranteePeriod);  // "5.5 Year" is no 5-year period
    const std::string& g = g_strGenericProductName;
    if (g == "QVX100") guarantee_of_qvx100(c, years, state);
    else if (g == "VARIABLE BULWARK") guarantee_of_variable_bulwark(c, years, state);
    else if (g == "TALMOR SURVIVOR UL" && (years == 5 || years == 30))
        c.error("Premium guarantee period must be '20 Year or Age 100 '");
}

void EditRateClass(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType), rate_class = c.upper(cf::RateClass);
    const rt::Integer age = c.issue_age;
    // The class is compared as a whole name, so at age 17 "PREFERRED TOBACCO" is refused here
    // although it contains PREFERRED.
    if (plan == "UL" && !listed(kJuvenileExceptions, g_strGenericProductName) &&
        !is_one_of(rate_class, {"PREFERRED", "RATED PREFERRED"}) && age < 18)
        c.error("Juveniles only available with 'Preferred' or 'Rated Preferred' class");
    if (plan == "VARIABLE UL" && rate_class != "NON-TOBACCO" && age < 18)
        c.error("Juveniles only available with 'Non-Tobacco' class");
    // Either insured can break the rule; the message is given once even when both do.
    if (plan == "SURVIVOR UL" && ((rate_class == "PREFERRED" && age > 75) ||
                                  (c.number(cf::SecondAge) > 75 && c.upper(cf::SecondRateClass) == "PREFERRED")))
        c.error("'Preferred' class not available over age 75");
    if (plan == "EQUITY INDEX UL") {
        // These two tests tie the juvenile class to age under 18 in both directions: 17 must have
        // it and 18 must not.
        if (rate_class != "JUVENILE" && age < 18) c.error("Juvenile class required under age 18");
        if (rate_class == "JUVENILE" && age >= 18) c.error("Juvenile class only allowed under age 18");
        if (contains(rate_class, "PREFERRED") && age > 75) {
            c.error("'Preferred' class not available over age 75");
            // Leaves before check_class_limited, which has the same over 75 rule and could report
            // it a second time.
            return;
        }
    }
    check_class_limited(c, rate_class, age);
}

}  // namespace desk
