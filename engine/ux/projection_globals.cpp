/*
 * Holds the working state that the projection's steps share, together with the helpers that clear
 * it, total or reduce the account layers and look up the face band. The driver calls
 * reset_run_state at every start of a run, then fills in the opening values, and the year steps
 * read and update the same variables. Since these are plain globals, only one projection can be
 * under way at a time. A smaller group of values outlives a run and is cleared only by
 * reset_projection_globals.
 */
#include "engine/ux/projection_globals.h"

#include <algorithm>

#include "engine/framework/core/rating_classes.h"

namespace engine::ux {

// The values from here to GuidelineState are left alone by reset_run_state, so a later run can
// still see what an earlier one stored. ScenarioLapseYear has one entry for each scenario kind
// from 0 to 9.
Single YearPremium = 0;
rt::Array<Integer> ScenarioLapseYear(0, 9);
Integer LapsedThisYear = 0, LoanLimited = 0;
double LastSurrenderValue = 0;
Single CatchUpAmount = 0;
Integer MecState = 0, GuidelineState = 0;

// Year counts policy years from 1, and Age is the issue age plus Year less 1.
Integer Year = 0, Age = 0, FirstMonth = 0;
Single Premium = 0, ModalPremium = 0, FirstMonthExtra = 0, PremiumSplit = 0, IssueFace = 0;
double CumPremium = 0;
// Also tells clear_month_arrays how much of Account1Share was written, so it must keep its value
// until that function has read it.
Single MonthCount = 0;

double Account1 = 0, AccountValue = 0;
// These arrays have no elements until the first clear_month_arrays, so a reset must come before
// any use of them.
rt::Array<double> Account2Layers, LayerGuaranteed, LayerBase;
std::array<bool, 13> LayerOpened{};
rt::Long HighestOpenLayer = 0;
rt::Array<Single> Account1Share;
// Shares and rates are fractions: the driver divides the fund table's percentages by 100, so 50
// becomes 0.5.
double Fund1Allocation = 0, Fund2Allocation = 0, Fund1Interest = 0, Fund2Interest = 0;

Single MonthlyInterest = 0, BonusThreshold = 0, MonthStepValue = 0;
double MonthlyBonus = 0;

Single Face = 0, BenefitAmount = 0, OptionAdjustment = 0, NextOptionAdjustment = 0, PriorFace = 0, Option3Factor = 0;
Integer PriorOption = 0, SegmentIndex = 0, SegmentInForce = 0, ChargeOffset = 0, FaceBand = 0;
rt::Array<double> FaceLayers(0, 200);
Integer FaceLayersAge = 0;

Single YearLoan = 0, YearWithdrawal = 0, PriorLoan = 0, PriorWithdrawal = 0, RequestedWithdrawal = 0;
Single MaxWithdrawal = 0, MinWithdrawal = 0, MaxLoan = 0, FeeCharged = 0, YearWithdrawalFee = 0, CumFees = 0;
// The reset sets this to 0 and the driver then puts in 25, so a value set before the run starts is
// lost.
Integer WithdrawalFee = 0;
Single CumWithdrawals = 0, WithdrawalsToBasis = 0;
// At the start of a run the balance is LoanPart1 plus LoanPart3, taken from the loans in force,
// while LoanPart2 starts at 0.
Single LoanBalance = 0, LoanPart1 = 0, LoanPart2 = 0, LoanPart3 = 0, PreferredLimit = 0;
Single LoanChargeRate = 0, LoanCreditRate = 0, RegularLoanRate = 0, PreferredLoanRate = 0;
Single RegularRate = 0, PreferredRate = 0, CreditRate = 0, MonthlyPreferredRate = 0;
Single LoanInterest = 0, RegularInterest = 0, PreferredInterest = 0, LoanValue1 = 0, LoanValue2 = 0;
Single WithdrawalSurrenderCharge = 0, DecreaseCharge = 0;

double MonthlyCharge = 0, PlanCharge = 0;
Single ChargeA = 0, ChargeB = 0, CorridorFactor = 0, BaseRiderAmount = 0, AccumRiderBenefit = 0;
Single PremiumBase = 0, AccumTarget = 0, AccumBenefit = 0;

Single SurrenderCharge = 0, TotalValue = 0, SurrenderValue = 0;
Single CorridorBenefit = 0, DeathBenefit = 0, RiderDeathBenefit = 0;

Single NetPremiumPaid = 0, CumMinimumPremium = 0;
Integer GuaranteeYears = 0;

Single YearCoi = 0, YearExpenseCharges = 0, YearChargeA = 0, YearChargeB = 0, YearRiderCharges = 0, YearRiderCoi = 0;
Single YearInterest = 0, YearTotalInterest = 0, YearLoanCredit = 0, YearPremiumCharges = 0;
Single MonthInterest = 0, MonthAmountAtRisk = 0, RiderCoi = 0, LoanCredit = 0;
Single MonthGross = 0, MonthNet = 0, PremiumToTarget = 0, PremiumAboveTarget = 0, YearPremiumSoFar = 0;
Single TargetLoadFactor = 0, ExcessLoadFactor = 0;
double MonthCoi = 0, UnitCharges = 0, Share1 = 0, CoiRate = 0;
double Fund1DayRate = 0, Fund1MonthRate = 0, GuaranteedDayRate = 0, GuaranteedMonthRate = 0, DiscountFactor = 0;
std::array<RunColumn, 26 * kRunColumnNumbers> RunColumnSlots;
// Starts at 1 so that the blank entries of the face band cache, whose run is 0, can never match.
rt::Long RunNumber = 1;
std::vector<std::pair<std::string, Integer>> RunColumns;

double layers_value() {
    // With no layer in use the value is 0 and the layer walk is not called.
    const rt::Long top = layers_in_use();
    return top < 1 ? 0 : layer_walk::sum_of(FirstLayers().value, top);
}

void take_from_layers(double amount) {
    // With no layer in use nothing is taken, and the caller is not told that the amount was left
    // over.
    const rt::Long top = layers_in_use();
    if (top > 0) layer_walk::take_from(FirstLayers().value, top, amount);
}

// Remembers the last two amounts looked up, so a run that switches between two faces calls
// FindBand only once for each. Amounts must be exactly equal to match. The result is reused for
// the rest of the run, which holds only while the band for an amount does not change within it.
void find_face_band(double amount) {
    struct Found {
        rt::Long run = 0;
        double amount = 0;
        Integer band = 0;
    };
    static std::array<Found, 2> found;
    static std::size_t older = 0;
    for (const Found& f : found)
        if (f.run == RunNumber && f.amount == amount) {
            FaceBand = f.band;
            return;
        }
    FindBand(amount, FaceBand);
    // The entry written longest ago is replaced, and a match does not renew an entry: after
    // amounts A and B, a new C takes A's place even if A was just used.
    found[older] = {RunNumber, amount, FaceBand};
    older = 1 - older;
}

// The layers, their guaranteed interest and their bases are the year's 12 months: only the
// first 12 are ever written. Account1Share is written up to MonthCount. So only those need
// clearing; the arrays are made once.
void clear_month_arrays() {
    // The arrays start at index 1, so data() points at month 1 and the fills below clear months 1
    // to 12. Code that wrote a later layer would leave its value for the next run.
    for (auto* a : {&Account2Layers, &LayerGuaranteed, &LayerBase})
        if (!a->allocated()) *a = rt::Array<double>(1, kMonthLast);
    if (!Account1Share.allocated()) Account1Share = rt::Array<Single>(1, kMonthLast);
    std::fill_n(Account2Layers.data(), 12, 0.0);
    std::fill_n(LayerGuaranteed.data(), 12, 0.0);
    std::fill_n(LayerBase.data(), 12, 0.0);
    // At least 12 and at most kMonthLast elements are cleared: a count of 0 clears 12 and a count
    // of 30 clears 30. The upper bound keeps the fill inside the array.
    const auto used = static_cast<std::size_t>(std::clamp<rt::Long>(static_cast<rt::Long>(MonthCount), 12, kMonthLast));
    std::fill_n(Account1Share.data(), used, Single{0});
    LayerOpened.fill(false);
    HighestOpenLayer = 0;
    // Set to 0 only now, because the size of the fill above was taken from it.
    MonthCount = 0;
}

// The lists are kept by hand, so a new variable that belongs to one run must be added here or it
// carries its value into the next. MonthCount is left out on purpose, since clear_month_arrays
// still needs the old count.
void reset_run_state() {
    for (Single* s : {&Premium, &ModalPremium, &FirstMonthExtra, &PremiumSplit, &IssueFace,
                      &MonthlyInterest, &BonusThreshold, &MonthStepValue, &Face, &BenefitAmount, &OptionAdjustment,
                      &NextOptionAdjustment, &PriorFace, &Option3Factor, &YearLoan, &YearWithdrawal, &PriorLoan,
                      &PriorWithdrawal, &RequestedWithdrawal, &MaxWithdrawal, &MinWithdrawal, &MaxLoan, &FeeCharged,
                      &YearWithdrawalFee, &CumFees, &CumWithdrawals, &WithdrawalsToBasis, &LoanBalance, &LoanPart1,
                      &LoanPart2, &LoanPart3, &PreferredLimit, &LoanChargeRate, &LoanCreditRate, &RegularLoanRate,
                      &PreferredLoanRate, &RegularRate, &PreferredRate, &CreditRate, &MonthlyPreferredRate,
                      &LoanInterest, &RegularInterest, &PreferredInterest, &LoanValue1, &LoanValue2,
                      &WithdrawalSurrenderCharge, &DecreaseCharge, &ChargeA, &ChargeB, &CorridorFactor,
                      &BaseRiderAmount, &AccumRiderBenefit, &PremiumBase, &AccumTarget, &AccumBenefit,
                      &SurrenderCharge, &TotalValue, &SurrenderValue, &CorridorBenefit, &DeathBenefit,
                      &RiderDeathBenefit, &NetPremiumPaid, &CumMinimumPremium, &YearCoi, &YearExpenseCharges,
                      &YearChargeA, &YearChargeB, &YearRiderCharges, &YearRiderCoi, &YearInterest,
                      &YearTotalInterest, &YearLoanCredit, &YearPremiumCharges, &MonthInterest, &MonthAmountAtRisk,
                      &RiderCoi, &LoanCredit, &MonthGross, &MonthNet, &PremiumToTarget, &PremiumAboveTarget,
                      &YearPremiumSoFar, &TargetLoadFactor, &ExcessLoadFactor})
        *s = 0;
    for (Integer* i : {&Year, &Age, &FirstMonth, &PriorOption, &SegmentIndex,
                       &SegmentInForce, &ChargeOffset, &FaceBand, &FaceLayersAge, &WithdrawalFee, &GuaranteeYears})
        *i = 0;
    for (double* d : {&CumPremium, &Account1, &AccountValue, &Fund1Allocation, &Fund2Allocation,
                      &Fund1Interest, &Fund2Interest, &MonthlyBonus, &MonthlyCharge, &PlanCharge, &MonthCoi,
                      &UnitCharges, &Share1, &CoiRate, &Fund1DayRate, &Fund1MonthRate, &GuaranteedDayRate,
                      &GuaranteedMonthRate, &DiscountFactor})
        *d = 0;
    // The new number makes both remembered face bands stale without touching the cache, so the
    // next run looks its bands up again.
    ++RunNumber;
    RunColumns.clear();
    // A new array replaces the old one, in step with FaceLayersAge being set to 0 above.
    FaceLayers = rt::Array<double>(0, 200);
    clear_month_arrays();
}

// Clears the values that pass from run to run as well, so calling it between the runs of one case
// would lose them.
void reset_projection_globals() {
    reset_run_state();
    YearPremium = CatchUpAmount = 0;
    LapsedThisYear = LoanLimited = MecState = GuidelineState = 0;
    LastSurrenderValue = 0;
    // Empties the lapse years of all ten kinds, whereas the start of a run clears at most the
    // entry of its own kind.
    ScenarioLapseYear = rt::Array<Integer>(0, 9);
}

}  // namespace engine::ux
