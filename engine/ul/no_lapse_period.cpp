/*
 * Works out how many years a policy is protected from lapse, starting from the caller's period.
 * Some plans replace it with the guarantee chosen, depending on the state; the result is stored
 * once before and once after the extensions for face increases.
 */
#include "engine/ul/no_lapse_period.h"

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/ul/ul_globals.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

Single period_of_guarantee() {
    const std::string chosen = rt::UCase(client_field(cf::GuaranteePeriod));
    if (chosen == "10 YEAR") return 10;
    if (chosen == "30 YEAR") return 30;
    // Both end ages count: issue age 50 and maturity age 99 give 50 years.
    if (chosen == "AGE 100") return static_cast<Single>(g_intMaturityAge - g_intIssueAge + 1);
    if (chosen == "5 YEAR") return 5;
    return 20;
}

}  // namespace

void SetNoLapsePeriod(Single& period) {
    const std::string& state = g_strStateCode;
    if ((g_strPlanCode == "MVP" && state != "FL") ||
        (g_strPlanCode == "VPR" && state != "FL" && state != "TX" && state != "MD"))
        period = period_of_guarantee();
    if (g_strPlanCode == "VPR" && state == "MA") period = 5;
    CaseValues(cv::NoLapsePeriod) = period;
    if (g_strPlanCode == "MVP" || g_strPlanCode == "AP1" || g_strPlanCode == "AP2") {
        // Each increase within the period extends it by the years since the last extension.
        Integer reference = g_intIssueAge;
        // Issue age 40, a period of 20 and increases at 45 and 50 give 25, then 30. Each test uses
        // the period as already extended.
        for (Integer s = 2; s <= g_intSegmentCount; ++s) {
            const double increase = (SegmentFace(s) - SegmentFace(s - 1)) / 1000.0;
            if (increase > 0 && SegmentStartRow(s) - g_intIssueAge < period) {
                period += static_cast<Single>(SegmentStartRow(s) - reference);
                reference = SegmentStartRow(s);
            }
        }
    }
    CaseValues(cv::NoLapseYears) = period;
}

}  // namespace engine::ul
