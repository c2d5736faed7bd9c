#pragma once
// The state of one UX projection run: the values the driver, the year step and the months
// share without arguments, kept from year to year and set up afresh at each run's start.
// The engine core's globals stand for the rest: the scenario kind (g_intScenarioKind), the
// projection mode (g_intCalcPhase), the last year (g_intProjectionYears) and the rate
// adjustment of a two-run kind (g_sngScenarioRateAdjust).
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "runtime/bounded_array.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// Month arrays hold 120 years of 12 months and one more.
inline constexpr rt::Long kMonthLast = 1441;
// The guaranteed kind: its accounts credit 2 % and 1 %, not the funds' rates.
inline constexpr Integer kGuaranteedKind = 3;

// Kept between runs of a case.
extern Single YearPremium;                   // the premium the next policy year starts from
extern rt::Array<Integer> ScenarioLapseYear; // 0 to 9 by kind: first lapsed policy year, 0 none
extern Integer LapsedThisYear;               // the year's lapse found by the months, 0 none
extern Integer LoanLimited;                  // 1 once a loan was cut to its limit
extern double LastSurrenderValue;
extern Single CatchUpAmount;
extern Integer MecState, GuidelineState;     // the seven-pay and guideline test states

// The run: years, ages and premiums.
extern Integer Year, Age, FirstMonth;
extern Single Premium, ModalPremium, FirstMonthExtra, PremiumSplit, IssueFace;
extern double CumPremium;
extern Single MonthCount;

// Accounts: account 1 a single balance, account 2 one layer per month of deposit.
extern double Account1, AccountValue;
extern rt::Array<double> Account2Layers, LayerGuaranteed, LayerBase;  // 1 to kMonthLast
extern rt::Array<Single> Account1Share;                               // 1 to kMonthLast
extern double Fund1Allocation, Fund2Allocation, Fund1Interest, Fund2Interest;

// Interest of the year. MonthStepValue is the product's integer that the year's interest
// hands the months with the bonus threshold (no month reads it).
extern Single MonthlyInterest, BonusThreshold, MonthStepValue;
extern double MonthlyBonus;

// Face and option.
extern Single Face, BenefitAmount, OptionAdjustment, NextOptionAdjustment, PriorFace, Option3Factor;
extern Integer PriorOption, SegmentIndex, SegmentInForce, ChargeOffset, FaceBand;
extern rt::Array<double> FaceLayers;  // 0 to 200 by attained age of the increase
extern Integer FaceLayersAge;         // the last age FaceLayers holds, 0 before the first year

// Loans and withdrawals.
extern Single YearLoan, YearWithdrawal, PriorLoan, PriorWithdrawal, RequestedWithdrawal;
extern Single MaxWithdrawal, MinWithdrawal, MaxLoan, FeeCharged, YearWithdrawalFee, CumFees;
extern Integer WithdrawalFee;
extern Single CumWithdrawals, WithdrawalsToBasis;
extern Single LoanBalance, LoanPart1, LoanPart2, LoanPart3, PreferredLimit;
extern Single LoanChargeRate, LoanCreditRate, RegularLoanRate, PreferredLoanRate;
extern Single RegularRate, PreferredRate, CreditRate, MonthlyPreferredRate;
extern Single LoanInterest, RegularInterest, PreferredInterest, LoanValue1, LoanValue2;
extern Single WithdrawalSurrenderCharge, DecreaseCharge;

// Charges of the year.
extern double MonthlyCharge, PlanCharge;
extern Single ChargeA, ChargeB, CorridorFactor, BaseRiderAmount, AccumRiderBenefit;
extern Single PremiumBase, AccumTarget, AccumBenefit;

// Year-end values.
extern Single SurrenderCharge, TotalValue, SurrenderValue;
extern Single CorridorBenefit, DeathBenefit, RiderDeathBenefit;

// No-lapse test of the months.
extern Single NetPremiumPaid, CumMinimumPremium;
extern Integer GuaranteeYears;

// Totals of the months of the year, and the month values the year end reads.
extern Single YearCoi, YearExpenseCharges, YearChargeA, YearChargeB, YearRiderCharges, YearRiderCoi;
extern Single YearInterest, YearTotalInterest, YearLoanCredit, YearPremiumCharges;
extern Single MonthInterest, MonthAmountAtRisk, RiderCoi, LoanCredit;
extern Single MonthGross, MonthNet, PremiumToTarget, PremiumAboveTarget, YearPremiumSoFar;
extern Single TargetLoadFactor, ExcessLoadFactor;
extern double MonthCoi, UnitCharges, Share1, CoiRate;

// Rates of the year's months: account 1's for a day and a month, the layers' guaranteed 1 %
// likewise, and the discount of the amount at risk.
extern double Fund1DayRate, Fund1MonthRate, GuaranteedDayRate, GuaranteedMonthRate, DiscountFactor;

// Ledger columns looked up this run (cell, set_cell): the column of a code, 0 while it has
// none, -1 when it cannot have one. A code of a number below 128 and a capital letter (the
// projection's own) has its slot by number and letter, good for the run it was looked up in
// (RunNumber, counted up by every run); any other code has its entry in RunColumns.
struct RunColumn {
    rt::Long run = 0;
    Integer column = 0;
};
inline constexpr std::size_t kRunColumnNumbers = 128;
extern std::array<RunColumn, 26 * kRunColumnNumbers> RunColumnSlots;
extern rt::Long RunNumber;
extern std::vector<std::pair<std::string, Integer>> RunColumns;

// The value of account 2: only the layers of months 1 to 12 ever hold money.
double layers_value();
// Those 12 layers and their guaranteed interest, checked once and then walked directly: the
// arrays are made once a run and never move.
struct FirstLayers {
    double* value = &Account2Layers(12) - 11;
    double* guaranteed = &LayerGuaranteed(12) - 11;
};
// A layer opens with the first deposit of its month in the run; a year on is its first
// anniversary. The value, the charges and the withdrawals go over the layers up to the
// highest opened: a run that starts in month 5 opens layer 5 first.
extern std::array<bool, 13> LayerOpened;  // 1 to 12
extern rt::Long HighestOpenLayer;         // 0 before the first deposit
inline void open_layer(rt::Long month) {
    LayerOpened[static_cast<std::size_t>(month)] = true;
    HighestOpenLayer = std::max(HighestOpenLayer, month);
}
inline rt::Long layers_in_use() { return HighestOpenLayer; }
// Takes `amount` out of the layers, newest first; what the oldest cannot give is dropped.
void take_from_layers(double amount);

// The walks over the first `top` layers, inline in the months, which take and sum them once or
// twice each.
namespace layer_walk {

// Added in order, four at a time. After the first year all 12 are in use, a fixed count the
// compiler lays out in full.
inline double sum_of(const double* layer, rt::Long top) {
    double sum = 0;
    const auto add_four = [&](rt::Long m) {
        sum += layer[m];
        sum += layer[m + 1];
        sum += layer[m + 2];
        sum += layer[m + 3];
    };
    if (top == 12) {
        for (rt::Long m = 0; m < 12; m += 4) add_four(m);
        return sum;
    }
    rt::Long m = 0;
    for (; m + 4 <= top; m += 4) add_four(m);
    for (; m < top; ++m) sum += layer[m];
    return sum;
}

inline void take_from(double* layer, rt::Long top, double amount) {
    for (rt::Long m = top - 1; m >= 0 && amount != 0; --m) {
        layer[m] -= amount;
        amount = 0;
        if (layer[m] < 0) {
            amount = -layer[m];
            layer[m] = 0;
        }
    }
}

}  // namespace layer_walk

// Both in turn, the layers looked up once: the months charge the layers and then read them.
inline double layers_value_after_taking(double amount, const FirstLayers& first = FirstLayers()) {
    const rt::Long top = layers_in_use();
    if (top < 1) return 0;
    layer_walk::take_from(first.value, top, amount);
    return layer_walk::sum_of(first.value, top);
}

// FaceBand for the face `amount`. The product's bands stay as they are for a run, so a band
// is found again only for another amount (the year's set-up and its months ask for up to two
// amounts a year, mostly the same every year) or in another run.
void find_face_band(double amount);

// The month arrays and MonthCount of a fresh run.
void clear_month_arrays();
// Every value of the run at 0, the month arrays empty; the values kept between runs stay.
void reset_run_state();
// Every value above back to its state before a case.
void reset_projection_globals();

}  // namespace engine::ux
