#include "engine/framework/core/engine_globals.h"

#include "runtime/paths.h"

namespace engine {

std::string g_strSession;
std::string ProgDir;
std::string UserDir;
std::string RatesDir;
std::string g_strCompanyID;
std::string g_strProductCode;
std::string g_strPlanSeries;
Integer g_blnTesting = 0;
Integer g_intIssueAge = 0;
Integer g_intStartDuration = 0;
Integer g_intMaturityAge = 0;
Integer g_intYearsToMaturity = 0;
Integer g_intProjectionYears = 0;
Single g_sngScenarioRateAdjust = 0;
Integer g_intCalcPhase = 0;
Integer g_intFirstScenario = 0, g_intLastScenario = 0;
Integer g_intScenarioIndex = 0;
Integer g_intTestScenario = 0;
Integer g_intScenarioKind = 0;
Single g_sngScenarioStartValue = 0;
Integer g_intPolicyPass = 0;
Single g_sngComponentTotal = 0;
Single g_sngColumn1MFirst = 0;
Integer g_intRateClass = 0;
Integer g_intSexCode = 0;
Integer g_intBand = 0;
Integer g_intRateLookupKey = 0;
Integer g_intStateNumber = 0;
Integer g_intTableRating = 0;
std::string g_strStateCode;

std::string session_file(const std::string& extension) {
    const std::string& session = rt::is_safe_name(g_strSession) ? g_strSession : std::string(kDefaultSession);
    return UserDir + "\\" + session + extension;
}

void reset_engine_globals() {
    g_strSession.clear();
    ProgDir.clear();
    UserDir.clear();
    RatesDir.clear();
    g_strCompanyID.clear();
    g_strProductCode.clear();
    g_strPlanSeries.clear();
    g_strStateCode.clear();
    for (Integer* v : {&g_blnTesting, &g_intIssueAge, &g_intStartDuration, &g_intMaturityAge,
                       &g_intYearsToMaturity, &g_intProjectionYears, &g_intCalcPhase,
                       &g_intFirstScenario, &g_intLastScenario, &g_intScenarioIndex,
                       &g_intTestScenario, &g_intScenarioKind, &g_intPolicyPass, &g_intRateClass,
                       &g_intSexCode, &g_intBand, &g_intRateLookupKey, &g_intStateNumber,
                       &g_intTableRating})
        *v = 0;
    for (Single* v : {&g_sngScenarioRateAdjust, &g_sngScenarioStartValue, &g_sngComponentTotal,
                      &g_sngColumn1MFirst})
        *v = 0;
}

}  // namespace engine
