// The monthly cost-of-insurance rate of a segment by scenario, with flat extras and the cap.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"

#include "engine/ux/segment_coi_rate.h"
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

TEST_F(SegmentCoiRateTest, RateIsCappedAtOneTwelfth) {
    SegmentRates(11) = 200;
    EXPECT_DOUBLE_EQ(rate(1, 50), 1.0 / 12);
}

TEST_F(SegmentCoiRateTest, SegmentOutsideTheListStopsTheCase) {
    SegmentRateStart(1) = 1500;
    rate(1, 50);
    EXPECT_EQ(g_intEngineError, 27);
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

}  // namespace
}  // namespace engine::ux::testing
