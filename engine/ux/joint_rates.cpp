/*
 * Builds the last-survivor cost rates of a two-life case, guaranteed and current.
 * LastSurvivorRates drives the steps: single-life tables are loaded into rider rows,
 * FillJointRateTable turns them into one column per life, JointRates merges the columns into
 * JointRateWork.Combined, and the store functions write rider rows and the SegmentRates pool from
 * that. The order matters, because rows 90 and 91 first hold the lives' own tables and are then
 * reloaded with multipliers. Class, sex and band globals are changed for the lookups and put back
 * at the end.
 */
#include "engine/ux/joint_rates.h"

#include <algorithm>
#include <cmath>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/framework_routines.h"
#include "engine/framework/core/number_format.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/rating_classes.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ux/case_inputs.h"
#include "runtime/convert.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace engine::ux {

namespace {

// Last row of the rate columns that the loops here fill or read; ages beyond it are skipped or
// clamped.
constexpr Long kLastRow = 120;

// The life's flat extra per 1000 of policy year `year` (from 0).
Single flat_extra(const CoverageRecord& c, Integer year) {
    // Added up as currency and converted once at the end. With FlatExtraYears of 5 the temporary
    // extra applies to years 0 to 4.
    rt::Currency extra = c.PermanentFlatExtra;
    if (year < c.FlatExtraYears) extra = extra + c.TemporaryFlatExtra;
    return static_cast<Single>(extra.to_double());
}

// Walks the case's ages while r follows the life's own age, so each column is indexed by that
// life's attained age. Cells the loop does not reach keep their former values.
void fill_life(int column, Integer row, const CoverageRecord& c, Integer last_age, JointRateTable& t, double factor) {
    const Single step = product::TableRatingStep();
    for (Integer a = g_intIssueAge; a <= g_intMaturityAge; ++a) {
        const Integer r = static_cast<Integer>(c.IssueAge + (a - g_intIssueAge));
        if (r > last_age || r > kLastRow) continue;
        // The table rating scales the mortality rate but not the flat extra. A rate of 2 with
        // rating 2 and step 0.25 gives 2 * 1.5 = 3, and a flat extra of 5 makes it 8 per 1000.
        const double rate = rider_rate(row, r) * factor * (1 + c.TableRating * step) + flat_extra(c, static_cast<Integer>(a - g_intIssueAge));
        t.Rates(column, r) = UnitsInRange(static_cast<Single>(rate), 0, 1000);
    }
}

// Rounding each life's rate to six decimals happens here, before the survival products, so the
// stored columns stay unrounded. Rows outside the table use its nearest end.
Single q_of(const JointRateTable& t, int column, Long row) {
    return static_cast<Single>(RoundSingle(t.Rates(column, std::clamp<Long>(row, 0, kLastRow)), 6, 0));
}

std::string rate_text(double rate_per_one) { return FormatToWidth(rate_per_one * 1000, "##,##0.000000000", 1); }

// The year's rate per 1000 of the combined column, at most 1000.
Single combined_per_1000(Long age) {
    // Rounded while per 1000, then capped while per 1: a combined 0.0012345678 comes back as
    // 1.23457.
    const Single q = std::min<Single>(static_cast<Single>(RoundSingle(static_cast<Single>(JointRateWork.Combined(age) * 1000), 5, 0) * 0.001), 1);
    return q * 1000;
}

// The years a rider's record holds in its factor field, as it holds them: a policy year is
// within them while it is not above them.
Single years_of(Integer kind) {
    const RiderRecord* r = rider_at(kind);
    return r ? r->IssueRate : 0;
}

void read_table(Integer kind, Integer issue_age, Integer band_code) {
    Single value = 0;
    GetRiderRates(rider_index(kind), product::RiderBlock(kind), issue_age, value, AgeKeys(g_intIssueAge), 0, band_code);
}

// An index outside the pool is ignored here and reads as 0 in pool(), so callers need no bounds
// checks.
void set_pool(Long index, Single rate) {
    if (index >= SegmentRates.lbound() && index <= SegmentRates.ubound()) SegmentRates(index) = rate;
}
Single pool(Long index) {
    return index >= SegmentRates.lbound() && index <= SegmentRates.ubound() ? SegmentRates(index) : 0;
}

// Lays the segments end to end in the pool, one cell per age from the segment's start to maturity.
// With maturity 100, a segment from age 50 takes 51 cells, so the next starts at 51; if that one
// starts at age 60, the following offset is 92. The entry after the last segment is where the
// guaranteed rates begin.
void set_segment_starts() {
    SegmentRateStart(1) = 0;
    for (Integer k = 2; k <= SegmentCount + 1; ++k)
        SegmentRateStart(k) = static_cast<Integer>(SegmentRateStart(k - 1) + g_intMaturityAge - SegmentStartAge(k - 1) + 1);
}

void read_single_life_rates(Integer band_code) {
    const bool atir = rider_units(rider::Fill1) > 0;
    for (const auto& [coverage, row, current_row] : {std::tuple{0, 90, 122}, std::tuple{5, 91, 124}}) {
        const CoverageRecord& c = CoverageRecords(coverage);
        // The lookups depend on these globals, so they are set for each life. The second life's
        // values stay in force until LastSurvivorRates restores them.
        g_intRateClass = c.RateClass;
        g_intSexCode = c.SexCode;
        Single value = 0;
        GetRiderRates(rider_index(row), product::RiderBlock(8), c.IssueAge, value, AgeKeys(g_intIssueAge), 0, band_code);
        if (!atir) continue;
        const Integer maturity = g_intMaturityAge;
        // Raised only around this lookup, to match the last age of 119 that
        // store_current_base_charge works with.
        g_intMaturityAge = 119;
        read_table(current_row, c.IssueAge, band_code);
        g_intMaturityAge = maturity;
    }
}

// The factor tables at the joint issue age; the second life's rider may take its own band.
Integer read_factor_tables(Integer issue, Integer band_code) {
    // Read before the lookup key is set, unlike the tables that follow.
    if (rider_index(rider::GuarPerCOI) > 0) read_table(rider::GuarPerCOI, issue, band_code);
    g_intRateLookupKey = rt::CInt(CaseValues(cv::AdultLives));
    // Replaces the first life's table in row 90, so FillJointRateTable must have used it already;
    // the same goes for row 91 below.
    read_table(90, issue, band_code);
    Integer rider_code = band_code;
    const bool second_rider = rider_units(rider::Ext3) > 0;
    if (second_rider) {
        // Leaves the rider's band in g_intBand; the caller puts the original back. The clamp keeps
        // the index within the five band codes.
        FindBand(rider_units(rider::Ext3) * 1000, g_intBand);
        rider_code = product::BandRiderCodes(std::clamp<Integer>(g_intBand, 1, 5));
    }
    read_table(91, issue, rider_code);
    read_table(92, issue, band_code);
    read_table(93, issue, band_code);
    if (second_rider) read_table(rider::Ext3, issue, rider_code);
    g_intRateLookupKey = 0;
    return rider_code;
}

void store_guaranteed_and_current(Integer issue) {
    const Long guaranteed = SegmentRateStart(SegmentCount + 1);
    const bool current_years = rider_index(rider::GuarPerCOI) > 0;
    const RiderRecord* second = rider_at(rider::Ext3);
    for (Integer a = issue; a <= std::min<Integer>(g_intMaturityAge, 99); ++a) {
        const Single q = combined_per_1000(a);
        set_rider_rate(8, a, q);
        set_pool(guaranteed + a - issue, q);
        // Row 90 scales the guaranteed rate, row 93 adds to it, the sum is held to the guaranteed
        // rate, and row 92 is applied last. With q = 2, a scale of 0.6, an addition of 0.1 and a
        // row 92 factor of 1, the result is 1.3.
        const Single v = std::min<Single>(rider_rate(90, issue) * q + rider_rate(93, a), q) * rider_rate(92, a);
        set_pool(a - issue, static_cast<Single>(RoundByCompany(v, 5, 0, kNoPrePlace)));
        // Overwrites the guaranteed cell with the current rate for the rider's years, so it has to
        // follow both writes above. With 3 years, the ages issue to issue + 2 are covered.
        if (current_years && a - issue + 1 <= years_of(rider::GuarPerCOI)) set_pool(guaranteed + a - issue, pool(a - issue));
        // The second rider uses its own multiplier from row 91 but shares rows 92 and 93, and
        // stops after its ToAge.
        if (second && second->Amount > 0 && second->ToAge >= a) {
            const Single w = std::min<Single>(rider_rate(91, issue) * q + rider_rate(93, a), q) * rider_rate(92, a);
            set_rider_rate(86, a, static_cast<Single>(RoundByCompany(w, 5, 0, kNoPrePlace)));
            set_rider_rate(88, a, q);
        }
    }
    // Later segments reuse the first segment's current rates from their own start age: starting 10
    // years later, cell n copies the first segment's cell 10 + n.
    for (Integer k = 2; k <= SegmentCount; ++k)
        for (Long n = 0; n <= SegmentRateStart(k + 1) - SegmentRateStart(k) - 1; ++n)
            set_pool(SegmentRateStart(k) + n, pool(SegmentStartAge(k) - SegmentStartAge(1) + n));
}

// The current monthly base charge of a case with the rider of kind 120: 4% above the joint
// rate in the first 15 years, never above the guaranteed monthly rate.
void store_current_base_charge(Integer issue, Integer rider_code, const std::string& trace) {
    read_table(rider::Fill1, issue, rider_code);
    // The factor 12 scales the table rates before ratings and flat extras are added; the loop
    // below divides the combined rate by 12 again.
    FillJointRateTable(122, 124, 119, JointRateWork, 12);
    JointRateWork.End1 = JointRateWork.End2 = 119;
    JointRates(4, JointRateWork);
    if (g_blnTesting != 0) WriteJointRateTrace(trace, "ATIR Current LAST SURVIVOR", JointRateWork);
    for (Integer a = issue; a <= std::min<Integer>(g_intMaturityAge, 99); ++a) {
        // Row 8 must already hold the guaranteed rates from store_guaranteed_and_current.
        set_rider_rate(123, a, rider_rate(8, a) / 12);
        Single m = combined_per_1000(a) / 12;
        if (a - issue + 1 <= 15) m *= 1.04f;
        // A combined 1.2 per 1000 gives 0.1 a month, or 0.104 in the first 15 years; with a
        // guaranteed 1.23 the cap is 0.1025, and that is stored.
        set_rider_rate(121, a, std::min(m, rider_rate(123, a)));
    }
}

}  // namespace

void FillJointRateTable(Integer row1, Integer row2, Integer last_age, JointRateTable& table, double factor) {
    fill_life(1, row1, CoverageRecords(0), last_age, table, factor);
    fill_life(2, row2, CoverageRecords(5), last_age, table, factor);
}

// Modes 1 and 2 copy one life's column, mode 3 gives the rate of the first death and mode 4 that
// of the second. Any other mode leaves Combined at 0.
void JointRates(Integer mode, JointRateTable& t) {
    for (Long r = 0; r <= kLastRow; ++r) t.Combined(r) = 0;
    if (mode == 1 || mode == 2) {
        const Integer start = mode == 1 ? t.Start1 : t.Start2, end = mode == 1 ? t.End1 : t.End2;
        for (Integer r = std::max<Integer>(start, 0); r <= std::min<Integer>(end, kLastRow); ++r) t.Combined(r) = t.Rates(mode, r);
        return;
    }
    if (mode != 3 && mode != 4) return;
    const Integer last = mode == 4 ? t.End1 : static_cast<Integer>(t.End2 - std::abs(t.Start1 - t.Start2));
    Integer r1 = t.Start1, r2 = t.Start2;
    double s1 = 1, s2 = 1, p = 1, l = 1;
    // Results are stored from the lower of the two start ages, while r1 and r2 follow each life's
    // own age and stay on the end row once they reach it.
    for (Integer i = std::min(t.Start1, t.Start2); i <= std::min<Integer>(last, kLastRow); ++i) {
        s1 *= 1 - q_of(t, 1, r1);
        s2 *= 1 - q_of(t, 2, r2);
        if (mode == 3) {
            // The rate is one minus the year's share of joint survival kept: with rates 0.1 and
            // 0.2, the first year gives 1 - 0.9 * 0.8 = 0.28.
            t.Combined(i) = 1 - s1 * s2 / p;
            p = s1 * s2;
        } else {
            p = s1 * s2;
            // Once neither life can survive, the rate is set to 1 and the division by l is
            // avoided.
            if (l == 0) {
                t.Combined(i) = 1;
            } else {
                // s1 + s2 - p is the chance that at least one life survives. Rates of 0.1 and 0.2
                // in both years give 1 - 0.98 = 0.02, then 1 - 0.9316 / 0.98, about 0.0494.
                t.Combined(i) = 1 - (s1 + s2 - p) / l;
                l = s1 + s2 - p;
            }
        }
        if (r1 < t.End1) ++r1;
        if (r2 < t.End2) ++r2;
    }
}

void WriteJointRateTrace(const std::string& path, const std::string& title, const JointRateTable& t) {
    // A name like "COM1" or "LPT1" is no port here: a plain file, appended like any other.
    rt::SeqOutput out(path, rt::SeqMode::append);
    out.raw("\r\n  " + title + "\r\n");
    out.raw("  Ins 1: " + LongText(t.Start1) + " " + LongText(t.End1) + "\r\n");
    out.raw("  Ins 2: " + LongText(t.Start2) + " " + LongText(t.End2) + "\r\n\r\n");
    out.raw(" Year    1000qx Ins 1     1000qx Ins 2    Combined 1000qx\r\n\r\n");
    Integer first = t.Start1, last = t.End1;
    // An End2 of 0 means only the first life sets the range of rows.
    if (t.End2 > 0) {
        first = std::min(t.Start1, t.Start2);
        last = std::max(t.End1, t.End2);
    }
    Long k = t.Start1, j = t.Start2;
    for (Integer i = std::max<Integer>(first, 0); i <= std::min<Integer>(last, kLastRow); ++i) {
        out.raw("  " + FormatByCompany(rt::Long{i - g_intIssueAge + 1}, "000") + " " +
                rate_text(t.Rates(1, std::clamp<Long>(k, 0, kLastRow))) + "  " +
                rate_text(t.Rates(2, std::clamp<Long>(j, 0, kLastRow))) + "  " + rate_text(t.Combined(i)) + "\r\n");
        if (k < kLastRow) ++k;
        if (j < kLastRow) ++j;
    }
    // The form feed puts the next appended table on a new page.
    out.raw("\f");
    out.close();
}

void LastSurvivorRates(Single amount) {
    const std::string trace = UserDir + "\\Testcom.txt";
    // The traces are appended, so the file of an earlier run is removed first.
    if (g_blnTesting != 0 && rt::file_exists(trace)) rt::kill(trace);
    const Integer rate_class = g_intRateClass, sex = g_intSexCode, band = g_intBand;
    FindBand(amount, g_intBand);
    const Integer band_code = product::BandCodes(std::clamp<Integer>(g_intBand, 1, 5));
    set_segment_starts();
    read_single_life_rates(band_code);
    JointRateWork.Start1 = CoverageRecords(0).IssueAge;
    JointRateWork.Start2 = CoverageRecords(5).IssueAge;
    JointRateWork.End1 = JointRateWork.End2 = std::min<Integer>(g_intMaturityAge, 99);
    // Has to come before read_factor_tables, which reloads rows 90 and 91.
    FillJointRateTable(90, 91, 99, JointRateWork, 1);
    JointRates(4, JointRateWork);
    if (g_blnTesting != 0) WriteJointRateTrace(trace, "Guar LAST SURVIVOR", JointRateWork);
    // The lower issue age is also the first row JointRates fills in Combined, so the store
    // functions start there.
    const Integer issue = std::min(JointRateWork.Start1, JointRateWork.Start2);
    const Integer rider_code = read_factor_tables(issue, band_code);
    store_guaranteed_and_current(issue);
    if (rider_units(rider::Fill1) > 0) store_current_base_charge(issue, rider_code, trace);
    g_intRateClass = rate_class;
    g_intSexCode = sex;
    g_intBand = band;
}

}  // namespace engine::ux
