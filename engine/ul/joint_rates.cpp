#include "engine/ul/joint_rates.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/rider_order.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace engine::ul {

void JointSurvivorFactors(Integer kind) {
    JointRateVector.clear();
    if (kind == 1 || kind == 2) {
        for (Integer a = JointStartAges(kind); a <= JointEndAges(kind); ++a) JointRateVector(a) = JointQTable(a, kind);
        return;
    }
    Integer last = g_strCompanyID == "VELORUSA" ? Integer{100} : JointEndAges(1);
    if (kind != 4) last = static_cast<Integer>(JointEndAges(2) - std::abs(JointStartAges(1) - JointStartAges(2)));
    double s1 = 1, s2 = 1, joint_before = 1, survivor_before = 1;
    Integer x = JointStartAges(1), y = JointStartAges(2);
    for (Integer i = std::min(JointStartAges(1), JointStartAges(2)); i <= last; ++i) {
        s1 *= 1 - JointQTable(x, 1);
        s2 *= 1 - JointQTable(y, 2);
        if (kind == 3) {
            JointRateVector(i) = 1 - s1 * s2 / joint_before;
            joint_before = s1 * s2;
        } else if (kind == 4) {
            const double survivor = s1 + s2 - s1 * s2;
            JointRateVector(i) = survivor_before == 0 ? 1.0 : 1 - survivor / survivor_before;
            survivor_before = survivor;
        }
        if (x < JointEndAges(1)) ++x;
        if (y < JointEndAges(2)) ++y;
    }
}

namespace {

// The rates of a rider entry for an age and band, as the core reads a rider's table.
Single read_entry_rates(Integer entry, Integer age, Integer band) {
    Single rate = 0;
    const Integer rider = ul_rider_index(entry);
    if (rider > 0) GetRiderRates(rider, RiderSlotTable(entry - 1), age, rate, 0, 0, band);
    return rate;
}

bool female(const CoverageRecord& c) { return rt::UCase(rt::RTrim(c.SexText)) == "FEMALE"; }

// 0 two males, 1 one female not older, 2 two females, 3 one female who is the older insured.
Integer sex_pair_key() {
    const CoverageRecord &base = CoverageRecords(0), &joint = CoverageRecords(5);
    Integer s1 = base.SexCode, s2 = joint.SexCode;
    if (g_strCompanyID == "VELORUSA" && ReportText(5) == "MT") {
        if (female(base)) s1 = 1;
        if (female(joint)) s2 = 1;
    }
    Integer key = static_cast<Integer>(s1 + s2);
    if (base.SexCode == 3) key = 0;
    if (s1 + s2 == 1 && ((s1 == 1 && joint.IssueAge < base.IssueAge) || (s2 == 1 && base.IssueAge < joint.IssueAge)))
        key = 3;
    return key;
}

// Rates of an entry moved from joint equivalent ages J on to the policy rows from I.
void move_to_policy_rows(Integer entry, Integer I, Integer J) {
    const Integer rider = ul_rider_index(entry);
    if (rider <= 0) return;
    auto rate = [rider](Integer age) -> Single& { return RiderRateMatrix(rider, age); };
    if (J >= I) {
        for (Integer k = 0; k <= 99 - J; ++k) rate(static_cast<Integer>(I + k)) = rate(static_cast<Integer>(J + k));
        if (I < J)
            for (Integer a = static_cast<Integer>(99 - J + I + 1); a <= 99; ++a) rate(a) = 0;
    } else {
        for (Integer k = static_cast<Integer>(99 - I); k >= 0; --k) rate(static_cast<Integer>(I + k)) = rate(static_cast<Integer>(J + k));
    }
}

}  // namespace

void JointEquivalentAgeRates() {
    Integer band = 1;
    FindBand(FaceSchedule(g_intIssueAge), band);
    g_intRateKey = sex_pair_key();
    const Integer age1 = CoverageRecords(0).IssueAge, age2 = CoverageRecords(5).IssueAge;
    const Single setback = read_entry_rates(88, static_cast<Integer>(std::abs(age1 - age2)), band);
    CaseValues(355) = std::max(age1, age2) - setback;
    const Integer I = g_intIssueAge, saved_class = g_intClassCode, saved_sex = g_intSexCode;
    g_intIssueAge = rt::CInt(CaseValues(355));
    if (age1 == age2 && !(CoverageRecords(0).RateClass > 0 && CoverageRecords(5).RateClass > 0)) g_intClassCode = 0;
    const double years = rt::Val(client_field(126));
    const Integer w = std::min<Integer>(rt::CInt(years + CaseValues(355) - 1), g_intMaturityAge);
    const Integer B = rt::CInt(w + I - CaseValues(355));
    CaseValues(356) = B > g_intMaturityAge ? 2 * g_intMaturityAge - B : w;
    const Integer J = g_intIssueAge;
    for (Integer entry : {86, 87, 89}) read_entry_rates(entry, J, band);
    move_to_policy_rows(87, I, J);
    move_to_policy_rows(89, I, J);
    g_intSexCode = saved_sex;
    g_intIssueAge = I;
    g_intClassCode = saved_class;
    if (RiderRecord* rider = ul_rider(86)) rider->ToAge = rt::CInt(I + CaseValues(356) - CaseValues(355));
}

}  // namespace engine::ul
