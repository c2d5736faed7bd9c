#include "engine/ux/monthly_account_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/cent_rounding.h"
#include "engine/ux/coi_rates.h"
#include "engine/ux/detail_trace.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/projection_rates.h"
#include "engine/ux/segment_coi_rate.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"

namespace engine::ux {

namespace {

constexpr Integer kNetRiskRider = 30, kNetRiskRate = 31, kExcessLoad = 3;
constexpr rt::Long kProductRiderBlockOffset = 1379;

// What the months read of the rate tables and riders at the year's age: nothing changes
// them between the year's set-up and its end.
struct YearRates {
    double corridor_factor = 0;
    Single excess_load_factor = 1;
    std::optional<Integer> premium_fee;  // taken at the year's first paid month
    bool net_risk_rider = false;
    double net_risk_rate = 0;
    // The loads' shares of the premium charged and the loan values' monthly growth: the load
    // factors, the loan parts and their rates stay as the year's set-up left them until its
    // months are done.
    double target_load_charge = 0, excess_load_charge = 0;
    double loan_value1_growth = 0, loan_value2_growth = 0;
};
YearRates year_rates;

void set_year_rates() {
    year_rates.corridor_factor = rate_at(rider::DBF, Age);
    year_rates.excess_load_factor = 1;
    if (ProductRecord.integer_at(kProductRiderBlockOffset + 2 * kExcessLoad) > 0)
        year_rates.excess_load_factor = static_cast<Single>(1 - rate_at(kExcessLoad, Age));
    year_rates.premium_fee.reset();
    year_rates.net_risk_rider = run_rider_present(kNetRiskRider);
    year_rates.net_risk_rate = year_rates.net_risk_rider ? rate_at(kNetRiskRate, Age) : 0.0;
    year_rates.target_load_charge = 1.0 - TargetLoadFactor;
    year_rates.excess_load_charge = 1.0 - year_rates.excess_load_factor;
    year_rates.loan_value1_growth = static_cast<double>(LoanPart1) * CreditRate;
    year_rates.loan_value2_growth = static_cast<double>(LoanPart2) * MonthlyPreferredRate;
}

Integer year_premium_fee() {
    if (!year_rates.premium_fee) {
        const RiderRecord* fee_rider = rider_of_kind(rider::Misc);
        year_rates.premium_fee = fee_rider ? rt::CInt(static_cast<double>(fee_rider->IssueRate)) : Integer{0};
    }
    return *year_rates.premium_fee;
}

bool guaranteed_load_kind() { return g_intScenarioKind >= 3 && g_intScenarioKind <= 5; }

void set_load_factor() {
    find_face_band(BenefitAmount);
    const double current = TargetLoadRates(FaceBand, Age), guaranteed = GuaranteedLoadRates(FaceBand, Age);
    double load = guaranteed_load_kind() ? guaranteed : current;
    if (g_intScenarioKind == MidpointScenario) load = (current + guaranteed) * 0.5;
    TargetLoadFactor = static_cast<Single>(1 - load);
}

void clear_year_totals() {
    YearCoi = YearExpenseCharges = YearChargeA = YearChargeB = YearRiderCharges = YearRiderCoi = 0;
    YearInterest = YearTotalInterest = YearLoanCredit = YearPremiumCharges = 0;
}

// What the cost of insurance rate reads of the plan and its riders, read once a run: nothing
// in a run changes the product record or the riders.
const CoiRateBasis& run_coi_basis() {
    static rt::Long run = 0;
    static CoiRateBasis basis;
    if (run != RunNumber) {
        basis = coi_rate_basis_for(false);
        run = RunNumber;
    }
    return basis;
}

void start_year() {
    switch_detail_trace();
    Single flat_extra = 0;
    CoiRate = SegmentCoiRate(run_coi_basis(), g_intScenarioKind, Age, SegmentIndex, flat_extra, TraceMonth.SegmentRate,
                             BenefitAmount, FaceOptionByAge(Age), 0);
    clear_year_totals();
    set_load_factor();
    set_year_rates();
    YearPremiumSoFar = 0;
    NetPremiumPaid = static_cast<Single>(static_cast<double>(NetPremiumPaid) + Premium - YearWithdrawal);
    // A discount factor that is not above 0 discounts nothing.
    DiscountFactor = CaseValues(cv::MonthlyGuaranteedFactor) > 0 ? CaseValues(cv::MonthlyGuaranteedFactor) : 1.0;
    CumMinimumPremium = static_cast<Single>(CumMinimumPremium + cell(column_code(2, 'P'), Age));
    if (Year > CaseValues(cv::NoLapseYears)) CumMinimumPremium = -1000000;
    LapsedThisYear = 0;
    LoanValue1 = LoanPart1;
    LoanValue2 = LoanPart2;
}

void credit_account1(double new_money) {
    if (Fund1Allocation <= 0) return;
    const double interest = round_to_cent(Fund1DayRate * new_money) + round_to_cent(Fund1MonthRate * (Account1 - new_money));
    Account1 += interest;
    MonthInterest = static_cast<Single>(interest);
}

// Adds the month's credits to the layers and to their guaranteed interest, two layers at a
// time, laid out in full.
void add_layer_credits(double* layers, double* guaranteed, const std::array<double, 12>& credit) {
    using cents::Pair;
    const auto add_to = [](double* at, Pair c) {
        Pair v;
        std::memcpy(&v, at, sizeof v);
        v += c;
        std::memcpy(at, &v, sizeof v);
    };
#pragma GCC unroll 6
    for (int i = 0; i < 12; i += 2) {
        Pair c;
        std::memcpy(&c, credit.data() + i, sizeof c);
        add_to(guaranteed + i, c);
        add_to(layers + i, c);
    }
}

// On its anniversary a layer gets the account-2 rate on its value a year ago (its opening
// deposit the first time), less the guaranteed interest it has had since; returns that amount.
double add_anniversary(int month, double& layer, double& guaranteed) {
    const double anniversary = round_to_cent(Fund2Interest * LayerBase(month) - guaranteed);
    LayerBase(month) = layer + anniversary;
    guaranteed = 0;
    layer += anniversary;
    return anniversary;
}

// Credits the layers and returns their value as layers_value() gives it, summed in the same
// order once all 12 are in use. Every layer has its guaranteed credit (an empty one 0); the
// month's own layer has its deposit and the deposit's days' credit too.
double credit_account2(int month, double deposit, bool anniversary_month, const FirstLayers& first) {
    if (Fund2Allocation <= 0) return layers_value();
    double* layers = first.value;
    double* guaranteed = first.guaranteed;
    const int own = month - 1;
    std::array<double, 12> credit;
    round_products_to_cents(GuaranteedMonthRate, layers, credit.data());
    credit[own] += round_to_cent(GuaranteedDayRate * deposit);
    layers[own] += deposit;
    add_layer_credits(layers, guaranteed, credit);
    const bool anniversary_due = g_intScenarioKind != 3 && anniversary_month;
    const double anniversary = anniversary_due ? add_anniversary(month, layers[own], guaranteed[own]) : 0.0;
    double interest = MonthInterest, sum = 0;
#pragma GCC unroll 12
    for (int i = 0; i < 12; ++i) {
        interest += credit[i];
        sum += layers[i];
    }
    if (anniversary_due) interest += anniversary;
    MonthInterest = static_cast<Single>(interest);
    return layers_in_use() == 12 ? sum : layers_value();
}

// The month's death benefit; Benefit is what the corridor is compared with.
void set_death_benefit(int month, double& value_add, Single& benefit) {
    CorridorFactor = static_cast<Single>(year_rates.corridor_factor);
    CorridorBenefit = static_cast<Single>(CorridorFactor * AccountValue);
    DeathBenefit = BenefitAmount;
    value_add = CurrentOption >= 2 ? AccountValue : 0.0;
    bool option3_marked = false;
    if (CurrentOption == 3 && static_cast<Single>(static_cast<double>(DeathBenefit) * Option3Factor + AccountValue) > DeathBenefit) {
        DeathBenefit = static_cast<Single>(static_cast<double>(DeathBenefit) * Option3Factor);
        option3_marked = true;
    }
    benefit = static_cast<Single>(DeathBenefit + value_add);
    TraceMonth.Marker = option3_marked ? '*' : ' ';
    if (CurrentOption == 3 && !option3_marked) {
        benefit = DeathBenefit;
        value_add = 0;
    }
    if (CorridorBenefit > benefit) {
        DeathBenefit = CorridorBenefit;
        value_add = 0;
        if (CvatKind != 0 && Year == 1 && g_intScenarioKind == 1 && month == 1)
            CaseValues(cv::CorridorBenefit) = CorridorBenefit;
    }
}

void charge_rider_coi(Single benefit) {
    RiderDeathBenefit = static_cast<Single>(static_cast<double>(AccumRiderBenefit) + BaseRiderAmount);
    if (CorridorBenefit > benefit) {
        RiderDeathBenefit = std::max<Single>(static_cast<Single>(static_cast<double>(RiderDeathBenefit) - (CorridorBenefit - benefit)), 0);
        if (CaseValues(cv::CorridorYear) == 0) CaseValues(cv::CorridorYear) = Year;
    }
    MonthCoi = UnitCharges = 0;
    RiderCoi = 0;
    if (UnitChargeMode == 1) {
        Single amount = static_cast<Single>(static_cast<double>(BaseRiderAmount) - RiderDeathBenefit), value = 0;
        UnitCharges = MonthlyUnitCharges(g_intScenarioKind, Age, amount, value);
    } else if (RiderDeathBenefit != 0) {
        // Without a rider benefit there is no rider charge to rate.
        RiderCoi = static_cast<Single>(RiderDeathBenefit * BaseCoiRate("", g_intScenarioKind, Age));
        MonthCoi = RoundSingle(static_cast<Single>(RiderCoi + 0.001), 2, 0);
    }
    YearRiderCoi += RiderCoi;
}

void charge_base_coi(Single available, double value_add) {
    Single value_for_risk = static_cast<Single>(static_cast<double>(MonthInterest) + available);
    MonthAmountAtRisk = 0;
    for (Integer s = SegmentInForce; s <= SegmentIndex; ++s) {
        const double discounted = (static_cast<double>(DeathBenefit) + value_add) / DiscountFactor;
        const Single offset = static_cast<Single>(discounted) < value_for_risk ? static_cast<Single>(discounted) : value_for_risk;
        const double at_risk = round_single_to_cent(static_cast<Single>(discounted - offset));
        value_for_risk -= offset;
        MonthAmountAtRisk = static_cast<Single>(MonthAmountAtRisk + at_risk);
        MonthCoi += round_to_cent(CoiRate * at_risk);
        if (year_rates.net_risk_rider) MonthCoi += round_to_cent(year_rates.net_risk_rate / 1000 * at_risk);
    }
}

// Account 1 bears its share of the charges; the layers the rest, newest first. Returns the
// layers' value after.
double deduct_charges(const FirstLayers& first) {
    const double total = MonthCoi + MonthlyCharge + UnitCharges;
    const double charge1 = total * Share1;
    double charge2 = total - charge1;
    Account1 -= charge1;
    if (Account1 < 0) {
        charge2 += -Account1;
        Account1 = 0;
    }
    return layers_value_after_taking(charge2, first);
}

// The layers' value at a month's end, which the next month of the year starts from.
std::optional<double> closing_layers;

// The layers' value before the month's credits: last month's closing value, kept once all
// 12 are open (the open layers only grow within a run).
double opening_layers() { return closing_layers ? *closing_layers : layers_value(); }

void add_month_totals(int month, double layers) {
    if (layers_in_use() == 12) closing_layers = layers;
    AccountValue = Account1 + layers;
    if ((AccountValue - BonusThreshold) * MonthlyBonus > 0)
        MonthInterest = static_cast<Single>(MonthInterest + (AccountValue - LoanBalance) * MonthlyBonus);
    YearPremiumCharges = static_cast<Single>(YearPremiumCharges + year_rates.target_load_charge * PremiumToTarget +
                                             year_rates.excess_load_charge * PremiumAboveTarget);
    YearCoi = static_cast<Single>(YearCoi + MonthCoi);
    YearExpenseCharges = static_cast<Single>(YearExpenseCharges + (MonthlyCharge - UnitCharges));
    YearChargeA = static_cast<Single>(YearChargeA + (ChargeA - UnitCharges));
    YearChargeB += ChargeB;
    YearRiderCharges = static_cast<Single>(YearRiderCharges + PlanCharge);
    YearInterest += MonthInterest;
    YearTotalInterest = static_cast<Single>(YearTotalInterest + (static_cast<double>(MonthInterest) + LoanCredit));
    YearLoanCredit += LoanCredit;
    // The totals above take the credit left by the month before (0 at a run's start); this
    // month's own, on the loaned values before their accrual, goes into the next month's.
    LoanCredit = static_cast<Single>(static_cast<double>(LoanValue1) * CreditRate + static_cast<double>(LoanValue2) * MonthlyPreferredRate);
    LoanValue1 = static_cast<Single>(LoanValue1 + year_rates.loan_value1_growth);
    LoanValue2 = static_cast<Single>(LoanValue2 + year_rates.loan_value2_growth);
    AccountValue = Account1 + layers + LoanValue1 + LoanValue2;
    if (DetailFlag != 0) RecordMonthDetail(static_cast<Integer>(month));
    MonthNet = 0;
}

// MonthPremium, inline in the months.
[[gnu::always_inline]] inline void take_month_premium(int month) {
    const Integer payments = PaymentMonths(month);
    MonthGross = static_cast<Single>(static_cast<double>(ModalPremium) * payments + FirstMonthExtra);
    FirstMonthExtra = 0;
    PremiumToTarget = MonthGross;
    PremiumAboveTarget = 0;
    YearPremiumSoFar += MonthGross;
    if (MonthGross > 0 && YearPremiumSoFar > PremiumSplit) {
        PremiumAboveTarget = YearPremiumSoFar - PremiumSplit;
        if (PremiumAboveTarget >= MonthGross) {
            PremiumToTarget = 0;
            PremiumAboveTarget = MonthGross;
        } else {
            PremiumToTarget = MonthGross - PremiumAboveTarget;
        }
    }
    ExcessLoadFactor = year_rates.excess_load_factor;
    MonthNet = static_cast<Single>(static_cast<double>(PremiumToTarget) * TargetLoadFactor +
                                   static_cast<double>(PremiumAboveTarget) * ExcessLoadFactor);
    if (payments > 0 && MonthNet > 0) {
        const Integer fee = year_premium_fee();
        MonthNet -= fee;
        YearPremiumCharges += fee;
    }
}

// Returns false when the account value is gone and the year's months end.
bool project_month(int month, const FirstLayers& first) {
    MonthCount += 1;
    take_month_premium(month);
    const Single available = static_cast<Single>(month == 1 ? static_cast<double>(MonthNet) + AccountValue
                                                            : AccountValue - LoanValue2 - LoanValue1 + MonthNet);
    const double new_money = static_cast<double>(MonthNet) * Fund1Allocation;
    const double deposit = static_cast<double>(MonthNet) * Fund2Allocation;
    Account1 += new_money;
    // A layer's first deposit is its base for its first anniversary, a year on; the
    // layer's month index holds it whichever month of the year the run starts in.
    // fault: a base set each month at the run's month count, with an anniversary in every
    // month of a year other than 1, would credit a policy in force a year's account-2 rate
    // on a deposit of that month, and a run from a later month (or after a year whose months
    // ended early) would true its layers up on another month's deposit.
    const bool anniversary_month = LayerOpened[static_cast<std::size_t>(month)];
    if (!anniversary_month) {
        LayerBase(month) = deposit;
        open_layer(month);
    }
    AccountValue = Account1 + deposit + opening_layers();
    const rt::Long m = static_cast<rt::Long>(MonthCount);
    if (AccountValue <= 0) return Account1Share(m) = 1, false;
    // fault: left to account 1's credit alone, the month's interest of a policy with
    // nothing in account 1 would carry every earlier month's, counting it again in the
    // year's interest and taking it off the amount at risk; each month starts from 0.
    MonthInterest = 0;
    credit_account1(new_money);
    AccountValue = Account1 + credit_account2(month, deposit, anniversary_month, first);
    if (AccountValue <= 0) return Account1Share(m) = 1, false;
    Share1 = Account1 / AccountValue;
    Account1Share(m) = static_cast<Single>(1 - Share1);
    double value_add = 0;
    Single benefit = 0;
    set_death_benefit(month, value_add, benefit);
    charge_rider_coi(benefit);
    charge_base_coi(available, value_add);
    add_month_totals(month, deduct_charges(first));
    return true;
}

void capitalise_loan_interest() {
    LoanPart1 = static_cast<Single>(LoanPart1 + static_cast<double>(RegularInterest) * LoanInterestFactor);
    LoanPart2 = static_cast<Single>(LoanPart2 + static_cast<double>(PreferredInterest) * LoanInterestFactor);
    LoanBalance = static_cast<Single>(LoanBalance + (static_cast<double>(RegularInterest) + PreferredInterest) * LoanInterestFactor);
}

// The no-lapse guarantee keeps a policy whose account value is still positive, whose
// premiums cover the minimums and that has no loans or withdrawals.
void test_lapse() {
    if (AccountValue - SurrenderCharge - LoanBalance > 0) return;
    const bool guaranteed = Year <= GuaranteeYears;
    const bool kept = AccountValue > 0 && static_cast<Single>(CumMinimumPremium - 0.005) <= NetPremiumPaid && guaranteed &&
                      static_cast<Single>(static_cast<double>(LoanBalance) + CumWithdrawals) <= 0;
    LapsedThisYear = kept ? Integer{0} : Year;
    if (static_cast<Single>(static_cast<double>(NetPremiumPaid) - LoanBalance) >= CumMinimumPremium && guaranteed) LapsedThisYear = 0;
    if (g_intClientUpdateCode >= 41 && g_intClientUpdateCode <= 43) LapsedThisYear = 0;
}

// The second run of a two-run kind tops the value up toward the first run's in years 19
// and 20, in the shares of the accounts.
// Outside that run's years the amount keeps what it last held (the detail trace shows it).
void add_catch_up() {
    if (g_sngScenarioRateAdjust != 0 || LapsedThisYear != 0 || ScenarioRunCounts(g_intScenarioKind) != 2) return;
    CatchUpAmount = 0;
    if (Year == 19) CatchUpAmount = static_cast<Single>((ScenarioResults(1) - AccountValue) / 2);
    if (Year == 20) CatchUpAmount = static_cast<Single>(ScenarioResults(2) - AccountValue);
    if (CatchUpAmount <= 0) return;
    Account1 += CatchUpAmount * Share1;
    Account2Layers(12) += CatchUpAmount * (1 - Share1);
    AccountValue += CatchUpAmount;
}

}  // namespace

void SetMonthRates() {
    Fund1DayRate = std::pow(1 + Fund1Interest, 1.0 / 365) - 1;
    Fund1MonthRate = std::pow(1 + Fund1Interest, 1.0 / 12) - 1;
    GuaranteedDayRate = std::pow(1.01, 1.0 / 365) - 1;
    GuaranteedMonthRate = std::pow(1.01, 1.0 / 12) - 1;
}

void MonthPremium(int month) { take_month_premium(month); }

void ProjectPolicyMonths() {
    start_year();
    closing_layers.reset();
    const FirstLayers first;
    int month = FirstMonth;
    while (month <= 12 && project_month(month, first)) ++month;
    TraceMonth.Month = static_cast<Integer>(month);
    FirstMonth = 1;
    capitalise_loan_interest();
    test_lapse();
    add_catch_up();
}

}  // namespace engine::ux
