/*
 * Works out the smallest and largest face amount from the generic product, product name, rate
 * class, issue age and company, then tests the single face amount or each scheduled year against
 * them. EditFaceAmount stores the limits in g_dblMinimumFace and g_dblMaximumFace before a check
 * runs, because the checks read them there. Findings go into the EditContext, whose level tells
 * later steps whether an error stands. withdraw_findings comes last, since it cancels what the
 * steps before it reported. EditDeathBenefitOptions is a separate edit that looks at the option
 * column of the schedule.
 */
#include "desk/edits/face_edits.h"

#include <algorithm>

#include "desk/core/desk_globals.h"
#include "desk/core/run_preparation.h"
#include "desk/edits/edit_checks.h"
#include "desk/edits/edit_globals.h"
#include "desk/support/utility_routines.h"
#include "engine/framework/core/client_fields.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace desk {

namespace {

// The ceiling where no product rule sets a lower one: 99999999 passes and 100000000 fails.
constexpr double kLargestFace = 99999999;
constexpr double kReturnOfPremiumFace = 10000000;
// First index of the schedule arrays; the second index is the policy year, from 1.
constexpr rt::Long kFaceColumn = 1, kOptionColumn = 2;

struct FaceLimits {
    double minimum = 0;
    double maximum = kLargestFace;
    // Only changes the wording of a minimum finding, "rate class" instead of "product".
    bool by_class = false;  // a class rule set the minimum
};

// A class rule: the minimum for the classes it names.
void class_minimum(FaceLimits& f, bool applies, double minimum) {
    // When the rule does not apply, the product minimum already in f stays, so callers set
    // f.minimum first.
    if (!applies) return;
    f.minimum = minimum;
    f.by_class = true;
}

FaceLimits product_face_limits(const EditContext& c) {
    const std::string& g = g_strGenericProductName;
    const std::string rate_class = c.upper(cf::RateClass), product = c.upper(cf::ProductName);
    // Matches any class containing the word, such as SUPER-PREFERRED or PREFERRED ELITE; the
    // branches that compare with == accept just the one class.
    const bool preferred = contains(rate_class, "PREFERRED");
    const bool young = c.issue_age < 50;
    FaceLimits f;
    if (g == "QVX100") {
        f.minimum = 25000;
        class_minimum(f, rate_class == "SUPER-PREFERRED", 250000);
    } else if (g == "TALMOR SURVIVOR UL") {
        f.minimum = 100000;
        class_minimum(f, rate_class == "PREFERRED" || c.upper(cf::SecondRateClass) == "PREFERRED", 500000);
    } else if (is_one_of(g, {"TALMOR", "ZENTRA ELITE TERM", "TALMOR PLUS", "TALMOR TERM", "PREFERRED TERM",
                             "PREFERRED TERM II", "TALMOR FL TERM WITH ROP", "ZENTRA FL TERM WITH ROP",
                             "CORVALE PREFERRED TERM II"})) {
        f.minimum = 25000;
        class_minimum(f, preferred, 100001);
        if (product == "SOLVANT TERM") f.maximum = 150000;
    } else if (g == "TALMOR UL PLUS") {
        // For these two product names the amount is 100001 in either case, so a preferred class
        // changes only the wording of the finding.
        f.minimum = is_one_of(product, {"ZENTRA TREMLAN UL", "CASTELL UL"}) ? 100001 : 25000;
        class_minimum(f, preferred, 100001);
    } else if (g == "TALMOR BULWARK UL") {
        f.minimum = young ? 20000 : 10000;
    } else if (g == "VARIABLE BULWARK") {
        f.minimum = 50000;
        class_minimum(f, rate_class == "PREFERRED", 250001);
    } else if (is_one_of(g, {"ZENTRA HOME BULWARK", "ZENTRA HOME BULWARK PLUS"})) {
        f.minimum = 25000;
        f.maximum = 180000;
    } else if (g == "SORRELL BULWARK 100") {
        f.minimum = young ? 50000 : 35000;
        class_minimum(f, preferred, 100001);
    } else if (g == "SORRELL BULWARK 200") {
        f.minimum = 25000;
        class_minimum(f, preferred, 250001);
    } else if (g == "VORENTH BULWARK II") {
        f.minimum = 50001;
        class_minimum(f, preferred, 250001);
    } else if (g == "ZENTRA TREMLAN UL II") {
        f.minimum = young ? 20000 : 10000;
        // CASTELL UL II has the 50000 maximum except in company 6, where it gets 100000.
        const bool small = product == "SORRELL TREMLAN II" || (product == "CASTELL UL II" && c.company_number != 6);
        f.maximum = small ? 50000 : 100000;
    } else if (g == "ZENTRA ORVA-BULWARK") {
        f.minimum = 50000;
        f.maximum = 250000;
    } else if (g == "CASTELL EQUITY INDEX UL") {
        // Here 100001 holds for every class, and class_minimum is not called, so the finding
        // speaks of the product.
        if (c.company_number == 1 || product == "ZENTRA 500") {
            f.minimum = 100001;
        } else {
            f.minimum = 50000;
            class_minimum(f, preferred, 100001);
        }
    } else {
        // Generic products not named above, such as VESTARO SERIES I, end here: issue age 49 gives
        // 20000, issue age 50 gives 10000.
        f.minimum = young ? 20000 : 10000;
        class_minimum(f, rate_class == "SUPER-PREFERRED", 250000);
    }
    return f;
}

// The last policy year the schedules hold for this issue age.
rt::Long last_year(const EditContext& c, const rt::Array2<rt::Single>& schedule) {
    // The array bound keeps the yearly loops inside the schedule. With a maturity age of 100 and
    // issue age 45 the last year is 55, if the array reaches that far.
    return std::min<rt::Long>(g_intMaturityAge - c.issue_age, schedule.ubound(2));
}

double face_in(rt::Long year) { return g_aryValues(kFaceColumn, year); }

// True means a finding was reported; EditFaceAmount then returns before the limit checks and
// before withdraw_findings.
bool elite_class_refused(EditContext& c) {
    if (g_strGenericProductName != "TALMOR TERM") return false;
    if (c.upper(cf::SettlementOption) != "YES" && c.face_amount < 250001 &&
        c.upper(cf::RateClass) == "PREFERRED ELITE") {
        c.error("Preferred Elite class not available with " + c.text(cf::ProductName) +
                " product\rwith face amount less than $250,001");
        return true;
    }
    // The additional insured is judged by its own amount, whatever the base face amount or
    // settlement option.
    if (c.upper(cf::AdditionalInsured) == "YES" && c.upper(cf::AdditionalRateClass) == "PREFERRED ELITE" &&
        c.number(cf::AdditionalAmount) < 250001) {
        c.error("Preferred Elite class for AIR not available with " + c.text(cf::ProductName) +
                " product\rwith AIR amount less than $250,001");
        return true;
    }
    return false;
}

void check_yearly_faces(EditContext& c, const std::string& face_word) {
    c.minimum_amount = g_dblMinimumFace;
    c.maximum_amount = g_dblMaximumFace;
    const std::string subject = "Specified face amount for this " + face_word;
    const bool first_year_apart = g_strGenericProductName == "ZENTRA TREMLAN UL II";
    // Stops at the first year that fails, which is what lets the tail say "first happens".
    for (rt::Long y = 1; y <= last_year(c, g_aryValues); ++y) {
        c.subject = subject;
        c.tail = ", which first happens in year " + rt::CStr(y);
        if (first_year_apart && y == 1) {
            c.subject = "Specified face amount in year 1";
            c.tail.clear();
        } else if (first_year_apart && y == 2) {
            // Year 1 alone is held to the product maximum. The global is raised along with the
            // context, so the higher limit is also what remains after the edit.
            c.maximum_amount = g_dblMaximumFace = kLargestFace;
        }
        c.tested_amount = face_in(y);
        CheckAmountLimits(c);
        if (c.level == kLevelError) return;
    }
}

void check_single_face(EditContext& c, const std::string& face_word, const std::string& rop_phrase) {
    if (c.face_amount < g_dblMinimumFace)
        c.error("Minimum face amount for this " + face_word + " is $" + amount_text(g_dblMinimumFace));
    // Always worded "product", because class rules move only the minimum.
    if (c.face_amount > g_dblMaximumFace)
        c.error("Maximum face amount for this product is $" + amount_text(g_dblMaximumFace) + rop_phrase);
}

void check_early_decreases(EditContext& c) {
    if (!is_one_of(g_strGenericProductName,
                   {"TALMOR UL PLUS", "TALMOR BULWARK UL", "SORRELL BULWARK 100", "ZENTRA TREMLAN UL II"}))
        return;
    // Compares year 2 with year 1 and year 3 with year 2, so year 4 is the first in which the face
    // may drop.
    for (rt::Long y = 2; y < 4; ++y) {
        if (face_in(y - 1) > face_in(y)) {
            c.error("Face amount decreases allowed after the 3rd policy year");
            return;
        }
    }
}

// False when a change fails.
bool check_index_increase(EditContext& c, rt::Long y, double increase) {
    // Attained age is issue age plus year less one: issue age 40 in year 2 is 41. The clamp keeps
    // the sum within the range of rt::Integer.
    c.tested_age = rt::Integer(std::clamp<rt::Long>(c.issue_age + y - 1, -32768, 32767));
    c.minimum_age = 0, c.maximum_age = 85;
    c.subject = "Face Amount increase";
    c.tail = ", which first happens at age " + rt::CStr(rt::Long(c.tested_age));
    CheckAgeLimits(c);
    if (c.level == kLevelError) return false;
    // In practice only the lower bound bites, since the yearly check has already held each face to
    // 99999999.
    c.minimum_amount = 10000, c.maximum_amount = 999999999;
    c.tested_amount = increase;
    CheckAmountLimits(c);
    return c.level != kLevelError;
}

bool check_index_decrease(EditContext& c, rt::Long y, double decrease) {
    if (y < 4) {
        c.error("Face Amount decrease not allowed before year 4");
        return false;
    }
    if (g_aryValues(kOptionColumn, y - 1) != g_aryValues(kOptionColumn, y)) {
        c.error("Face Amount decrease not allowed in same year as Death Benefit Option change, which first happens in year " +
                rt::CStr(y));
        return false;
    }
    // From attained age 65 a decrease of any size passes, for example issue age 60 in year 6.
    if (c.issue_age + y - 1 >= 65) return true;
    c.minimum_amount = 0;
    // The limit follows the year before, not year 1: after 500000 a drop of 100000 passes and one
    // of 150000 fails.
    c.maximum_amount = 0.2 * face_in(y - 1);
    c.tested_amount = decrease;
    c.subject = "Face Amount Decrease";
    c.tail = " (20% of the previous years Face Amount), which first happens in year " + rt::CStr(y);
    CheckAmountLimits(c);
    return c.level != kLevelError;
}

void check_index_changes(EditContext& c) {
    for (rt::Long y = 2; y <= last_year(c, g_aryValues); ++y) {
        // Previous year less this year, so an increase is negative and is passed on with its sign
        // turned; equal years need no check.
        const double change = face_in(y - 1) - face_in(y);
        if (change < 0 && !check_index_increase(c, y, -change)) return;
        if (change > 0 && !check_index_decrease(c, y, change)) return;
    }
}

bool face_is_solved(const EditContext& c) {
    const std::string solve = c.upper(cf::Solve);
    // Solves with FACE in their name count at once; the ones listed below count only when the
    // field says they solve for the face.
    if (contains(solve, "FACE") || is_one_of(solve, {"BASE/PIR+ SOLVE", "TARGET & EXCESS"})) return true;
    return is_one_of(solve, {"GAP", "GSP", "GAP WITH LUMP SUM", "TLP", "RETURN OF PREMIUM"}) &&
           c.upper(cf::GapSolveFor) == "FACE";
}

void withdraw_findings(EditContext& c) {
    if (c.face_solved) c.withdraw();
    if (is_one_of(c.upper(cf::PlanType), {"TERM", "TERM-WDL"}) && c.upper(cf::SettlementOption) == "YES") c.withdraw();
    if (c.actuary && c.level == kLevelError) {
        c.withdraw();
        // Only the minimum is dropped; the maximum stays as the product set it.
        g_dblMinimumFace = 0;
    }
}

}  // namespace

void EditFaceAmount(EditContext& c) {
    const std::string plan = c.upper(cf::PlanType);
    // Disability income cases leave before the limits are touched, so both globals keep their
    // earlier values.
    if (plan == "DI") return;
    c.face_solved = face_is_solved(c);
    const FaceLimits limits = product_face_limits(c);
    const std::string face_word = limits.by_class ? "rate class" : "product";
    g_dblMinimumFace = limits.minimum;
    g_dblMaximumFace = limits.maximum;
    std::string rop_phrase;
    // The cap can only lower a maximum: SOLVANT TERM keeps its 150000 and its plain wording.
    if (contains(plan, "TERM") && c.upper(cf::RidersChosen) == "YES" && c.upper(cf::ReturnOfPremium) == "YES" &&
        g_dblMaximumFace > kReturnOfPremiumFace) {
        g_dblMaximumFace = kReturnOfPremiumFace;
        rop_phrase = " when the Return of Premium rider is selected";
    }
    // Must follow the limits above, because most products take their minimum, class rule included,
    // as the rider minimum. For the excluded products the field is left as it was.
    if (g_strGenericProductName != "SORRELL BULWARK 100" && !contains(c.upper(cf::ProductName), "TERM"))
        c.rider_face_minimum =
            is_one_of(g_strGenericProductName, {"VORENTH BULWARK II", "TALMOR UL PLUS", "CASTELL EQUITY INDEX UL"})
                ? 25000
                : g_dblMinimumFace;
    c.face_amount = c.number(cf::FaceAmount);
    c.subject.clear();
    if (elite_class_refused(c)) return;
    const bool yearly = c.upper(cf::FaceOptionSchedule) == "YES";
    if (yearly) check_yearly_faces(c, face_word);
    else check_single_face(c, face_word, rop_phrase);
    // Runs even after a yearly limit has failed, and its finding takes the place of that one.
    if (yearly) check_early_decreases(c);
    // Skipped once an error stands, so the change rules see only faces already within the limits.
    if (plan == "EQUITY INDEX UL" && c.level != kLevelError && yearly) check_index_changes(c);
    withdraw_findings(c);
}

void EditDeathBenefitOptions(EditContext& c) {
    if (g_strGenericProductName != "CASTELL EQUITY INDEX UL" || c.upper(cf::FaceOptionSchedule) != "YES") return;
    // This edit reads the schedule handed to it in the context, while the face checks read
    // g_aryValues.
    const rt::Array2<rt::Single>& s = c.schedule_argument;
    auto changed = [&s](rt::Long y) { return s(kOptionColumn, y - 1) != s(kOptionColumn, y); };
    for (rt::Long y = 2; y <= 3; ++y) {
        if (changed(y)) {
            c.error("Death Benefit Option change not allowed before year 4, which first happens in year " + rt::CStr(y));
            return;
        }
    }
    // Year 97 less issue age is the year of attained age 96: issue age 80 gives year 17. The floor
    // of 2 keeps y - 1 from falling below year 1.
    for (rt::Long y = std::max<rt::Long>(97 - c.issue_age, 2); y <= last_year(c, s); ++y) {
        if (changed(y)) {
            c.error("Death Benefit Option change not allowed after attained age 95, which first happens at age " +
                    rt::CStr(rt::Long(c.issue_age + y - 1)));
            return;
        }
    }
}

}  // namespace desk
