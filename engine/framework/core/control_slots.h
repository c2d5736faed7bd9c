#pragma once
// The slots of the control file's two lists, ControlText and ControlValues, by name. The
// numbers are the file's: the workbench, every engine and the print engine use them.
#include "runtime/basic_types.h"

namespace engine {

namespace ctl_text {
inline constexpr rt::Long Blank = 1;               // empty
inline constexpr rt::Long Version = 2;             // "Ver: " and the main program's version, compared by 8 characters
inline constexpr rt::Long ClientFile = 3;          // the client file, relative to UserDir
inline constexpr rt::Long AgentFile = 4;           // the agent file's path; empty without one
inline constexpr rt::Long PageScale = 5;           // a rate: the interchange margins (0.25 for 0), the PDF page scale
inline constexpr rt::Long OutputFile = 6;          // the PDF or disk output file
inline constexpr rt::Long SystemFlag = 7;          // "YES" or "NO", the main program's own
inline constexpr rt::Long BridgeFile = 8;          // the bridge file's path
inline constexpr rt::Long ProductName = 9;         // the product name looked up in Products.dat
inline constexpr rt::Long TestingFlag = 10;        // "-1" in test mode, else "0"
inline constexpr rt::Long PresentationBridge = 11; // the presentation bridge file's name
inline constexpr rt::Long PlanText = 12;           // the plan's engine text; ending "PRINT", a print run
inline constexpr rt::Long ReportLanguage = 13;     // the report language; "SPA" for Spanish
inline constexpr rt::Long EngineKind = 14;         // "WIN2", "WIN3" or "WIN4"
inline constexpr rt::Long Copies = 15;             // copies to print; 0 counts as 1
inline constexpr rt::Long BatchPosition = 16;      // the client's place in a batch print; "-1" back on a cancel
inline constexpr rt::Long PdfPart = 16;            // the same slot to the PDF output: above 1 appends to a begun file
inline constexpr rt::Long PrintDestination = 17;   // the testing destination: 0 print, 1 disk file, 2 both
inline constexpr rt::Long DiskAppend = 18;         // "1" when output appends to the disk file
inline constexpr rt::Long CompositeCases = 19;     // the count of report codes: saved cases a composite combines
inline constexpr rt::Long CompositeOptions = 20;   // the report codes: the composite's options, a comma list
inline constexpr rt::Long CallerProgram = 21;      // the main program writes its own file name here
inline constexpr rt::Long XmlResultFile = 21;      // the same slot to the print engine: the XML result file
inline constexpr rt::Long XmlExportOutput = 22;    // the XML export's result file
inline constexpr rt::Long XmlExportTemplate = 23;  // the XML export's XSL template
inline constexpr rt::Long XmlExportFailure = 24;   // why the XML export failed; empty after a success
inline constexpr rt::Long EmailOptions = 25;       // e-mail and cover options, "YES,Hide..."
}  // namespace ctl_text

namespace ctl_value {
inline constexpr rt::Long Premium = 1;                 // result: the premium at the report age
inline constexpr rt::Long Face = 2;                    // result: the face amount at the report age
inline constexpr rt::Long MaturityValue = 4;           // result: the cash value at the maturity age
inline constexpr rt::Long AnnuityValueFirst = 4;       // product AN: the values at the ages of client fields 58 to 60
inline constexpr rt::Long AnnuityValueLast = 6;
inline constexpr rt::Long ProductNumber = 7;           // the product number, key code 10 of the lookup tables
inline constexpr rt::Long CommissionPremium = 8;       // result: the commission premium, CaseValues' own
inline constexpr rt::Long ExcessPremium = 9;           // result: the premium above the commission premium
inline constexpr rt::Long AnnuityPremium = 9;          // the same slot for annuity plans: the premium, the benefit an e-mail names
inline constexpr rt::Long GuidelineSinglePremium = 10; // result: the guideline single premium
inline constexpr rt::Long GuidelineLevelPremium = 11;  // result: the guideline level premium
inline constexpr rt::Long SevenPayPremium = 12;        // result: the 7-pay premium
inline constexpr rt::Long TargetPremium = 13;          // result: the target premium at the report age
inline constexpr rt::Long MinimumPremium = 14;         // result: the minimum premium at the report age
inline constexpr rt::Long MinimumExcess = 15;          // the minimum excess or minimum premium to issue
inline constexpr rt::Long FirstYearDeductions = 17;    // the first year's cost of insurance and premium charges
inline constexpr rt::Long BaseNetSinglePremium = 18;   // the base's net single premium under the cash value test
inline constexpr rt::Long RiderNetSinglePremium = 19;  // the riders' net single premium under that test
}  // namespace ctl_value

}  // namespace engine
