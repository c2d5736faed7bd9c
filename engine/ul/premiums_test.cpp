// The premium side of a UL case: coverage layers, the demo client's target premium from
// the demo rate tables, the monthly rounding of the schedules and the minimum modal premium.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/base_premium.h"
#include "engine/ul/coverage_layers.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/premium_by_option.h"
#include "engine/ul/premium_schedule.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

struct LayerCase {
    const char* name;
    Single last_face;          // the face from age 50 on
    Single at_40, at_45, at_50;
};

TEST(FaceLayersTest, DecreasesComeOffTheNewestLayers) {
    for (const LayerCase& c : {LayerCase{"level after the increase", 150000, 100000, 50000, 0},
                               LayerCase{"a fall within the newest layer", 120000, 100000, 20000, 0},
                               LayerCase{"a fall that empties the newest layer", 90000, 90000, 0, 0},
                               LayerCase{"a fall of exactly the newest layer", 100000, 100000, 0, 0}}) {
        SCOPED_TRACE(c.name);
        rt::Array<Single> faces(-1, 121), layers(0, 120);
        for (Integer a = 40; a <= 99; ++a) faces(a) = a < 45 ? 100000.0f : a < 50 ? 150000.0f : c.last_face;
        for (Integer a = 40; a <= 99; ++a) BuildFaceLayers(40, a, a, faces, layers);
        EXPECT_EQ(layers(40), c.at_40);
        EXPECT_EQ(layers(45), c.at_45);
        EXPECT_EQ(layers(50), c.at_50);
    }
}

class PremiumsTest : public ULModuleTest {
protected:
    void SetUp() override {
        ULModuleTest::SetUp();
        set_up_case();
    }
};

// Segments 100000 from issue (55), 150000 from 60 and 120000 from 65: 3Y keeps the whole
// face on the segment of the last increase, 7Y the layer each segment added, and the
// decrease comes off the newest layer.
TEST_F(PremiumsTest, SegmentLayersReplaceOnIncreaseAndGiveUpTheNewestOnDecrease) {
    g_intSegmentCount = 3;
    const Integer starts[] = {55, 60, 65};
    const Single faces[] = {100000, 150000, 120000};
    for (Integer i = 1; i <= 3; ++i) {
        SegmentStartRow(i) = starts[i - 1];
        SegmentFace(i) = faces[i - 1];
    }
    SegmentStartRow(4) = 55;
    Integer segment = 1;
    for (Integer r = 55; r <= 64; ++r) update_segment_layers(r, segment, true);
    EXPECT_EQ(segment, 2);
    EXPECT_EQ(ledger_at("3Y", 1), 0);
    EXPECT_EQ(ledger_at("3Y", 2), 150000);
    EXPECT_EQ(ledger_at("7Y", 1), 100000);
    EXPECT_EQ(ledger_at("7Y", 2), 50000);
    for (Integer r = 65; r <= 70; ++r) update_segment_layers(r, segment, true);
    EXPECT_EQ(segment, 3);
    EXPECT_EQ(ledger_at("3Y", 2), 150000);
    EXPECT_EQ(ledger_at("3Y", 3), 0);
    EXPECT_EQ(ledger_at("7Y", 1), 100000);
    EXPECT_EQ(ledger_at("7Y", 2), 20000);
    EXPECT_EQ(ledger_at("7Y", 3), 0);
}

// Twelve times the monthly amount, down to the cent after 0.0001 is added.
double monthly_schedule(double yearly) { return 12 * std::floor((yearly / 12 + 0.0001) * 100) / 100; }

TEST_F(PremiumsTest, DemoClientsTargetPremiumFromTheTargetTable) {
    // Non-Tobacco male target per 1000 at issue age 55: 20.20; female 85%: 17.17; face 500,000.
    const double yearly = 17.17 * 500;
    EXPECT_NEAR(ledger_at("1P", 55), monthly_schedule(yearly), 0.005);
    EXPECT_NEAR(ledger_at("1P", 55), 8584.92, 0.005);
    EXPECT_EQ(ledger_at("1P", 99), ledger_at("1P", 55));  // one layer, charged at its issue age
    EXPECT_GT(ledger_at("2P", 55), 0);
    EXPECT_LT(ledger_at("2P", 55), ledger_at("1P", 55));
    EXPECT_EQ(ledger_at("0P", 55), 9000);  // the premium covers the first year's minimum
}

TEST_F(PremiumsTest, YearlyAmountsAreKeptAsTwelveMonthlyCents) {
    // Only a rate field of 2 per 1000 of the face of the row (500,000): 1,000.00 a year.
    for (Integer r = 0; r <= 121; ++r) RiderRateMatrix(ul_rider_index(8), r) = 0;
    ul_rider(21)->IssueRate = 2;
    CalcPremiumSchedule();
    EXPECT_NEAR(ledger_at("2P", 56), 999.96, 0.005);  // 12 x 83.33
    EXPECT_NEAR(ledger_at("16P", 56), 999.96, 0.005);
}

// Flat extras per 1000 of the 500,000 face: the first for its years only, the second for
// every year; each adds its amount to the minimum premium of those rows (within the
// monthly cent rounding).
TEST_F(PremiumsTest, FlatExtrasAddToTheMinimumPremiumForTheirYears) {
    CalcPremiumSchedule();
    std::vector<double> standard;
    for (Integer r = 55; r <= 99; ++r) standard.push_back(ledger_at("2P", r));
    g_sngFlatExtra = 2.5f;
    g_intFlatExtraYears = 5;
    g_sngSecondFlatExtra = 1;
    CalcPremiumSchedule();
    for (Integer r = 55; r <= 99; ++r) {
        SCOPED_TRACE(r);
        const double extra = (r < 60 ? 2.5 : 0) * 500 + 500;
        EXPECT_NEAR(ledger_at("2P", r) - standard[r - 55], extra, 0.13);
        EXPECT_EQ(ledger_at("16P", r), ledger_at("2P", r));
    }
    EXPECT_EQ(rider_premium(168), 500);  // the maturity row's
}

TEST_F(PremiumsTest, MonthlyMinimumRaisesASmallPremiumButNotTheFirstYearWithItsLumpSum) {
    g_strSolveBasis = "SPECIFIED";
    g_intModeIndex = 4;          // monthly: minimum 25, factor 0.0833333
    g_intPremiumModes = 12;
    for (Integer r = 55; r <= 64; ++r) set_ledger("0P", r, 200);  // 16.67 a month
    for (Integer r = 55; r <= 99; ++r) set_ledger("2P", r, 0);
    g_sngLumpSumTotal = 10;      // first row only: 16.67 + 10 reaches 25
    SetPremiumByOption();
    EXPECT_EQ(ledger_at("0P", 55), 200);
    EXPECT_EQ(ledger_at("0P", 56), 300);
    EXPECT_EQ(ledger_at("0P", 65), 0);  // no premium is never raised
}

TEST_F(PremiumsTest, TargetOptionIllustratesTheTargetPremium) {
    g_strSolveBasis = "TARGET";
    SetPremiumByOption();
    for (Integer r = 55; r <= 64; ++r) EXPECT_EQ(ledger_at("0P", r), ledger_at("1P", r));
    EXPECT_EQ(ledger_at("0P", 65), 0);
    EXPECT_EQ(g_sngFaceSolveRate, rider_rate(6, 55));
}

// The level average of a column over n years from the issue row, divided by n even where
// the maturity row cuts the sum short; over no years it is 0, not 0 / 0.
TEST_F(PremiumsTest, LevelAverageOverItsYears) {
    for (Integer r = 55; r <= 99; ++r) set_ledger("2P", r, r == 98 ? 300 : r == 99 ? 600 : 100);
    struct Row {
        const char* name;
        Integer first;
        Single years;
        double average;
    };
    for (const Row& c : {Row{"ThreeYears", 55, 3, 100}, Row{"CutShortByTheMaturityRow", 98, 4, 900.0 / 4},
                         Row{"NoYears", 55, 0, 0}}) {
        SCOPED_TRACE(c.name);
        const Single a = LevelAverage("2P", c.first, c.years);
        EXPECT_TRUE(std::isfinite(a));
        EXPECT_EQ(a, static_cast<Single>(c.average));
    }
}

// A rated case with the level premium wording and no averaged years (no no-lapse rider sets
// them) takes the largest of the first five minimum premiums, plus 0.24, as its level premium.
TEST_F(PremiumsTest, LevelPremiumWithoutAveragedYearsIsTheLargestOfTheFirstFive) {
    ReportText(rpt::PremiumWording) = "Level Premium";
    g_sngRatingMultiplier = 1.5f;
    ClientData(9) = "Minimum";
    CaseValues(cv::NoLapsePeriod) = 0;
    CalcPremiumSchedule();
    double largest = 0;
    for (Integer r = 55; r <= 59; ++r) largest = std::max(largest, ledger_at("2P", r));
    ASSERT_GT(largest, 0);
    EXPECT_TRUE(std::isfinite(ledger_at("16P", 55)));
    EXPECT_NEAR(ledger_at("16P", 55), monthly_schedule(largest + 0.24), 0.005);
}

// The first-year check raises the premium to the year's required minimum; what the single
// premium still leaves short moves a mark an earlier projection set to year 1, and starts none.
TEST_F(PremiumsTest, FirstYearShortfallMovesAMarkAlreadySet) {
    g_strSolveBasis = "SPECIFIED";
    struct Row {
        const char* name;
        double mark;
        double required;  // the first year's minimum with the minimum required before
        double after;
    };
    for (const Row& c : {Row{"ShortBelowTheSingle", 5, 10000.1, 1}, Row{"NoMarkIsStarted", 0, 10000.1, 0},
                         Row{"CoveredLeavesTheMark", 5, 8000, 5}}) {
        SCOPED_TRACE(c.name);
        set_ledger("0P", 55, 0);
        CaseValues(cv::NoLapseShortYear) = c.mark;
        CaseValues(cv::InforceMinimumPremiums) = c.required - ledger_at("2P", 55);
        SetPremiumByOption();
        EXPECT_EQ(ledger_at("0P", 55), static_cast<Single>(c.required));
        EXPECT_EQ(CaseValues(cv::NoLapseShortYear), c.after);
    }
}

// Coverage layers that bear face-change charges need the target and minimum premiums' own
// amounts, which this engine does not have: the case stops naming them.
TEST_F(ULModuleTest, LayerChargesOfTheTargetAndMinimumPremiumsStopTheCase) {
    ReadProposalCE();
    ASSERT_EQ(g_intEngineError, 0);
    g_intRatingMethodFlag = 1;
    IncreaseChargeRates.fill(0.5f);
    PolicyCalc();
    EXPECT_EQ(g_intEngineError, kErrNotAvailable);
    EXPECT_EQ(ReportText(rpt::MessageItem), "Face-change charges of the target and minimum premiums");
}

}  // namespace
}  // namespace engine::ul::testing
