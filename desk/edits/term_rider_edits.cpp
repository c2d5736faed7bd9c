/*
 * Decides whether the riders chosen on a term case, and a few single values of universal life
 * plans, may stand. Each public edit first returns without a message when its plan type, rider or
 * solve does not apply. It then puts the wording and limits into the shared EditContext and calls
 * one of the common checks, or reports through c.error itself. Since subject, limits and level all
 * live in that one context, they have to be set before the check that uses them, and several edits
 * stop as soon as level shows an error. The product rules go mostly by the global
 * g_strGenericProductName.
 */
#include "desk/edits/term_rider_edits.h"

#include <algorithm>

#include "desk/core/run_preparation.h"
#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The plan type only has to contain TERM, so "TERM-WDL" counts as well. A zentra_home case drops
// out here whatever rider it has; EditMortgagePayment is the edit that asks for such a case.
bool term_rider_chosen(const EditContext& c, rt::Long field) {
    return contains(c.upper(cf::PlanType), "TERM") && !c.zentra_home() && c.rider_chosen(field);
}

bool fl_rop_product(const std::string& g) { return is_one_of(g, {"ZENTRA FL TERM WITH ROP", "TALMOR FL TERM WITH ROP"}); }

// Builds on c.subject, so the caller must have set the rider's name there first; the \r breaks the
// message into two lines.
std::string not_available_with_term(const EditContext& c) {
    return c.subject + " not available\rwith " + c.text(cf::ProductName) + " " + c.text(cf::TermPeriod);
}

// The age limit of the return of premium rider by term period; false when the edit ends.
bool check_rop_ages(EditContext& c) {
    const std::string& g = g_strGenericProductName;
    const std::string term = c.text(cf::TermPeriod);
    const std::string saved = c.subject;
    // For the listed products this wide limit stays when no branch below matches: a "10" year term
    // is checked against 0 to 100.
    rt::Integer maximum = 100;
    if (is_one_of(g, {"ZENTRA ELITE TERM", "TALMOR TERM", "PREFERRED TERM II", "SOLVANT TERM", "CASTELL SOLVANT TERM",
                      "CASTELL TERM II", "ZENTRA FL TERM WITH ROP", "TALMOR FL TERM WITH ROP"})) {
        // The comma joins both assignments into the one statement under the if, so limit and
        // wording change together or not at all.
        if (term == "15") maximum = 65, c.subject = "Return of Premium Rider, with " + term + " year term,";
        if (term == "20") maximum = 60, c.subject = "Return of Premium Rider, with " + term + " year term,";
        if (term == "30") {
            // At 30 years the rate class decides: 40 for the two tobacco classes, compared as
            // whole names, and 45 for every other class.
            maximum = is_one_of(c.upper(cf::RateClass), {"TOBACCO", "PREFERRED TOBACCO"}) ? 40 : 45;
            c.subject = "Return of Premium Rider, with " + term + " year term for this rate class,";
        }
    } else if (g == "CORVALE PREFERRED TERM II") {
        if (term == "20") maximum = 60, c.subject = "Return of Premium Rider, with " + term + " year term,";
    } else {
        // Other products have no age limit here, and the subject has not been touched yet.
        return true;
    }
    check_age_between(c, c.issue_age, 0, maximum);
    if (c.level == kLevelError) return false;
    // The longer wording served only the age check. The plain rider name goes back because
    // not_available_with_term builds its message from it later.
    c.subject = saved;
    return true;
}

// Reports without ending the edit; the caller goes on to the age limits. At age 65 with a 20 year
// term, a face amount of 100,000 is refused and 100,001 passes.
void check_male_tobacco(EditContext& c) {
    if (g_strGenericProductName != "PREFERRED TERM II" || c.upper(cf::Sex) != "MALE" ||
        c.upper(cf::RateClass) != "TOBACCO")
        return;
    const double age = c.number(cf::IssueAge);
    if (c.text(cf::TermPeriod) == "20" && age > 64 && c.face_amount < 100001)
        c.error("Return of Premium Rider not available for a male standard tobacco over age 64 with a term period of "
                "20 years and a face amount below $100,001");
    if (c.text(cf::TermPeriod) == "30" && age > 43)
        c.error("Return of Premium Rider not available for a male standard tobacco over age 43 with a term period of "
                "30 years");
}

void check_survivor_age(EditContext& c, rt::Integer age, rt::Integer maximum, const char* which) {
    c.subject = c.text(cf::ProductName) + which;
    check_age_between(c, age, 35, maximum);
}

// CheckAmountLimits gets its input through the context, so amount, limits and subject are all
// filled in before the call.
void check_settlement_amount(EditContext& c, rt::Long field, const std::string& subject, double minimum) {
    c.subject = subject;
    c.tested_amount = c.number(field);
    c.minimum_amount = minimum, c.maximum_amount = 99999999;
    CheckAmountLimits(c);
}

// Here the subject is the complete message, not a rider name as in the amount checks, so it must
// state the same maximum that is passed in.
void check_range(EditContext& c, rt::Long field, double maximum, const std::string& subject) {
    c.tested_amount = c.number(field);
    c.minimum_amount = 0, c.maximum_amount = maximum;
    c.subject = subject;
    CheckAmountRange(c);
}

bool rop_values_checked(const EditContext& c) {
    return is_one_of(c.upper(cf::PlanType), {"UL", "SURVIVOR UL", "VARIABLE UL"}) &&
           c.upper(cf::Solve) == "RETURN OF PREMIUM";
}

}  // namespace

bool term_client_rated(const EditContext& c) {
    // A letter rating becomes its place in the alphabet: "B" is 66 - 64 = 2. The added space gives
    // Asc a character when the field is empty, and 32 - 64 = -32 then counts as no rating.
    const rt::Integer rating = c.letter_ratings() ? rt::Integer(rt::Asc(rt::UCase(c.text(cf::TableRating)) + " ") - 64)
                                                  : leading_integer(c.text(cf::TableRating));
    return (rating > 0 && !contains(c.upper(cf::RateClass), "PREFERRED")) || c.number(cf::PermFlatExtra) != 0 ||
           (c.number(cf::TempFlatExtra) != 0 && c.number(cf::TempFlatExtraYears) != 0);
}

void EditReturnOfPremium(EditContext& c) {
    if (!contains(c.upper(cf::PlanType), "TERM") || !c.rider_chosen(cf::ReturnOfPremium)) return;
    c.subject = "Return of Premium Rider";
    const std::string& g = g_strGenericProductName;
    // Florida is refused before anything else, except for the two products named in
    // fl_rop_product.
    if (!fl_rop_product(g) && c.upper(cf::State) == "FL")
        return c.error("Return of Premium Rider not available in 'FL'");
    if (c.zentra_home() && c.upper(cf::MortgageHolderRider) == "YES")
        return c.error("Return of Premium Rider not available with Second Mortgage Holder rider");
    if (contains(c.upper(cf::ProductName), "TERM") && c.upper(cf::AdditionalInsured) == "YES")
        return c.error("Return of Premium Rider not available with AIR");
    check_male_tobacco(c);
    if (!check_rop_ages(c)) return;
    // A product outside this list is finished after its age check. "SOLVANT TERM", for one, has
    // age limits above but no term period or rating rule below.
    if (!is_one_of(g, {"ZENTRA ELITE TERM", "TALMOR TERM", "ZENTRA HOME BULWARK", "ZENTRA HOME BULWARK PLUS",
                       "PREFERRED TERM II", "ZENTRA FL TERM WITH ROP", "TALMOR FL TERM WITH ROP",
                       "CORVALE PREFERRED TERM II"}))
        return;
    if (c.text(cf::TermPeriod) == "10" || c.text(cf::TermPeriod) == "15") return c.error(not_available_with_term(c));
    // The match by part covers the PLUS product too. Both leave here, so the rated client test
    // below does not apply to them.
    if (contains(g, "ZENTRA HOME BULWARK")) {
        if (c.upper(cf::DeathBenefitType) == "DECREASING")
            c.error("Return of Premium Rider not available with Decreasing death benefit type");
        return;
    }
    // In Florida, the products that got past the refusal above may carry the rider on a rated
    // client.
    const bool florida_exempt =
        is_one_of(g, {"ZENTRA ELITE TERM", "TALMOR TERM", "ZENTRA FL TERM WITH ROP", "TALMOR FL TERM WITH ROP"}) &&
        c.upper(cf::State) == "FL";
    if (!florida_exempt && term_client_rated(c)) c.error("Return of Premium Rider not available with a rated client");
}

void EditTermDiRider(EditContext& c) {
    if (!term_rider_chosen(c, 351)) return;
    c.subject = "Disability Income Rider";
    const std::string& g = g_strGenericProductName;
    if (fl_rop_product(g)) return c.error(c.subject + " not available on " + c.text(cf::ProductName));
    c.rating_limit = 4, c.class_field = 4;
    CheckTableRatingLimit(c);
    rt::Integer maximum = g == "CORVALE PREFERRED TERM II" ? 55 : 50;
    // The 30 year limit is applied last and replaces either product limit, so "CORVALE PREFERRED
    // TERM II" also drops from 55 to 45.
    if (contains(c.upper(cf::TermPeriod), "30")) maximum = 45;
    check_age_between(c, c.issue_age, 20, maximum);
    if ((is_one_of(g, {"ZENTRA ELITE TERM", "PREFERRED TERM II"}) ||
         is_one_of(c.upper(cf::ProductName), {"TALMOR TERM", "PREFERRED TERM"})) &&
        c.text(cf::TermPeriod) == "10")
        c.error(not_available_with_term(c));
    if (c.actuary || g != "CORVALE PREFERRED TERM II") return;
    // Two percent of the face amount, capped at 2,000: a face of 60,000 allows 1,200, and from
    // 100,000 up the cap holds. Below a face of 15,000 the maximum falls under the 300 minimum, so
    // no benefit passes.
    const double benefit_maximum = std::min(0.02 * c.number(cf::FaceAmount), 2000.0);
    const double benefit = c.number(cf::DiMonthlyBenefit);
    if (benefit > benefit_maximum)
        c.error("Monthly Benefit for Disability Income Rider cannot exceed $" + amount_text(benefit_maximum));
    else if (benefit < 300)
        c.error("Monthly Benefit for Disability Income Rider cannot be less than $" + amount_text(300));
}

void EditMortgagePayment(EditContext& c) {
    if (!c.zentra_home() || c.upper(cf::MortgagePaymentRider) != "YES") return;
    c.subject = "Mortgage Payment Rider";
    if (c.upper(cf::State) == "NY") c.error(c.subject + " not available in " + c.text(cf::State));
    // Runs even after the New York message, so one case can be reported for both state and age.
    check_age_between(c, c.issue_age, 20, contains(c.upper(cf::TermPeriod), "30") ? 45 : 50);
}

// Each refusal returns at once, so a case gets the first reason that applies and reaches the age
// check only when none does. An actuary skips the rated client test but not the others.
void EditCriticalIllness(EditContext& c) {
    if (!term_rider_chosen(c, 376)) return;
    c.subject = "Critical Illness Rider";
    if (c.upper(cf::ReturnOfPremium) == "YES")
        return c.error("Critical Illness Rider not available with Return of Premium");
    if (c.upper(cf::PremiumWaiver) == "YES")
        return c.error("Critical Illness Rider not available with Waiver of Premium");
    if (!c.actuary && term_client_rated(c)) return c.error("Critical Illness Rider not available with a rated client");
    if (is_one_of(c.upper(cf::State), {"NY", "MA", "MD", "MN", "NC", "VA", "KS"}))
        return c.error(c.subject + " not available in " + c.upper(cf::State));
    const std::string term = c.text(cf::TermPeriod);
    // Another term period keeps the limit of the age check before, as it always has.
    const rt::Integer maximum = term == "10"   ? 65
                                : term == "15" ? 60
                                : term == "20" ? 55
                                : term == "30" ? 45
                                               : c.maximum_age;
    check_age_between(c, c.issue_age, 18, maximum);
}

void EditSettlementOptions(EditContext& c) {
    if (!is_one_of(c.upper(cf::PlanType), {"TERM", "TERM-WDL"}) || !c.rider_chosen(cf::SettlementOption) || c.actuary)
        return;
    c.tail.clear();
    // An amount of 0 means that part of the option is not used and is not tested. The duration
    // below is tested in any case, even when both amounts above are 0.
    if (c.number(cf::SettlementLumpSum) != 0) {
        check_settlement_amount(c, 379, "Settlement Option Endorsement 'Lump sum at death'", 5000);
        if (c.level == kLevelError) return;
    }
    if (c.number(cf::SettlementIncome) != 0) {
        check_settlement_amount(c, 380, "Settlement Option Endorsement 'Monthly Income'", 100);
        if (c.level == kLevelError) return;
    }
    c.tested_amount = c.number(cf::SettlementYears);
    c.minimum_amount = 10, c.maximum_amount = 30;
    c.subject = "Settlement Option Endorsement 'Monthly Income duration' must be between 10 and 30";
    CheckAmountRange(c);
    if (c.level == kLevelError) return;
    if (c.number(cf::SettlementEndSum) != 0)
        check_settlement_amount(c, 382, "Settlement Option Endorsement 'Lump sum at end of period'", 5000);
}

void EditIllustrativeRate(EditContext& c) {
    if (c.upper(cf::PlanType) != "VARIABLE UL") return;
    check_range(c, 358, 12, "Illustrative interest rate must be 0% to 12%");
}

void EditReturnOfPremiumRate(EditContext& c) {
    if (!rop_values_checked(c)) return;
    check_range(c, 367, 10, "Return of Premium interest rate must be 0% through 10%");
}

void EditReturnOfPremiumPercent(EditContext& c) {
    if (!rop_values_checked(c)) return;
    check_range(c, 368, 500, "Return of Premium percentage cannot exceed 500%");
}

void EditSurvivorAges(EditContext& c) {
    if (c.upper(cf::PlanType) != "SURVIVOR UL") return;
    const rt::Integer first = leading_integer(c.text(cf::IssueAge)), second = leading_integer(c.text(cf::SecondAge));
    // The first insured's age is stored in the global before any check, so it is set even when the
    // ages are then refused.
    g_intIssueAge = first;
    // The younger insured must be 35 to 80 and the older 35 to 90, whichever was entered first.
    // Ages 82 and 60 pass, since 60 is tested against 80 and 82 against 90.
    check_survivor_age(c, std::min(first, second), 80, " youngest age");
    if (c.level == kLevelError) return;
    check_survivor_age(c, std::max(first, second), 90, " older age");
}

}  // namespace desk
