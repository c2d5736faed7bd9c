// Target and minimum premiums of coverage segments on a case without charges, where the
// premium is the face share over the accumulated premiums at the fixed interest alone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/rider_order.h"
#include "engine/framework/core/rounding.h"
#include "engine/ul/segment_premiums.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

class SegmentPremiumsTest : public ULTest {
protected:
    // Issue age 40 to 99, one segment of 100,000, no cost of insurance and no charges.
    void SetUp() override {
        ULTest::SetUp();
        one_segment_case(1);
        AllocateLedgerColumns();
        g_intMaturityAge = 99;
        SegmentFace(1) = 100000;
        for (Integer r = 40; r <= 99; ++r) {
            FaceSchedule(r) = 100000;
            FaceOptionByAge(r) = 1;
            set_ledger("3M", r - 39, 1.00165);
        }
    }
};

// (share x face - 0.5) / the premiums of `years` accumulated to the horizon, plus 0.15.
double expected_premium(double share, int years) {
    double denominator = 0;
    for (int k = 1; k <= years; ++k) {
        double acc = 1;
        for (int i = k; i <= years; ++i) acc *= i <= 10 ? 1.0575 : 1.065;
        denominator += acc;
    }
    return RoundSingle(static_cast<Single>((share * 100000 - 0.5) / denominator + 0.15), 2, 0);
}

TEST_F(SegmentPremiumsTest, TargetPremiumAccumulatesFortyPercentToAge99) {
    CalcSegmentValues(0);
    EXPECT_NEAR(ledger_at("1P", 40), expected_premium(0.4, 60), 0.005);
    EXPECT_EQ(ledger_at("1P", 99), ledger_at("1P", 40));
    EXPECT_NEAR(rider_rate(6, 40), ledger_at("1P", 40) * 1000 / 100000, 1e-4);
}

TEST_F(SegmentPremiumsTest, MinimumPremiumAccumulatesTenPercentOverTwentyYears) {
    CalcSegmentValues(-1);
    EXPECT_NEAR(ledger_at("2P", 40), expected_premium(0.1, 20), 0.005);
}

TEST_F(SegmentPremiumsTest, MinimumPremiumToAge100IsTheTargetPremiumForALevelBenefit) {
    ClientData.redim(0, 600);
    ClientData(353) = "Age 100";
    set_ledger("1P", 40, 1234.56);
    CalcSegmentValues(-1);
    EXPECT_NEAR(ledger_at("2P", 40), 1234.56, 0.005);
}

TEST_F(SegmentPremiumsTest, LowerLaterSegmentKeepsTheFirstSegmentsPremium) {
    g_intSegmentCount = 2;
    SegmentStartRow(2) = 50;
    SegmentFace(2) = 80000;
    SegmentStartRow(3) = 40;
    CalcSegmentValues(0);
    EXPECT_EQ(ledger_at("1P", 60), ledger_at("1P", 40));
}

}  // namespace
}  // namespace engine::ul::testing
