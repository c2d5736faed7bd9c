/*
 * Reads the rates of certain riders itself and leaves the others to the core, reporting which
 * through `handled`. The entry point drops inactive riders, then picks a helper by slot. The
 * helpers work through shared globals: the guarantee period becomes a rate key set before the
 * read, and g_intEngineError carries a failure out.
 */
#include "engine/ul/rider_rate_hook.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/ul/joint_rates.h"
#include "engine/ul/no_lapse_period.h"
#include "engine/ul/other_insured_rider.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_product_settings.h"
#include "engine/ul/ul_rate_files.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

// Matching ignores case, so "Age 100" gives 3; an unlisted period gives 0, the value the key is
// also reset to after a read.
Integer rate_key_of_guarantee() {
    const std::string period = rt::UCase(client_field(cf::GuaranteePeriod));
    if (period == "20 YEAR") return 1;
    if (period == "30 YEAR") return 2;
    if (period == "AGE 100") return 3;
    return 0;
}

// The base policy's cost of insurance: single-life products read their tables here.
void load_base_policy_rates(Integer rider, Integer slot) {
    if (g_strPlanCode == "VPR" || g_strPlanCode == "MVP") g_intRateKey = rate_key_of_guarantee();
    if (ProductRecord.PlanKind() != "S") {
        LastSurvivorRates("");
        return;
    }
    ReadRiderSlotRates(rider, slot);
    if (g_intEngineError > 0) return;
    LoadRiderRateFiles();
    g_intRateKey = 0;
}

// The no-lapse rider: its slot rates, and the guarantee period in the rate field of entry 5.
void read_no_lapse_rider(Integer rider, Integer slot) {
    ReadRiderSlotRates(rider, slot);
    if (g_intEngineError > 0) return;
    RiderRecord* period = ul_rider(5);
    Single years = period ? period->IssueRate : Single{0};
    SetNoLapsePeriod(years);
    if (period) period->IssueRate = years;
    // The level premium solve lifts premiums to the minimum for this many years from issue, so 0
    // lifts none.
    CaseValues(cv::NoLapseYears) = years;
}

void read_other_insured_rider(Integer rider, Integer slot) {
    g_intRateKey = rate_key_of_guarantee();
    CalcRiderColumns(rider, slot, 1, 5);
    // A later call for this rider now stops at the Active test and reports 0.
    RiderRecords(rider).Active = 0;
    g_intRateKey = 0;
}

}  // namespace

void LoadRiderRates(Integer rider, Integer slot, Integer& handled) {
    handled = 0;
    if (g_strCompanyID == "VELORUSA") FindBand(FaceSchedule(g_intIssueAge) + rider_amount(engine::rider::Cov) * 1000, g_intBand);
    if (rider <= 0 || rider > RiderRecords.ubound() || RiderRecords(rider).Active <= 0) return;
    // Slots count from 0 and rider entries from 1: slot 5 selects case 6.
    switch (slot + 1) {
        case 6: load_base_policy_rates(rider, slot); break;
        case 111: LastSurvivorRates("FYT"); break;
        case 1: read_no_lapse_rider(rider, slot); break;
        case 71: read_other_insured_rider(rider, slot); break;
        case 86: JointEquivalentAgeRates(); break;
        case 61: break;
        default: return;
    }
    // Set even when a read failed, so a caller has to look at g_intEngineError as well.
    handled = -1;
}

}  // namespace engine::ul
