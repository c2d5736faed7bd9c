#include "engine/ux/limit_tests.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/cent_rounding.h"
#include "engine/ux/matrix_cells.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

// The case flag word whose bit of value 16 turns both tests off.
constexpr rt::Long kFlagWord = 228;
constexpr rt::Long kTestsOffBit = 16;
// Solve codes that keep a 7-pay excess.
constexpr Integer kKeepExcessSolve = 56, kKeepOpeningSolve = 59;

Integer first_age() { return static_cast<Integer>(g_intIssueAge + InforceYears); }
bool first_year(Integer year) { return year == InforceYears + 1; }
bool tests_off() { return (rt::CLng(CaseValues(kFlagWord)) & kTestsOffBit) != 0; }
// The amounts paid at issue, which the tests may cut.
Single& opening(rt::Long i) { return ComponentAmounts(i); }
Single opening_sum() { return opening(0) + opening(1) + opening(2) + opening(3); }
void set_openings(const std::array<Single, 4>& amounts) {
    for (rt::Long i = 0; i <= 3; ++i) opening(i) = amounts[static_cast<std::size_t>(i)];
}
std::array<Single, 4> openings() { return {opening(0), opening(1), opening(2), opening(3)}; }

// The product's multiplier of the mode's minimum premium in the tests.
constexpr rt::Long kMinimumPremiumFactorOffset = 1288;

// The smallest premium the tests leave in a year.
double smallest_premium() {
    return static_cast<double>(ProductRecord.MinModalPremiumEarly(g_intModeIndex)) *
           ProductRecord.integer_at(kMinimumPremiumFactorOffset);
}

void decide_mec_state(Integer& mec_state) {
    mec_state = kMecFailed;
    if (rt::UCase(client_text(cf::AvoidMec)) != "YES") return;
    CaseValues(cv::SevenPayEnforced) = 1;
    mec_state = kMecEnforced;
}

// The guideline test's columns, found once for a year: the single (1G) and level (2G)
// premiums it reads and the running limit (0G) it writes.
struct GuidelineColumns {
    RowCells single = ledger_column_cells("1G"), level = ledger_column_cells("2G");
    LedgerCells limit{"0G"};
};

void add_guideline_year(const GuidelineColumns& columns, Integer age, double& limit) {
    limit += round_single_to_cent(columns.level.at(age));
    const double single = columns.single.at(age);
    columns.limit.set(age, limit < single ? round_single_to_cent(static_cast<Single>(single)) : limit);
}

void open_guideline_limit(const GuidelineColumns& columns, double& limit, Integer& state) {
    limit = CaseValues(cv::InforceGuidelineTotal);
    CaseValues(cv::SegmentEndYear) = 0;
    state = 0;
    for (Integer a = g_intIssueAge; a <= first_age(); ++a) {
        if (a < first_age() && CaseValues(cv::InforceGuidelineTotal) > 0)
            columns.limit.set(a, FaceByAge(a));
        else
            add_guideline_year(columns, a, limit);
    }
}

// What was paid beyond the limit comes out of the amounts paid at issue, the last first.
// fault: walking on past the amount that took the whole excess would pass a negative amount
// paid at issue on as an excess, marking a case whose excess was all taken out as paid
// beyond the limit; the walk ends once nothing is left of the excess.
void take_excess(Integer age, Single excess, Integer& state) {
    if (age == first_age()) {
        for (rt::Long i = 3; i >= 0 && excess < 0; --i) {
            Single& amount = opening(i);
            amount += excess;
            excess = amount >= 0 ? 0 : amount;
            if (amount < 0) amount = 0;
        }
    }
    if (excess < 0 && CaseValues(cv::SegmentEndYear) == 0) {
        CaseValues(cv::SegmentEndYear) = age - g_intIssueAge + 1;
        state = kGuidelineExceeded;
    }
}

void guideline_test(Integer year, Integer age, Single& premium, double paid, Single opening, double& limit,
                    Integer& state) {
    const GuidelineColumns columns;
    if (first_year(year))
        open_guideline_limit(columns, limit, state);
    else
        add_guideline_year(columns, age, limit);
    if (CvatKind != 0) return;
    const double x = std::max({limit, static_cast<double>(columns.single.at(age)), 0.0});
    if (paid - x + premium + opening < 0.01) return;
    const Single before = premium;
    premium = static_cast<Single>(round_single_to_cent(static_cast<Single>(x - paid - opening)));
    // conflict: the limit test itself marks the first cut with a 1, while the final edits
    // read the mark as the policy year of the cut (the year their message names and whose
    // premiums it shows) and the projection's services describe it so; the final edits
    // hold, since with a 1 every cut would be reported in policy year 1.
    if (static_cast<Single>(before - premium) >= 0.02f && CaseValues(cv::SegmentEndYear) == 0) {
        state = kGuidelineCut;
        if (CaseValues(cv::PremiumCutYear) == 0) CaseValues(cv::PremiumCutYear) = year;
    }
    if (premium > 0 && premium < smallest_premium()) premium = 0;
    if (premium < 0) {
        const Single excess = premium;
        premium = 0;
        take_excess(age, excess, state);
    }
}

// At issue the amounts paid beyond the 7-pay premium make the policy a modified endowment,
// unless the owner asked for the limit: then they are cut to it. True when that ends the
// year's test: a modified endowment, or a solve that keeps the amounts paid at issue.
bool limit_opening_amounts(Integer& mec_state, Single& counted) {
    const double p = ledger_at("3G", g_intIssueAge);
    if (InforceYears != 0 || opening(2) + opening(3) <= p) return false;
    decide_mec_state(mec_state);
    const Integer solve = g_intClientUpdateCode;
    if (mec_state == kMecFailed || solve == kKeepExcessSolve || solve == kKeepOpeningSolve) return true;
    opening(2) = std::min(opening(2), static_cast<Single>(p));
    opening(3) = static_cast<Single>(p - opening(2));
    counted = static_cast<Single>(opening(2) + opening(3) + CaseValues(cv::SevenPayPremiumsPaid));
    return false;
}

// True when the year's test ends here.
bool open_seven_pay_period(Integer year, Single& limit, Single& counted, Integer& mec_state) {
    limit = counted = 0;
    if (!first_year(year)) return false;
    mec_state = rt::CInt(CaseValues(cv::MecStatus));
    limit = static_cast<Single>(ledger_at("3G", first_age() - 1) * CaseValues(cv::SevenPayYearsUsed));
    counted = static_cast<Single>(opening(2) + opening(3) + CaseValues(cv::SevenPayPremiumsPaid));
    return limit_opening_amounts(mec_state, counted);
}

void seven_pay_test(Integer year, Integer age, Single& premium, Single& limit, Single& counted, Integer& mec_state,
                    Integer start) {
    if (age == start) {
        if (open_seven_pay_period(year, limit, counted, mec_state)) return;
    } else if (age > start + 6) {
        return;
    }
    limit = static_cast<Single>(limit + ledger_at("3G", age));
    if (counted + premium <= limit) {
        counted = counted + premium;
        return;
    }
    if (mec_state == 0) decide_mec_state(mec_state);
    if (mec_state == kMecFailed || g_intClientUpdateCode == kKeepExcessSolve) return;
    const Single room = limit - counted;
    premium = room > smallest_premium() ? room : 0;
    counted = counted + premium;
}

}  // namespace

void TestPremiumLimits(std::string_view letter, Integer year, Integer age, Single& premium, double paid,
                       double& guideline_limit, Single& seven_pay_limit, Single& seven_pay_counted, Integer& mec_state,
                       Integer& guideline_state, Integer seven_pay_start) {
    Single opening = 0;
    if (first_year(year)) {
        set_openings(LumpSums);
        opening = opening_sum();
    }
    if (tests_off()) return;
    if (letter.find('7') != std::string_view::npos)
        seven_pay_test(year, age, premium, seven_pay_limit, seven_pay_counted, mec_state, seven_pay_start);
    if (letter.find('G') != std::string_view::npos)
        guideline_test(year, age, premium, paid, opening, guideline_limit, guideline_state);
    if (first_year(year) && g_intCalcPhase == 3) LumpSums = openings();
    g_sngComponentTotal = opening_sum();
}

}  // namespace engine::ux
