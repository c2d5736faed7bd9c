/*
 * Holds the working state of one UX case and puts it back to its starting values. The variables
 * are shared process-wide: whatever one part of the engine stores here, the others read, so a case
 * begun without reset_ux_globals sees the last one's values. The starting values stand twice, in
 * the definitions and in the reset, and the two must agree.
 */
#include "engine/ux/ux_globals.h"

namespace engine::ux {

std::string InsuredName, AgentDisplayName, SexText, ClassText, PlanName, ProductName, ProductKey, PremiumOption,
    RidersChosen, FaceScheduleGiven, RiderPremiumOption, PremiumPeriodText;

Integer FirstInsuredAge = 0, YearsTo100 = 0, InforceYears = 0;
Long PremiumYears = 0, Age34 = 0;
Integer YearsToTarget = 0, SolveSubCode = 0, CvatKind = 0;
bool SolveOverridesSchedule = false;
Integer LoanWithdrawalIndicator = 0;

Single FaceAmount = 0;
Currency FaceAmountCy, PremiumAmountCy, Amount33Cy;
Integer CurrentOption = 0;

Single RatingMultiple = 1, TempFlatExtra = 0, PermFlatExtra = 0;
Integer FlatExtraYears = 0, RatingFlag = 0, JointEqualAge = 0;

Single Rider25Factor = 0, Rider35Factor = 0;
Integer UnitChargeMode = 0, Rider70Present = 0, IncreaseRiderYears = 0, LoanInterestFactor = 1;

rt::Array<Integer> FaceOptionByAge(0, 121);
Integer SegmentCount = 0;

// Three tables of one shape, 11 rows by 122 columns; the reset rebuilds them in one loop, so they
// must keep the same bounds.
rt::Array2<Single> UnitRateTable(0, 10, 0, 121), TargetLoadRates(0, 10, 0, 121), GuaranteedLoadRates(0, 10, 0, 121);

Integer SurrenderYears = 0;
rt::Array<Single> SegmentChargeRate(0, kSegmentChargeLast), SegmentChargeFactor(0, kSegmentChargeLast),
    SegmentCharge(0, kSegmentChargeLast);
rt::Array<Single> MonthlyDeduction(0, 375), EarlyYearsCharge(0, 375);
// The first index runs 0 to 3, as many entries as RateFileCacheFiles has; the reset empties both.
rt::Array2<Long> RateFileCache(0, 3, 0, 51);
std::array<RateVectorFile, 4> RateFileCacheFiles;
JointRateTable JointRateWork;
RateBand RateBandCache;

// The trace's key handling is given this value along with the testing flags. It starts at 6, not
// 0.
Integer MidpointScenario = 6;
std::string ScenarioSetMarker;
Single CurrentRate = 0, RateAfterYear10 = 0;

Single SolvePremiumRate = 0;
Currency SolvePremium;
Integer ProposalMaturityAge = 0;

Integer PremiumEndYear = 0;
Long PremiumOptionYears = 0;
Single FirstPremium = 0;

// Call it before a case's values are set, as it wipes them all. A new global needs a line here as
// well as its definition.
void reset_ux_globals() {
    for (std::string* s : {&InsuredName, &AgentDisplayName, &SexText, &ClassText, &PlanName, &ProductName, &ProductKey,
                           &PremiumOption, &RidersChosen, &FaceScheduleGiven, &RiderPremiumOption, &PremiumPeriodText,
                           &ScenarioSetMarker})
        s->clear();
    // Only Integers that start at 0 belong in this list; Longs are cleared below, and those with
    // another start are set singly.
    for (Integer* i : {&FirstInsuredAge, &YearsTo100, &InforceYears, &YearsToTarget, &SolveSubCode, &CvatKind,
                       &LoanWithdrawalIndicator, &CurrentOption, &FlatExtraYears, &RatingFlag, &JointEqualAge,
                       &UnitChargeMode, &Rider70Present, &IncreaseRiderYears, &SegmentCount, &PremiumEndYear})
        *i = 0;
    PremiumYears = Age34 = PremiumOptionYears = 0;
    SolveOverridesSchedule = false;
    SolvePremiumRate = 0;
    SolvePremium = Currency{};
    ProposalMaturityAge = 0;
    FaceAmount = TempFlatExtra = PermFlatExtra = Rider25Factor = Rider35Factor = 0;
    CurrentRate = RateAfterYear10 = FirstPremium = 0;
    FaceAmountCy = PremiumAmountCy = Amount33Cy = Currency{};
    // These two start at 1, so they must stay out of the zeroing lists above.
    RatingMultiple = 1;
    LoanInterestFactor = 1;
    MidpointScenario = 6;
    // Assigning a new array replaces the bounds with the contents, so the bounds must repeat the
    // definition's.
    FaceOptionByAge = rt::Array<Integer>(0, 121);
    SurrenderYears = 0;
    for (auto* a : {&SegmentChargeRate, &SegmentChargeFactor, &SegmentCharge}) *a = rt::Array<Single>(0, kSegmentChargeLast);
    MonthlyDeduction = rt::Array<Single>(0, 375);
    EarlyYearsCharge = rt::Array<Single>(0, 375);
    // The cached rates and the record of their files go together, so neither outlives the other
    // into the next case.
    RateFileCache = rt::Array2<Long>(0, 3, 0, 51);
    RateFileCacheFiles = {};
    JointRateWork = JointRateTable{};
    RateBandCache = RateBand{};
    for (auto* t : {&UnitRateTable, &TargetLoadRates, &GuaranteedLoadRates}) *t = rt::Array2<Single>(0, 10, 0, 121);
}

}  // namespace engine::ux
