/*
 * Works out what an edit to an age, date, premium or pay-to field means for the values that depend
 * on it. Small helpers classify fields by number and company and turn typed text into dates, ages,
 * months or years, returning an empty string or a default when the text doesn't fit. Two functions
 * write shared state: follow_level_premium_schedule rewrites the premium row of g_aryValues, and
 * ages_at_as_of_date sets the two shown ages in g_aryData. The first compares the values passed in
 * with those now in g_aryData, so it must run after the edit is stored.
 */
#include "desk/screens/field_edits.h"

#include <algorithm>
#include <cmath>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr rt::Integer kInsuredAges[] = {2, 51, 129, 138, 147, 156, 165};
constexpr rt::Integer kLastInsuredAge = 165;
constexpr rt::Integer kAsOfDate = 462;
constexpr rt::Integer kInsuredBirthDate = 119;
constexpr rt::Integer kScheduleYears = 120;

// Matches every fourth field from 462 to 498. Field 462 is also kAsOfDate, which is why checks_age
// accepts this range for PADRIKO only.
bool padriko_age(rt::Integer field) { return field >= 462 && field <= 498 && (field - 462) % 4 == 0; }

// An Age/DOB entry holds a date once it is longer than an age can be.
bool is_date_entry(const std::string& text) { return rt::Trim(text).size() > 3; }

rt::Integer whole(const std::string& text) { return rt::CInt(rt::Val(text)); }

// The age at `as_of` from `birth`, nearest birthday, when both are dates; `entered` otherwise.
std::string age_at(const std::string& as_of, std::string birth, rt::Integer entered) {
    if (date_text(as_of).empty() || date_text(birth).empty()) return std::to_string(entered);
    rt::Integer age = 0;
    AgeAtDate(birth, date_text(as_of), age, 1, true);
    return std::to_string(age);
}

}  // namespace

bool is_age_field(rt::Integer field) {
    return std::find(std::begin(kInsuredAges), std::end(kInsuredAges), field) != std::end(kInsuredAges) ||
           padriko_age(field);
}

bool checks_age(rt::Integer field) {
    return is_age_field(field) && (field <= kLastInsuredAge || g_strCompanyID == "PADRIKO");
}

// Gives one fixed form for a date; the empty result for anything else is what callers test to
// learn that there is no date.
std::string date_text(const std::string& text) {
    const std::string t = rt::Trim(text);
    if (t.empty() || !rt::IsDate(t)) return {};
    return rt::FormatDate(rt::CDate(t), "mm/dd/yyyy");
}

// Six or more typed characters are read as a date. A shorter entry keeps the stored birth date
// only if it repeats the stored age: with 45 stored, typing 45 keeps the date and typing 46 drops
// it.
std::string birth_date_after_entry(const std::string& typed, rt::Integer age, const std::string& stored_age,
                                   const std::string& stored_birth_date) {
    if (age < 1) return {};
    const std::string t = rt::Trim(typed);
    if (t.size() >= 6) return date_text(t);
    if (t != rt::Trim(stored_age) || rt::Trim(stored_birth_date).size() < 6) return {};
    return date_text(stored_birth_date);
}

// "A65" at age 45 gives 20 years, "Y10" gives 10 and a bare "15" gives 15. Empty text gives 0, and
// the result is held within 0 to 120.
rt::Integer premium_years(const std::string& pay_to, const std::string& age) {
    const std::string t = rt::UCase(rt::Trim(pay_to));
    const double issue_age = rt::Val(age);
    const double years = t.empty() ? 0 : t[0] == 'A' ? rt::Val(t.substr(1)) - issue_age : t[0] == 'Y' ? rt::Val(t.substr(1)) : rt::Val(t);
    return rt::Integer(std::clamp(std::round(years), 0.0, double(kScheduleYears)));
}

namespace {

// The pay-to as the run's edits leave it: an age to pay to that the insured has passed pays
// to maturity (A100), as their warning says. A schedule that followed the age as typed would
// hold no premium at all, and no later entry would find it level again.
std::string pay_to_as_edited(const std::string& pay_to, const std::string& age) {
    const std::string t = rt::UCase(rt::Trim(pay_to));
    if (t.size() < 2 || t[0] != 'A' || rt::Val(age) <= rt::Val(t.substr(1))) return pay_to;
    return "A100";
}

// At age 70 "A65" becomes "A100" and gives 30 years; at exactly 65 it stays as it is and gives 0.
rt::Integer paid_years(const std::string& pay_to, const std::string& age) {
    return premium_years(pay_to_as_edited(pay_to, age), age);
}

}  // namespace

// The arguments describe the premium before the edit. The row is rewritten only if it still holds
// exactly that level pattern, so a schedule with amounts varied by year is left alone.
void follow_level_premium_schedule(const std::string& premium, const std::string& pay_to, const std::string& age) {
    constexpr rt::Long kPremiums = 3;
    if (!g_aryValues.allocated() || g_aryValues.ubound(1) < kPremiums) return;
    const rt::Long last = std::min<rt::Long>(kScheduleYears, g_aryValues.ubound(2));
    // Level means the amount in every year up to `years` and 0 after it. Both the test and the
    // rewrite use Single amounts, so an exact comparison works.
    const auto level = [&](rt::Single amount, rt::Integer years) {
        for (rt::Long y = 1; y <= last; ++y)
            if (g_aryValues(kPremiums, y) != (y <= years ? amount : 0)) return false;
        return true;
    };
    if (!level(rt::Single(rt::Val(premium)), paid_years(pay_to, age))) return;
    const rt::Single amount = rt::Single(rt::Val(g_aryData(cf::AnnualPremium)));
    const rt::Integer years = paid_years(g_aryData(cf::PayPremiumsTo), g_aryData(cf::IssueAge));
    for (rt::Long y = 1; y <= last; ++y) g_aryValues(kPremiums, y) = y <= years ? amount : 0;
}

bool is_first_payment_date(rt::Integer field) {
    return (field == 354 && g_strCompanyID == "PADRIKO") || (field == 365 && g_strCompanyID == "BRENNICK") ||
           (field == 463 && g_strCompanyID == "BELTRANO");
}

// Any other mode, including an empty one, counts as annual.
rt::Integer mode_months(const std::string& mode) {
    const std::string first = rt::UCase(rt::Left(rt::Trim(mode), 1));
    if (first == "M") return 1;
    if (first == "Q") return 3;
    if (first == "S") return 6;
    return 12;
}

// The base must already read as a date, because it is converted directly.
std::string add_months(const std::string& base, rt::Integer months) {
    return rt::FormatDate(rt::DateAdd("m", months, rt::CDate(base)), "mm/dd/yyyy");
}

std::string second_age_at_as_of_date(const std::string& entry) {
    std::string birth;
    rt::Integer fallback = 0;
    if (is_date_entry(entry)) {
        birth = entry;
        // Validation gets a copy, so birth keeps the text as entered.
        std::string typed = entry;
        ValidateAgeOrBirthDate(typed, fallback, 1, true);
    } else {
        fallback = whole(entry);
    }
    const std::string as_of = date_text(g_aryData(kAsOfDate));
    if (as_of.empty() || date_text(birth).empty()) return std::to_string(fallback);
    rt::Integer age = 0;
    AgeAtDate(birth, as_of, age, 1, false);
    return std::to_string(age);
}

// An edit of the as-of date takes the new date from `text` and the insured's details from
// g_aryData; any other edit takes the stored as-of date and reads `text` as the insured's age or
// birth date. A spouse field of 0 means no birth date, so the second age is shown as entered.
void ages_at_as_of_date(rt::Integer field, const std::string& text, rt::Integer spouse_birth_field) {
    std::string birth;
    rt::Integer entered = 0;
    std::string as_of = g_aryData(kAsOfDate);
    if (field == kAsOfDate) {
        birth = g_aryData(kInsuredBirthDate);
        entered = whole(g_aryData(cf::IssueAge));
        as_of = text;
    } else if (is_date_entry(text)) {
        birth = text;
        std::string entry = text;
        ValidateAgeOrBirthDate(entry, entered, 1, true);
    } else {
        // The stored birth date still applies only while the typed age matches the stored one;
        // otherwise the typed age is shown.
        birth = rt::Trim(text) == rt::Trim(g_aryData(cf::IssueAge)) ? g_aryData(kInsuredBirthDate) : std::string();
        entered = whole(text);
    }
    g_aryData(cf::InsuredAgeShown) = age_at(as_of, birth, entered);
    const std::string spouse_birth = spouse_birth_field ? g_aryData(spouse_birth_field) : std::string();
    g_aryData(cf::SecondAgeShown) = age_at(as_of, spouse_birth, whole(g_aryData(cf::SecondAge)));
}

}  // namespace desk
