// The riders of a UL case: the amounts the client fields ask for, and which riders are on.
#include <algorithm>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ul/case_input.h"
#include "engine/ul/coverage_setup.h"
#include "engine/ul/ul_globals.h"
#include "engine/ul/ul_product_settings.h"
#include "runtime/convert.h"

namespace engine::ul {

namespace {

double field_number(Long n) { return rt::Val(client_field(n)); }

// Amount as entered, units in thousands.
void set_amount(Integer entry, double amount, double units) {
    // An entry for which ul_rider gives no record is skipped, so callers need not check that the
    // product has the rider.
    if (RiderRecord* r = ul_rider(entry)) {
        r->BenefitAmount = static_cast<Single>(amount);
        r->Amount = static_cast<Single>(units);
    }
}
// For amounts entered in currency: 50000 is stored as BenefitAmount 50000 and Amount 50.
void set_amount(Integer entry, double amount) { set_amount(entry, amount, amount / 1000); }

void set_last_age(Integer entry, double last_age) {
    if (RiderRecord* r = ul_rider(entry)) r->ToAge = rt::to_integer(last_age);
}

// A multiple entered below 1 counts as 1.
double at_least_one(double v) { return v < 1 ? 1.0 : v; }

// The last covered age is capped at 99: issue age 40 with stop year 20 gives 59. Stop year 0 gives
// 39, before the issue age, so the amount is cleared again and set_active_riders does not switch
// the rider on for it.
void set_up_coverage_rider() {
    set_amount(61, field_number(cf::BenefitRiderAmount));
    const double last = std::min(g_intIssueAge + field_number(cf::BenefitRiderStopYear) - 1, 99.0);
    set_last_age(61, last);
    if (last < g_intIssueAge) set_amount(61, 0);
}

void set_up_other_insureds() {
    SetupRider(1, ul_rider_index(71), g_intIssueAge, g_intYearsToMaturity);
    // Unlike unisex_state for the base insured, this is an exact match, so an empty state code
    // leaves the sex codes as they were set up.
    if (g_strCompanyID != "VELORUSA" || g_strStateCode != "MT") return;
    for (Integer k = 1; k <= 4; ++k)
        if (CoverageRecords(k).Amount > Currency{}) CoverageRecords(k).SexCode = 0;
}

// The field already holds units, so it goes in undivided. Coverage ends at the earlier of the
// insured's age 99 and the year before the youngest child turns 25: issue age 40 and a child of 5
// give 20 years, last age 59.
void set_up_children_rider() {
    set_amount(46, field_number(cf::ChildrenUnits), field_number(cf::ChildrenUnits));
    const double years = std::min(100.0 - g_intIssueAge, 25 - field_number(cf::YoungestChildAge));
    for (Integer entry = 46; entry <= 50; ++entry) set_last_age(entry, g_intIssueAge + years - 1);
}

void active_if(Integer entry, bool on) {
    if (RiderRecord* r = ul_rider(entry)) r->Active = on ? 1 : 0;
}
bool is_active(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r && r->Active > 0;
}
void activate(Integer entry) {
    if (ul_rider_index(entry) > 0) active_if(entry, true);
}

}  // namespace

void set_up_riders() {
    if (client_field_is(cf::AdbRider, "YES")) {
        set_amount(36, field_number(cf::AdbAmount));
        CaseValues(cv::AdbFactor) = at_least_one(field_number(cf::AdbMultiple));
    }
    // An amount of 1000 is one unit. It keeps Amount above zero when the face is being solved for,
    // and both set_active_riders and the flat extra in MonthlyCoiRate test for that.
    if (client_field_is(cf::DeductionWaiver, "YES"))
        set_amount(26, g_strSolveBasis == "UNKNOWN DB" ? 1000 : field_number(cf::FaceAmount));
    if (client_field_is(cf::PremiumWaiver, "YES")) {
        set_amount(31, 1, 1);
        CaseValues(cv::WaiverFactor) = at_least_one(field_number(cf::PremiumWaiverMultiple));
    }
    if (client_field_is(cf::FirRider, "YES")) set_amount(41, field_number(cf::FirAmount));
    if (client_field_is(cf::BenefitRider, "YES")) set_up_coverage_rider();
    if (client_field_is(cf::AdditionalInsured, "YES")) set_up_other_insureds();
    // Must follow set_up_other_insureds, which can change the rider records. It runs even when no
    // additional insured is asked for, so the flag is also reset to 0.
    if (RiderRecord* oir = ul_rider(71)) {
        oir->BenefitAmount = oir->Amount * 1000;
        g_blnOtherInsuredApplied = oir->Amount > 0 ? 1 : 0;
    }
    if (client_field_is(cf::ChildrenRider, "YES")) set_up_children_rider();
    if (client_field_is(cf::GirRider, "YES")) set_amount(56, field_number(cf::GirAmount));
}

void set_up_joint_riders() {
    if (client_field_is(cf::FirstToDieRider, "YES")) {
        set_amount(86, field_number(cf::FirstToDieAmount));
        if (field_number(cf::FirstToDieYears) == 0) set_amount(86, 0);
    }
    if (client_field_is(cf::FourYearTermRider, "YES")) {
        set_amount(111, field_number(cf::FourYearTermAmount));
        // At most four years count: issue age 45 with 6 years entered gives last age 48.
        const double years = std::min(field_number(cf::FourYearTermYears), 4.0);
        set_last_age(111, g_intIssueAge + years - 1);
        if (years == 0) set_amount(111, 0);
    }
}

// Needs the amounts, g_intTableRating and g_intClassCode in place. The pass over the amounts comes
// first because the later steps overrule it; a zero amount there leaves Active as it was.
void set_active_riders() {
    for (Long i = 1; i <= RiderRecords.ubound(); ++i)
        if (RiderRecords(i).Amount > 0) RiderRecords(i).Active = 1;
    for (Integer entry : {6, 11, 12, 13, 14, 15}) activate(entry);
    for (Integer i = 1; i <= 5; ++i) {
        if (ProductSettings.RiderSwitches[i - 1] <= 0) continue;
        active_if(i, true);
        // One positive switch among the five is enough to turn on entry 1 as well.
        active_if(1, true);
    }
    if (RiderRecord* r = ul_rider(155)) r->Active = ProductSettings.RiderFlags[0];
    if (RiderRecord* r = ul_rider(164)) r->Active = ProductSettings.RiderFlags[1];
    if (g_intTableRating == 0)
        for (Integer entry : {157, 165, 158}) active_if(entry, false);
    if (const RiderRecord* r = ul_rider(173); r && r->Amount == 0) active_if(173, false);
    if (g_intClassCode == 0) {
        active_if(21, true);
        // Entry 66 copies the state of 61, on or off, so 61 must be settled by now.
        active_if(66, is_active(61));
    }
}

}  // namespace engine::ul
