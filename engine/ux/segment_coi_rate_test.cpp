// The monthly cost-of-insurance rate of a segment by scenario, with flat extras and the cap.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rate_files.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/coi_rates.h"

#include "engine/ux/segment_coi_rate.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

class SegmentCoiRateTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        client({{2, "40"}});
        read();
        ASSERT_EQ(g_intEngineError, 0);
        // Current monthly rates per 1000 of 0.5 from age 40, guaranteed 0.9.
        for (Integer k = 1; k <= 60; ++k) {
            SegmentRates(k) = 0.5f;
            SegmentRates(60 + k) = 0.9f;
        }
        SegmentRateStart(1) = 1;
        SegmentRateStart(2) = 61;
    }
    double rate(Integer scenario, Integer age) {
        Single flat = 0, segment_rate = 0;
        return SegmentCoiRate("", scenario, age, 1, flat, segment_rate, FaceAmount, 1, 0);
    }
};

TEST_F(SegmentCoiRateTest, RateByScenarioWithFlatExtras) {
    PermFlatExtra = 2.4f;  // 0.20 a month per 1000
    TempFlatExtra = 1.2f;  // 0.10 a month, for 5 years
    FlatExtraYears = 5;
    struct Row {
        const char* name;
        Integer scenario, age;
        double monthly;
    };
    for (const Row& r : {Row{"current_with_both_extras", 1, 44, 0.0008}, Row{"current_after_the_temporary_extra", 1, 45, 0.0007},
                         Row{"guaranteed", 3, 50, 0.0011}, Row{"midpoint_averages", 6, 50, 0.0009},
                         Row{"no_extra_from_age_100", 1, 99, 0.0007}}) {
        EXPECT_NEAR(rate(r.scenario, r.age), r.monthly, 1e-9) << r.name;
    }
    RatingMultiple = 2;
    EXPECT_NEAR(rate(1, 50), 0.0012, 1e-9);  // the rating doubles the segment's rate, not the extras
}

// The midpoint kind averages the coverage rider's current and guaranteed rates (1.2 and
// 3.6 a year per 1000: 2.4, a twelfth of it a month) as it does the segment's (0.5 and 0.9).
TEST_F(SegmentCoiRateTest, MidpointAveragesTheCoverageRates) {
    rt::Array<Integer> slots(0, rider::kLastEntry);
    for (Integer p : {Integer{76}, Integer{78}}) slots(p) = 1;
    SetRiderOrder(120, slots);
    for (Integer a = 0; a <= 120; ++a) {
        set_rider_rate(76, a, 1.2f);
        set_rider_rate(78, a, 3.6f);
    }
    struct Row {
        const char* name;
        Integer scenario;
        double monthly;
    };
    for (const Row& r : {Row{"current", 1, 0.0005 + 0.0001}, Row{"guaranteed", 3, 0.0009 + 0.0003},
                         Row{"midpoint", 6, 0.0007 + 0.0002}})
        EXPECT_NEAR(rate(r.scenario, 50), r.monthly, 1e-9) << r.name;
}

TEST_F(SegmentCoiRateTest, RateIsCappedAtOneTwelfth) {
    SegmentRates(11) = 200;
    EXPECT_DOUBLE_EQ(rate(1, 50), 1.0 / 12);
}

// Nothing is trapped: a rate outside the segment list, an age outside the rate matrix and a
// survivor rate file that is not open raise the run-time error to the caller.
TEST_F(SegmentCoiRateTest, ReadsOutsideTheirTablesRaise) {
    const auto raised = [](auto read) {
        try {
            read();
        } catch (const rt::Error& e) {
            return e.number;
        }
        return rt::Long{0};
    };
    SegmentRateStart(1) = 1500;
    EXPECT_EQ(raised([&] { rate(1, 50); }), rt::err::subscript) << "segment list";
    EXPECT_EQ(g_intEngineError, 0);
    SegmentRateStart(1) = 1;
    const Long last_age = RiderRateMatrix.ubound(2);
    EXPECT_EQ(raised([&] { rate(1, static_cast<Integer>(last_age + 1)); }), rt::err::subscript) << "rate matrix";
    EXPECT_EQ(raised([&] { BaseCoiRate("", 1, static_cast<Integer>(last_age + 1)); }), rt::err::subscript) << "base rates";
    ProductRecord.set_PlanKind("S");
    ProductRecord.set_integer(730, 99);
    for (int e = 0; e <= 1; ++e) {
        const Long d[] = {1, 20, 99, 0, 0, 1000, 3000, 0, 0, 0};
        for (int k = 1; k <= 10; ++k) RateFileCache(e, k + 1) = d[k - 1];
    }
    RateFileCacheFiles = {};
    EXPECT_EQ(raised([&] { rate(1, 50); }), rt::err::bad_file_name_or_number) << "survivor file";
}

// The rates of a range of ages are the rates age by age, bit for bit: from the list with
// the coverage and disability riders' rates, and through the age-by-age read where the range
// read does not apply (current and midpoint rates, a list too short).
TEST_F(SegmentCoiRateTest, RangeEqualsEachAge) {
    rt::Array<Integer> slots(0, rider::kLastEntry);
    for (Integer p : {Integer{31}, Integer{78}, rider::DIS}) slots(p) = 1;
    SetRiderOrder(120, slots);
    rider_of_kind(rider::DIS)->Amount = 2;
    for (Integer a = 0; a <= 120; ++a) {
        set_rider_rate(78, a, 0.3f + 0.01f * static_cast<Single>(a));
        set_rider_rate(31, a, 0.07f * static_cast<Single>(a % 7));
    }
    for (Integer k = 1; k <= 60; ++k) SegmentRates(60 + k) = 0.9f + 0.013f * static_cast<Single>(k);
    PermFlatExtra = 2.4f;
    TempFlatExtra = 1.3f;
    FlatExtraYears = 5;
    RatingMultiple = 1.75f;
    struct Row {
        const char* name;
        bool guideline;
        Integer scenario, from, to;
    };
    for (const Row& r : {Row{"guideline_guaranteed", true, 3, 40, 99}, Row{"projection_guaranteed", false, 4, 42, 90},
                         Row{"current_by_age", true, 1, 40, 99}, Row{"midpoint_by_age", true, 6, 40, 99},
                         Row{"past_the_list", true, 3, 40, 120}}) {
        const CoiRateBasis basis = coi_rate_basis_for(r.guideline);
        rt::Array<double> range(1, 120);
        g_intEngineError = 0;
        SegmentCoiRates(basis, r.scenario, r.from, r.to, FaceAmount, 1, 0, range);
        const Integer range_error = g_intEngineError;
        g_intEngineError = 0;
        for (Integer a = r.from; a <= r.to; ++a) {
            Single flat = 0, segment_rate = 0;
            const double one = SegmentCoiRate(basis, r.scenario, a, static_cast<Integer>(SegmentCount + 1), flat,
                                              segment_rate, FaceAmount, 1, 0);
            EXPECT_EQ(std::memcmp(&range(a), &one, sizeof one), 0) << r.name << " age " << a;
        }
        EXPECT_EQ(range_error, g_intEngineError) << r.name;
    }
}


// A survivor plan reads its rate by record number from the rate files, the select table
// within its select years and the table after them past those. The files here hold their
// own record number at each record, so the rate read is the record. Reference assumptions
// (issue age 40, rates from the issue age, sex code 1, class and table keys 0): both tables
// have base record 1, lowest age 20, highest 99, a sex stride of 1000 and a band stride of
// 3000; the select table has 5 select years. Select record of age a: (band code - 1) x 3000
// + 1000 + 1 - 20 + 1, plus 20 + (40 - 20) x 5 - 40 = 80, plus a; after the select years
// the same without the 80. Bands: 1 from 10 000, 2 from 100 000 (band code = band).
TEST_F(SegmentCoiRateTest, SurvivorRateByRecordFromTheRateFiles) {
    ASSERT_EQ(g_intIssueAge, 40);
    ProductRecord.set_PlanKind("S");
    ProductRecord.set_integer(730, 99);
    auto content = std::make_shared<FileContent>();
    for (int n = 1; n <= 8000; ++n) content->singles.push_back(static_cast<Single>(n));
    for (int e = 0; e <= 1; ++e) {
        RateFileCacheFiles[static_cast<std::size_t>(e)].open("survivor", content);
        const Long d[] = {1, 20, 99, e == 0 ? 5 : 0, 0, 1000, 3000, 0, 0, 0};
        for (int k = 1; k <= 10; ++k) RateFileCache(e, k + 1) = d[k - 1];
    }
    g_intSexCode = 1;
    g_intRateClass = 0;
    g_intRateLookupKey = 0;
    struct Row {
        const char* name;
        Integer scenario, age;
        Single amount, offset;
        double record;
    };
    for (const Row& r : {Row{"select_year_3", 1, 42, 50000, 0, 1062 + 42}, Row{"select_year_5", 1, 44, 50000, 0, 1062 + 44},
                         Row{"after_the_select_years", 1, 45, 50000, 0, 982 + 45},
                         Row{"second_band", 1, 42, 150000, 0, 3000 + 1062 + 42},
                         Row{"band_of_the_amount_less_the_offset", 1, 42, 150000, 60000, 1062 + 42},
                         Row{"midpoint_reads_the_file_too", 6, 45, 50000, 0, 982 + 45},
                         Row{"past_the_highest_age", 1, 100, 50000, 0, 0}}) {
        RateBandCache = {};
        Single flat = 0, segment_rate = 0;
        SegmentCoiRate("", r.scenario, r.age, 1, flat, segment_rate, r.amount, 1, r.offset);
        // The midpoint averages the file's rate with the guaranteed list's 0.9.
        const double expected = r.scenario == 6 ? 0.5 * (r.record + 0.9) : r.record;
        EXPECT_NEAR(segment_rate, expected, 1e-3) << r.name;
        EXPECT_EQ(RateBandCache.Amount, r.amount) << r.name;
    }
    // The guaranteed kind reads the list, not the file; a cached band code of 0 counts as 1.
    Single flat = 0, segment_rate = 0;
    SegmentCoiRate("", 3, 42, 1, flat, segment_rate, 50000, 1, 0);
    EXPECT_FLOAT_EQ(segment_rate, 0.9f);
    RateBandCache.Amount = 150000;
    RateBandCache.BandCode = 0;
    SegmentCoiRate("", 1, 42, 1, flat, segment_rate, 150000, 1, 0);
    EXPECT_FLOAT_EQ(segment_rate, 1062 + 42);
    RateFileCacheFiles = {};
}

// The base coverage's rate per dollar at risk and the unit charges in dollars, worked by
// hand. Reference assumptions: issue age 40; base rates per 1000 of 1.2 current (row 121)
// and 2.4 guaranteed (row 123) at every age; rating multiple 1.5; flat extras of 2.4 a
// year (0.20 a month per 1000) for good and 1.2 (0.10) for the first 5 years; the rate is
// the rated base rate per 1000 plus the month's flat extra, none from age 100 on. The unit
// charges on 50 000 at risk (50 units): flat extra to the cent a month by the unit, per
// thousand 0.3 (row 26), unit rate 0.1 current (61) and 0.2 guaranteed (63) rated, and the
// issue age's early rate 0.05 (64) for 8 years (current) or 20 (guaranteed).
class BaseChargesTest : public SegmentCoiRateTest {
protected:
    void SetUp() override {
        SegmentCoiRateTest::SetUp();
        rt::Array<Integer> slots(0, rider::kLastEntry);
        for (Integer p : {Integer{25}, Integer{26}, Integer{40}, Integer{61}, Integer{63}, Integer{64}, Integer{120},
                          Integer{121}, Integer{123}})
            slots(p) = 1;
        SetRiderOrder(120, slots);
        for (Integer a = 0; a <= 120; ++a) {
            set_rider_rate(121, a, 1.2f);
            set_rider_rate(123, a, 2.4f);
            set_rider_rate(26, a, 0.3f);
            set_rider_rate(61, a, 0.1f);
            set_rider_rate(63, a, 0.2f);
            set_rider_rate(64, a, a == 40 ? 0.05f : 9);  // only the issue age's rate counts
        }
        RatingMultiple = 1.5f;
        PermFlatExtra = 2.4f;
        TempFlatExtra = 1.2f;
        FlatExtraYears = 5;
    }
};

TEST_F(BaseChargesTest, BaseRateByScenarioAndAge) {
    ASSERT_EQ(g_intIssueAge, 40);
    struct Row {
        const char* name;
        const char* text;
        Integer scenario, age;
        Single rating_rider;  // its rate, present when above 0
        double monthly;
    };
    for (const Row& r : {Row{"current_issue_year", "", 1, 40, 0, 0.0018 + 0.0003},
                         Row{"guaranteed_issue_year_is_current", "", 3, 40, 0, 0.0018 + 0.0003},
                         Row{"guaranteed_after_issue", "", 3, 41, 0, 0.0036 + 0.0003},
                         Row{"midpoint_issue_year_averages", "", 6, 40, 0, 0.0027 + 0.0003},
                         Row{"midpoint_after_issue_is_guaranteed", "", 6, 41, 0, 0.0036 + 0.0003},
                         Row{"after_the_temporary_extra", "", 1, 45, 0, 0.0018 + 0.0002},
                         Row{"no_flat_extra_from_100", "", 1, 100, 0, 0.0018},
                         Row{"rating_rider_adds_to_the_multiple", "", 1, 50, 0.5f, 0.0024 + 0.0002},
                         Row{"guideline_leaves_the_rating_rider_out", "Guide GLP", 1, 50, 0.5f, 0.0018 + 0.0002}}) {
        rider_of_kind(40)->Amount = r.rating_rider > 0 ? 1 : 0;
        for (Integer a = 0; a <= 120; ++a) set_rider_rate(40, a, r.rating_rider);
        EXPECT_NEAR(BaseCoiRate(r.text, r.scenario, r.age), r.monthly, 1e-9) << r.name;
    }
}

TEST_F(BaseChargesTest, UnitChargesAndTheirDeduction) {
    struct Row {
        const char* name;
        Integer scenario, age;
        bool charge_rider, base_charge_rider, deduct;
        Single perm_extra;
        double total, value_after;
    };
    // At 42, current: flat 0.30 x 50 = 15, per thousand 15, unit 50 x 1.5 x 0.1 = 7.5, early 2.5.
    for (const Row& r :
         {Row{"all_deducted", 1, 42, true, true, true, 2.4f, 40, 10000 - 15 - 15 - 7.5},
          Row{"switch_off_leaves_the_value", 1, 42, true, true, false, 2.4f, 40, 10000},
          Row{"unit_charge_kept_without_its_rider", 1, 42, true, false, true, 2.4f, 40, 10000 - 30},
          Row{"no_per_thousand_without_its_rider", 1, 42, false, true, true, 2.4f, 25, 10000 - 15 - 7.5},
          Row{"flat_extra_to_the_cent", 1, 50, true, true, true, 2.5f, 0.21 * 50 + 15 + 7.5, 10000 - 33},
          Row{"current_early_charge_ends_after_8_years", 1, 50, true, true, true, 2.4f, 10 + 15 + 7.5, 10000 - 32.5},
          Row{"guaranteed_early_charge_runs_20_years", 3, 50, true, true, true, 2.4f, 10 + 15 + 15 + 2.5,
              10000 - 40},
          Row{"flat_extra_at_every_age", 1, 105, true, true, true, 2.4f, 10 + 15 + 7.5, 10000 - 32.5}}) {
        rider_of_kind(25)->Amount = r.charge_rider ? 1 : 0;
        rider_of_kind(120)->Amount = r.base_charge_rider ? 1 : 0;
        CaseValues(cv::LtcAmount) = r.deduct ? -1 : 0;
        PermFlatExtra = r.perm_extra;
        Single at_risk = 50000, value = 10000;
        EXPECT_NEAR(MonthlyUnitCharges(r.scenario, r.age, at_risk, value), r.total, 1e-3) << r.name;
        EXPECT_NEAR(value, r.value_after, 1e-3) << r.name;
        EXPECT_FLOAT_EQ(at_risk, 50) << r.name;
    }
}

}  // namespace
}  // namespace engine::ux::testing
