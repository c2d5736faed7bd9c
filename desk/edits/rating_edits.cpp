/*
 * Checks the table rating or flat extra in the field that current_field points at, and decides
 * whether the person behind it counts as rated. Each edit first drops the fields that do not apply
 * to the plan, then sets insured_index, which both the rated test and the wording of the message
 * read, so it has to be set before either. Where the rated test is made and fails, the value is
 * left unchecked. Ratings are compared as numbers however they were typed, and the limits are
 * turned back into letters for companies that use them.
 */
#include "desk/edits/rating_edits.h"

#include "desk/edits/edit_checks.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Integer kAdditionalInsuredFields = 133;

// The additional insureds' fields lie nine apart: 134, 135 and 137 lead to the class in 131, the
// next three to 140 and the last three to 149. Other fields fall back to class field 4, or 53 for
// the second insured.
rt::Long class_field_of(const EditContext& c) {
    const rt::Integer f = c.current_field;
    if (f == 134 || f == 143 || f == 152) return f - 3;
    if (f == 135 || f == 144 || f == 153) return f - 4;
    if (f == 137 || f == 146 || f == 155) return f - 6;
    return c.upper(cf::PlanType) == "SURVIVOR UL" && c.insured_index == 1 ? 53 : 4;
}

// A temporary extra needs years to count: 5 for 3 years rates the person, 5 for 0 years does not.
// A permanent one counts alone.
bool flat_extra_rated(const EditContext& c, rt::Long permanent, rt::Long temporary, rt::Long years) {
    return c.number(permanent) != 0 || (c.number(temporary) != 0 && c.number(years) > 0);
}

std::string person(const EditContext& c) {
    if (c.upper(cf::PlanType) == "SURVIVOR UL" && c.insured_index == 1) return "second insured";
    return c.current_field > kAdditionalInsuredFields ? "additional insured" : "client";
}

// The reverse of rating_number: 64 + 16 gives P and 64 + 8 gives H.
std::string limit_text(const EditContext& c, rt::Integer limit) {
    return c.letter_ratings() ? rt::Chr(64 + limit) : rt::CStr(rt::Long(limit));
}

void invalid_rating(EditContext& c, const std::string& valid) {
    c.error("Invalid table rating for " + person(c) + ".\rValid ratings are " + valid);
}

// The equity index plan takes a short list of tables, and none for the preferred classes.
void check_index_rating(EditContext& c, rt::Integer rating) {
    const rt::Long class_field = c.current_field == 29 ? 4 : c.current_field - 3;
    // A preferred class has its rating overwritten with 0 and no error, whatever was typed, so
    // this comes before the list is tested.
    if (rt::InStr(c.upper(class_field), "PREFERRED") > 0) {
        c.set_field(c.current_field, "0");
        return;
    }
    const bool valid = rating == 0 || (rating >= 2 && rating <= 10) || rating == 12 || rating == 16;
    if (!valid) invalid_rating(c, c.letter_ratings() ? "B - J, L, P" : "2 - 10, 12, 16");
}

// A minimum of 1 leaves no gap after 0, so the text reads "0 - 6". With a minimum of 2 the zero is
// named apart, as in "0, 2 - 16".
void check_rating_range(EditContext& c, rt::Integer rating, rt::Integer minimum, rt::Integer maximum) {
    if (rating == 0 || (rating >= minimum && rating <= maximum)) return;
    if (minimum == 1) invalid_rating(c, "0 - " + limit_text(c, maximum));
    else invalid_rating(c, "0, " + std::string(c.letter_ratings() ? "B" : "2") + " - " + limit_text(c, maximum));
}

bool rating_skipped(const EditContext& c) {
    const rt::Integer f = c.current_field;
    const std::string plan = c.upper(cf::PlanType);
    if (f > kAdditionalInsuredFields && (c.upper(cf::RidersChosen) != "YES" || c.upper(cf::AdditionalInsured) != "YES"))
        return true;
    if (c.zentra_home()) return true;
    if (plan == "DI" && f > kAdditionalInsuredFields) return true;
    if (plan == "SURVIVOR UL" && f > 131) return true;
    if (plan != "SURVIVOR UL" && f == 62) return true;
    return plan == "AD&D" || c.actuary;
}

bool flat_extra_skipped(const EditContext& c) {
    const rt::Integer f = c.current_field;
    const std::string plan = c.upper(cf::PlanType);
    if (f > kAdditionalInsuredFields && (c.upper(cf::RidersChosen) != "YES" || c.upper(cf::AdditionalInsured) != "YES"))
        return true;
    if (c.zentra_home()) return true;
    if (plan == "SURVIVOR UL" && f > kAdditionalInsuredFields) return true;
    if (plan != "SURVIVOR UL" && (f == 63 || f == 128)) return true;
    if (is_one_of(plan, {"AD&D", "DI"}) || c.actuary) return true;
    const bool term = is_one_of(plan, {"TERM", "TERM-WDL"});
    // Term plans skip fields 134 to 155 but keep 171 and 173, which they share with the index
    // plan. Fields 162 and 164 are for the index plan alone.
    if (f > kAdditionalInsuredFields && f < 156 && term) return true;
    if ((f == 162 || f == 164) && plan != "EQUITY INDEX UL") return true;
    return (f == 171 || f == 173) && plan != "EQUITY INDEX UL" && !term;
}

}  // namespace

// The letter C has code 67, less 64 gives 3. The -1 lies below the minimum of every range, so the
// range tests refuse it without a test of their own.
rt::Integer rating_number(const EditContext& c, const std::string& text) {
    if (c.letter_ratings()) {
        if (text == "0") return 0;
        const std::string letter = rt::UCase(text);
        if (letter >= "A" && letter <= "Z") return rt::Integer(rt::Asc(letter) - 64);
        return -1;
    }
    return rt::IsNumeric(text) ? leading_integer(rt::UCase(text)) : rt::Integer(-1);
}

// Decides in layers, each replacing the one before: class and plan name first, then the survivor
// and variable plans, then UL, UL-WDL and DI. The index plan keeps the first answer. The caller
// sets current_field and insured_index beforehand.
void IsRatedClient(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType);
    const std::string rate_class = c.upper(class_field_of(c));
    c.rated = rt::Left(rate_class, 1) == "R" || rt::InStr(plan, "TERM") > 0;
    if (is_one_of(plan, {"SURVIVOR UL", "VARIABLE UL"})) {
        const bool second = c.insured_index == 1;
        const rt::Long permanent = second ? 128 : 127, temporary = second ? 63 : 30, years = second ? 64 : 31;
        const rt::Long rating = second ? 62 : 29;
        c.rated = flat_extra_rated(c, permanent, temporary, years) ||
                  (rate_class != "PREFERRED" && c.number(rating) != 0);
    }
    // The plan type as stored: a lower-case "ul" keeps the decision above.
    if (!is_one_of(c.text(cf::PlanType), {"UL-WDL", "DI", "UL"})) return;
    // For field 22 the table rating and both flat extras are weighed together; for another field
    // only the value in that field counts.
    if (c.current_field == 22) {
        c.rated = (c.text(cf::TableRating) != "0" && rt::InStr(c.upper(cf::RateClass), "PREFERRED") == 0) ||
                  c.number(cf::PermFlatExtra) != 0 ||
                  (c.number(cf::TempFlatExtra) != 0 && c.number(cf::TempFlatExtraYears) != 0);
        return;
    }
    // The class must match exactly: table 2 rates a Non-Tobacco client but not a Preferred one.
    c.rated = c.text(c.current_field) != "0" && is_one_of(rate_class, {"NON-TOBACCO", "TOBACCO"});
}

void EditTableRatings(EditContext& c) {
    if (rating_skipped(c)) return;
    c.insured_index = 0;
    if (rt::Trim(c.text(c.current_field)).empty()) return;
    const std::string plan = c.upper(cf::PlanType);
    if (plan == "SURVIVOR UL" && c.current_field == 62) c.insured_index = 1;
    const bool term = is_one_of(plan, {"TERM", "TERM-WDL"});
    // The index plan and term clients in a preferred class take neither branch and go on without
    // the rated test.
    if (term && !c.zentra_home() && rt::InStr(c.upper(cf::RateClass), "PREFERRED") == 0) {
        IsRatedClient(c);
        if (!c.rated) return;
    } else if (!term && plan != "EQUITY INDEX UL") {
        IsRatedClient(c);
        if (!c.rated) return;
    }
    // 99 lies above the top of every range below, so a long text such as 123 is converted as 99
    // and fails wherever a range is applied.
    if (!c.letter_ratings() && rt::Len(c.text(c.current_field)) > 2) c.set_field(c.current_field, "99");
    const rt::Integer rating = rating_number(c, c.text(c.current_field));
    if (rt::InStr(plan, "TERM") == 0) {
        if (plan == "EQUITY INDEX UL") check_index_rating(c, rating);
        else if (plan == "DI") check_rating_range(c, rating, 1, 6);
        else check_rating_range(c, rating, 2, 16);
        return;
    }
    // Preferred term clients are held to no range: table 12 passes for them and is refused for
    // Tobacco.
    if (rt::InStr(c.upper(cf::RateClass), "PREFERRED") == 0 && rating != 0 && (rating < 2 || rating > 8))
        invalid_rating(c, std::string(c.letter_ratings() ? "0, B - H" : "0, 2 - 8"));
}

void EditFlatExtras(EditContext& c) {
    if (flat_extra_skipped(c)) return;
    c.insured_index = 0;
    const std::string plan = c.upper(cf::PlanType);
    if (plan == "SURVIVOR UL" && (c.current_field == 63 || c.current_field == 128)) c.insured_index = 1;
    if (plan == "TERM" && !c.zentra_home()) {
        IsRatedClient(c);
        if (!c.rated) return;
    }
    const rt::Single maximum = plan == "SURVIVOR UL" ? 900 : 50;
    const double amount = c.number(c.current_field);
    // Zero means no extra. Both ends are inclusive, so 0.4 is refused while 0.5 and the maximum
    // itself pass.
    if (amount == 0 || (amount >= 0.5 && amount <= maximum)) return;
    c.error("Invalid flat extra amount for " + person(c) + ".\rMust be between 0.5 and " + rt::Format(maximum));
}

}  // namespace desk
