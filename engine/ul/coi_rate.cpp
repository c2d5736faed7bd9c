/*
 * Works out the monthly deduction rate from the rates in CoiRates, the rider records and the UL
 * globals, which must be set up before a call. MonthlyCoiRate picks the segment to read, adds up
 * the unit charges, then adjusts the table rate and joins the parts under a cap. Two of its
 * results go back through reference arguments.
 */
#include "engine/ul/coi_rate.h"

#include <algorithm>

#include "engine/framework/core/rounding.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"

namespace engine::ul {

namespace {

Single rider_rate_field(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r ? r->IssueRate : Single{0};
}

bool is_guaranteed_kind(Integer kind) { return kind > 2 && kind != g_intExtraScenario && kind != 7; }

// The early and the regular unit charge per 1000 a month, by the product's charge mode.
void unit_charges(Integer kind, double& early, double& regular) {
    early = regular = 0;
    const Integer mode = g_intUnitChargeMode;
    if (mode >= 1 && mode <= 4) {
        early = MonthlyRate(g_sngEarlyUnitCharge, mode);
        regular = MonthlyRate(g_sngUnitCharge, mode);
    } else if (mode == 8) {
        // p is the share taken off the charge: with p 0.25, a yearly 12 becomes 0.75 a month. A
        // missing rider record counts as 0, which leaves the full charge.
        double p = rider_rate_field(148);
        if (kind >= 3 && kind <= 5) p = rider_rate_field(149);
        if (kind == g_intExtraScenario) p = (rider_rate_field(148) + rider_rate_field(149)) / 2;
        early = (1 - p) * g_sngEarlyUnitCharge / 12;
        regular = (1 - p) * g_sngUnitCharge / 12;
    } else if (mode == 9) {
        // Fractions of the monthly figure are dropped before scaling: 0.24 a year gives 0, 36
        // gives 0.03.
        early = rt::Int(g_sngEarlyUnitCharge / 12.0) * 0.01;
        regular = rt::Int(g_sngUnitCharge / 12.0) * 0.01;
    }
}

// Carrier "XXX" charges the bare table from the 21st policy year at ages 65 and over.
Single multiple_for(Integer row) {
    if (g_strCompanyID == "XXX" && row - g_intIssueAge + 1 > 20 && row >= 65) return 1;
    return g_sngCoiMultiple;
}

}  // namespace

Single segment_table_rate(Integer segment, Integer row) {
    return CoiRates(SegmentRateBase(segment) + row - SegmentStartRow(segment));
}

double MonthlyCoiRate(const std::string& rate_name, Integer kind, Integer row, Integer segment, Single& unit_charge,
                      Single& table_rate, Single /*face*/, Integer /*face_option*/) {
    const Integer guaranteed = static_cast<Integer>(g_intSegmentCount + 1);
    const Integer s = is_guaranteed_kind(kind) ? guaranteed : segment;
    double early = 0, regular = 0;
    unit_charges(kind, early, regular);
    double unit = regular * 0.001;
    // Issue age 40 with 10 early years adds the early charge on rows 40 to 49.
    if (row - g_intIssueAge < g_intEarlyChargeYears) unit += early * 0.001;
    unit_charge = static_cast<Single>(unit);

    table_rate = segment_table_rate(s, row);
    double flat_extra = 0;
    if (const RiderRecord* wp = ul_rider(26); wp && wp->Amount > 0) flat_extra = rider_rate(27, row) / 12.0;
    // Here s is still the caller's segment, because is_guaranteed_kind excludes this kind; 3 and 5
    // give 4.
    if (kind == g_intExtraScenario) table_rate = (table_rate + segment_table_rate(guaranteed, row)) / 2;

    const bool product_switch = g_intProductSwitch == 1;
    if (product_switch) table_rate += rider_rate(4, row);
    if (rate_name.find("GUIDE") != std::string::npos) table_rate = static_cast<Single>(RoundSingle(table_rate, 4, 0));
    const double coi = product_switch ? table_rate * 0.001 : table_rate * 0.001 * multiple_for(row);
    // The cap applies to the sum, so unit_charge and table_rate keep their uncapped values.
    return std::min(coi + unit + flat_extra * 0.001, 1.0 / 12);
}

}  // namespace engine::ul
