#pragma once
// The slots of ReportText by name. The report definitions, the bridge file and the print
// engine address these texts by number, so the numbers never change.
#include "runtime/basic_types.h"

namespace engine::rpt {

// The case.
inline constexpr rt::Long ClientFile = 1;          // the client file, as the control file names it
inline constexpr rt::Long IssueAge = 2;            // the issue age as text; a joint case's equivalent age
inline constexpr rt::Long ScenarioMarker = 4;      // the scenario-set marker; empty prints no cover pages
inline constexpr rt::Long State = 5;               // the state code
inline constexpr rt::Long ProductCode = 6;         // the product line, "UX", "UL", "TM" ...
inline constexpr rt::Long PlanType = 7;            // the plan type ("SURVIVOR UL" ...)
inline constexpr rt::Long PlanName = 8;            // the plan's own name
inline constexpr rt::Long PremiumMode = 10;        // the premium mode's text
inline constexpr rt::Long ProposalBlank = 14;      // UX: emptied while the proposal is read
inline constexpr rt::Long SolveTitle = 15;         // UX: the solve's title; "Recalculation" stops the 7-pay re-test
inline constexpr rt::Long RiskClassPrefix = 34;    // the base insured's second heading text, printed before its risk class
inline constexpr rt::Long AgentName = 65;          // the agent's name, first name first
inline constexpr rt::Long InsuredKind = 80;        // the product's insured kind, "J" for two lives
inline constexpr rt::Long ClientWording = 97;      // client field 197 when given
inline constexpr rt::Long FaceOption = 100;        // UX: "Level", "Increasing" or "Variable"

// ControlText 1 to n follow this slot: ControlText(k) is ReportText(ControlTextBase + k).
inline constexpr rt::Long ControlTextBase = 100;

// Product, company and insureds.
inline constexpr rt::Long ProductLabel = 140;      // the product record's 25 characters at offset 226
inline constexpr rt::Long ProductCompany = 142;    // the product's company name, looked up in section 597
inline constexpr rt::Long CompanyText4 = 143;      // company text T4; the distributor in Puerto Rico
inline constexpr rt::Long CompanyText2 = 144;      // company text T2
inline constexpr rt::Long CompanyText3 = 145;      // company text T3
inline constexpr rt::Long FirstInsuredSex = 146;   // UX joint: the sex of the first life
inline constexpr rt::Long ReportCaption = 147;     // the caption of the report being composed
inline constexpr rt::Long PlanSeries = 149;        // the plan series
inline constexpr rt::Long CompanyCode = 150;       // the company code
inline constexpr rt::Long StateName = 151;         // the state's name
inline constexpr rt::Long RateClass = 152;         // the rate class; "Juvenile" under 18
inline constexpr rt::Long RiskClass = 153;         // the base insured's first heading text, its risk class
inline constexpr rt::Long FirstInsuredClass = 154; // UX joint: the class of the first life
inline constexpr rt::Long RiskClassCopy = 155;     // the same text again, for the definitions that print it here
inline constexpr rt::Long SecondInsuredClass = 156;// UX joint: the class of the second life
inline constexpr rt::Long SecondRiskClass = 157;   // the second insured's first heading text
inline constexpr rt::Long IllustrationName = 159;  // the product's name on the illustration, section 598
inline constexpr rt::Long RiskClassLine = 161;     // the base insured's two heading texts in one line
inline constexpr rt::Long SevenPayAnswer = 164;    // UX: the MEC answer kept while the 7-pay re-test runs
inline constexpr rt::Long SectionWord = 173;       // "Section"
inline constexpr rt::Long RunTime = 181;           // the run's time of day
inline constexpr rt::Long SecondInsuredSex = 182;  // the sex of the second life
inline constexpr rt::Long Sex = 183;               // the insured's sex
inline constexpr rt::Long IncreasingFace = 184;    // "Yes" when the face option is 2
inline constexpr rt::Long RunDate = 185;           // the run's date (and time)
inline constexpr rt::Long SecondInsuredName = 186; // the second insured's name
inline constexpr rt::Long RiderCodes = 187;        // the riders' codes, "None" without riders
inline constexpr rt::Long FaceOptionLetter = 189;  // the face option as the company labels it
inline constexpr rt::Long InsuredName = 190;       // the insured's name, first name first
inline constexpr rt::Long PageCompany = 191;       // the product's company name for the page being drawn
inline constexpr rt::Long CompanyName = 192;       // company text T1, the company's name
inline constexpr rt::Long PolicyDate = 202;        // the policy date of the reported year

// Message parameters: what a message prints beside its number.
inline constexpr rt::Long MissingFile = 231;       // the path of a file missing or at fault
inline constexpr rt::Long MessageItem = 231;       // the same slot for other messages: what they name
inline constexpr rt::Long MessageDetail = 232;     // a message's detail
inline constexpr rt::Long ClassCode = 233;         // the class code of a class lookup
inline constexpr rt::Long MessageProduct = 234;    // the product a message names
inline constexpr rt::Long CompanionName = 231;     // a companion program's name, folder and file
inline constexpr rt::Long CompanionFolder = 232;
inline constexpr rt::Long CompanionFile = 233;

// Wording.
inline constexpr rt::Long CompanyText6 = 322;      // company text T6
inline constexpr rt::Long ShortProductName = 323;  // the product's short name, section 597
inline constexpr rt::Long CompanyText5 = 324;      // company text T5
inline constexpr rt::Long ChargeHeading = 350;     // UX: "COI/Rider/Per"
inline constexpr rt::Long ChargeHeading2 = 351;    // UX: "Unit Charges"
inline constexpr rt::Long TaxTest = 353;           // "GL" or "CVAT"
inline constexpr rt::Long DeathBenefitOption = 355;// UL: "Level", "Increasing" or "Variable"
inline constexpr rt::Long PremiumWording = 356;    // UL: "Level Premium" and the like, from the client
inline constexpr rt::Long FormNumber = 357;        // the policy form, section 593
inline constexpr rt::Long Section596 = 359;        // section 596 of the lookup table
inline constexpr rt::Long OwnerWordBlank = 370;    // ""
inline constexpr rt::Long OwnerWord = 371;         // "Policyowner"
inline constexpr rt::Long OwnerWordLower = 372;    // "policyowner"
inline constexpr rt::Long PolicyWordFirst = 373;   // 373, 375, 377 "Policy"; 374, 376, 378 "policy"
inline constexpr rt::Long PolicyWordLast = 378;
inline constexpr rt::Long FormSectionFirst = 385;  // sections 585 to 591 of the lookup table
inline constexpr rt::Long FormSectionLast = 391;
inline constexpr rt::Long BaseFormNumber = 389;    // section 589; the base plan form of the A series
inline constexpr rt::Long SecondFormNumber = 391;  // section 591; the second plan form of the A series
inline constexpr rt::Long Section602 = 394;        // section 602 of the lookup table
inline constexpr rt::Long Section603 = 395;        // section 603 of the lookup table
inline constexpr rt::Long CostIndexFirst = 403;    // the cost indexes: four texts a basis
inline constexpr rt::Long CostIndexLast = 422;

}  // namespace engine::rpt
