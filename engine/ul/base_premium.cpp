#include "engine/ul/base_premium.h"

#include <algorithm>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/coverage_layers.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

Single rider_premium(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r ? r->Field3 : Single{0};
}

void set_rider_premium(Integer entry, double premium) {
    if (RiderRecord* r = ul_rider(entry)) r->Field3 = static_cast<Single>(premium);
}

Single rider_units(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r ? r->Amount : Single{0};
}

Single coverage_rider_units(Integer row) {
    const RiderRecord* r = ul_rider(61);
    return r && r->ToAge >= row ? r->Amount : Single{0};
}

namespace {

Single rate_field(Integer entry) {
    const RiderRecord* r = ul_rider(entry);
    return r ? r->IssueRate : Single{0};
}

// Charges of the riders on the base coverage; returns K, the rider part of the target.
double rider_charges(Integer r, double f, double g) {
    const Integer issue = g_intIssueAge;
    double x = g_sngSecondFlatExtra;
    if (r - issue < g_intFlatExtraYears) x += g_sngFlatExtra;
    set_rider_premium(168, x * (f + g));
    set_rider_premium(169, 0);
    set_rider_premium(71, g_blnOtherInsuredApplied * ledger_at("3F", r));
    set_rider_premium(61, rider_rate(61, r) * g);
    set_rider_premium(56, rider_rate(56, r) * rider_units(56));
    set_rider_premium(46, rider_rate(46, r) * rider_units(46));
    set_rider_premium(36, rider_rate(36, r) * CaseValues(cv::AdbFactor) * rider_units(36));
    set_rider_premium(26, rider_rate(26, r) > 0 ? rider_rate(26, issue) * (rider_units(26) + g) : 0.0);
    const double k = g_intRatingMethodFlag == 1 ? rider_rate(4, r) : (g_sngRatingMultiplier - 1) * rider_rate(7, r);
    double K = k * (f + g) * 12;
    for (Integer entry : {46, 36, 56, 71, 61, 26}) K += rider_premium(entry);
    set_rider_premium(167, K);
    return K;
}

// The target premium rider of entry 6 over the face layers of the segments.
void segment_target_premium(Integer r, Integer& segment) {
    if (!update_segment_layers(r, segment, false)) return;
    double premium = 0;
    for (Integer j = 1; j <= segment; ++j)
        premium += rider_rate(6, SegmentStartRow(j)) * ledger_at("7Y", j) / 1000;
    set_rider_premium(6, premium);
}

void issue_row_premiums() {
    const Integer mode = std::clamp<Integer>(g_intModeIndex, 1, 8);
    const double modal = ProductRecord.ModalFactors(mode) *
                         (rider_premium(6) + rider_premium(169) + rider_premium(165) + rider_rate(146, g_intIssueAge));
    CaseValues(cv::ModalBasePremium) = RoundSingle(static_cast<Single>(modal), 2, -0.01f);
    for (Long i = RiderRecords.lbound(); i <= RiderRecords.ubound(); ++i) RiderRecords(i).Field5 = RiderRecords(i).Field3;
}

}  // namespace

void CalcBasePremium() {
    Integer segment = 1;
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r) {
        const double f = FaceSchedule(r) / 1000.0;
        const double g = coverage_rider_units(r);
        const double K = rider_charges(r, f, g);
        segment_target_premium(r, segment);
        const double target = K + rider_premium(168) + rider_premium(6) + rider_premium(165) + rate_field(146);
        set_ledger("1P", r, target);
        set_ledger("17P", r, target);
        if (r == g_intIssueAge) issue_row_premiums();
    }
}

}  // namespace engine::ul
