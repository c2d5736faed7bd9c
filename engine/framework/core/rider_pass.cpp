#include "engine/framework/core/rider_pass.h"

#include <algorithm>
#include <initializer_list>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"

namespace engine {

namespace {

enum class RiderAction { read_slot, other_insureds, base_policy, coverage, surrender, switch_off };

// The kinds whose rates the core reads from their slots' tables, in the order they are tested.
constexpr std::initializer_list<Integer> kReadFirst = {
    0, 10, 20, 25, 30, 35, 40, 45, 50, 55, 65, 75, 80, 85, 90, 95, 110, 115, 137, 139, 140, 141, 142, 143,
    145, 146, 147, 148, 150, 153, 154, 156, 158, 169, 170, 171, 172, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183};
constexpr std::initializer_list<Integer> kReadSecond = {159, 160, 184, 185};
constexpr std::initializer_list<Integer> kReadLast = {201, 202, 203, 204, 206, 207, 208, 209, 210, 211, 212};

bool failed() { return g_intEngineError > 0; }

bool of_kind(Integer rider, Integer entry) { return RiderType(entry) == rider; }
bool of_any_kind(Integer rider, std::initializer_list<Integer> entries) {
    return std::any_of(entries.begin(), entries.end(), [&](Integer k) { return of_kind(rider, k); });
}

RiderAction action_for(Integer rider) {
    if (of_any_kind(rider, kReadFirst)) return RiderAction::read_slot;
    if (of_kind(rider, rider::OIR)) return RiderAction::other_insureds;
    if (of_kind(rider, rider::BasePol)) return RiderAction::base_policy;
    if (of_kind(rider, rider::Cov)) return RiderAction::coverage;
    if (of_any_kind(rider, kReadSecond)) return RiderAction::read_slot;
    if (of_kind(rider, rider::Sur)) return RiderAction::surrender;
    if (of_any_kind(rider, kReadLast)) return RiderAction::read_slot;
    return RiderAction::switch_off;
}

RiderRecord* rider_record(Integer rider) {
    if (!RiderRecords.allocated() || rider < RiderRecords.lbound() || rider > RiderRecords.ubound()) return nullptr;
    return &RiderRecords(rider);
}

bool active(Integer rider) {
    const RiderRecord* r = rider_record(rider);
    return r && r->Active > 0;
}

// The coverage rider's rates are picked by the case's band mapping of the band.
void read_coverage_rates(Integer rider, Integer slot) {
    const Integer band = g_intBand;
    if (band >= BandMapping.lbound() && band <= BandMapping.ubound()) g_intBand = BandMapping(band);
    ReadRiderSlotRates(rider, slot);
    g_intBand = band;
}

void act_on(Integer rider, Integer slot) {
    ProductModule& m = product_module();
    switch (action_for(rider)) {
        case RiderAction::read_slot: ReadRiderSlotRates(rider, slot); break;
        case RiderAction::other_insureds: {
            Integer r = rider, s = slot, first = 1, last = 5;
            m.CalcRiderColumns(r, s, first, last);
            // Computed once: a second pass of the module must not add the lives again.
            if (RiderRecord* oir = rider_of_kind(rider::OIR)) oir->Active = 0;
            break;
        }
        case RiderAction::base_policy:
            ReadRiderSlotRates(rider, slot);
            if (g_strProductCode == "UX") m.LoadRiderRateFiles();
            break;
        case RiderAction::coverage: read_coverage_rates(rider, slot); break;
        case RiderAction::surrender: m.LoadSegmentRates(); break;
        case RiderAction::switch_off:
            if (RiderRecord* r = rider_record(rider)) r->Active = 0;
            break;
    }
}

void velorusa_band() {
    const Single face = FaceByAge.allocated() ? FaceByAge(g_intIssueAge) : 0;
    if (g_strProductCode != "LT") set_ledger("12X", 1, face);
    FindBand(rider_amount(rider::Cov) * 1000 + face, g_intBand);
}

void each_rider() {
    for (Integer slot = 0; !failed() && slot <= rider::kLastEntry;) {
        const Integer rider = RiderOrder(slot);
        Integer r = rider, s = slot, handled = 0;
        product_module().LoadRiderRates(r, s, handled);
        if (active(rider) && handled == 0) act_on(rider, slot);
        ++slot;
        if (rider > 0 && rider < RiderType(rider::Divider)) slot += 4;
        g_intRateLookupKey = 0;
    }
}

// The base plan's premiums; the hooks run in turn whatever they report.
void premium_tail() {
    ProductModule& m = product_module();
    Integer issue = g_intIssueAge, maturity = g_intMaturityAge, same_issue = g_intIssueAge;
    const bool pl = g_strProductCode == "PL";
    if (pl) {
        m.CalcBasePremium(issue);
        m.SetPremiumByOption(issue, 0, 0, 0);
    }
    if (g_strProductCode == "LT") {
        m.CalcBasePremium(issue);
        m.CalcPremiumSchedule(issue);
        m.SetPremiumByOption(issue, 0, 0, 0);
        m.CalcTargetMinimum(issue, same_issue);
    } else if (ProductRecord.PlanKind() == "J") {
        Integer first = 0, second = -1;
        m.CalcTargetMinimum(issue, maturity);
        m.CalcSegmentValues(first);
        m.CalcSegmentValues(second);
        m.SetPremiumByOption(issue, 0, 0, 0);
    } else {
        m.CalcBasePremium(issue);
        m.CalcPremiumSchedule(issue);
        m.SetPremiumByOption(issue, 0, 0, 0);
        m.CalcTargetMinimum(issue, maturity);
    }
}

}  // namespace

void CalcRiderPass() {
    if (failed()) return;
    const RateFilesHeld held;
    if (g_strCompanyID == "VELORUSA") velorusa_band();
    ProductModule& m = product_module();
    m.LoadSegmentRates();
    Integer kind = -1;
    m.EditInitial(kind);
    if (failed()) return;
    each_rider();
    if (failed()) return;
    premium_tail();
}

void ReadRiderSlotRates(Integer rider, Integer slot) {
    const RiderRecord* own = rider_record(rider);
    const Integer key = own ? own->RateKey : Integer{0};
    const Integer last = std::min<Integer>(rider < RiderType(rider::Divider) ? slot + 4 : slot, rider::kLastEntry);
    for (Integer c = std::max<Integer>(slot, 0); c <= last; ++c) {
        if (RiderSlotTable(c) > 0) {
            if (RiderOrder(c) > 0) {
                Single rate = 0;
                GetRiderRates(RiderOrder(c), RiderSlotTable(c), g_intIssueAge, rate, AgeKeys(g_intIssueAge), key, g_intBand);
            }
            RiderRecord* continuation = c > slot ? rider_record(RiderOrder(c)) : nullptr;
            if (continuation) {
                continuation->RiderCode.assign(5, ' ');
                if (RiderRecord* first = rider_record(rider); first && first->Active <= 0) first->Active = continuation->Active;
            }
        }
        if (failed()) return;
    }
}

}  // namespace engine
