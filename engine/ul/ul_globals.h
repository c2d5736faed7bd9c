#pragma once
// The UL module's state: the case as the proposal reader leaves it and the rates the rate
// loaders fill, shared by every UL hook for the run. Names the engine core already holds
// under its own spelling are bound to the core's variable here, so that the bridge file and
// the report side see the same values.
#include <string>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/ul/ul_product_settings.h"
#include "runtime/bounded_array.h"

namespace engine::ul {

using rt::Currency;
using rt::Double;
using rt::Integer;
using rt::Long;
using rt::Single;

// ---- the core's variables under the UL names ----------------------------------------------
inline Integer& g_intClassCode = g_intRateClass;
inline Integer& g_intStateRecord = g_intStateNumber;
inline Integer& g_intRateKey = g_intRateLookupKey;
inline Integer& g_intYearsToProject = g_intProjectionYears;
inline std::string& g_strPlanCode = g_strPlanSeries;
inline std::string& g_strClassText = g_strClassCode;
inline Single& g_sngLumpSumTotal = g_sngComponentTotal;
inline Single& g_sngErrorValue1 = g_sngMessageValue1;
inline Single& g_sngErrorValue2 = g_sngMessageValue2;
inline Single& g_sngErrorValue3 = g_sngMessageValue3;
inline Single& g_sngErrorValue4 = g_sngMessageValue4;
inline Long& g_intIncomeAmount = g_lngIncomeAmount;
inline Long& g_intIncomeStartAge = g_lngIncomeStartAge;
inline Long& g_intIncomeYears = g_lngIncomeYears;
inline rt::Array<Single>& FaceSchedule = FaceByAge;          // -1 to 121, by row
inline rt::Array<Single>& SegmentFace = SegmentAmount;       // 0 to 120
inline rt::Array<Integer>& SegmentStartRow = SegmentStartAge;
inline rt::Array<Integer>& SegmentRateBase = SegmentRateStart;
inline rt::Array<Single>& CoiRates = SegmentRates;           // 0 to 1500, monthly per 1000
inline rt::Array<Single>& LumpSums = ComponentAmounts;       // 0 to 3
inline Integer& g_intProjectionPass = g_intCalcPhase;
inline rt::Array<Single>& AdjustedRunValues = ScenarioResults;
inline Integer& g_intPremiumModes = g_intPaymentsPerYear;
inline rt::Array<Integer>& PremiumMonths = PaymentMonths;

// ---- the product's values (ULProducts.ini) under the names the routines use --------------
inline Single& g_sngCoiMultiple = ProductSettings.CoiMultiple;
inline Integer& g_intProductSwitch = ProductSettings.ProductSwitch;
inline Integer& g_intUnitChargeMode = ProductSettings.UnitChargeMode;
inline Single& g_sngUnitCharge = ProductSettings.UnitCharge;
inline Single& g_sngEarlyUnitCharge = ProductSettings.EarlyUnitCharge;
inline Integer& g_intEarlyChargeYears = ProductSettings.EarlyChargeYears;
inline Single& g_sngInterestBonus = ProductSettings.InterestBonus;
inline Single& g_sngBonusThreshold = ProductSettings.BonusThreshold;
inline Integer& g_intTierThreshold = ProductSettings.TierThreshold;
inline Integer& g_intRateShiftYears = ProductSettings.RateShiftYears;
inline Integer& g_intCorridorAgeShift = ProductSettings.CorridorAgeShift;
inline Integer& g_intWithdrawalFee = ProductSettings.WithdrawalFee;
inline Single& g_sngMaxLoanPercent = ProductSettings.MaxLoanPercent;
inline Integer& g_intMinimumWithdrawal = ProductSettings.MinimumWithdrawal;
inline Integer& g_intLoanType = ProductSettings.LoanType;
inline Single& g_sngLoanCreditRate = ProductSettings.LoanCreditRate;
inline Single& g_sngRegularLoanRate = ProductSettings.RegularLoanRate;
inline Single& g_sngPreferredLoanRate = ProductSettings.PreferredLoanRate;
inline Integer& g_blnLoanInterestInAdvance = ProductSettings.LoanInterestInAdvance;
inline Integer& g_intGuidelineDigits = ProductSettings.GuidelineDigits;
inline Integer& g_intRatingMethodFlag = ProductSettings.RatingMethodFlag;

// ---- case input ---------------------------------------------------------------------------
extern std::string g_strInsuredName, g_strAgentName, g_strSexText;
extern Single g_sngFaceAmount;
extern std::string g_strPlanName, g_strClientProduct, g_strProductName;
extern std::string g_strRiderSwitch, g_strPremiumPeriod, g_strFaceScheduleSwitch;
extern Single g_sngRatingMultiplier;
extern Integer g_intFlatExtraYears;
extern Single g_sngFlatExtra, g_sngSecondFlatExtra;
extern Integer g_intRatingFlag;
extern Integer g_intSecondIssueAge;
extern Integer g_intSolveType, g_intSolveSubcode;
extern std::string g_strSolveBasis;
extern Integer g_blnFaceSolve;
extern Integer g_intLoanSwitch;
extern Integer g_intPremiumYears;
extern Integer g_intYearsInForce;
extern Currency g_curSolveTarget, g_curSolvePremium, g_curSolveFace;
extern Integer g_intSolveToAge;
extern rt::Array<Integer> FaceOptionByAge;                   // -1 to 121, by row
extern Integer g_intSegmentCount;
extern Integer g_intDbOption;
extern Integer g_blnOtherInsuredApplied;
extern Integer g_intLoanInterestCharged;
extern Integer g_intBasisLimitOption;
extern std::string g_strExtraScenario;
extern Integer g_intExtraScenario;

// ---- rates --------------------------------------------------------------------------------
extern rt::Array<Single> IncreaseChargeRates;                // 0 to 500
extern rt::Array2<Long> RateFileTable;                       // file 0 to 3 x -1 to 50
extern Integer g_intSegmentOption;

// ---- projection ---------------------------------------------------------------------------
extern rt::Array<Integer> LapseYear;                         // 0 to 9, by scenario kind
extern Integer g_intSolvePremiumYears;
extern Single g_sngFirstPremium, g_sngSecondPremium;
extern Double g_dblSolveMeasure;
extern Integer g_intCurrentAge;
extern Single g_sngYearLoan, g_sngYearWithdrawal;
extern Integer g_blnDetail, g_blnLapsed;
extern Integer g_intTestSwitches;
extern rt::Array<Single> AgeChargeTable;                     // 0 to 375: monthly from 0 and 100, annual from 200
extern rt::Array<Single> RiderChargeTable;                   // 0 to 375: monthly from 0 and 100
// ---- premiums ----------------------------------------------------------------------------
extern rt::Array<Single> MinimumLayers, FaceLayers;          // 0 to 120, by the age a layer began
extern Single g_sngFaceSolveRate;
extern Currency g_curFaceSolveLimit;

// ---- joint lives --------------------------------------------------------------------------
extern rt::Array2<Double> JointQTable;                       // age 0 to 155 x insured 1 and 2
extern rt::Array<Integer> JointStartAges, JointEndAges;      // insured 1 and 2
extern rt::Array<Double> JointRateVector;                    // 0 to 155

// ---- tax-law tests -----------------------------------------------------------------------
extern rt::Array<Single> GuidelineWork;                      // 0 to 240
extern Integer g_intMecStatus, g_intGuidelineStatus;

// The last testing key the preview window left and its arrival (-1), and -1 while the
// projection waits for one.
extern Integer g_intTestKey, g_blnTestKeyPressed, g_blnTestWaiting;
// Without a preview window bound, the testing key that answers the projection's yearly
// detail; none: the projection goes on.
extern Integer (*g_detailKeySource)();

// Bounds the readers check against.
inline constexpr Integer kMaxSegments = 5;

// Everything above back to its start value, arrays sized afresh; the case arrays of the core
// are not touched. The engine calls it before the proposal reader, tests before each case.
void reset_ul_globals();

// Rider records by the UL numbering of the rider index block: entry n is element n - 1.
RiderRecord* ul_rider(Integer entry);
Integer ul_rider_index(Integer entry);
// The rider's rate at a row in RiderRateMatrix; 0 without the rider or the row.
Single rider_rate(Integer entry, Long row);

// Client field n; "" outside the client data.
const std::string& client_field(Long n);
bool client_field_is(Long n, const char* upper_text);

}  // namespace engine::ul
