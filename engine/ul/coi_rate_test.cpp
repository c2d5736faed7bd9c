// The monthly deduction rate's rules on a small table: the cap, the guideline rounding, the
// one carrier's multiple rule and the extra scenario's mean.
#include <gtest/gtest.h>

#include "engine/framework/core/rider_order.h"
#include "engine/ul/coi_rate.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

class CoiRateTest : public ULTest {
protected:
    // Issue age 40, one segment: current rates from position 1, guaranteed from 101.
    void SetUp() override {
        ULTest::SetUp();
        one_segment_case(101);
        g_intExtraScenario = 6;
    }
    static void current(Integer row, Single rate) { CoiRates(1 + row - 40) = rate; }
    static void guaranteed(Integer row, Single rate) { CoiRates(101 + row - 40) = rate; }
    static double rate(const char* name, Integer kind, Integer row) {
        Single unit = 0, table = 0;
        return MonthlyCoiRate(name, kind, row, 1, unit, table, 100000, 1);
    }
};

TEST_F(CoiRateTest, RateAboveOneTwelfthIsOneTwelfth) {
    current(50, 90);
    EXPECT_EQ(rate("CV", 0, 50), 1.0 / 12);
    current(50, 83);
    EXPECT_DOUBLE_EQ(rate("CV", 0, 50), 83 * 0.001);
}

TEST_F(CoiRateTest, GuidelineRatesRoundTheTableRateToFourDecimals) {
    current(50, 1.23456f);
    EXPECT_DOUBLE_EQ(rate("GUIDE SINGLE", 0, 50), static_cast<double>(1.2346f) * 0.001);
    EXPECT_DOUBLE_EQ(rate("CV", 0, 50), static_cast<double>(1.23456f) * 0.001);
}

TEST_F(CoiRateTest, OneCarrierDropsTheMultipleFromYear21AtAge65) {
    g_strCompanyID = "XXX";
    g_sngCoiMultiple = 1.5f;
    g_intIssueAge = 44;  // row 64 is year 21, row 65 year 22
    SegmentStartRow(1) = 44;
    CoiRates(1 + 64 - 44) = 2;
    CoiRates(1 + 65 - 44) = 2;
    EXPECT_DOUBLE_EQ(rate("CV", 0, 64), 2 * 0.001 * 1.5);
    EXPECT_DOUBLE_EQ(rate("CV", 0, 65), 2 * 0.001);
    EXPECT_EQ(g_sngCoiMultiple, 1.5f);
}

TEST_F(CoiRateTest, GuaranteedKindsReadTheGuaranteedTableAndTheExtraScenarioTheMean) {
    current(60, 3);
    guaranteed(60, 5);
    EXPECT_DOUBLE_EQ(rate("CV", 0, 60), 0.003);
    EXPECT_DOUBLE_EQ(rate("CV", 3, 60), 0.005);
    EXPECT_DOUBLE_EQ(rate("CV", 7, 60), 0.003);  // the fund-history kind keeps the segment
    EXPECT_DOUBLE_EQ(rate("CV", 6, 60), 0.004);
}

struct UnitCase {
    const char* name;
    Integer mode;
    Integer row;
    double per_unit;  // monthly unit charge per unit of 1000
};

TEST_F(CoiRateTest, UnitChargesByMode) {
    g_sngUnitCharge = 0.24f;
    g_sngEarlyUnitCharge = 0.96f;
    g_intEarlyChargeYears = 10;
    for (const UnitCase c : {UnitCase{"none", 0, 40, 0}, UnitCase{"rate / 12, early year", 3, 49, 0.0001},
                             UnitCase{"rate / 12, later year", 3, 50, 0.00002},
                             UnitCase{"whole cents", 9, 40, 0}}) {
        SCOPED_TRACE(c.name);
        g_intUnitChargeMode = c.mode;
        Single unit = 0, table = 0;
        MonthlyCoiRate("CV", 0, c.row, 1, unit, table, 100000, 1);
        EXPECT_NEAR(unit, c.per_unit, 1e-10);
    }
    g_sngUnitCharge = 36;  // 3.00 a month: whole cents 0.03 per 1000
    g_intUnitChargeMode = 9;
    Single unit = 0, table = 0;
    MonthlyCoiRate("CV", 0, 50, 1, unit, table, 100000, 1);
    EXPECT_NEAR(unit, 0.03 * 0.001, 1e-12);
}

}  // namespace
}  // namespace engine::ul::testing
