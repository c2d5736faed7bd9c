#include "engine/ul/rider_charges.h"

#include <string>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/ul_globals.h"
#include "runtime/strings.h"

namespace engine::ul {

namespace {

// Riders a case chooses through its client fields that no routine of this engine charges in
// the projection (the other-insured rider and the rider of entry 26 are charged).
constexpr Integer kUnchargedRiders[] = {31, 36, 41, 46, 56, 61, 86, 111};

constexpr Integer kOtherInsuredRider = 71;
constexpr Integer kLastChargedRow = 99;  // each basis holds a block of 100 ages

std::string rider_name(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    const std::string name = r ? rt::Trim(r->Field1) : std::string();
    if (!name.empty()) return name;
    const std::string code = r ? rt::Trim(r->RiderCode) : std::string();
    return code.empty() ? "rider entry " + std::to_string(entry) : code;
}

void refuse(Integer entry) {
    g_intEngineError = kErrNotAvailable;
    ReportText(rpt::MessageItem) = "The charge of " + rider_name(entry);
}

bool chosen(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r && r->Amount > 0;
}

// The other-insured rider's charge columns, each looked up once a run.
struct ChargeColumns {
    LedgerColumnRef f1{"1F"}, f2{"2F"}, f6{"6F"}, f7{"7F"}, f8{"8F"}, f9{"9F"}, f10{"10F"};

    // The monthly charge of a row on each basis, as the target and minimum premiums (current)
    // and the guideline premiums (guaranteed) count it.
    Single current(Integer row) const {
        return static_cast<Single>(f1.at(row) - f2.at(row) + f6.at(row) + f7.at(row));
    }
    Single guaranteed(Integer row) const {
        return static_cast<Single>(f1.at(row) - f2.at(row) + f8.at(row) + f9.at(row) - f10.at(row));
    }
};

}  // namespace

void SetRiderCharges() {
    RiderChargeTable.clear();
    for (Integer entry : kUnchargedRiders)
        if (chosen(entry)) return refuse(entry);
    const ChargeColumns columns;
    for (Integer row = g_intIssueAge; row <= g_intMaturityAge && row <= kLastChargedRow; ++row) {
        const Single current = columns.current(row), guaranteed = columns.guaranteed(row);
        if (current < 0 || guaranteed < 0) return refuse(kOtherInsuredRider);
        RiderChargeTable(row) = current;
        RiderChargeTable(100 + row) = guaranteed;
    }
}

}  // namespace engine::ul
