/*
 * Validates one additional insured rider slot of a client, starting from its amount field.
 * EditAdditionalInsured() first decides whether the plan uses the slot, then checks rating, age,
 * amount, juvenile class, index classes and stop year in that order. The steps share the edit
 * context: they put the subject, limits and tested value there, and the common check routines read
 * them from it, so a value must be set before the check that uses it. A step that returns false
 * ends the edit. Some steps correct a field instead of reporting an error.
 */
#include "desk/edits/additional_insured_edits.h"

#include <cmath>

#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "desk/edits/rating_edits.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// Numbers of amount fields, as they are compared with Slot::amount. They fit a step of 9 per slot:
// 132 + 3 * 9 = 159, and 159 + 9 = 168.
constexpr rt::Long kSlot1 = 132, kSlot4 = 159, kSlot5 = 168;

// The fields of the slot whose amount field is the current field.
struct Slot {
    rt::Long amount, age, rate_class, stop_year, rating;
    // The other fields are found by their distance from the amount, so the field numbering must
    // keep this layout. For amount 159 the age is 156, the rate class 158, the stop year 160 and
    // the rating 161.
    explicit Slot(rt::Long c) : amount(c), age(c - 3), rate_class(c - 1), stop_year(c + 1), rating(c + 2) {}
};

bool term_plan(const std::string& plan) { return is_one_of(plan, {"TERM", "TERM-WDL"}); }

// False when the plan does not use this slot (or the slot is empty).
bool slot_in_use(EditContext& c, const Slot& s, const std::string& plan) {
    // Only an explicit NO turns the rider off here; a blank answer lets the slot go on to the
    // amount test at the end.
    const bool no_rider = c.upper(cf::AdditionalInsured) == "NO";
    if (plan == "EQUITY INDEX UL") {
        if (no_rider) return false;
        if (s.amount == kSlot5 && !c.letter_ratings()) {
            // Without letter ratings this plan has no fifth slot, so an amount left there is wiped
            // as well as ignored.
            c.set_field(kSlot5, "0");
            return false;
        }
    } else if (s.amount < kSlot4) {
        // The lower slots serve the plans that are neither term nor AD&D, and the slot after the
        // fourth serves those two. On a TERM plan amount field 132 stops here, while 168 reaches
        // the last branch.
        if (term_plan(plan) || plan == "AD&D" || no_rider) return false;
    } else if (s.amount == kSlot4) {
        // The fourth slot has its own yes/no field, so on a home product it stays in use even when
        // the additional insured answer is NO.
        if (!c.zentra_home() || c.upper(cf::MortgageHolderRider) == "NO") return false;
        c.subject = "Second Mortgage Holder Rider";
    } else if (!(term_plan(plan) || plan == "AD&D") || c.zentra_home() || no_rider) {
        return false;
    }
    if (no_rider && !c.zentra_home()) return false;
    return c.number(s.amount) != 0;
}

std::string letter_or_number(const EditContext& c, rt::Integer n) {
    // Turns a rating number into its letter: 2 gives "B" and 16 gives "P".
    return c.letter_ratings() ? rt::Chr(64 + n) : rt::CStr(rt::Long(n));
}

// False when the edit ends.
bool check_slot_rating(EditContext& c, const Slot& s, const std::string& plan) {
    rt::Integer limit = 0, rating = 0;
    if (!c.text(s.rating).empty()) {
        // GetTableRating() is handed just the context, so the rate class field is named there
        // first and the result is read back from it. Text that is not a number becomes -1, which
        // the range tests refuse; a blank rating skips all this and stays 0, meaning none.
        c.class_field = rt::Integer(s.rate_class);
        GetTableRating(c);
        rating = c.letter_ratings() ? rating_number(c, c.rating_letter)
                 : rt::IsNumeric(c.text(s.rating)) ? c.table_rating
                                                   : rt::Integer(-1);
    }
    const bool preferred = contains(c.upper(s.rate_class), "PREFERRED");
    if (plan == "UL" || plan == "UL-WDL") {
        // For a preferred class the rating field is overwritten with 0. The local copy is cleared
        // too, or the tests at the end would still refuse the old rating. For other classes a
        // rating of 8 passes on the five products named and fails on the rest, whose limit is 6.
        if (!preferred)
            limit = is_one_of(g_strGenericProductName, {"TALMOR UL PLUS", "TALMOR BULWARK UL", "ZENTRA TREMLAN UL II",
                                                         "SORRELL BULWARK 200", "VORENTH BULWARK II"})
                        ? 16
                        : 6;
        else c.set_field(s.rating, "0"), rating = 0;
    } else if (term_plan(plan)) {
        limit = 8;
    } else if (plan == "VARIABLE UL") {
        limit = 16;
    } else if (plan == "EQUITY INDEX UL") {
        // This plan's ratings have gaps, so a plain upper limit will not do: 11 and 13 to 15 are
        // refused although 16 is valid. A preferred class is not refused; its rating is set to 0.
        const bool valid = rating == 0 || (rating >= 2 && rating <= 10) || rating == 12 || rating == 16;
        if (preferred) {
            c.set_field(s.rating, "0");
        } else if (!valid) {
            c.error("Additional Insured Rider invalid table rating on " + plan + ".\rValid ratings are " +
                    (c.letter_ratings() ? "B - J, L, P" : "2 - 10, 12, 16"));
            return false;
        }
        return true;
    }
    // Rating 1 gets a message of its own. The range test below then deals with -1 and with ratings
    // above the plan's limit.
    if (rating == 1) {
        c.error(c.subject + " not available with a Table Rating of " + letter_or_number(c, 1) +
                " on the additional insured");
        return false;
    }
    if (rating != 0 && (rating < 2 || rating > limit)) {
        c.error("Additional Insured Rider invalid table rating on " + plan + ".\rValid ratings are " +
                (c.letter_ratings() ? "B - " : "2 - ") + letter_or_number(c, limit));
        return false;
    }
    return true;
}

rt::Integer term_maximum_age(const EditContext& c, const std::string& rate_class) {
    const std::string& g = g_strGenericProductName;
    const std::string term = c.text(cf::TermPeriod);
    const bool wa = c.upper(cf::State) == "WA";
    const bool four = is_one_of(g, {"TALMOR TERM", "ZENTRA ELITE TERM", "PREFERRED TERM II", "CORVALE PREFERRED TERM II"});
    // NON-TOBACCO counts as preferred here and PREFERRED TOBACCO does not, unlike the tests
    // elsewhere that look for the word PREFERRED within the class.
    const bool preferred = is_one_of(rate_class, {"PREFERRED ELITE", "PREFERRED PLUS", "PREFERRED", "NON-TOBACCO"});
    // Washington is asked first and overrides product and class. For a 10-year term that gives 60
    // there, otherwise 80 for the four products and 75 for the rest.
    if (term == "10") return wa ? 60 : four ? 80 : 75;
    if (term == "15") return wa ? 55 : four && preferred ? 75 : 70;
    if (term == "20") {
        if (wa) return 50;
        const bool tobacco = is_one_of(rate_class, {"TOBACCO", "PREFERRED TOBACCO"});
        return is_one_of(g, {"PREFERRED TERM II", "CORVALE PREFERRED TERM II"}) && tobacco ? 64 : 65;
    }
    // The 30-year term has no separate Washington age; product and class alone decide between 50,
    // 49 and 45.
    if (term == "30") {
        if (preferred && is_one_of(g, {"TALMOR TERM", "ZENTRA ELITE TERM"})) return 50;
        if (preferred && is_one_of(g, {"PREFERRED TERM II", "CORVALE PREFERRED TERM II"})) return 49;
        return 45;
    }
    return 70;
}

void set_term_ages(EditContext& c, const Slot& s, const std::string& rate_class) {
    c.minimum_age = 18;
    const std::string& g = g_strGenericProductName;
    if (is_one_of(g, {"TALMOR", "ZENTRA ELITE TERM", "TALMOR PLUS", "TALMOR TERM", "PREFERRED TERM", "PREFERRED TERM II",
                      "ZENTRA FL TERM WITH ROP", "TALMOR FL TERM WITH ROP", "CORVALE PREFERRED TERM II"})) {
        c.maximum_age = term_maximum_age(c, rate_class);
        return;
    }
    // Products in neither list leave with the minimum of 18 and the maximum of 70 that
    // check_slot_age() set beforehand.
    if (!is_one_of(g, {"ZENTRA HOME BULWARK", "ZENTRA HOME BULWARK PLUS"}) || s.amount != kSlot4) return;
    const std::string term = c.text(cf::TermPeriod);
    const rt::Integer maximum = term == "15" ? 60 : term == "20" ? 55 : term == "25" ? 50 : term == "30" ? 45 : 0;
    // A 20-year term gives ages 20 to 55. A term not listed yields 0, and then 18 to 70 stays in
    // force.
    if (maximum != 0) c.minimum_age = 20, c.maximum_age = maximum;
}

void check_slot_age(EditContext& c, const Slot& s, const std::string& plan) {
    const std::string rate_class = c.upper(s.rate_class);
    const double slot_age = c.number(s.age);
    c.tested_age = leading_integer(c.text(s.age));
    // Starting limits, which the branches below replace where the plan or product has its own. The
    // order matters, as the last assignment before CheckAgeLimits() wins.
    c.minimum_age = 0, c.maximum_age = 70;
    if (is_one_of(g_strGenericProductName, {"TALMOR UL PLUS", "TALMOR BULWARK UL", "ZENTRA TREMLAN UL II"}) &&
        rate_class != "NON-TOBACCO")
        c.minimum_age = 18;
    if (term_plan(plan)) {
        set_term_ages(c, s, rate_class);
    } else if (plan == "AD&D") {
        // A spouse may be no older than the base insured: with an issue age of 45 the range is 20
        // to 45. The extra wording is set only when that limit is exceeded.
        c.minimum_age = 20, c.maximum_age = c.issue_age;
        if (slot_age > c.issue_age) c.tail = ", which is the base insured's age";
    } else if (plan == "EQUITY INDEX UL") {
        c.minimum_age = 0;
        // Tested before the class, so in New York a preferred class on this product also stops at
        // 70 and not at 75.
        if (g_strGenericProductName == "CASTELL EQUITY INDEX UL" && c.upper(cf::State) == "NY") {
            c.maximum_age = 70;
        } else if (contains(rate_class, "PREFERRED")) {
            c.maximum_age = 75;
            if (slot_age > 75) c.tail = " with a 'Preferred' class";
        } else {
            c.maximum_age = 85;
        }
    }
    // Comes last so that it overrides whatever maximum was chosen above.
    if (g_strGenericProductName == "VARIABLE BULWARK" && c.upper(cf::State) == "CA")
        c.maximum_age = 59, c.tail = " in CA";
    CheckAgeLimits(c);
}

// The base face the riders are measured against.
double base_face(const EditContext& c) {
    // The first schedule entry stands in for the face amount only when the schedule is chosen and
    // the UL feature is on.
    if (c.upper(cf::FaceOptionSchedule) == "YES" && c.ul_feature) return c.schedule_argument(1, 1);
    return c.number(cf::FaceAmount);
}

void slot_amount_limits(EditContext& c, const Slot& s, std::string& word) {
    const std::string& g = g_strGenericProductName;
    const std::string rate_class = c.upper(s.rate_class);
    const bool preferred = contains(rate_class, "PREFERRED");
    // Raises the minimum for a better class and changes the message to blame the rate class
    // instead of the product. The maximum comes in as the base face, and a branch that does not
    // set it keeps that cap.
    auto class_minimum = [&](bool applies, double minimum) {
        if (applies) c.minimum_amount = minimum, word = "rate class";
    };
    if (g == "QVX100") {
        c.minimum_amount = 25000;
        class_minimum(rate_class == "SUPER-PREFERRED", 250000);
    } else if (g == "TALMOR SURVIVOR UL") {
        c.minimum_amount = 100000;
        class_minimum(rate_class == "PREFERRED", 500000);
    } else if (is_one_of(g, {"TALMOR", "TALMOR PLUS", "TALMOR UL PLUS"})) {
        c.minimum_amount = 25000, c.maximum_amount = 999999999;
        class_minimum(preferred, 100001);
    } else if (is_one_of(g, {"TALMOR BULWARK UL", "ZENTRA TREMLAN UL II"})) {
        // Goes by the rider's own age, while the last branch goes by the base insured's issue age.
        // In both, 49 needs 20000 and 50 needs 10000.
        c.minimum_amount = c.number(s.age) >= 50 ? 10000 : 20000, c.maximum_amount = 99999999;
    } else if (g == "VARIABLE BULWARK") {
        c.minimum_amount = 50000, c.maximum_amount = 99999999;
        class_minimum(rate_class == "PREFERRED", 250001);
    } else if (is_one_of(g, {"SORRELL BULWARK 200", "VORENTH BULWARK II"})) {
        c.minimum_amount = 25000;
        class_minimum(preferred, 250001);
    } else if (g == "ZENTRA ORVA-BULWARK") {
        c.minimum_amount = 50000;
        if (c.tested_amount > c.maximum_amount) c.tail = ", which is the base Face Amount";
    } else if (g == "CASTELL EQUITY INDEX UL") {
        c.minimum_amount = 10000;
        if (c.upper(cf::BenefitRider) == "YES")
            c.maximum_amount += c.number(cf::BenefitRiderAmount), c.tail = " plus the BIR Amount";
        // The cap is applied after the benefit rider is added: 900000 plus 200000 is cut to
        // 1000000. The wording is then dropped, because the face amount is no longer what sets the
        // limit.
        if (c.maximum_amount > 1000000) c.maximum_amount = 1000000, c.tail.clear();
        else if (c.tested_amount > c.maximum_amount) c.tail += ", which is the base Face Amount";
    } else {
        c.minimum_amount = c.issue_age < 50 ? 20000 : 10000;
        class_minimum(rate_class == "SUPER-PREFERRED", 250000);
    }
}

bool is_term_product(const std::string& g) {
    return is_one_of(g, {"ZENTRA ELITE TERM", "TALMOR TERM", "PREFERRED TERM", "PREFERRED TERM II",
                         "ZENTRA HOME BULWARK", "ZENTRA HOME BULWARK PLUS", "ZENTRA FL TERM WITH ROP",
                         "TALMOR FL TERM WITH ROP"});
}

// False when the edit ends.
bool check_slot_amount(EditContext& c, const Slot& s, const std::string& plan) {
    c.tested_amount = c.number(s.amount);
    c.maximum_amount = base_face(c);
    c.tail.clear();
    std::string word = "product";
    if (!is_term_product(g_strGenericProductName)) slot_amount_limits(c, s, word);
    // Must follow the limits, which may have changed the word from "product" to "rate class".
    c.subject += " death benefit, for this " + word + ",";
    // Term plans skip the amount check altogether, whatever limits were set.
    if (!contains(plan, "TERM")) CheckAmountLimits(c);
    // The level is kept in the context, so an error already standing there ends the edit here too.
    return c.level != kLevelError;
}

void check_juvenile(EditContext& c, const Slot& s, const std::string& plan) {
    if (c.number(s.age) >= 18) return;
    const std::string& g = g_strGenericProductName;
    const std::string rate_class = c.upper(s.rate_class);
    // These two products require NON-TOBACCO for a juvenile and are therefore left out of the
    // preferred-class rule; under both rules no class would pass.
    const bool fixed_class_products = is_one_of(g, {"SORRELL BULWARK 200", "VORENTH BULWARK II"});
    if (!is_one_of(g, {"TALMOR UL PLUS", "ZENTRA TREMLAN UL II"}) &&
        !is_one_of(rate_class, {"PREFERRED", "RATED PREFERRED"}) && plan == "UL" && !fixed_class_products)
        c.error("Juvenile Additional Insured Rider is only\ravailable with 'Preferred' or 'Rated Preferred' class");
    if ((fixed_class_products || plan == "VARIABLE UL") && rate_class != "NON-TOBACCO")
        c.error("Juvenile Additional Insured Rider is only\ravailable with 'Non-Tobacco' class");
    if (plan == "EQUITY INDEX UL" && rate_class != "JUVENILE")
        c.error("For Additional Insured Rider, Juvenile class required under age 18");
}

// False when the edit ends.
bool check_index_classes(EditContext& c, const Slot& s) {
    const std::string rate_class = c.upper(s.rate_class);
    const double slot_age = c.number(s.age);
    // Does not return at once: a JUVENILE class is not a preferred one, so the next test leaves
    // with true and the caller goes on to look at the level.
    if (slot_age >= 18 && rate_class == "JUVENILE")
        c.error("For Additional Insured Rider, Juvenile class only allowed under age 18");
    if (!contains(rate_class, "PREFERRED")) return true;
    if (slot_age > 75) {
        c.error("For Additional Insured Rider, 'Preferred' class not available over age 75");
        return false;
    }
    if (c.actuary) return true;
    c.minimum_amount = 100001, c.maximum_amount = 999999999;
    // Built after the minimum is set, because the message quotes it less one: 100001 is shown as
    // 100000.
    c.subject = "For Additional Insured Rider, 'Preferred' classes not allowed with Face Amount of " +
                amount_text(c.minimum_amount - 1) + " or less";
    c.tested_amount = c.number(s.amount);
    CheckAmountRange(c);
    return true;
}

void check_slot_stop_year(EditContext& c, const Slot& s, const std::string& plan) {
    const double stop_year = c.number(s.stop_year);
    if (plan != "EQUITY INDEX UL") {
        const bool home = c.zentra_home();
        // The amount range check is borrowed for a year, so the year goes in as the tested amount
        // with its limits beside it.
        c.tested_amount = stop_year, c.minimum_amount = 1, c.maximum_amount = home ? 99 : 100;
        c.subject = home ? "Second Mortgage Holder Rider stop year must be between 1 and 99"
                         : "Additional Insured Rider stop year must be between 1 and 100";
        CheckAmountRange(c);
        return;
    }
    if (stop_year < 1) {
        c.error("Additional Insured Rider stop year cannot be less than 1");
        return;
    }
    const double maximum =
        g_strGenericProductName == "CASTELL EQUITY INDEX UL" && c.upper(cf::State) == "NY" ? 79 : 100;
    const double slot_age = c.number(s.age);
    // Finds whose years run out first. With a maximum of 100, a rider age of 60 and an issue age
    // of 50, 40 is less than 50, so the rider decides and a stop year of 45 becomes 40. With ages
    // 40 and 70 the base insured decides and 35 becomes 30. The field is corrected without a
    // message.
    if (maximum - slot_age < 100 - c.issue_age) {
        if (stop_year + slot_age > maximum) c.set_field(s.stop_year, rt::CStr(rt::Long(maximum - rt::Round(slot_age))));
    } else if (stop_year + c.issue_age > 100) {
        c.set_field(s.stop_year, rt::CStr(rt::Long(100 - c.issue_age)));
    }
}

}  // namespace

void EditAdditionalInsured(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType);
    if (!is_one_of(plan, {"UL", "UL-WDL", "TERM", "TERM-WDL", "VARIABLE UL", "AD&D", "EQUITY INDEX UL"}) ||
        c.upper(cf::RidersChosen) != "YES")
        return;
    // The current field must be a slot's amount field, since the other field numbers are counted
    // from it.
    const Slot s(c.current_field);
    c.subject = plan == "AD&D" ? "Spouse Rider" : "Additional Insured Rider";
    if (!slot_in_use(c, s, plan)) return;
    // Actuary mode skips the rating and amount checks, but the age, juvenile and stop year rules
    // still apply.
    if (!c.actuary && !check_slot_rating(c, s, plan)) return;
    check_slot_age(c, s, plan);
    if (!c.actuary && !check_slot_amount(c, s, plan)) return;
    check_juvenile(c, s, plan);
    if (plan == "EQUITY INDEX UL" && !check_index_classes(c, s)) return;
    // The age and juvenile checks return nothing, so their errors show up only in the level.
    // Leaving here keeps the stop year from being checked or changed after an error.
    if (c.level == kLevelError) return;
    check_slot_stop_year(c, s, plan);
}

}  // namespace desk
