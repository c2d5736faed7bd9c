/*
 * Cuts the case's years and rider amounts to their limits and tests coverages, premium and income
 * amounts. EditInitial runs the common part on each call; a coverage that ends too early stops it
 * before the rider amounts and the stage's own work. Stage 2 then tests the modal premium, and
 * stage 1 shifts one rider's end age and drops small loans and withdrawals. Results go to shared
 * state: rider records, ledger columns, and g_intEngineError with the message values its text
 * prints. The face, ledger and rider records must be filled before the call.
 */
#include "engine/ux/initial_edits.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/ledger_print_years.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

// Tested for company categories 5 and 6 only; exactly 50 passes, and so does a premium of 0.
constexpr Single kSmallestModalPremium = 50;

Integer ia() { return g_intIssueAge; }
Single issue_face() { return FaceByAge(ia()); }
// Without the rider the years are 0, which puts the required last age just before issue, so
// coverages_last finds no error.
Single minimum_premium_years() {
    const RiderRecord* r = rider_at(rider::MinVanish);
    return r ? r->IssueRate : 0;
}

// Both end ages count: issue at 45 and maturity at 100 give 56 years. Shorter terms stay as they
// are.
void cap_years() {
    const Integer n = static_cast<Integer>(g_intMaturityAge - ia() + 1);
    g_intAlternateProjectionYears = std::min(g_intAlternateProjectionYears, n);
    PremiumYears = std::min<Long>(PremiumYears, n);
}

// An other insured's coverage may not end within the no-lapse years; false on error.
bool coverages_last() {
    // The last age a coverage must reach: 45 at issue with 10 years gives 54, so one ending at 50
    // fails and one ending at 54 passes.
    const Integer end = rt::CInt(ia() + minimum_premium_years() - 1);
    for (Integer i = 1; i <= CoverageRecords.ubound(); ++i) {
        const CoverageRecord& c = CoverageRecords(i);
        if (client_yes(cf::EditsWaived) || c.Amount.scaled <= 0 || c.LastAge >= end || c.LastAge < ia() ||
            g_intCompanyNumber == 4)
            continue;
        // In New York an early end is accepted once the insured reaches the product's age limit.
        // The right side is that insured's own age at the end: case issue age 45, last age 50 and
        // own issue age 60 give 66, an error only if the limit is higher.
        if (ReportText(rpt::State) != "NY") {
            g_intEngineError = kErrCoverageEnds;
        } else if (product::CoverageAgeLimit() > c.LastAge - ia() + 1 + c.IssueAge) {
            g_intEngineError = kErrCoverageEndsNY;
        } else {
            continue;
        }
        g_sngMessageValue1 = minimum_premium_years();
        return false;
    }
    return true;
}

// The accidental death benefit: 10,000 at least, at most 1.5 times the face and 150,000.
void limit_accidental_death() {
    RiderRecord* adb = rider_at(rider::ADB);
    if (!adb || adb->BenefitAmount <= 0) return;
    // A face of 80000 allows 120000, so a benefit of 200000 becomes 120 units. A face of 6000
    // allows only 9000, below the floor, and a benefit of 9000 gives 0 units.
    const Single most = std::min<Single>(150000, 1.5f * issue_face());
    adb->Amount = UnitsInRange(adb->BenefitAmount, 10000, most);
}

// The increase rider's yearly face increases, compounded, until the face falls or a
// withdrawal is taken; level from then on.
void set_increases() {
    RiderRecord* gir = rider_at(rider::GIR);
    if (!gir || gir->BenefitAmount <= 0) return;
    // A Single holds a rate such as 0.05 inexactly; rounding the factor to six places keeps the
    // powers below from enlarging that error.
    const double g = RoundByCompany(gir->BenefitAmount + 1, 6, 0, kNoPrePlace);
    gir->Amount = static_cast<Single>(issue_face() * (g - 1));
    Integer years = ParseAgeOrYear(rt::UCase(client_text(cf::IncreaseYears)), ia());
    // Stored before the loop can shorten the years, so it keeps the number asked for.
    CaseValues(cv::IncreaseYears) = years;
    double v = issue_face() * (g - 1);
    for (Integer j = 1; j <= years; ++j) {
        const Long age = ia() + j;
        // fault: increase years named past the ledger's last age would read the face and
        // write the increases beyond the arrays; the increases stop at that age instead.
        if (age > kLedgerAgeLast || FaceByAge(age) < FaceByAge(age - 1) || ledger_at("2L", age) > 0) {
            // The last increase is the year before: with issue at 45, a withdrawal at 49 stops at
            // j = 4, leaving 3 years and a rider end age of 48.
            years = static_cast<Integer>(j - 1);
            break;
        }
        // 4Y holds the whole increase since issue, taken from the issue face each year so that
        // rounding does not build up: 5% on 100000 gives 5000, then 10250.
        v = (std::pow(g, j) - 1) * issue_face();
        set_ledger("4Y", age, RoundSingle(static_cast<Single>(v), 0, 0));
    }
    const double level = RoundSingle(static_cast<Single>(v), 0, 0);
    // fault: the level years end at the ledger's last age, which a maturity age of 121 passes.
    for (Long j = years + 1; j <= g_intYearsToMaturity && ia() + j <= kLedgerAgeLast; ++j) set_ledger("4Y", ia() + j, level);
    gir->ToAge = static_cast<Integer>(ia() + years);
}

// Rider and coverage amounts are in thousands, so a benefit of 50000 becomes 50, and the
// coverages' total is multiplied back for the message. Record 0 is left out of that total.
void set_other_insureds() {
    RiderRecord* oir = rider_at(rider::OIR);
    if (oir && oir->BenefitAmount > 0) {
        oir->Amount = oir->BenefitAmount / 1000;
        double total = 0;
        for (Integer i = 1; i <= CoverageRecords.ubound(); ++i) total += CoverageRecords(i).Amount.to_double();
        g_sngMessageValue1 = static_cast<Single>(1000 * total);
    }
    Rider70Present = oir && oir->Amount > 0 ? 1 : 0;
}

// The waiver's amount is at most 0.02% of the face, and 30.
void limit_waiver() {
    RiderRecord* wp = rider_at(rider::Wp);
    if (!wp) return;
    // Rounded to a whole number before the cap: a face of 113000 gives 22.6, so 23; 1000000 gives
    // 200, cut to 30.
    const Single most = std::min<Single>(static_cast<Single>(std::floor(issue_face() * 0.0002 + 0.5)), 30);
    wp->Amount = std::min(wp->BenefitAmount, most);
}

bool common_part() {
    cap_years();
    if (!coverages_last()) return false;
    limit_accidental_death();
    set_increases();
    set_other_insureds();
    limit_waiver();
    return true;
}

// A mode outside 1 to 8 gives 0, which check_modal_premium does not count as too small.
Single modal_premium() {
    const Integer mode = g_intModeIndex;
    const Single factor = mode >= 1 && mode <= 8 ? ProductRecord.ModalFactors(mode) : 0;
    return static_cast<Single>(RoundSingle(static_cast<Single>(ledger_at("0P", ia()) * factor), 2, 0.49f));
}

// The next longer mode: only semi-annual, quarterly and monthly have one.
bool lengthen_mode() {
    // Indexed by the present mode, so entry 3, quarterly, names semi-annual. SetPremiumMode must
    // follow the new name, since modal_premium reads the mode's index.
    static const char* const kLonger[] = {"", "", "Annual", "Semi-Annual", "Quarterly"};
    if (g_intModeIndex < 2 || g_intModeIndex > 4) return false;
    g_strPremiumMode = kLonger[g_intModeIndex];
    SetPremiumMode();
    return true;
}

void check_modal_premium() {
    if (CaseValues(cv::PremiumRaised) == kErrPremiumRaised || CaseValues(cv::PremiumRaised2) == kErrPremiumRaised) {
        g_intEngineError = kErrPremiumRaised;
        // A true result ends the edit here; otherwise the modal premium is still tested.
        if (CheckEditError()) return;
    }
    g_sngMessageValue1 = modal_premium();
    const Integer category = CompanyOptions.CompanyCategory;
    if (!(g_sngMessageValue1 > 0 && g_sngMessageValue1 < kSmallestModalPremium && (category == 5 || category == 6))) return;
    g_intEngineError = kErrModalPremium;
    if (CheckEditError()) return;
    // The message value is also the loop's test, so it is worked out again after each move: 180 a
    // year is 45 quarterly, then 90 semi-annually, which ends the loop. At mode 1 it ends even
    // below 50.
    while (g_sngMessageValue1 < kSmallestModalPremium && g_intModeIndex > 1) {
        // Weekly to thirteen-a-year modes have no longer mode to move to: the case stops
        // rather than loop.
        if (!lengthen_mode()) {
            g_intEngineError = kErrModalPremium;
            return;
        }
        g_sngMessageValue1 = modal_premium();
    }
}

void check_income_minimum() {
    const Integer minimum = CompanyOptions.MinimumIncome();
    for (Integer a = ia(); a <= g_intMaturityAge; ++a) {
        for (const char* column : {"2L", "1L"}) {
            const Single v = static_cast<Single>(ledger_at(column, a));
            g_sngMessageValue4 = v;
            if (!(v > 0.5f && v < minimum)) continue;
            // Only the first amount found fills these message values; later ones are dropped too
            // but leave them alone. Amounts up to 0.5 are neither dropped nor reported.
            if (g_intEngineError == 0) {
                g_sngMessageValue1 = a;
                g_sngMessageValue2 = v;
                g_sngMessageValue3 = minimum;
            }
            set_ledger(column, a, 0);
            g_intEngineError = kErrIncomeBelowMinimum;
        }
    }
    if (g_intEngineError == kErrIncomeBelowMinimum) LogError("EditInitial(1)");
}

void first_stage() {
    // Moves the end age by the gap between the two issue ages: 50 against an equal age of 45 turns
    // 70 into 65. The record is changed in place, so a second stage 1 call on it would move the
    // age again.
    if (RiderRecord* misc = rider_at(rider::Misc))
        misc->ToAge = rt::CInt(misc->ToAge - (CoverageRecords(0).IssueAge - CaseValues(cv::JointEqualAge)));
    check_income_minimum();
}

}  // namespace

// Stages other than 1 and 2 end after the common part. An error already set on entry is not
// cleared here.
void EditInitial(Integer stage) {
    if (!common_part()) return;
    if (stage == 2) check_modal_premium();
    else if (stage == 1) first_stage();
}

}  // namespace engine::ux
