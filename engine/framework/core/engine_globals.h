#pragma once
// The engine's globals of one case run: session, folders, company and product, the ages
// and the scenario state the driver and the product module share, and the case values the
// lookup keys read.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;
using rt::Single;

extern std::string g_strSession;      // base name of the control and error files
extern std::string ProgDir;           // program folder, no trailing backslash
extern std::string UserDir;           // user data folder
extern std::string RatesDir;          // ProgDir & "\RATES\"

extern std::string g_strCompanyID;    // company code, trailing blanks removed
extern std::string g_strProductCode;  // 2 characters
extern std::string g_strPlanSeries;   // 3 characters

extern Integer g_blnTesting;          // -1 in a run for the actuary keys
extern Integer g_intIssueAge;
extern Integer g_intStartDuration;
extern Integer g_intMaturityAge;
extern Integer g_intYearsToMaturity;
extern Integer g_intProjectionYears;
extern Single g_sngScenarioRateAdjust;
extern Integer g_intCalcPhase;
extern Integer g_intFirstScenario, g_intLastScenario;
extern Integer g_intScenarioIndex;
extern Integer g_intTestScenario;
extern Integer g_intScenarioKind;
extern Single g_sngScenarioStartValue;
extern Integer g_intPolicyPass;
extern Single g_sngComponentTotal;
extern Single g_sngColumn1MFirst;

// Case values that select rows of the lookup tables and rate files.
extern Integer g_intRateClass;
extern Integer g_intSexCode;
extern Integer g_intBand;
extern Integer g_intRateLookupKey;
extern Integer g_intStateNumber;
extern Integer g_intTableRating;
extern std::string g_strStateCode;

// The default session when none was given.
inline constexpr const char* kDefaultSession = "Control";

// UserDir & "\" & session & extension. A session name that could leave the user folder
// (anything but letters, digits, "_" and "-") is never used: the default session stands in.
std::string session_file(const std::string& extension);

void reset_engine_globals();

}  // namespace engine
