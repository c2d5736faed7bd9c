#pragma once
// The per-case driver every calculation engine carries: read the session's files, call the
// product module's hooks in their fixed order, run the scenarios, and leave the results in
// the control file, the error file and the bridge file.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

// The command line as typed, without the program name (Command$). The driver reads only
// SESSIONID= from it; the product modules look for their own words (NOAGENT, NOEDITS).
extern std::string g_strCommandLine;

// Framework routines of other engine modules that the driver calls. Each module installs its
// routine when it is linked into an engine (see install_core_services); one that is not
// installed is skipped.
struct CaseDriverServices {
    void (*CalcRiderPass)() = nullptr;
    void (*SetCommonReportTexts)() = nullptr;
    void (*PrepareLedgerTotals)() = nullptr;
    void (*WriteBridgeFile)(const std::string& path) = nullptr;
};
extern CaseDriverServices g_caseDriverServices;

// The case's alternate projection years and rate, filled by the product module: a scenario
// kind with two runs projects first with them.
extern Integer g_intAlternateProjectionYears;
extern rt::Single g_sngAlternateRateAdjust;

// The session named after SESSIONID= (matched in any case): the 8 characters after it as
// typed, ending at a blank or the line's end; "Control" when the word is absent.
std::string session_from_command_line(const std::string& command_line);

// Runs the case. `label` ends as the label of the last step reached (the failed one when
// g_intEngineError is above 0); `testing_keys` becomes -1 when run kind -11 was turned into 1.
void CalculateCase(std::string& label, Integer& testing_keys);

// Logs the outcome; after a success rewrites the control file with the results, updates
// the client file for a solve and writes the bridge file.
void WriteCaseResults(const std::string& label, Integer testing_keys);

// Runs the projection hook for the current scenario kind as often as the kind asks.
void CalcScenario();

void reset_case_driver();

}  // namespace engine
