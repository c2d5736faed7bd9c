/*
 * Builds monthly mortality charge rates for policies on two insureds, held in coverage records 0
 * and 5. One route replaces the pair by a single equivalent age and shifts that age's rider rates
 * to the policy rows. The other reads each life's own rates, turns them into annual q in
 * JointQTable, combines these into JointRateVector and stores a twelfth in the rider matrix and,
 * outside the "FYT" run, in CoiRates. Both routes steer the shared table readers by changing
 * globals such as issue age, maturity age, sex and class for a while, so those must be put back
 * before returning.
 */
#include "engine/ul/joint_rates.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/ul_globals.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine::ul {

// Turns the annual q in JointQTable into one rate per year in JointRateVector. Kinds 1 and 2 copy
// one life's column, 3 gives the rate of the first death and 4 that of the second. The start and
// end ages and the q columns must be set beforehand. For 3 and 4 the result is indexed from the
// lower start age, while x and y follow each life's own age.
void JointSurvivorFactors(Integer kind) {
    JointRateVector.clear();
    if (kind == 1 || kind == 2) {
        for (Integer a = JointStartAges(kind); a <= JointEndAges(kind); ++a) JointRateVector(a) = JointQTable(a, kind);
        return;
    }
    // Kind 4 runs to the first life's end age, or to 100 for one company code whatever the end
    // ages are.
    Integer last = g_strCompanyID == "VELORUSA" ? Integer{100} : JointEndAges(1);
    // The index counts from the lower age, so the older life reaches the end sooner. Starts of 55
    // and 60 with an end of 99 give 94, the row in which the older life is 99.
    if (kind != 4) last = static_cast<Integer>(JointEndAges(2) - std::abs(JointStartAges(1) - JointStartAges(2)));
    double s1 = 1, s2 = 1, joint_before = 1, survivor_before = 1;
    Integer x = JointStartAges(1), y = JointStartAges(2);
    for (Integer i = std::min(JointStartAges(1), JointStartAges(2)); i <= last; ++i) {
        s1 *= 1 - JointQTable(x, 1);
        s2 *= 1 - JointQTable(y, 2);
        if (kind == 3) {
            // With q of 0.1 and 0.2 in the first year, both survive with 0.9 * 0.8 = 0.72, so the
            // rate is 0.28.
            JointRateVector(i) = 1 - s1 * s2 / joint_before;
            joint_before = s1 * s2;
        } else if (kind == 4) {
            // At least one life survives. With q of 0.1 and 0.2 in both years this is 0.98, then
            // 0.81 + 0.64 - 0.5184 = 0.9316, so the rates are 0.02 and about 0.0494: the
            // second-death rate rises even when the single rates stay level.
            const double survivor = s1 + s2 - s1 * s2;
            JointRateVector(i) = survivor_before == 0 ? 1.0 : 1 - survivor / survivor_before;
            survivor_before = survivor;
        }
        // A life at its end age stays there and its last q is used again, so the lookup never
        // passes the end of its column.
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
    // The codes are added and a mixed pair is then split by age. A female of 60 with a male of 55
    // sums to 1 and becomes 3; a female of 55 with a male of 60 stays 1, and so does a pair of
    // equal age, as the comparisons are strict.
    const CoverageRecord &base = CoverageRecords(0), &joint = CoverageRecords(5);
    Integer s1 = base.SexCode, s2 = joint.SexCode;
    if (g_strCompanyID == "VELORUSA" && ReportText(rpt::State) == "MT") {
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
    // The copy works in place, so its direction matters: a source row must be read before it is
    // overwritten. From J = 57 to I = 55 it runs upward, row 55 taking 57's rate and row 97 taking
    // 99's, and rows 98 and 99 become 0. From J = 57 to I = 60 it runs downward, starting with row
    // 99 taking 96's.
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

// Finds the equivalent age as the older age less a setback looked up by the age difference, then
// reads the joint entries as if the policy were issued at that age. Issue age, sex and class are
// put back at the end; the rate key is left as set here.
void JointEquivalentAgeRates() {
    Integer band = 1;
    FindBand(FaceSchedule(g_intIssueAge), band);
    g_intRateKey = sex_pair_key();
    const Integer age1 = CoverageRecords(0).IssueAge, age2 = CoverageRecords(5).IssueAge;
    const Single setback = read_entry_rates(88, static_cast<Integer>(std::abs(age1 - age2)), band);
    CaseValues(cv::JointEquivalentAge) = std::max(age1, age2) - setback;
    const Integer I = g_intIssueAge, saved_class = g_intClassCode, saved_sex = g_intSexCode;
    g_intIssueAge = rt::CInt(CaseValues(cv::JointEquivalentAge));
    // Two insureds of equal age are read under class 0 unless both have a class above 0.
    if (age1 == age2 && !(CoverageRecords(0).RateClass > 0 && CoverageRecords(5).RateClass > 0)) g_intClassCode = 0;
    const double years = rt::Val(client_field(cf::FirstToDieYears));
    // Last age of the first-to-die period on the equivalent-age scale; B is the same year as a
    // policy row. Issue age 55, equivalent age 57 and 10 years give w = 66 and B = 64.
    const Integer w = std::min<Integer>(rt::CInt(years + CaseValues(cv::JointEquivalentAge) - 1), g_intMaturityAge);
    const Integer B = rt::CInt(w + I - CaseValues(cv::JointEquivalentAge));
    // Keeps the rider's last age below within the policy. With maturity 99, issue age 60,
    // equivalent age 57 and w = 99, B is 102, the stored value is 96 and ToAge becomes 60 + 96 -
    // 57 = 99.
    CaseValues(cv::JointYears) = B > g_intMaturityAge ? 2 * g_intMaturityAge - B : w;
    const Integer J = g_intIssueAge;
    for (Integer entry : {86, 87, 89}) read_entry_rates(entry, J, band);
    move_to_policy_rows(87, I, J);
    move_to_policy_rows(89, I, J);
    g_intSexCode = saved_sex;
    g_intIssueAge = I;
    g_intClassCode = saved_class;
    if (RiderRecord* rider = ul_rider(86))
        rider->ToAge = rt::CInt(I + CaseValues(cv::JointYears) - CaseValues(cv::JointEquivalentAge));
}

}  // namespace engine::ul

namespace engine::ul {

namespace {

constexpr Integer kLastIndex = 155;
constexpr const char* kTraceFile = "Testcom.txt";

using AgeVector = rt::Array<Single>;  // single-life monthly rates per 1000 by age, 0 to 155

Integer band_code(Integer band) {
    return band >= 1 && band <= 5 ? ProductRecord.integer_at(698 + 2 * (band - 1)) : Integer{0};
}

// The insured's single-life rates of a table entry from `age` to the last row into `rates`.
void read_single_life(Integer record, Integer entry, Integer table_entry, Integer age, Integer band, AgeVector& rates) {
    // Leaves the class and sex codes set to this insured's; LastSurvivorRates puts them back after
    // both lives are read.
    const CoverageRecord& c = CoverageRecords(record);
    g_intClassCode = c.RateClass;
    g_intSexCode = c.SexCode;
    Single rate = 0;
    const Integer rider = ul_rider_index(entry);
    if (rider > 0) GetRiderRates(rider, RiderSlotTable(table_entry - 1), age, rate, 0, 0, band);
    for (Integer a = age; a <= g_intMaturityAge && a <= kLastIndex && a <= RateValues.ubound(); ++a) rates(a) = RateValues(a);
}

Single flat_extra(const CoverageRecord& c, Integer k) {
    Single fe = static_cast<Single>(c.PermanentFlatExtra.to_double());
    // k counts years from 0, so a temporary extra of 5 years applies for k = 0 to 4.
    if (k < c.FlatExtraYears) fe += static_cast<Single>(c.TemporaryFlatExtra.to_double());
    return fe;
}

// The annual q of each insured at row r from its monthly rate c, rating and flat extras.
void store_q(Integer r, Single c1, Single c2) {
    // Each life's q is stored under its own attained age, not the policy row. The monthly rate per
    // 1000 is rated up and made annual before the flat extra is added: 0.5 at a multiple of 1.5
    // with an extra of 2 gives 11 per 1000. At index 155 death is certain, and later ages are not
    // written.
    const Integer k = static_cast<Integer>(r - g_intIssueAge);
    const std::pair<Integer, Single> insureds[] = {{0, c1}, {5, c2}};
    for (int n = 1; n <= 2; ++n) {
        const CoverageRecord& c = CoverageRecords(insureds[n - 1].first);
        const Integer j = static_cast<Integer>(k + c.IssueAge);
        if (j < kLastIndex)
            JointQTable(j, n) = UnitsInRange(insureds[n - 1].second * c.MortalityMultiple * 12 + flat_extra(c, k), 0, 1000);
        else if (j == kLastIndex)
            JointQTable(j, n) = 1;
    }
}

Single rate_at(const AgeVector& v, Integer age, Integer limit, Single otherwise) {
    return age <= limit && age >= 0 ? v(age) : otherwise;
}

void trace(const std::string& title) {
    if (g_blnTesting != 0) WriteJointRateTrace(kTraceFile, title);
}

std::string number_text(Long n) { return rt::Str(n); }

// The current rates of segment s (s = 1 only for "FYT").
void current_rates(Integer s, bool fyt, const std::string& text, Integer band) {
    const Integer d = static_cast<Integer>(SegmentStartRow(s) - g_intIssueAge);
    AgeVector L1(0, kLastIndex), L2(0, kLastIndex);
    JointQTable.clear();
    // A face decrease gets no calculation of its own: it takes entry 7, the entry that an earlier
    // segment's pass fills below.
    if (s > 1 && SegmentFace(s) < SegmentFace(s - 1)) {
        for (Integer a = SegmentStartRow(s); a <= g_intMaturityAge; ++a)
            CoiRates(SegmentRateBase(s) + a - SegmentStartRow(s)) = rider_rate(7, a);
        return;
    }
    const Integer M = g_intMaturityAge;
    // The maturity age bounds the table reads, so it is raised to let them run to 155. M must be
    // restored before the rates are written to CoiRates, as each segment's block has room only up
    // to the real maturity age.
    g_intMaturityAge = kLastIndex;
    const Integer age1 = CoverageRecords(0).IssueAge, age2 = CoverageRecords(5).IssueAge;
    JointStartAges(1) = static_cast<Integer>(age1 + d);
    JointStartAges(2) = static_cast<Integer>(age2 + d);
    JointEndAges(1) = JointEndAges(2) = kLastIndex;
    if (fyt) {
        // The four-year rider needs only four rows, issue age to issue age + 3, and each life's
        // read is cut to the same four years.
        g_intMaturityAge = static_cast<Integer>(g_intIssueAge + 3);
        JointEndAges(1) = static_cast<Integer>(JointStartAges(1) + 3);
        JointEndAges(2) = static_cast<Integer>(JointStartAges(2) + 3);
    }
    for (Integer n : {1, 2}) {
        const Integer record = n == 1 ? 0 : 5, age = n == 1 ? age1 : age2;
        if (fyt) {
            g_intMaturityAge = static_cast<Integer>(age + 3);
            if (RiderRecord* r = ul_rider(111)) r->ToAge = 0;
        }
        const Integer entry = fyt ? Integer{111} : static_cast<Integer>(n == 1 ? 91 : 93);
        read_single_life(record, entry, entry, static_cast<Integer>(age + d), band, n == 1 ? L1 : L2);
    }
    if (fyt) g_intMaturityAge = static_cast<Integer>(g_intIssueAge + 3);
    for (AgeVector* v : {&L1, &L2})
        for (Integer a = 100; a <= kLastIndex; ++a) (*v)(a) = (*v)(99);
    for (Integer r = std::min(JointStartAges(1), JointStartAges(2)); r <= g_intMaturityAge; ++r)
        store_q(r, rate_at(L1, static_cast<Integer>(r - g_intIssueAge + JointStartAges(1)), kLastIndex, 1.0f),
                rate_at(L2, static_cast<Integer>(r - g_intIssueAge + JointStartAges(2)), kLastIndex, 1.0f));
    if (!fyt) g_intMaturityAge = M;
    JointSurvivorFactors(4);
    trace(text + " Curr LAST SURVIVOR" + number_text(s));
    const Integer target = fyt ? Integer{112} : Integer{7};
    for (Integer a = static_cast<Integer>(g_intIssueAge + d); a <= g_intMaturityAge && a <= kLastIndex; ++a) {
        // The monthly rate is cut down to 8 decimals, not rounded: an annual 0.02 gives
        // 0.00166666, stored as 1.66666 per 1000. The cap is a twelfth, about 83.33 per 1000.
        const double m = std::min(rt::Int(JointRateVector(a) * 1e8 / 12) * 1e-8, 1.0 / 12);
        const Integer rider = ul_rider_index(target);
        if (rider > 0 && a <= RiderRateMatrix.ubound(2)) RiderRateMatrix(rider, a) = static_cast<Single>(m * 1000);
        if (!fyt) CoiRates(SegmentRateBase(s) + a - SegmentStartRow(s)) = static_cast<Single>(m * 1000);
    }
    if (fyt) g_intMaturityAge = M;
}

// Same path as the current rates, but run once from the issue age for the whole policy, with
// tables ending at 99. The result goes to the CoiRates block after the last segment's.
void guaranteed_rates(bool fyt, const std::string& text, Integer band) {
    AgeVector L1(0, kLastIndex), L2(0, kLastIndex);
    const Integer M = g_intMaturityAge;
    g_intMaturityAge = 99;
    const Integer age1 = CoverageRecords(0).IssueAge, age2 = CoverageRecords(5).IssueAge;
    JointStartAges(1) = age1;
    JointStartAges(2) = age2;
    JointEndAges(1) = JointEndAges(2) = 99;
    if (fyt) {
        g_intMaturityAge = static_cast<Integer>(g_intIssueAge + 3);
        JointEndAges(1) = static_cast<Integer>(age1 + 3);
        JointEndAges(2) = static_cast<Integer>(age2 + 3);
    }
    for (Integer n : {1, 2}) {
        const Integer record = n == 1 ? 0 : 5, age = n == 1 ? age1 : age2;
        if (fyt) {
            g_intMaturityAge = static_cast<Integer>(age + 3);
            if (RiderRecord* r = ul_rider(113)) r->ToAge = 0;
        }
        const Integer entry = fyt ? Integer{113} : static_cast<Integer>(n == 1 ? 92 : 94);
        read_single_life(record, entry, entry, age, band, n == 1 ? L1 : L2);
    }
    if (fyt) g_intMaturityAge = static_cast<Integer>(g_intIssueAge + 3);
    // The current rates leave q values up to 155 in the table, which is not cleared here; those
    // above the last age are zeroed before the new ones are stored.
    for (Integer a = static_cast<Integer>(g_intMaturityAge + 1); a <= kLastIndex; ++a) JointQTable(a, 1) = JointQTable(a, 2) = 0;
    for (Integer r = g_intIssueAge; r <= g_intMaturityAge; ++r)
        store_q(r, rate_at(L1, static_cast<Integer>(r - g_intIssueAge + age1), 98, 1000.0f),
                rate_at(L2, static_cast<Integer>(r - g_intIssueAge + age2), 98, 1000.0f));
    if (!fyt) g_intMaturityAge = M;
    JointSurvivorFactors(4);
    trace(text + " Guar LAST SURVIVOR");
    const Integer target = fyt ? Integer{114} : Integer{9};
    for (Integer a = g_intIssueAge; a <= g_intMaturityAge; ++a) {
        // Unlike the current rates, these pass through RoundSingle with 5 digits per 1000 before
        // the same cap of a twelfth.
        const double m = std::min(RoundSingle(static_cast<Single>(JointRateVector(a) * 1000 / 12), 5, 0) * 0.001, 1.0 / 12);
        const Integer rider = ul_rider_index(target);
        if (rider > 0 && a <= RiderRateMatrix.ubound(2)) RiderRateMatrix(rider, a) = static_cast<Single>(m * 1000);
        if (!fyt) CoiRates(SegmentRateBase(g_intSegmentCount + 1) + a - g_intIssueAge) = static_cast<Single>(m * 1000);
    }
    if (fyt) g_intMaturityAge = M;
}

}  // namespace

// Runs the current rates of each segment, then the guaranteed ones. "FYT" handles just the
// four-year rider, keeps the band already set and leaves CoiRates and its bases alone. Only the
// other run deletes the old trace file, so a later "FYT" run adds to it.
void LastSurvivorRates(std::string text) {
    const bool fyt = rt::UCase(text) == "FYT";
    if (!fyt && rt::file_exists(kTraceFile)) rt::kill(kTraceFile);
    text = rt::UCase(text);
    const Integer saved_class = g_intClassCode, saved_sex = g_intSexCode, saved_band = g_intBand;
    Integer band = band_code(g_intBand);
    if (!fyt) {
        // The blocks in CoiRates lie end to end, one per segment and one more for the guaranteed
        // rates. With maturity 99 and segments starting at 55 and 60, the bases are 0, 45 and 85.
        FindBand(SegmentFace(1), g_intBand);
        band = band_code(g_intBand);
        SegmentRateBase(1) = 0;
        for (Integer s = 2; s <= g_intSegmentCount + 1; ++s)
            SegmentRateBase(s) = static_cast<Integer>(SegmentRateBase(s - 1) + g_intMaturityAge - SegmentStartRow(s - 1) + 1);
    }
    // The four-year rider's reads go by its table's own years; its last age is put back after.
    const RiderRecord* four_year = fyt ? ul_rider(111) : nullptr;
    const Integer four_year_last_age = four_year ? four_year->ToAge : Integer{0};
    // A table that fails to read leaves its error for the driver; the rates go on with what
    // the vectors hold.
    for (Integer s = 1; s <= (fyt ? 1 : g_intSegmentCount); ++s) current_rates(s, fyt, text, band);
    guaranteed_rates(fyt, text, band);
    if (four_year)
        if (RiderRecord* r = ul_rider(111)) r->ToAge = four_year_last_age;
    g_intClassCode = saved_class;
    g_intSexCode = saved_sex;
    g_intBand = saved_band;
}

void WriteJointRateTrace(const std::string& path, const std::string& title) {
    std::string out = "\r\n" + title + "\r\n";
    out += " Age 1:" + number_text(JointStartAges(1)) + "  w:" + number_text(JointEndAges(1)) + "  Age 2:" +
           number_text(JointStartAges(2)) + "  w: " + number_text(JointEndAges(2)) + "\r\n\r\n";
    out += " Age       q(1)     q(2)          q           l                 d\r\n\r\n";
    Integer first = JointStartAges(1);
    // The second life can lower the first row only if it has an end age, so an unused second life
    // does not pull the listing down to its start age.
    if (JointStartAges(2) < first && JointEndAges(2) > 0) first = JointStartAges(2);
    const Integer last = std::max(JointEndAges(1), JointEndAges(2));
    auto item = [](double v) { return rt::Str(v) + " "; };
    for (Integer a = first; a <= last && a <= kLastIndex; ++a)
        out += item(a) + item(JointQTable(a, 1) * 1000) + item(JointQTable(a, 2) * 1000) + item(JointRateVector(a) * 1000) +
               "\r\n";
    out += '\f';
    // Earlier sections are read back and written again with the new one behind them, so the file
    // collects each table of a run.
    const std::string before = rt::file_exists(path) ? rt::read_file(path) : std::string();
    rt::write_file(path, before + out);
}

}  // namespace engine::ul
