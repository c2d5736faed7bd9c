#pragma once
// The fields of the client data array by name: the workbench's g_aryData (and its default
// values), the edits' copy and the engines' ClientData all hold the client file's fields at
// these numbers. The numbers are the file's; the interchange file, the link files, the
// screen definitions and the carriers' outside components use them too. A field that the
// product lines use for different things has a name per use.
#include "runtime/basic_types.h"

namespace cf {

using rt::Long;

// The insured and the case
inline constexpr Long ClientName = 1;            // "Last, First"; the client index's key
inline constexpr Long IssueAge = 2;              // age or date of birth as typed
inline constexpr Long Sex = 3;                   // "Male" or "Female"
inline constexpr Long RateClass = 4;             // "Preferred", "Standard", "Tobacco", "Smoker", ...
inline constexpr Long State = 5;                 // two-letter state code
inline constexpr Long FaceAmount = 6;            // the base face amount
inline constexpr Long PlanType = 7;              // "UL", "SURVIVOR UL", "TERM", "DI", "IMMEDIATE ANNUITY", ...
inline constexpr Long ProductName = 8;           // the product's name in the plan lists
inline constexpr Long PremiumType = 9;           // "Specified", "Guideline Annual", ...
inline constexpr Long PremiumMode = 10;          // "Annual", "Semi-annual", "Quarterly", "Monthly"
inline constexpr Long IncomeKind = 11;           // "Loan" or "Withdrawal": how the income is taken
inline constexpr Long RidersChosen = 12;         // "Yes" when riders are on the case
inline constexpr Long LoansAndWithdrawals = 13;  // "Yes" when the case takes loans or withdrawals
inline constexpr Long Solve = 14;                // solve or premium option; not "None": the engine sends the case back
inline constexpr Long ReportYearsChoice = 15;    // "SPECIFIED": the ledger's years come from fields 58 to 60
inline constexpr Long LumpSumsChosen = 17;       // "YES" adds the lump sums of fields 100 to 103 to the premium
inline constexpr Long AdbRider = 18;             // "YES": accidental death benefit rider (amount 45, multiple 49)
inline constexpr Long ChildrenRider = 20;        // "YES": children's term rider (units 81, youngest child's age 35)
inline constexpr Long GirRider = 22;             // "YES": guaranteed insurability rider (amount 46)
inline constexpr Long AdditionalInsured = 23;    // "YES": additional insureds on the case
inline constexpr Long FirRider = 24;             // "YES": the FIR rider (amount 85)
inline constexpr Long BenefitRider = 25;         // "YES": base insured rider (amount 82)
inline constexpr Long PremiumWaiver = 26;        // "YES": waiver of premium on disability (multiple 47)
inline constexpr Long DeductionWaiver = 27;      // "YES": waiver of monthly deduction
inline constexpr Long TableRating = 29;          // table rating, a number or (companies 5 to 7) a letter
inline constexpr Long TempFlatExtra = 30;        // temporary flat extra per thousand
inline constexpr Long TempFlatExtraYears = 31;   // years of the temporary flat extra
inline constexpr Long InterestBasis = 32;        // "Current", "Specified" or "Guaranteed": the crediting rate basis
inline constexpr Long CashValueTarget = 33;      // cash value a solve aims at; an annuity's amount
inline constexpr Long SolveToAge = 34;           // the age a solve aims at
inline constexpr Long YoungestChildAge = 35;     // age of the youngest child (children's rider)
inline constexpr Long AnnualPremium = 37;        // the planned premium per payment
inline constexpr Long PayPremiumsTo = 38;        // "A" and an age, "Y" and years, or years
inline constexpr Long IncomeAmount = 40;         // yearly income or benefit amount
inline constexpr Long IncomeStartAge = 41;       // age the income starts
inline constexpr Long IncomeYears = 42;          // years of income
inline constexpr Long FaceOption = 43;           // death benefit option: "Level", "Increasing", ...
inline constexpr Long FaceOptionSchedule = 44;   // "Yes" when the face option changes by year
inline constexpr Long AdbAmount = 45;            // accidental death benefit amount
inline constexpr Long GirAmount = 46;            // guaranteed insurability amount
inline constexpr Long PremiumWaiverMultiple = 47;  // waiver of premium multiple
inline constexpr Long BenefitAmount = 48;        // the base insured rider's benefit when it stands alone
inline constexpr Long AdbMultiple = 49;          // accidental death benefit multiple
inline constexpr Long SecondName = 50;           // second insured's name, "Last, First"
inline constexpr Long SecondAge = 51;            // second insured's age or date of birth
inline constexpr Long SecondSex = 52;            // second insured's sex
inline constexpr Long SecondRateClass = 53;      // second insured's rate class
inline constexpr Long TermPeriod = 54;           // term period: "10", "20", "30", "10 YEARS", ...
inline constexpr Long LedgerFrom = 56;           // first ledger year, as an age ("A65") or a year ("Y10")
inline constexpr Long LedgerTo = 57;             // last ledger year, likewise
inline constexpr Long ValueAgeFirst = 58;        // fields 58 to 60: ages whose values are reported
inline constexpr Long ValueAgeLast = 60;
inline constexpr Long LoanInterest = 61;         // loan interest: "Repaid" when it is paid in cash
inline constexpr Long AgentName = 65;            // the client's agent; agent field 1 of the agent's file
inline constexpr Long Notes = 66;                // the client's notes
inline constexpr Long DiskFile = 67;             // the disk output file of two carriers
inline constexpr Long ChildrenUnits = 81;        // children's term rider units
inline constexpr Long BenefitRiderAmount = 82;   // base insured rider amount
inline constexpr Long FirAmount = 85;            // the FIR rider's amount
inline constexpr Long AnnuityRefund = 90;        // one carrier's immediate annuity: "YES" shows no amount
inline constexpr Long DisbursementMode = 95;     // mode of the disbursement schedule
inline constexpr Long LumpSumFirst = 100;        // fields 100 to 103: the four lump sums
inline constexpr Long LumpSumLast = 103;
inline constexpr Long LumpSum1035 = 100;         // 1035 exchange premium
inline constexpr Long LumpSum2 = 101;
inline constexpr Long LumpSumNon1035 = 102;      // premium that is no 1035 exchange
inline constexpr Long LumpSum4 = 103;            // one carrier keeps "SPECIFIED" here
inline constexpr Long LoansToBasis = 104;        // "YES": loans and withdrawals limited to the basis
inline constexpr Long AvoidMec = 105;            // "YES": keep the policy from becoming a modified endowment
inline constexpr Long BenefitRiderStopYear = 106;  // last year of the base insured rider
inline constexpr Long BirthDate = 119;           // the insured's birth date as last stored with field 2
inline constexpr Long CriticalIllnessRider = 121;  // "NO" when no critical illness rider
inline constexpr Long FirstToDieRider = 124;     // "YES": survivor UL first-to-die rider
inline constexpr Long FirstToDieAmount = 125;    // its amount
inline constexpr Long FirstToDieYears = 126;     // its years
inline constexpr Long PermFlatExtra = 127;       // permanent flat extra per thousand
inline constexpr Long QxtSecondAge = 129;        // one carrier: the further insured's age
inline constexpr Long MortgageHolderAge = 156;   // age of the second mortgage holder
inline constexpr Long MortgageHolderAmount = 159;  // amount of the second mortgage holder rider
inline constexpr Long AdditionalAge = 165;       // age of the additional insured (term rider)
inline constexpr Long AdditionalSex = 166;       // sex of the additional insured
inline constexpr Long AdditionalRateClass = 167; // rate class of the additional insured
inline constexpr Long AdditionalAmount = 168;    // amount of the additional insured rider
inline constexpr Long IncomeRiderKind = 174;     // "COSTS AND INCOME": waiver with income rider
inline constexpr Long FourYearTermRider = 175;   // "YES": survivor UL four-year term rider
inline constexpr Long FourYearTermAmount = 176;  // its amount
inline constexpr Long FourYearTermYears = 177;   // its stop year, at most 4
inline constexpr Long MidpointScenario = 180;    // "YES": the midpoint scenarios are projected
inline constexpr Long SameScenarioRuns = 182;    // "YES": a VL case runs the first kind's count for all
inline constexpr Long GapSolveFor = 183;         // "Face" or "Premium": what a gap-type solve finds
inline constexpr Long TaxTest = 185;             // "CVAT" or the guideline test
inline constexpr Long ReportTitle = 197;         // a title that replaces the report's own
inline constexpr Long BenefitPeriod = 225;       // disability benefit period ("TO AGE 65", ...)
inline constexpr Long AnnuityMode = 230;         // annuity payment mode: "M", "Q", "S" or "A"
inline constexpr Long JointKind = 233;           // "JOINT" for a joint case
inline constexpr Long SaveVersion = 246;         // save-version marker, "10001 PL SAVE VER" and character 255
inline constexpr Long CalcStamp = 247;           // the date and time stamp of the last run; " Noedits" appended
inline constexpr Long FundsOfTypeD = 251;        // "YES": the funds of type "D" are offered too
inline constexpr Long YearsInForce = 254;        // years in force of an inforce case
inline constexpr Long SignatureEntries = 258;    // the signature entries; emptied before a preview
inline constexpr Long NoLapseGuarantee = 263;    // "YES": the no-lapse guarantee applies
inline constexpr Long AlreadyMec = 273;          // "YES": the inforce policy is already a modified endowment
inline constexpr Long InforceStatus = 274;       // inforce status code, its first four characters
inline constexpr Long InforceDate = 278;         // date of the inforce values
inline constexpr Long EditsWaived = 298;         // "YES": the engine corrects the case instead of stopping
inline constexpr Long SecondInsuredShown = 300;  // "YES": the titles show both insureds
inline constexpr Long SummaryLedger = 302;       // "YES": the summary ledger is chosen
inline constexpr Long AllocationReport = 307;    // "YES" while the allocation report is requested
inline constexpr Long OptionPremium = 308;       // the premium of a solve's premium option
inline constexpr Long UlOption320 = 320;         // set to "No" for the UL products by the edits' defaults
inline constexpr Long TestMode = 338;            // "Yes" in test mode, else "No"
inline constexpr Long AllocationPage = 347;      // the allocation tab's page, 0 to 3
inline constexpr Long Loan1035 = 350;            // 1035 exchange loan
inline constexpr Long DiRider = 351;             // "YES": disability income rider on the base insured
inline constexpr Long AnnuityAmountShown = 351;  // one carrier's immediate annuity: the box that shows its amount
inline constexpr Long DiMonthlyBenefit = 352;    // its monthly benefit
inline constexpr Long SolvePercent = 352;        // UX solve kinds 9 and 10: a percentage
inline constexpr Long WeeklyPremiumRows = 352;   // weekly premium plans: the premium rows of the schedule, 1 to 5
inline constexpr Long GuaranteePeriod = 353;     // UL: the guarantee period, "10 Year", "20 Year", "Age 100"
inline constexpr Long AnnuityFirstPayment = 353; // immediate annuity: date of the first payment
inline constexpr Long AnnuityNextPayment = 354;  // immediate annuity: the first payment plus one mode
inline constexpr Long MaritalStatus = 355;       // long-term care: "MARRIED" or single
inline constexpr Long SolveTotal21 = 355;        // UX solve kind 21: the total the solve reaches
inline constexpr Long CoverageKind = 356;        // long-term care: "INDIVIDUAL" or joint
inline constexpr Long PremiumPattern = 356;      // UL: "Level Premium" or "Changing Premium"
inline constexpr Long PaymentsPerYear = 358;     // payments a year, "12" when empty
inline constexpr Long MortgageHolderRider = 359; // "YES": second mortgage holder rider
inline constexpr Long MortgagePaymentRider = 360;  // "YES": mortgage payment rider
inline constexpr Long ReturnOfPremium = 362;     // "YES": return of premium rider
inline constexpr Long DeathBenefitType = 363;    // term: "DECREASING" or level; UX: "YES" with 369 for outlay columns
inline constexpr Long PlanDate = 364;            // a plan date, today by default
inline constexpr Long HomeRiderShown = 364;      // HOME products: "YES" keeps the home rider text
inline constexpr Long PlanDateNextYear = 365;    // the plan date plus one year
inline constexpr Long BandValue = 365;           // disability: the band value that selects a maximum
inline constexpr Long CompositeOption = 365;     // a composite's fourth option
inline constexpr Long LateHistoryFund = 366;     // a fund name for the late history rates
inline constexpr Long RopInterestRate = 367;     // return of premium interest rate, 0 to 10 percent
inline constexpr Long IncreaseYears = 368;       // UX: the increase rider's years; UL: a percentage of the premium
inline constexpr Long DisabilityIncomeRider = 369;  // "YES": disability income rider
inline constexpr Long DetailReport = 370;        // "YES" while detail button 2083 asks for its view
inline constexpr Long AirMonthlyBenefit = 370;   // disability income rider on the additional insured: monthly benefit
inline constexpr Long ClassTarget = 370;         // the occupation list's target: the number of the field it fills
inline constexpr Long CollateralAverage = 372;   // the loan collateral form's average rate
inline constexpr Long WeeklyPremiumRider = 375;  // weekly premium plans: "YES" with the future needs rider
inline constexpr Long BreakEvenReport = 375;     // "YES": a view or print asks for the break-even report
inline constexpr Long FutureNeedsRider = 376;    // weekly premium plans: the future needs rider's benefit
inline constexpr Long CriticalIllness = 376;     // term: "YES" for the critical illness rider
inline constexpr Long PremiumMatrixReport = 376; // "YES": a view or print asks for the premium matrix report
inline constexpr Long SettlementOption = 378;    // "YES": settlement option endorsement
inline constexpr Long SettlementLumpSum = 379;   // settlement "Lump sum at death"
inline constexpr Long SettlementIncome = 380;    // settlement "Monthly Income"
inline constexpr Long SettlementYears = 381;     // settlement "Monthly Income duration" in years
inline constexpr Long SettlementEndSum = 382;    // settlement "Lump sum at end of period"
inline constexpr Long CostLedger = 385;          // "YES": the cost and values ledger is printed
inline constexpr Long PdfName = 388;             // part of the PDF's name for one carrier
inline constexpr Long BasePirTotal = 396;        // total face of the "BASE/PIR+ SOLVE"
inline constexpr Long MortgagePayment2 = 397;    // "YES": second mortgage payment rider
inline constexpr Long MortgagePayment2Amount = 398;  // its amount
inline constexpr Long QxtRatingFirst = 398;      // one carrier: fields 398 to 402, five ratings
inline constexpr Long QxtRatingLast = 402;
inline constexpr Long ExcessPremium = 400;       // excess premium of the "TARGET & EXCESS" solve
inline constexpr Long FundRate = 401;            // the rate of the client's fund
inline constexpr Long ScheduleKept = 403;        // "YES": a year with no scheduled premium keeps the planned one
inline constexpr Long UnitChargeMode = 404;      // "YES": rider charges by unit
inline constexpr Long AsOfDate = 405;            // one carrier's as-of date; UX: "YES" takes the coverage rider
inline constexpr Long UnderwritingGuide = 407;   // "YES": the underwriting guidelines page is printed
inline constexpr Long AllocationMode = 417;      // "Percent" or "Amount"
inline constexpr Long InsuredAgeShown = 418;     // the insured's age as computed from the birth date
inline constexpr Long SecondAgeShown = 419;      // the second insured's age as computed from the birth date
inline constexpr Long AssetAllocationFund = 420; // "YES": the whole premium goes to the model's fund

// Fund pairs: a fund number and its allocation in the next field; positions 1 to 20 in 421
// to 460, positions 21 to 100 in 601 to 760.
inline constexpr Long FundPairFirst = 421;
inline constexpr Long FundPairLast = 460;
inline constexpr Long FundPairMoreFirst = 601;
inline constexpr Long FundPairMoreLast = 760;
inline constexpr Long FundPositions = 100;
inline constexpr Long FirstRunPositions = 20;
// The field of position k's fund number; its allocation is the field after it.
constexpr Long fund_number_field(Long k) {
    return k <= FirstRunPositions ? FundPairFirst + 2 * (k - 1) : FundPairMoreFirst + 2 * (k - FirstRunPositions - 1);
}

inline constexpr Long OccupationClass = 461;     // occupation class or code
inline constexpr Long DisabilityDate = 462;      // disability plan date, today by default
inline constexpr Long AccidentalDeathRider = 463;  // "YES": accidental death and dismemberment rider
inline constexpr Long AccidentalDeathAmount = 464; // its amount
inline constexpr Long FarmInjuryRider = 466;     // "YES": farm injury rider
inline constexpr Long SurrenderValueRider = 469; // "YES": surrender value rider
inline constexpr Long SocialInsuranceRider = 472;  // "YES": social insurance rider
inline constexpr Long SocialInsuranceAmount = 473; // its monthly amount
inline constexpr Long MonthlyBenefit = 475;      // disability monthly benefit
inline constexpr Long CurrentAllocationFirst = 529;  // fields 529 to 534: today's percentages of six investment classes
inline constexpr Long CurrentAllocationLast = 534;
inline constexpr Long RiskAnswerBase = 535;      // 535 + q: the answer to risk question q
inline constexpr Long SpecPages = 548;           // "YES": the policy spec pages are printed
inline constexpr Long ChosenModel = 560;         // the allocation model the client chose from the list
inline constexpr Long SuggestedModel = 561;      // the allocation model the risk questions graded; the portfolio in use
inline constexpr Long ConceptName = 799;         // the concept the case illustrates
inline constexpr Long RetirementAge = 806;       // a concept's retirement age
inline constexpr Long BonusKind = 816;           // split-dollar bonus: "SINGLE BONUS", "SINGLE BONUS/TAX", ...
inline constexpr Long MortgageAmount = 834;      // a concept's mortgage amount
inline constexpr Long QxtRatingMean = 892;       // one carrier: the mean of its five ratings

// The key-person face amount: method W, C or M, or their average
inline constexpr Long KeyPersonMethod = 910;     // "W", "C" or "M"; empty takes the average
inline constexpr Long KeyPersonMultipleW = 911;  // method W: the multiple
inline constexpr Long KeyPersonSalaryW = 912;    // method W: the salary
inline constexpr Long KeyPersonBaseC = 913;      // method C: the base amount
inline constexpr Long KeyPersonPercentC = 914;   // method C: the percentage taken out
inline constexpr Long KeyPersonPartC = 915;      // method C: the amount that percentage applies to
inline constexpr Long KeyPersonRemainC = 916;    // method C: the percentage applied to what remains
inline constexpr Long KeyPersonRateC = 917;      // method C: capitalisation rate in whole percent
inline constexpr Long KeyPersonFirstM = 918;     // fields 918 to 920, method M: the amounts summed
inline constexpr Long KeyPersonSecondM = 919;
inline constexpr Long KeyPersonThirdM = 920;
inline constexpr Long KeyPersonMultipleM = 921;  // method M: the multiple applied to their sum

inline constexpr Long CompensationKind = 923;    // "DEFINED BENEFIT" or other
inline constexpr Long AllocationStrategy = 995;  // "Selected Subaccounts", "Weighted Average", ...
inline constexpr Long IdList = 998;              // the web service's ids of the clients sent
inline constexpr Long SavedAt = 999;             // date and time the client was saved
inline constexpr Long LastField = 999;

}  // namespace cf
