#include "engine/ux/rider_rates.h"

#include <algorithm>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_file.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/joint_rates.h"
#include "engine/ux/ux_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

bool is_kind(Integer rider, Integer kind) { return rider_index(kind) == rider; }

// The rider's table for every face band into `table` (band by attained age).
void load_band_table(Integer rider, Integer kind, rt::Array2<Single>& table) {
    const Integer last = g_intMaturityAge;
    for (Integer b = 1; b <= product::BandCount(); ++b) {
        Single value = 0;
        GetRiderRates(rider, product::RiderBlock(kind), g_intIssueAge, value, 0, 0, b);
        for (Integer a = g_intIssueAge; a <= last && a <= RiderRateMatrix.ubound(2); ++a) table(b, a) = RiderRateMatrix(rider, a);
    }
}

// Kind 0, the base coverage's rates: a joint plan reads them at the joint equal age with a
// key of the lives under 18 or of class 0 or 2, and moves them onto the real ages.
void load_base_coverage(Integer rider, Integer position) {
    const Integer issue = g_intIssueAge;
    g_intRateLookupKey = 0;
    const bool joint = product::Joint();
    if (joint) {
        Integer key = 0;
        for (Integer c : {0, 5})
            if (CoverageRecords(c).IssueAge < 18 || CoverageRecords(c).RateClass == 0 || CoverageRecords(c).RateClass == 2) ++key;
        g_intRateLookupKey = key;
        g_intIssueAge = rt::CInt(CaseValues(cv::JointEqualAge));
    }
    ReadRiderSlotRates(rider, position);
    const Integer equal_age = g_intIssueAge;
    if (joint && equal_age > issue)
        for (Integer a = equal_age; a <= g_intMaturityAge; ++a) set_rider_rate(1, a - (equal_age - issue), rider_rate(1, a));
    g_intRateLookupKey = 0;
    g_intIssueAge = issue;
}

// Kind 60 reads by the band's rider code, with the female rates only in Massachusetts.
void load_coverage_rider(Integer rider, Integer position) {
    const Integer band = g_intBand, sex = g_intSexCode;
    if (band >= 1 && band <= 5) g_intBand = product::BandRiderCodes(band);
    if (g_strStateCode == "MA") g_intSexCode = rt::UCase(SexText) == "FEMALE" ? 1 : 0;
    ReadRiderSlotRates(rider, position);
    if (product::RiderBlock(rider::SubCIR) > 0 && g_intTableRating > 0) {
        Single value = 0;
        GetRiderRates(rider_index(rider::SubCIR), product::RiderBlock(rider::SubCIR), g_intIssueAge, value,
                      FaceOptionByAge(g_intIssueAge), InforceYears, g_intBand);
    }
    g_intSexCode = sex;
    g_intBand = band;
}

// Kinds 80 and 95 cover another insured: read at that life's age, sex and class; for a
// joint plan the rates move onto the case's ages.
void load_other_life_rider(Integer rider, Integer position, Integer coverage) {
    RiderRecord& r = RiderRecords(rider);
    const CoverageRecord& life = CoverageRecords(coverage);
    const Integer issue = g_intIssueAge, rate_class = g_intRateClass, sex = g_intSexCode, cease = r.ToAge;
    g_intIssueAge = life.IssueAge;
    g_intSexCode = life.SexCode;
    g_intRateClass = life.RateClass;
    if (r.ToAge > 0) r.ToAge = static_cast<Integer>(r.ToAge + (g_intIssueAge - issue));
    ReadRiderSlotRates(rider, position);
    if (product::Joint()) {
        for (Integer i = 0; i <= 4 && position + i <= rider::kLastEntry; ++i) {
            const Integer k = RiderOrder(position + i);
            if (k > 0 && k <= RiderRateMatrix.ubound(1)) ShiftRateColumn(k, issue, life.IssueAge, 94);
        }
        r.ToAge = static_cast<Integer>(r.ToAge + issue - life.IssueAge);
    }
    g_intIssueAge = issue;
    g_intRateClass = rate_class;
    g_intSexCode = sex;
    if (cease >= 1) r.ToAge = cease;
}

// Kind 159: its own value is the product's minimum premium period. The guaranteed death
// benefit rider (kind 115) replaces it with no-lapse years by issue age; either value
// becomes the case's no-lapse years (case value 59) when the case has none.
void load_minimum_premium_period(Integer rider, Integer position) {
    ReadRiderSlotRates(rider, position);
    if (rider_units(rider::GDB) > 0) {
        const Integer age = g_intIssueAge;
        RiderRecords(rider).IssueRate = age < 60 ? 15 : age > 75 ? 0 : static_cast<Single>(75 - age);
    }
    if (CaseValues(cv::NoLapseYears) == 0) CaseValues(cv::NoLapseYears) = RiderRecords(rider).IssueRate;
}

// True when the kind is read here.
bool load_by_kind(Integer rider, Integer position) {
    if (is_kind(rider, rider::AdmChg)) {
        UnitRateTable.redim(0, product::BandCount(), 0, g_intMaturityAge);
        load_band_table(rider, rider::AdmChg, UnitRateTable);
    } else if (is_kind(rider, rider::Loading)) {
        load_band_table(rider, rider::Loading, TargetLoadRates);
    } else if (is_kind(rider, rider::GLoading)) {
        load_band_table(rider, rider::GLoading, GuaranteedLoadRates);
    } else if (is_kind(rider, rider::Ext3) || is_kind(rider, rider::Ext4)) {
        // Read with the coverage of the insured they belong to.
    } else if (is_kind(rider, rider::Fill1)) {
        if (ProductRecord.PlanKind() == "S") ReadRiderSlotRates(rider, position);
    } else if (is_kind(rider, rider::Fill2) || is_kind(rider, 200)) {
        ReadRiderSlotRates(rider, position);
    } else if (is_kind(rider, rider::Misc)) {
        load_base_coverage(rider, position);
    } else if (is_kind(rider, rider::BasePol)) {
        if (!product::Joint()) return false;
        LastSurvivorRates(FaceAmount);
    } else if (is_kind(rider, rider::Cov)) {
        load_coverage_rider(rider, position);
    } else if (is_kind(rider, rider::Ext2) || is_kind(rider, rider::SIR)) {
        load_other_life_rider(rider, position, is_kind(rider, rider::SIR) ? Integer{5} : Integer{0});
    } else if (is_kind(rider, rider::MinVanish)) {
        load_minimum_premium_period(rider, position);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void LoadRiderRates(Integer rider, Integer position, Integer& handled) {
    handled = 0;
    if (rider < RiderRecords.lbound() || rider > RiderRecords.ubound() || RiderRecords(rider).Active < 1) return;
    if (load_by_kind(rider, position)) {
        handled = -1;
        return;
    }
    // The standard reading that follows uses these keys.
    if (is_kind(rider, rider::Wp)) g_intRateLookupKey = rider_units(rider::GIR) > 0 ? 1 : 0;
    if (is_kind(rider, rider::GIR)) g_intRateLookupKey = CaseValues(cv::IncreaseRiderKey) == 0 ? 1 : 0;
}

}  // namespace engine::ux
