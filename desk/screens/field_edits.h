#pragma once
// The edits a text field's value gets when the user leaves it, apart from its controls:
// which fields are ages or dates of birth, the stored date of birth that follows a typed
// age or date, first payment dates and the carriers' own fields.
#include <string>

#include "runtime/basic_types.h"

namespace desk {

// Fields that take an age or a date of birth: the insureds' everywhere, and PADRIKO's
// further ages (462, 466, ..., 498), which BELTRANO uses for its as-of date.
bool is_age_field(rt::Integer field);
// An age field that gets the age check for the current carrier.
bool checks_age(rt::Integer field);

// The new text of a birth-date field after `typed` gave `age` in an age field that held
// `stored_age`: empty below age 1 or after a new age; kept for an unchanged age; the typed
// date otherwise. Dates are written "mm/dd/yyyy".
std::string birth_date_after_entry(const std::string& typed, rt::Integer age, const std::string& stored_age,
                                   const std::string& stored_birth_date);

// A date as "mm/dd/yyyy", "" when it is none.
std::string date_text(const std::string& text);

// The field holding a first payment date for the current carrier (354 PADRIKO, 365
// BRENNICK, 463 BELTRANO).
bool is_first_payment_date(rt::Integer field);
// The premium mode's months from client field 230: 1, 3, 6 or else 12.
rt::Integer mode_months(const std::string& mode);
// `base` ("mm/dd/yyyy") plus `months`, "mm/dd/yyyy".
std::string add_months(const std::string& base, rt::Integer months);

// The premium years that a pay-to text (field 38) gives at an issue age: "A65" to age 65,
// "Y20" twenty years, a bare number that many years; 0 to 120.
rt::Integer premium_years(const std::string& pay_to, const std::string& age);

// A level premium schedule (column 3: the planned premium in each year it is paid, nothing
// after) follows the planned premium, the pay-to and the age as the fields now hold them,
// after one of them changed from `premium`, `pay_to` and `age`. A schedule keyed year by
// year is the agent's own and stays.
void follow_level_premium_schedule(const std::string& premium, const std::string& pay_to, const std::string& age);

// BELTRANO's ages at its as-of date (field 462) into fields 418 and 419, after field 2 or
// 462 was left with `text`; `spouse_birth_field` is 0 when the screens have none.
void ages_at_as_of_date(rt::Integer field, const std::string& text, rt::Integer spouse_birth_field);
// One carrier's second insured on a sub-screen: the age, nearest birthday, that the entry
// (a date of birth or an age) gives at the date of field 462; the entry's own age when either
// is no date.
std::string second_age_at_as_of_date(const std::string& entry);

}  // namespace desk
