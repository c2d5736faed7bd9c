// The monthly cost-of-insurance rate of a segment by scenario, with flat extras and the cap.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine::ux::testing
