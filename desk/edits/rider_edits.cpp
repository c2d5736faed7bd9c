/*
 * Checks the riders a client has chosen: waiver, accidental death, base insured rider, children's
 * benefit and second mortgage payment. Each edit returns at once when the plan or the rider does
 * not apply, then fills the subject, tested value and limits in the context and hands them to the
 * shared check functions. Those fields are reused from one check to the next, so they must be set
 * just before the call that reads them. Most errors do not end an edit, so later checks still run.
 * Product rules read g_strGenericProductName, which must already be set.
 */
#include "desk/edits/rider_edits.h"

#include <cmath>
#include <utility>

#include "desk/core/desk_globals.h"
#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/rounding.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

bool ul_plan(const EditContext& c) {
    return is_one_of(c.upper(cf::PlanType), {"UL", "UL-WDL", "VARIABLE UL", "EQUITY INDEX UL"});
}

// Whole or half units, as rating multiples are sold.
bool whole_or_half(rt::Single multiple) {
    // The half is exact in a Single, so a plain comparison works: 1.5 leaves 0.5 and passes, 1.25
    // leaves 0.25 and fails.
    const rt::Single fraction = multiple - std::floor(multiple);
    return fraction == 0 || fraction == 0.5f;
}

// The carrier's rounding rule, by the workbench's company code.
double round_by_company(double value, rt::Integer places, double adjustment, rt::Integer pre_place) {
    // The engine keeps a company code of its own. It is swapped for the workbench's code, without
    // trailing blanks, during the call and put back afterwards, so other engine work does not see
    // the change.
    const std::string engine_company = std::exchange(engine::g_strCompanyID, rt::RTrim(g_strCompanyID));
    const double rounded = engine::RoundByCompany(value, places, adjustment, pre_place);
    engine::g_strCompanyID = engine_company;
    return rounded;
}

// The limit and the class field are passed through the context, so both are set before the check.
// Field 4 is the client's own rate class.
void check_rating_limit(EditContext& c, rt::Integer limit) {
    c.rating_limit = limit;
    c.class_field = 4;
    CheckTableRatingLimit(c);
}

void check_adb_amount(EditContext& c) {
    c.tested_amount = c.number(cf::AdbAmount);
    const double face = c.number(cf::FaceAmount);
    // Cleared first, since the tail belongs to the context and could still hold the text of an
    // earlier check.
    c.tail.clear();
    if (c.upper(cf::PlanType) == "EQUITY INDEX UL") {
        c.minimum_amount = 10000, c.maximum_amount = 150000;
        // A face of 80000 lowers the maximum to 120000 and the tail says why; from a face of
        // 100000 the flat 150000 holds.
        if (1.5 * face < 150000) c.maximum_amount = 1.5 * face, c.tail = ", which is 150% of the Face Amount";
    } else {
        c.minimum_amount = 1000, c.maximum_amount = 200000;
        // The face becomes the maximum only when the amount exceeds it, so the message then names
        // the face. A 250000 rider on a 300000 face is still measured against 200000.
        if (c.tested_amount > face) c.maximum_amount = face, c.tail = ", which is the Face Amount";
    }
    CheckAmountLimits(c);
}

const char* const kBirCappedProducts[] = {"SORRELL BULWARK 200", "TALMOR UL PLUS", "TALMOR BULWARK UL",
                                          "VORENTH BULWARK II", "ZENTRA TREMLAN UL II"};

bool bir_capped(const std::string& generic) {
    for (const char* p : kBirCappedProducts)
        if (generic == p) return true;
    return false;
}

// False when the edit ends.
bool check_bir_amount(EditContext& c) {
    c.tested_amount = c.number(cf::BenefitRiderAmount);
    // Five times the face, so 50000 allows 250000. The index plan gets a figure so high that in
    // practice only the minimum counts.
    c.maximum_amount = c.upper(cf::PlanType) == "EQUITY INDEX UL" ? 999999999 : 5 * c.number(cf::FaceAmount);
    c.minimum_amount = c.rider_face_minimum;
    // The maximum rests on the face field, so no range is tested when the face is being solved
    // for.
    if (!c.face_solved) {
        const std::string low = amount_text(c.minimum_amount), high = amount_text(c.maximum_amount);
        // The listed products get a message that names one bound. Once the amount has reached the
        // minimum, the maximum is the only bound it can still break.
        if (!bir_capped(g_strGenericProductName))
            c.subject = "Base Insured Rider amount must be between " + low + " and " + high;
        else if (c.tested_amount >= c.minimum_amount)
            c.subject = "Base Insured Rider amount must be less than or equal to " + high;
        else
            c.subject = "Base Insured Rider amount must be greater than or equal to " + low;
        CheckAmountRange(c);
    }
    // The level may come from an earlier age or rating check too, and the stop year is then not
    // looked at.
    return c.level != kLevelError;
}

void check_bir_stop_year(EditContext& c, bool new_york_index) {
    const double stop_year = c.number(cf::BenefitRiderStopYear);
    const double maximum = new_york_index ? 79 : 100;
    if (c.upper(cf::PlanType) == "EQUITY INDEX UL") {
        if (stop_year < 1) {
            c.error("Base Insured Rider stop year cannot be less than 1");
            return;
        }
        // A stop year that runs too far is shortened, not refused: at issue age 45 a stop year of
        // 60 becomes 55, or 34 under the New York maximum of 79.
        if (stop_year + c.issue_age > maximum)
            c.set_field(cf::BenefitRiderStopYear, rt::CStr(rt::Long(maximum - c.issue_age)));
        return;
    }
    c.tested_amount = stop_year, c.minimum_amount = 1, c.maximum_amount = 100;
    c.subject = "Base Insured Rider stop year must be between 1 and 100";
    CheckAmountRange(c);
}

// The children's benefit units: at most the base policy's face in thousands.
void check_child_units(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType);
    c.tested_amount = c.number(cf::ChildrenUnits);
    c.minimum_amount = plan == "EQUITY INDEX UL" ? 5 : 1;
    c.maximum_amount = rt::InStr(g_strGenericProductName, "HOME BULWARK") > 0 ? 15 : 25;
    // With a face schedule the first value of the schedule stands for the face, otherwise the face
    // field does.
    const double face = c.upper(cf::FaceOptionSchedule) == "YES" ? rt::Round(double(g_aryValues(1, 1)))
                                                                 : rt::Round(c.number(cf::FaceAmount));
    // The lambda reads the limits at each call, so the second call below shows the lowered
    // maximum.
    auto subject = [&c] {
        return "Children's Benefit Rider units must be between " + amount_text(c.minimum_amount) + " and " +
               amount_text(c.maximum_amount);
    };
    c.subject = subject();
    // A face of 12500 is 12.5 thousands, below 25, so the maximum drops to 12 whole units and the
    // message gives the reason.
    if (!c.face_solved && face / 1000 < c.maximum_amount) {
        c.maximum_amount = std::trunc(face / 1000);
        c.subject = subject() + "\rbecause rider benefit cannot be larger than base policy benefit";
    }
    CheckAmountRange(c);
}

}  // namespace

void EditWaiver(EditContext& c) {
    if (!is_one_of(c.upper(cf::PlanType),
                   {"UL", "TERM", "TERM-WDL", "VARIABLE UL", "UL-WDL", "AD&D", "EQUITY INDEX UL"}) ||
        !c.rider_chosen(cf::PremiumWaiver))
        return;
    const std::string& g = g_strGenericProductName;
    c.subject = "Waiver of Premium";
    const rt::Single multiple = static_cast<rt::Single>(c.number(cf::PremiumWaiverMultiple));
    // Products with HOME in their name are free of the 1 to 5 range, but the whole or half unit
    // rule below still applies to them.
    if (rt::InStr(g, "HOME") == 0 && (multiple < 1 || multiple > 5))
        c.error("Waiver rating multiple must be between 1 and 5");
    if (!c.actuary && !whole_or_half(multiple))
        c.error(c.subject + " table rating must be either whole or half units, (i.e 1 or 1.5)");
    if (!is_one_of(g, {"ZENTRA HOME BULWARK", "ZENTRA HOME BULWARK PLUS", "ZENTRA ORVA-BULWARK"}))
        check_rating_limit(c, 4);
    // The oldest issue age is 55, or 50 for three of the term products when the period is 30
    // years.
    rt::Integer maximum = 55;
    if (is_one_of(g, {"ZENTRA ELITE TERM", "TALMOR TERM", "PREFERRED TERM II"}) && c.text(cf::TermPeriod) == "30")
        maximum = 50;
    check_age_between(c, c.issue_age, g == "ZENTRA ORVA-BULWARK" ? 20 : 15, maximum);
}

void EditAccidentalDeath(EditContext& c) {
    if (!ul_plan(c) || !c.rider_chosen(cf::AdbRider)) return;
    c.subject = "Accidental Death Benefit";
    // The state rules the rider out altogether, so nothing further is checked.
    if (c.upper(cf::State) == "NJ") {
        c.error("Accidental Death Benefit not available in New Jersey");
        return;
    }
    if (!c.actuary) {
        const rt::Single multiple = static_cast<rt::Single>(c.number(cf::AdbMultiple));
        if (multiple < 1 || multiple > 5) c.error("ADB Multiple rating must be between 1 and 5");
        if (!whole_or_half(multiple))
            c.error(c.subject + " table rating must be either whole or half units, (i.e 1 or 1.5)");
    }
    check_rating_limit(c, 4);
    // An actuary is spared the multiple and amount checks, but not the rating limit or the issue
    // age.
    if (!c.actuary) check_adb_amount(c);
    // Drops the text about the face amount before the age check uses the same context.
    c.tail.clear();
    check_age_between(c, c.issue_age, c.upper(cf::PlanType) == "EQUITY INDEX UL" ? 15 : 0, 55);
}

void EditBaseInsuredRider(EditContext& c) {
    if (!ul_plan(c) || g_strGenericProductName == "SORRELL BULWARK 100" || !c.rider_chosen(cf::BenefitRider)) return;
    c.subject = "Base Insured Rider";
    const std::string plan = c.upper(cf::PlanType);
    const bool new_york_index = g_strGenericProductName == "CASTELL EQUITY INDEX UL" && c.upper(cf::State) == "NY";
    if (plan != "EQUITY INDEX UL") {
        // Tobacco clients on these three products must be at least 18; elsewhere the minimum age
        // is 0.
        const bool tobacco_limited =
            is_one_of(g_strGenericProductName, {"TALMOR UL PLUS", "TALMOR BULWARK UL", "ZENTRA TREMLAN UL II"}) &&
            c.upper(cf::RateClass) == "TOBACCO";
        check_age_between(c, c.issue_age, tobacco_limited ? 18 : 0, 70);
    }
    // The New York index rule names no minimum age: none, as for the other products.
    if (new_york_index) check_age_between(c, c.issue_age, 0, 70);
    check_rating_limit(c, 6);
    // For an actuary the amount is not checked at all, and the edit goes straight on to the stop
    // year.
    if (!c.actuary && !check_bir_amount(c)) return;
    check_bir_stop_year(c, new_york_index);
}

void EditChildrensBenefit(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType);
    if (!is_one_of(plan, {"UL", "UL-WDL", "VARIABLE UL", "TERM", "TERM-WDL", "EQUITY INDEX UL"}) ||
        !c.rider_chosen(cf::ChildrenRider))
        return;
    c.subject = "Children's Benefit Rider";
    check_age_between(c, c.issue_age, 0, plan == "EQUITY INDEX UL" ? 85 : 55);
    // Once the level is an error, the child's age and the units are not examined.
    if (c.level == kLevelError) return;
    if (is_one_of(plan, {"UL", "UL-WDL", "VARIABLE UL"})) check_rating_limit(c, 8);
    const rt::Integer oldest = is_one_of(plan, {"VARIABLE UL", "EQUITY INDEX UL"}) ? 18 : 17;
    // A text of more than four characters is not converted but taken as 9999, which is above
    // either limit and so is refused.
    const rt::Integer child =
        rt::Len(c.text(cf::YoungestChildAge)) > 4 ? 9999 : leading_integer(c.text(cf::YoungestChildAge));
    if (child > oldest || child < 0)
        c.error("Age of youngest must be between 0 - " + rt::CStr(rt::Long(oldest)) + " for Children's Benefit Rider");
    if (c.actuary) return;
    check_child_units(c);
}

void EditSecondMortgagePayment(EditContext& c) {
    if (!c.zentra_home() || c.upper(cf::MortgagePayment2) != "YES") return;
    c.subject = "Second Mortgage Payment Rider";
    c.tested_amount = c.number(cf::MortgagePayment2Amount);
    c.minimum_amount = 100;
    // The limit is 1.5% of the holder's amount, rounded, and at most 1800: 100000 gives 1500,
    // while 200000 would give 3000 and is held to 1800.
    c.maximum_amount = std::min(
        round_by_company(0.015 * c.number(cf::MortgageHolderAmount), 0, 0.5, engine::kNoPrePlace), 1800.0);
    c.tail.clear();
    CheckAmountLimits(c);
    if (c.upper(cf::State) == "NY") c.error(c.subject + " not available in " + c.text(cf::State));
    // The holder's age is converted as typed: a text that is no age ends the run with the
    // conversion's error rather than passing as age 0.
    c.tested_age = rt::CInt(c.text(cf::MortgageHolderAge));
    // A 30-year period lowers the oldest age from 50 to 45, and the minimum is 20 either way.
    c.minimum_age = 20, c.maximum_age = rt::InStr(c.upper(cf::TermPeriod), "30") > 0 ? 45 : 50;
    CheckAgeLimits(c);
    // The rider depends on two others. Each is tested by itself, so a case that lacks both raises
    // both errors.
    if (c.upper(cf::MortgageHolderRider) != "YES")
        c.error(c.subject + " not available\rwithout Second Mortgage Holder Rider");
    if (c.upper(cf::MortgagePaymentRider) != "YES")
        c.error(c.subject + " not available\rwithout Mortgage Payment Rider");
}

}  // namespace desk
