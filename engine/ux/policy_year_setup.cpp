#include "engine/ux/policy_year_setup.h"

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/guideline_recalc.h"
#include "engine/ux/monthly_account_values.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/segment_surrender_charges.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

constexpr rt::Long kBonusThresholdOffset = 1290, kMonthStepValueOffset = 648;

bool monthly_factor_kind(Integer kind) { return kind >= 3 && kind <= 5; }

column_code rate_column(Integer kind) { return {kind, 'M'}; }

void set_premium() {
    YearWithdrawalFee = 0;
    if (Year > PremiumEndYear && g_intCalcPhase < 4) Premium = 0;
    if (RatingMultiple > 1 && Age - g_intIssueAge < PremiumOptionYears) {
        if (PremiumOption == "MINIMUM") Premium = static_cast<Single>(cell("2P", Age + InforceYears));
        if (PremiumOption == "TARGET") Premium = static_cast<Single>(cell("1P", Age + InforceYears));
    }
}

// Every kind credits the fund table's rates and kind 3 its fixed ones (set at the run's
// start), but the midpoint kind its own rate of the year.
// fault: with the funds' current rates the midpoint kind, whose rates are the mean of the
// current and the guaranteed ones, would credit the current rates under half-guaranteed
// charges; its rate column holds that mean, and its accounts credit it.
void set_credited_rates() {
    if (g_intScenarioKind != MidpointScenario) return;
    const double rate = scenario_annual_rate(g_intScenarioKind, Year) + g_sngScenarioRateAdjust;
    if (rate == Fund1Interest && Fund1MonthRate != 0) return;
    Fund1Interest = Fund2Interest = rate;
    SetMonthRates();
}

// The month's rates of a yearly rate and of the rate with its bonus. A scenario mostly credits
// one rate for many years, so the last pair is kept with its rates, compared each year.
struct BonusMonthRates {
    Single yearly = 0, with_bonus = 0;
    Single month = 0;
    double with_bonus_month = 0;
    bool known = false;

    void find(Single r, Single b) {
        if (known && r == yearly && b == with_bonus) return;
        yearly = r;
        with_bonus = b;
        known = true;
        with_bonus_month = MonthlyRate(b, 1);
        month = static_cast<Single>(std::pow(1.0 + r, 1.0 / 12) - 1);
    }
};

void set_interest() {
    static BonusMonthRates rates;
    const Integer kind = g_intScenarioKind;
    Single r = static_cast<Single>(cell(rate_column(kind), Year) - 1 + g_sngScenarioRateAdjust);
    MonthlyBonus = 0;
    if (kind < 3 || kind == MidpointScenario) {
        if (kind == 2) r = static_cast<Single>(cell("2M", Year));
        // The bonus weight outside the midpoint kind is the whole bonus rate.
        const double weight = kind == MidpointScenario ? 0.5 : 1.0;
        rates.find(r, static_cast<Single>(r + product::BonusRate() * weight / 100));
        r = rates.month;
        MonthlyBonus = rates.with_bonus_month - r;
        BonusThreshold = ProductRecord.single_at(kBonusThresholdOffset);
        MonthStepValue = ProductRecord.integer_at(kMonthStepValueOffset);
    }
    MonthlyInterest = static_cast<Single>(0.001 * RoundSingle(static_cast<Single>(1000.0 * r), 5, 0));
    set_credited_rates();
}

// The increase rider's amount falls with every face decrease, never below 0.
void add_increase_rider() {
    if (!run_rider_present(rider::GIR)) return;
    double a = cell("4Y", Age);
    for (Integer i = static_cast<Integer>(g_intIssueAge + 1); i <= Age; ++i)
        if (FaceByAge(i) < FaceByAge(i - 1)) a += static_cast<double>(FaceByAge(i)) - FaceByAge(i - 1);
    if (a < 0) a = 0;
    set_cell("11Y", Age, a);
    BenefitAmount = static_cast<Single>(BenefitAmount + a);
}

// Every mode takes the face of the attained age. fault: nothing names a segment for the
// closing run, so the face at the start age of segment 0 (age 0, before any issue age)
// would be 0: the closing run would project a policy without a face and note the lapse
// year of that policy; it projects the face of each year like the other runs.
void set_face() {
    BenefitAmount = FaceByAge(Age);
    add_increase_rider();
    Face = BenefitAmount;
}

void add_opening_amounts() {
    if (Year != 1) return;
    FirstMonthExtra = ComponentAmounts(0) + ComponentAmounts(2);
    AccountValue = AccountValue + ComponentAmounts(1) + ComponentAmounts(3);
    CumPremium = CumPremium + FirstMonthExtra + AccountValue;
    NetPremiumPaid = static_cast<Single>(NetPremiumPaid + CumPremium);
}

void set_modal_premium() {
    ModalPremium = Premium;
    if (g_intPaymentsPerYear > 1)
        ModalPremium = static_cast<Single>(RoundSingle(static_cast<Single>(Premium / g_intPaymentsPerYear), 2, 0.5f));
}

}  // namespace

double scenario_annual_rate(Integer kind, Integer year) {
    // A kind's column mostly holds one factor for many years: the last one is kept with its
    // rate, compared each time.
    static struct {
        double factor = 0;
        bool monthly = false;
        double rate = 0;
    } last;
    const double factor = cell(rate_column(kind), year);
    if (factor <= 0) return 0;
    const bool monthly = monthly_factor_kind(kind);
    if (factor == last.factor && monthly == last.monthly) return last.rate;
    const double annual = monthly ? std::pow(factor, 12) - 1 : factor - 1;
    // The column holds singles: the rate is good to a thousandth of a percent.
    last = {factor, monthly, RoundDouble(annual, 5, 0)};
    return last.rate;
}

void WalkSegments() {
    if (SegmentIndex + 1 > SegmentCount || Age != SegmentStartAge(SegmentIndex + 1)) return;
    ++SegmentIndex;
    if (SegmentAmount(SegmentIndex - 1) > SegmentAmount(SegmentIndex)) SegmentInForce = SegmentIndex;
    SegmentIndex = SegmentInForce;
    // fault: sent to the guaranteed segment like the other kinds from 3, the midpoint kind
    // would average the guaranteed segment's rate with itself and be charged the guaranteed
    // cost of insurance; it keeps its segment, whose current rate the cost of insurance
    // rate averages with the guaranteed one.
    if (g_intScenarioKind >= 3 && g_intScenarioKind != MidpointScenario)
        SegmentIndex = SegmentInForce = static_cast<Integer>(SegmentCount + 1);
}

void SetUpPolicyYear() {
    set_premium();
    set_interest();
    set_face();
    // Before the amounts paid at issue join the premiums to date: the limit tests count
    // them in the first year themselves, and may cut them.
    RecalcGuidelinePremiums(1, 2);
    RecalcGuidelinePremiums(3, 3);
    add_opening_amounts();
    set_modal_premium();
    SegmentSurrenderCharge(1, Age, SurrenderCharge, WithdrawalSurrenderCharge, DecreaseCharge);
    PremiumSplit = static_cast<Single>(g_dblMaximumFace);
    WalkSegments();
}

}  // namespace engine::ux
