#pragma once
// The UX module's state of one case: what the proposal reader derives from the client's
// input, the coverage segments, the interest scenarios and the policy set-up leave for the
// rider pass and the projection. The engine core's globals keep the values they already
// hold (issue age, rate keys, lump sums, income stream, premium mode); these are the rest.
#include <array>
#include <string>

#include "engine/framework/core/rate_files.h"
#include "runtime/bounded_array.h"

namespace engine::ux {

using rt::Currency;
using rt::Integer;
using rt::Long;
using rt::Single;

// Proposal texts and names.
extern std::string InsuredName;        // client field 1, "First Last"
extern std::string AgentDisplayName;   // agent field 1, "First Last"
extern std::string SexText, ClassText; // client fields 3 and 4 as entered
extern std::string PlanName;           // client field 7
extern std::string ProductName;        // client field 8
extern std::string ProductKey;         // the product name searched in Products.dat
extern std::string PremiumOption;      // client field 9 upper-cased, changed by the solve code
extern std::string RidersChosen;       // client field 12
extern std::string FaceScheduleGiven;  // client field 44; "No" once a face solve overrides it
extern std::string RiderPremiumOption; // the premium option the waiver charges are based on
extern std::string PremiumPeriodText;  // client field 38

// Ages, years and the solve.
extern Integer FirstInsuredAge;        // client field 2, before a joint case's younger age
extern Integer YearsTo100;
extern Integer InforceYears;           // policy years elapsed; 0 for a new case
extern Long PremiumYears;              // years with a premium
extern Long Age34;                     // the attained age of the solve target (client field 34)
extern Integer YearsToTarget;
extern Integer SolveSubCode;           // follow-on solve kind of the case's solve code
extern Integer CvatKind;               // 1 or 2 for the cash value accumulation test, else 0
extern bool SolveOverridesSchedule;    // the solve code replaces the face schedule
extern Integer LoanWithdrawalIndicator;// 3 when the case has loans or withdrawals, raised in force

// Amounts.
extern Single FaceAmount;              // face at issue
extern Currency FaceAmountCy;          // client field 6
extern Currency PremiumAmountCy;       // client field 37
extern Currency Amount33Cy;            // the solve target value (client field 33)
extern Integer CurrentOption;          // death benefit option at issue: 1 level, 2 increasing

// The governing insured's rating.
extern Single RatingMultiple;
extern Single TempFlatExtra, PermFlatExtra;  // per 1000
extern Integer FlatExtraYears;
extern Integer RatingFlag;
extern Integer JointEqualAge;

// Riders.
extern Single Rider25Factor, Rider35Factor;
extern Integer UnitChargeMode;         // 1: the kind-60 rider's benefit is charged as unit charges
extern Integer Rider70Present;         // the other-insured rider is on the case
extern Integer IncreaseRiderYears;     // years of the kind-55 increase rider (0 without it)
extern Integer LoanInterestFactor;     // 0 when loan interest is repaid, else 1

// The death benefit option by attained age 0 to 121 (1 level, 2 increasing, 3 further).
extern rt::Array<Integer> FaceOptionByAge;
// Segments built so far; SegmentStartAge, SegmentAmount and SegmentRateStart are the core's.
extern Integer SegmentCount;

// Per face band 0 to 10 and attained age 0 to 121: the monthly charge per 1000 of a face
// layer, and the premium load rates of the current and the guaranteed scenarios.
extern rt::Array2<Single> UnitRateTable, TargetLoadRates, GuaranteedLoadRates;

// Surrender charges per segment and schedule year: entry (segment - 1) x SurrenderYears +
// year, 500 entries at most.
inline constexpr Long kSegmentChargeLast = 500;
extern Integer SurrenderYears;
extern rt::Array<Single> SegmentChargeRate, SegmentChargeFactor, SegmentCharge;  // 0 to 500

// The monthly deduction and the early-years charge by attained age a (element a current,
// element a + 120 guaranteed), 0 to 375: the products issue from age 0.
extern rt::Array<Single> MonthlyDeduction, EarlyYearsCharge;

// Rate files of the survivor and joint rates kept open for the run: rows 0 to 3, column 0
// the file's number (its row + 1 while open), columns 1 to 11 its header elements 0 to 10.
extern rt::Array2<Long> RateFileCache;
extern std::array<RateVectorFile, 4> RateFileCacheFiles;

// The two lives' yearly death rates (0 to 1) by attained age and their combination by the
// younger life's age, for a joint plan's rates.
struct JointRateTable {
    Integer Start1 = 0, Start2 = 0, End1 = 0, End2 = 0;
    rt::Array2<Single> Rates{1, 2, 0, 120};
    rt::Array<double> Combined{0, 120};
};
extern JointRateTable JointRateWork;

// The amount the band of the survivor rates and the joint rates were last set for.
struct RateBand {
    Single Amount = 0;
    Integer BandCode = 0;
};
extern RateBand RateBandCache;

// Scenarios. The credited rates of each kind stand in LedgerMatrix column kM (policy year
// rows): annual factors 1 + r for kinds 1, 2 and the midpoint, monthly factors for 3 to 5.
extern Integer MidpointScenario;       // 6
extern std::string ScenarioSetMarker;  // "2" once the proposal is read
extern Single CurrentRate;             // percent
extern Single RateAfterYear10;         // percent

// Left by the premium schedule for the face solve: the premium per 1000 of face and the
// premium it starts from.
extern Single SolvePremiumRate;
extern Currency SolvePremium;
// The maturity age as the proposal was read.
extern Integer ProposalMaturityAge;

// What the projection starts from (set by the policy set-up).
extern Integer PremiumEndYear;         // the last policy year with a premium: the premium years
extern Long PremiumOptionYears;        // years the premium option replaces the premium: the premium years
extern Single FirstPremium;            // 0P at the first projected age

// Every value above back to its state before a case.
void reset_ux_globals();

}  // namespace engine::ux
