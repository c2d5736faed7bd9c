/*
 * Compares the ages, amounts and table ratings that an edit has put in the shared EditContext with
 * limits from the same place. A check that fails builds an error around the subject and replaces
 * whatever message was there. Ratings take an extra step: GetTableRating picks the field and the
 * form, number or letter, and CheckTableRatingLimit then compares the result. A value equal to its
 * limit passes.
 */
#include "desk/edits/edit_checks.h"

#include "desk/edits/rating_edits.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Integer kUnreadableRating = 9999;
// A rating text too long to be a letter sorts after every table letter.
constexpr const char* kUnreadableLetter = "Z";
constexpr rt::Integer kAdditionalInsuredFields = 130;

void check_ages(EditContext& c, const std::string& subject) {
    if (c.tested_age > c.maximum_age) {
        const bool line_end = rt::Right(subject, 1) == "\n";
        c.error(subject + (line_end ? "" : " ") + "not available over age" + age_text(c.maximum_age) + c.tail);
    } else if (c.tested_age < c.minimum_age) {
        c.error(subject + " not available under age" + age_text(c.minimum_age) + c.tail);
    }
}

// The rating as a number, or as a letter for companies 5 to 7, from the rating field.
void read_rating(EditContext& c, bool letter_upper_case) {
    const std::string& typed = c.text(c.rating_field);
    // A longer text is not converted, since a long run of digits would raise the overflow in
    // leading_integer; "12345" simply counts as over a limit of 4.
    if (rt::Len(typed) > 4) {
        if (c.letter_ratings()) c.rating_letter = kUnreadableLetter;
        else c.table_rating = kUnreadableRating;
    } else if (c.letter_ratings()) {
        c.rating_letter = letter_upper_case ? rt::UCase(typed) : typed;
    } else {
        c.table_rating = leading_integer(typed);
    }
}

}  // namespace

// Str puts a space before a number that is not negative, so the messages end in "age" without one.
std::string age_text(rt::Long age) { return rt::Str(age); }

std::string amount_text(double amount) { return rt::Format(amount, kNumberMask); }

void CheckAgeLimits(EditContext& c) { check_ages(c, c.subject); }

void check_age_between(EditContext& c, rt::Integer age, rt::Integer minimum, rt::Integer maximum) {
    c.tested_age = age;
    c.minimum_age = minimum, c.maximum_age = maximum;
    CheckAgeLimits(c);
}

void CheckTermAgeLimits(EditContext& c) {
    if (c.tested_age > c.maximum_age)
        c.error(c.subject + " " + c.text(cf::TermPeriod) + " not available over age" + age_text(c.maximum_age) +
                c.tail);
    else if (c.tested_age < c.minimum_age)
        c.error(c.subject + " " + c.text(cf::TermPeriod) + " not available under age" + age_text(c.minimum_age) +
                c.tail);
}

void CheckAmountLimits(EditContext& c) {
    if (c.tested_amount > c.maximum_amount)
        c.error(c.subject + " cannot exceed $" + amount_text(c.maximum_amount) + c.tail);
    else if (c.tested_amount < c.minimum_amount)
        c.error(c.subject + " cannot be less than $" + amount_text(c.minimum_amount) + c.tail);
}

void CheckAmountRange(EditContext& c) {
    if (c.tested_amount > c.maximum_amount || c.tested_amount < c.minimum_amount) c.error(c.subject);
}

void CheckRatedClient(EditContext& c) {
    if (c.actuary) return;
    IsRatedClient(c);
    if (c.rated) c.error(c.subject + " not available with rated client");
}

// The rating is read only when the class and plan call for it. A UL case classed just Preferred
// therefore passes whatever is typed in the rating field.
void GetTableRating(EditContext& c) {
    if (c.letter_ratings()) c.rating_letter = "0";
    else c.table_rating = 0;
    // Class field 131 leads to rating field 134; class field 4 leads to field 29.
    c.rating_field = c.class_field > kAdditionalInsuredFields ? c.class_field + 3 : 29;
    const std::string rate_class = c.upper(c.class_field);
    if (rt::InStr(rate_class, "RATED") > 0)
        c.table_rating = rt::Len(c.text(c.rating_field)) > 4 ? kUnreadableRating : leading_integer(c.text(c.rating_field));
    const std::string plan = c.upper(cf::PlanType);
    const bool preferred = rt::InStr(rate_class, "PREFERRED") > 0;
    if ((rt::InStr(plan, "TERM") > 0 || is_one_of(plan, {"VARIABLE UL", "SURVIVOR UL"})) && !preferred)
        read_rating(c, false);
    // The class must match exactly here, and letters are upper-cased, so a typed "d" equals the
    // limit "D".
    if (is_one_of(plan, {"UL-WDL", "UL", "EQUITY INDEX UL"}) && is_one_of(rate_class, {"NON-TOBACCO", "TOBACCO"}))
        read_rating(c, true);
}

void CheckTableRatingLimit(EditContext& c) {
    if (c.actuary) return;
    GetTableRating(c);
    // A limit of 4 becomes "4", or character 68, "D", for the letter companies. Letters compare as
    // text: "E" is over "D", and the starting "0" is below it.
    const std::string limit = c.letter_ratings() ? rt::Chr(64 + c.rating_limit) : rt::CStr(rt::Long(c.rating_limit));
    const bool over = (c.letter_ratings() && c.rating_letter > limit) || c.table_rating > c.rating_limit;
    if (!over) return;
    const std::string who = c.class_field > kAdditionalInsuredFields ? "additional insured" : "client";
    c.error(c.subject + " not available when\r" + who + " is over Table " + limit);
}

}  // namespace desk
