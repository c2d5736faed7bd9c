/*
 * Tests the disability income choices of a case and records what is refused. An edit leaves at
 * once when its plan type or rider does not apply; otherwise it writes a subject, a tested amount
 * and limits into the shared EditContext and calls a shared check, or words the error itself. The
 * context holds one message, so a later finding replaces an earlier one and the order of the tests
 * decides which text is left. Two income tables supply the maxima for the social insurance and
 * monthly benefit amounts.
 */
#include "desk/edits/di_edits.h"

#include <cmath>
#include <vector>

#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The start is inclusive and the end is not stored: it is the next band's start, so a table must
// list its bands in ascending order.
struct Band {
    double from, maximum;
};

// The last band ends at `last`, its listed last value; an income outside every band
// (below the first, or above `last` by any amount) gets `beyond`.
double band_maximum(const std::vector<Band>& bands, double last, double beyond, double income) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const bool in_band = i + 1 < bands.size() ? income < bands[i + 1].from : income <= last;
        if (income >= bands[i].from && in_band) return bands[i].maximum;
    }
    return beyond;
}

bool di_plan(const EditContext& c) { return c.upper(cf::PlanType) == "DI"; }

// An amount taken to the whole number that leaves a positive remainder.
bool not_in_steps_of(double amount, double step) { return std::fmod(rt::Round(amount), step) > 0; }

bool is_talmor_level_term(const std::string& product) {
    return is_one_of(product, {"TALMOR", "TALMOR PLUS", "TALMOR 10YR", "TALMOR 15YR", "TALMOR 20YR", "TALMOR 30YR",
                               "TALMOR 500"});
}

// False when the edit ends.
bool check_air_term_period(EditContext& c) {
    const std::string& g = g_strGenericProductName;
    if (!is_one_of(g, {"TALMOR TERM", "PREFERRED TERM", "ZENTRA ELITE TERM", "PREFERRED TERM II",
                       "CORVALE PREFERRED TERM II"}))
        return true;
    const std::string term = c.text(cf::TermPeriod);
    // Among these products ten years is open to CORVALE PREFERRED TERM II alone, and thirty is
    // closed to PREFERRED TERM. The remaining 15, 20 and 30 year cases need both companion riders,
    // with amounts other than zero.
    const bool refused = (term == "10" && g != "CORVALE PREFERRED TERM II") || (term == "30" && g == "PREFERRED TERM");
    const bool companions = term == "15" || term == "20" || (term == "30" && g != "PREFERRED TERM");
    if (refused)
        c.error(c.subject + " not available\ron " + c.text(cf::ProductName) + " " + term);
    else if (companions && (c.upper(cf::AdditionalInsured) != "YES" || c.number(cf::AdditionalAmount) == 0 ||
                            c.upper(cf::DiRider) != "YES" || c.number(cf::DiMonthlyBenefit) == 0))
        c.error(c.subject + " not available\rwithout Additional Insured Rider and\rDisability Income Rider on base insured");
    return c.level != kLevelError;
}

void check_air_benefit(EditContext& c) {
    if (g_strGenericProductName != "CORVALE PREFERRED TERM II") return;
    c.subject = "Disability Income Rider on AIR";
    // Two percent of the additional amount, at most 2,000: an amount of 50,000 allows 1,000, and
    // 100,000 or more allows 2,000.
    const double maximum = std::min(0.02 * c.number(cf::AdditionalAmount), 2000.0);
    const double benefit = c.number(cf::AirMonthlyBenefit);
    if (benefit > maximum) c.error("Monthly Benefit for " + c.subject + " cannot exceed $" + amount_text(maximum));
    else if (benefit < 300) c.error("Monthly Benefit for " + c.subject + " cannot be less than $" + amount_text(300));
}

}  // namespace

// An income of 30,000 falls in the band from 28001 and gives 1400; 75,000 still gives 1950, and
// 75,001 gives 2000.
double social_insurance_maximum(double income) {
    static const std::vector<Band> bands = {
        {0, 300},      {8401, 350},   {9001, 400},   {10001, 500},  {12001, 600},  {14001, 750},
        {16001, 900},  {18001, 1050}, {20001, 1150}, {22001, 1200}, {24001, 1300}, {28001, 1400},
        {32001, 1500}, {36001, 1550}, {44001, 1600}, {48001, 1650}, {52001, 1700}, {56001, 1650},
        {60001, 1750}, {65001, 1850}, {70001, 1950}};
    return band_maximum(bands, 75000, 2000, income);
}

double monthly_benefit_maximum(double income) {
    static const std::vector<Band> bands = {
        {0, 200},      {20001, 250},  {22001, 300},  {24001, 450},  {28001, 600},   {32001, 750},
        {36001, 900},  {40001, 1100}, {44001, 1250}, {48001, 1350}, {52001, 1500},  {56001, 1650},
        {60001, 1750}, {65001, 1850}, {70001, 1950}, {75001, 2050}, {80001, 2100},  {85001, 2250},
        {90001, 2400}, {100001, 2550}, {110001, 2650}, {120001, 2800}, {130001, 2950}};
    return band_maximum(bands, 140000, 3100, income);
}

void EditOccupationClass(EditContext& c) {
    if (!di_plan(c)) return;
    if (is_one_of(c.upper(cf::State), {"CA", "FL"}) && is_one_of(c.upper(cf::OccupationClass), {"A", "B"}))
        c.error("Occupation Class 'A' and 'B' not available in the state of " + c.upper(cf::State));
}

// The tests run from the product, through rating and term period, to age and benefit. An error in
// the first three ends the edit; an age error does not, so a benefit error can replace its
// message.
void EditDiRiderOnAir(EditContext& c) {
    if (!contains(c.upper(cf::PlanType), "TERM") || is_talmor_level_term(c.upper(cf::ProductName)) || c.zentra_home() ||
        !c.rider_chosen(cf::DisabilityIncomeRider))
        return;
    c.subject = "Disability Income Rider on AIR";
    if (is_one_of(g_strGenericProductName, {"ZENTRA FL TERM WITH ROP", "TALMOR FL TERM WITH ROP"})) {
        c.error(c.subject + " not available on " + c.text(cf::ProductName));
        return;
    }
    // Class field 4 is not above 130, so the check takes the rating from field 29 and its message
    // speaks of the client. The limit of 4 reads as Table D for companies with letter ratings.
    c.rating_limit = 4, c.class_field = 4;
    CheckTableRatingLimit(c);
    if (c.level == kLevelError || !check_air_term_period(c)) return;
    c.tested_amount = c.number(cf::AdditionalAge);
    c.minimum_amount = 20;
    c.maximum_amount = g_strGenericProductName == "CORVALE PREFERRED TERM II" ? 55 : 50;
    // Set after the product's ceiling so that it overrides it: a 30 year term lowers both 50 and
    // 55 to 45.
    if (contains(c.upper(cf::TermPeriod), "30")) c.maximum_amount = 45;
    // CheckAmountRange prints the subject as the whole message, so both limits must be final
    // before this sentence is built.
    c.subject = "Disability Income Rider on AIR only allowed when additional insured is between " +
                rt::CStr(c.minimum_amount) + " and " + rt::CStr(c.maximum_amount);
    CheckAmountRange(c);
    check_air_benefit(c);
}

void EditBenefitPeriod(EditContext& c) {
    if (!di_plan(c) || c.upper(cf::BenefitPeriod) != "TO AGE 65") return;
    const std::string occupation = c.upper(cf::OccupationClass), period = "'" + c.text(cf::BenefitPeriod) + "'";
    if (occupation == "B")
        c.error("Occupation Class '" + c.text(cf::OccupationClass) + "' not valid with benefit period " + period);
    if (occupation != "A") return;
    if (c.upper(cf::State) == "NC") {
        c.error(period + " benefit period not available with\rOccupation Class 'A' in the state of " +
                c.text(cf::State));
        // Leaving here keeps the error; the warning below would replace both its message and its
        // level.
        return;
    }
    c.warning(period +
              " benefit period not available with certain occupations that\rqualify for Occupation Class 'A'.  Please "
              "review the Occupational\rClass look-up, or contact the Zedo Rivede to determine if the insured's\r"
              "occupation is permitted with a 'To Age 65' benefit period");
}

void EditSurrenderValueRider(EditContext& c) {
    if (!di_plan(c) || c.upper(cf::SurrenderValueRider) != "YES") return;
    c.subject = "Surrender Value Rider";
    check_age_between(c, c.issue_age, 18, 50);
}

void EditSocialInsurance(EditContext& c) {
    if (!di_plan(c) || c.upper(cf::SocialInsuranceRider) != "YES" || c.actuary) return;
    c.subject = "Social insurance rider";
    c.tested_amount = c.number(cf::SocialInsuranceAmount);
    // An amount can fail twice: 1,425 with a band value of 30,000 is not a multiple of 50 and also
    // exceeds 1,400, and the limit message is the one left.
    if (not_in_steps_of(c.tested_amount, 50)) c.error("Social insurance rider must be in increments of $50");
    c.minimum_amount = 300;
    c.maximum_amount = social_insurance_maximum(c.number(cf::BandValue));
    c.tail.clear();
    CheckAmountLimits(c);
}

void EditFarmInjury(EditContext& c) {
    if (!di_plan(c) || c.upper(cf::FarmInjuryRider) != "YES") return;
    c.subject = "Farm Injury Rider";
    if (!is_one_of(c.text(cf::OccupationClass), {"2A", "A"}))
        c.error("Valid Class selections for Farm Injury Rider are 2A and A");
}

void EditMonthlyBenefit(EditContext& c) {
    if (!di_plan(c) || c.actuary) return;
    c.subject = "Monthly benefit amount";
    c.tested_amount = c.number(cf::MonthlyBenefit);
    if (std::fmod(rt::Round(c.tested_amount), 50) != 0)
        c.error("Monthly benefit amount must be a multiple of " + amount_text(50));
    c.minimum_amount = 200;
    c.maximum_amount = monthly_benefit_maximum(c.number(cf::BandValue));
    c.tail.clear();
    CheckAmountLimits(c);
    c.subject = "Total Monthly Benefit Amount (Base amount plus\rSocial Insurance Rider amount) cannot be ";
    const double total = c.number(cf::MonthlyBenefit) +
                         (c.upper(cf::SocialInsuranceRider) == "YES" ? c.number(cf::SocialInsuranceAmount) : 0);
    // A base of 300 passes its own minimum of 200 yet fails here without the rider; 200 with a
    // rider of 300 reaches 500 and passes.
    if (total < 500) {
        c.error(c.subject + "less than $500");
        return;
    }
    const std::string state = c.text(cf::State);
    if (!is_one_of(state, {"CA", "FL"}) || total <= 3000) return;
    // An earlier error stands while the base maximum is under 3,000. At an income above 140,000
    // that maximum is 3,100, so a base of 3,200 gets the state limit of 3,000 in place of the
    // 3,100 message.
    if (c.maximum_amount < 3000 && c.level == kLevelError) return;
    if (state == "CA") c.subject = "Monthly Benefit amount cannot be ";
    c.error(c.subject + "greater than $3,000 in " + state);
}

void EditDiAccidentalDeath(EditContext& c) {
    if (!di_plan(c) || c.upper(cf::AccidentalDeathRider) != "YES") return;
    c.subject = "Accidental death & dismemberment";
    c.tested_amount = c.number(cf::AccidentalDeathAmount);
    // The state refusal comes before the actuary exit, so it holds in actuary mode too; the amount
    // tests below do not.
    if (c.upper(cf::State) == "NJ") {
        c.error("Accidental death & dismemberment not available in New Jersey");
        return;
    }
    if (c.actuary) return;
    if (not_in_steps_of(c.tested_amount, 1000)) c.error("Accidental death & dismemberment must be in increments of $1000");
    const std::string occupation = c.upper(cf::OccupationClass);
    c.minimum_amount = 0;
    // A class other than the three named, an empty one included, gets 50,000.
    c.maximum_amount = occupation == "2A" ? 25000 : occupation == "A" ? 10000 : occupation == "B" ? 5000 : 50000;
    c.tail.clear();
    CheckAmountLimits(c);
}

}  // namespace desk
