/*
 * Prepares one policy year before its months are run: it opens the account value, works out the
 * accumulation rider's benefit, sums the monthly charge and settles the face. The steps pass their
 * results through shared globals and ledger cells, so their order matters. The rider's base, the
 * face layers and the option adjustment carry over from year to year; a run therefore starts at
 * the issue age with that state cleared and moves upward.
 */
#include "engine/ux/monthly_charges.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/ux_globals.h"

namespace engine::ux {

namespace {

constexpr Integer kRatingRider = 40, kBaseCoverage = 60, kCeaseRider = 85, kAccumulationRider = 120;
constexpr Integer kChargeCurrent = rider::AdmExp, kChargeGuaranteed = rider::GAdmExp;

bool deduction_switch() { return CaseValues(cv::LtcAmount) == -1; }

void set_opening_values() {
    if (Year == 1) Account1 = ComponentAmounts(1) + Account1 + ComponentAmounts(3);
    AccountValue = Account1 + layers_value();
    if (Premium > 0) CumPremium += RoundSingle(Premium, 2, 0);
    Option3Factor = 1;
    // Full until age 70, where 25 x 0.04 = 1; then it falls by 0.04 a year, to 0.96 at 71 and 0 at
    // 95.
    if (CurrentOption == 3) Option3Factor = std::min(static_cast<Single>((95 - Age) * 0.04), 1.0f);
    CorridorFactor = static_cast<Single>(rate_at(rider::DBF, Age));
    if (UnitChargeMode == 1)
        BaseRiderAmount = Age > rider_cease_age(kBaseCoverage) ? 0.0f : static_cast<Single>(1000 * rider_amount(kBaseCoverage));
    // Cleared here because run_accumulation_rider returns early without the rider, which would
    // leave last year's benefit standing.
    AccumRiderBenefit = 0;
}

// The premium accumulation rider: its base stops for good at a loan, a withdrawal, a face
// decrease or a rider's end; its benefit grows at the rider's rate up to a cap.
bool accumulation_base_stops() {
    if (YearLoan > 0 || YearWithdrawal > 0 || FaceByAge(Age) < FaceByAge(Age - 1)) return true;
    // An end at 89, or at 94 below, does not stop the base: accumulate_benefit adds that rider's
    // amount to the benefit from the following age.
    if (deduction_switch() && Age == rider_cease_age(kBaseCoverage) && Age != 89) return true;
    return Age == rider_cease_age(kCeaseRider) && Age != 94;
}

void accumulate_premium_base(double g) {
    if (Age == g_intIssueAge) {
        set_cell("12Y", Age - 1, 0);
        CaseValues(cv::PremiumBaseEndYear) = 0;
        PremiumBase = Premium;
        const Integer n = static_cast<Integer>(100 - g_intIssueAge);
        // Value at age 100 of 1 paid at the start of each year; two years at 10 % give 0.21 x 1.1
        // / 0.1 = 2.31, that is 1.21 + 1.1. A zero rate would divide by zero, so it counts the
        // payments.
        const double factor = g == 0 ? n : (std::pow(1 + g, n) - 1) * (1 + g) / g;
        AccumTarget = static_cast<Single>(PremiumBase * factor);
    }
    set_cell("12Y", Age, 0);
    if (accumulation_base_stops()) PremiumBase = 0;
    // The zero test keeps the first year without a base; later years leave it alone. Issue at 45
    // and a stop at 50 record year 6.
    if (PremiumBase == 0 && CaseValues(cv::PremiumBaseEndYear) == 0)
        CaseValues(cv::PremiumBaseEndYear) = Age - g_intIssueAge + 1;
    const double prior = cell("12Y", Age - 1);
    double base = prior;
    if (PremiumBase > 0 && Age <= 99) base = (PremiumBase + prior) * (1 + g);
    // 12Y holds the uncapped base that next year builds on; cap_accumulation lowers only the copy
    // in 10Y.
    set_cell("12Y", Age, base);
    set_cell("10Y", Age, cell("12Y", Age));
}

// The cap is not lowered further to the working amount left here: that holds the year's
// withdrawal fee, which would hold the rider's benefit at 25 or 0.
void cap_accumulation() {
    double cap = 4.0 * FaceByAge(g_intIssueAge) + 4000 * rider_amount(kCeaseRider);
    if (deduction_switch()) cap += 4000 * rider_amount(kBaseCoverage);
    if (cap < cell("12Y", Age)) set_cell("10Y", Age, cap);
}

void accumulate_benefit(double g) {
    if (Age == g_intIssueAge) PremiumBase = Premium;
    // After issue a premium counts up to twice the base, so a stopped base of 0 lets no further
    // premium in while the benefit still earns interest.
    Single p = Age == g_intIssueAge ? Premium : std::min<Single>(Premium, 2 * PremiumBase);
    if (AccumTarget + static_cast<double>(FaceByAge(g_intIssueAge)) < CorridorFactor * AccountValue) p = 0;
    if (Age < 100) AccumBenefit = static_cast<Single>((static_cast<double>(AccumBenefit) + p) * (1 + g));
    AccumRiderBenefit = std::min<Single>(AccumBenefit, static_cast<Single>(cell("10Y", Age)));
    if (deduction_switch() && Age > 89 && rider_cease_age(kBaseCoverage) == 89)
        AccumRiderBenefit += static_cast<Single>(1000 * rider_amount(kBaseCoverage));
    if (Age > 94 && rider_cease_age(kCeaseRider) == 94) AccumRiderBenefit += static_cast<Single>(1000 * rider_amount(kCeaseRider));
    set_cell("11Y", Age, AccumRiderBenefit);
}

void run_accumulation_rider() {
    if (!run_rider_present(kAccumulationRider)) return;
    const double g = rate_at(kAccumulationRider, Age);
    accumulate_premium_base(g);
    cap_accumulation();
    accumulate_benefit(g);
}

void set_monthly_charge() {
    const Integer k = ChargeOffset;
    const double t1 = rate_at(kChargeCurrent, Age);
    // A product without a guaranteed table uses the current rate on both sides.
    const double t2 = has_rate_row(kChargeGuaranteed) ? rate_at(kChargeGuaranteed, Age) : t1;
    const double table_charge = g_intScenarioKind >= 3 && g_intCalcPhase != 4 ? t2 : t1;
    // Starts the year's sum afresh, so charge_face_layers has to add to it afterwards.
    MonthlyCharge = static_cast<double>(MonthlyDeduction(k + Age)) + EarlyYearsCharge(k + Age) + table_charge;
    ChargeA = MonthlyDeduction(k + Age);
    ChargeB = EarlyYearsCharge(k + Age);
    if (run_rider_present(kRatingRider)) {
        // At the issue age the 9F amount applies to every kind; 10F comes in only from the next
        // age.
        double r = cell("9F", Age);
        if (Age > g_intIssueAge && g_intScenarioKind >= 3) r = cell("10F", Age);
        if (Age > g_intIssueAge && g_intScenarioKind == MidpointScenario) r = (cell("9F", Age) + cell("10F", Age)) * 0.5;
        MonthlyCharge += r;
        ChargeA = static_cast<Single>(ChargeA + r);
    }
    // The midpoint reads both sides directly, the guaranteed one 120 places on: (5 + 2 + 6 + 3 +
    // 10 + 12) x 0.5 = 19.
    if (g_intScenarioKind == MidpointScenario)
        MonthlyCharge = (static_cast<double>(MonthlyDeduction(Age)) + EarlyYearsCharge(Age) + MonthlyDeduction(Age + 120) +
                         EarlyYearsCharge(Age + 120) + t1 + t2) *
                        0.5;
}

// A decrease comes out of the newest layers first.
void take_decrease(Integer age, double decrease) {
    for (Integer i = static_cast<Integer>(age - 1); i >= g_intIssueAge && decrease > 0; --i) {
        const double take = std::min(FaceLayers(i), decrease);
        FaceLayers(i) -= take;
        decrease -= take;
    }
}

// The layers of the ages before stay as the earlier years left them, so each year adds the
// layers of the ages it has not seen.
void charge_face_layers() {
    // Zero marks a run whose layers are not yet built.
    if (FaceLayersAge == 0) {
        FaceLayers(g_intIssueAge) = FaceByAge(g_intIssueAge);
        FaceLayersAge = g_intIssueAge;
    }
    PlanCharge = 0;
    find_face_band(BenefitAmount);
    const column_code increases(4, 'Y');
    for (Integer i = static_cast<Integer>(FaceLayersAge + 1); i <= Age; ++i) {
        // A layer is the year's change in the 4Y cell plus the change in the scheduled face; a
        // negative one is taken from older layers and its own place stays 0.
        const double c = (cell(increases, i) - cell(increases, i - 1)) + (static_cast<double>(FaceByAge(i)) - FaceByAge(i - 1));
        FaceLayers(i) = c;
        if (c < 0) {
            take_decrease(i, -c);
            FaceLayers(i) = 0;
        }
    }
    // The mark never moves back, so a repeated age does not take its decrease from the layers
    // twice.
    FaceLayersAge = std::max(FaceLayersAge, Age);
    const std::string& plan = g_strPlanSeries;
    const bool plan_counts = plan == "FWB" || plan == "FEX" || plan == "FXA" || plan == "EI ";
    // Only the layers of the last ten ages are charged.
    for (Integer i = std::max<Integer>(g_intIssueAge, static_cast<Integer>(Age - 9)); i <= Age; ++i) {
        if (FaceLayers(i) <= 0) continue;
        // The rate is that of the age the layer was made, in today's face band: 100 000 at 0.08
        // costs 8 a month.
        const double charge = FaceLayers(i) / 1000 * UnitRateTable(FaceBand, i);
        MonthlyCharge += charge;
        if (plan_counts) PlanCharge += charge;
    }
}

void adjust_face() {
    if (CurrentOption != PriorOption) {
        PriorOption = CurrentOption;
        OptionAdjustment = NextOptionAdjustment;
    }
    if (BenefitAmount != PriorFace) PriorFace = BenefitAmount;
    if (CumWithdrawals > 0 && (CurrentOption == 1 || (CurrentOption == 3 && Age >= 71))) {
        // Takes all withdrawals to date at once, so BenefitAmount must come in each year without
        // earlier ones deducted.
        BenefitAmount = static_cast<Single>(static_cast<double>(BenefitAmount) - CumWithdrawals + CumFees);
        if (static_cast<double>(OptionAdjustment) + BenefitAmount < g_dblMinimumFace) {
            BenefitAmount = static_cast<Single>(OptionAdjustment != 0 ? g_dblMinimumFace - CumWithdrawals : g_dblMinimumFace);
            if (CaseValues(cv::MinimumFaceYearBase + g_intScenarioKind) == 0)
                CaseValues(cv::MinimumFaceYearBase + g_intScenarioKind) = Year;
        }
    }
    BenefitAmount = static_cast<Single>(CurrentOption == 1 ? static_cast<double>(BenefitAmount) + OptionAdjustment
                                                           : static_cast<double>(BenefitAmount) - OptionAdjustment);
}

}  // namespace

// The rider needs the opening account value and corridor factor, and the layers' band is found
// from the face before adjust_face changes it.
void SetUpMonthlyCharges() {
    set_opening_values();
    run_accumulation_rider();
    set_monthly_charge();
    charge_face_layers();
    adjust_face();
}

}  // namespace engine::ux
