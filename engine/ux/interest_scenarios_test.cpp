// The credited rates of each scenario kind, from the product's rate file, the fund table and
// the client's interest schedule.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/premium_allocation_writer.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/interest_scenarios.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

// Each test writes its product, client and rate inputs first, then reads the case and runs the
// kinds it needs. The numeric product fields used below are the guaranteed rates from 612 in steps
// of 4 with their end years from 636 in steps of 2, and likewise the spreads from 362 and 386.
class InterestScenariosTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        product.set_text(263, 30, "FLEX UL");
        // The current rate 4.5 (exact name), then the first-year, minimum and guaranteed rates.
        rates_file({{"FLEX UL", "", 4.5f}, {"FLEX UL 1YR", "", 4.0f}, {"FLEX UL MIN", "", 3}, {"FLEX UL GTD", "", 2}});
    }
    // The kinds run in the order given, which matters where one reads another's column. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void read_and_set_up(std::initializer_list<Integer> kinds) {
        read();
        ASSERT_EQ(g_intEngineError, 0);
        SetInterestScenario(-1);
        for (Integer k : kinds) SetInterestScenario(k);
        ASSERT_EQ(g_intEngineError, 0);
    }
    static double factor(Integer kind, Integer year) { return ledger_at(std::to_string(kind) + "M", year); }
    // Follows the arithmetic of set_yearly_factors: the annual factor is formed in single
    // precision and its twelfth root taken in double, so that rounding agrees.
    static float monthly(double annual_percent) {
        return static_cast<float>(std::pow(static_cast<double>(1 + static_cast<float>(annual_percent) / 100), 1.0 / 12));
    }
};

// The global CurrentRate keeps 4.5 for the yearly factors, while the case value of the same name
// is first 4.5 and then replaced by the weighted rate.
TEST_F(InterestScenariosTest, RateFileGivesTheCurrentRateAndTheGuidelineOverride) {
    read_and_set_up({1});
    EXPECT_FLOAT_EQ(product::GuidelineRateOverride(), 0.04f);  // L(2)
    EXPECT_FLOAT_EQ(CaseValues(cv::RateList1), 4.5);
    EXPECT_FLOAT_EQ(CaseValues(cv::RateList3), 3);
    EXPECT_DOUBLE_EQ(CaseValues(cv::RateList2), 4);
    EXPECT_DOUBLE_EQ(CaseValues(cv::RateList4), 2);
    EXPECT_EQ(CaseValues(cv::RateSwitchYear), 999);
    EXPECT_EQ(CurrentRate, 4.5f);
    EXPECT_EQ(ScenarioRunCounts(1), 1);
    EXPECT_FLOAT_EQ(factor(1, 1), 1.045f);
    EXPECT_FLOAT_EQ(factor(1, 11), 1.045f);  // every year for a UX product
    EXPECT_FLOAT_EQ(CaseValues(cv::CurrentRate), 0.9f);  // no fund file: a weighted rate of 0 plus the spread
}

// L(2) = 4.0 becomes the rate from year 11, and the guideline override follows the current 4.5 %
// where the UX product has 4 %.
TEST_F(InterestScenariosTest, UniversalLifeTakesTheSecondRateAfterYear10) {
    product.set_ProductCode("UL");
    read_and_set_up({1});
    EXPECT_FLOAT_EQ(factor(1, 10), 1.045f);
    EXPECT_FLOAT_EQ(factor(1, 11), 1.04f);
    EXPECT_FLOAT_EQ(product::GuidelineRateOverride(), 0.045f);
}

// Period 1 pays 4 % through year 10 and period 2 pays 3 % up to year 120. Year 10 checks that the
// end year still belongs to its period.
TEST_F(InterestScenariosTest, GuaranteedKindIsMonthlyByPeriod) {
    product.set_single(612, 4);
    product.set_integer(636, 10);
    product.set_single(616, 3);
    product.set_integer(638, 120);
    read_and_set_up({3});
    EXPECT_FLOAT_EQ(factor(3, 1), monthly(4));
    EXPECT_FLOAT_EQ(factor(3, 10), monthly(4));
    EXPECT_FLOAT_EQ(factor(3, 11), monthly(3));
    EXPECT_EQ(CaseValues(cv::GuaranteedRateYear1), 4);
    EXPECT_DOUBLE_EQ(CaseValues(cv::MonthlyGuaranteedFactor), std::pow(1.04, 1.0 / 12));
}

// Six periods of a year each: past the sixth the sixth guaranteed rate stands, and the sixth
// spread is the last whose rate is taken (case value 466 lies past the six spreads' slots).
TEST_F(InterestScenariosTest, PastTheSixthPeriodTheSixthStands) {
    for (Integer p = 1; p <= 6; ++p) {
        product.set_single(612 + 4 * (p - 1), static_cast<Single>(7 - p));  // guaranteed 6 % down to 1 %
        product.set_integer(636 + 2 * (p - 1), p);
        product.set_single(362 + 4 * (p - 1), 0.1f * static_cast<Single>(p));  // spreads 0.1 to 0.6
        product.set_integer(386 + 2 * (p - 1), p);
    }
    read();
    ASSERT_EQ(g_intEngineError, 0);
    // A marker in the slot after the spreads; finding it unchanged at the end shows that no
    // seventh spread was stored.
    CaseValues(466) = 123;
    SetInterestScenario(-1);
    SetInterestScenario(3);
    ASSERT_EQ(g_intEngineError, 0);
    // Period y covers only year y, so the guaranteed rate falls by one point a year: 6 % in year
    // 1, 1 % in year 6.
    for (Integer y = 1; y <= 6; ++y) EXPECT_FLOAT_EQ(factor(3, y), monthly(7 - y)) << y;
    for (Integer y : {7, 8, 30, 55}) EXPECT_FLOAT_EQ(factor(3, y), monthly(1)) << y;
    // Period 6 is entered in year 6, right after the fifth ends, and stores 0.9 - 0.6 = 0.3.
    EXPECT_FLOAT_EQ(CaseValues(cv::SpreadBase + 6), CaseValues(cv::Spread) - 0.6f);
    EXPECT_EQ(CaseValues(466), 123);
}

// With two shift years, kind 3 copies kind 1's 1.045 as a monthly factor in years 1 and 2 and
// returns to its own guaranteed 2 % in year 3. Kind 1 has to run first to fill the column being
// copied.
TEST_F(InterestScenariosTest, RateShiftYearsTakeTheCurrentFactors) {
    product.set_integer(788, 2);
    read_and_set_up({1, 3});
    EXPECT_FLOAT_EQ(factor(3, 1), static_cast<float>(std::pow(static_cast<double>(1.045f), 1.0 / 12)));
    EXPECT_FLOAT_EQ(factor(3, 3), monthly(2));
}

// Current 5 and guaranteed 3 average to 4 in every year, as this product has no separate rate
// after year 10. Only the later years reach the schedule: year 10 stays 0 and year 11 becomes 4.
TEST_F(InterestScenariosTest, MidpointIsTheMeanAndWritesTheScheduleAfterYear10) {
    rates_file({{"FLEX UL", "", 5}});
    product.set_single(612, 3);
    read_and_set_up({6});
    EXPECT_FLOAT_EQ(factor(6, 1), 1.04f);
    EXPECT_FLOAT_EQ(factor(6, 20), 1.04f);
    EXPECT_EQ(schedule_value(6, 10), 0);
    EXPECT_EQ(schedule_value(6, 11), 4);
}

TEST_F(InterestScenariosTest, ScheduleAndOtherKinds) {
    schedule(6, 6, 5);
    schedule(6, 3, 50, 6);
    read_and_set_up({2, 0, 4, 5});
    EXPECT_FLOAT_EQ(factor(2, 1), 1.06f);
    EXPECT_FLOAT_EQ(factor(2, 6), 1.03f);
    EXPECT_FLOAT_EQ(factor(0, 3), 1);
    EXPECT_FLOAT_EQ(factor(4, 1), monthly(6));  // the schedule, monthly
    EXPECT_FLOAT_EQ(factor(5, 30), monthly(4.5));
    for (Integer k : {0, 2, 4, 5}) EXPECT_EQ(ScenarioRunCounts(k), 1) << k;
}

// A second run needs a current rate strictly above the guaranteed one, so 4.5 against 4.5 stays at
// one run. New Jersey trades the second run for half a point more and 120 spread years.
TEST_F(InterestScenariosTest, SecondRunOrNewJerseyRate) {
    product.set_single(652, 1);  // second run rate
    struct Row {
        const char* name;
        const char* state;
        Single guaranteed;
        Integer runs;
        Single current;
        Integer spread_years;
    };
    for (const Row& r : {Row{"second_run", "OH", 2, 2, 4.5f, 0}, Row{"new_jersey_raises_the_rate", "NJ", 2, 1, 5, 120},
                         Row{"current_equal_to_guaranteed", "OH", 4.5f, 1, 4.5f, 0}}) {
        SCOPED_TRACE(r.name);
        product.set_single(612, r.guaranteed);
        client({{5, r.state}});
        // The case is read afresh for each row, so the New Jersey row's raised rate and spread
        // years do not carry into the next.
        read_and_set_up({});
        EXPECT_EQ(ScenarioRunCounts(1), r.runs);
        EXPECT_EQ(CurrentRate, r.current);
        EXPECT_EQ(product::SpreadYears(1), r.spread_years);
    }
}

// Only the first spread differs for this group; the second stays at the general 0.9.
TEST_F(InterestScenariosTest, GroupEIHasItsOwnSpreads) {
    product.set_PlanSeries("EI ");
    read();
    SetInterestScenario(-1);
    EXPECT_DOUBLE_EQ(CaseValues(cv::Spread), 0.75);
    EXPECT_DOUBLE_EQ(CaseValues(cv::Spread2), 0.9);
}

// The placeholder fills the record ahead of the real funds, since the weighting counts funds from
// 1. The result is 8 * 0.6 + 5 * 0.4 = 6.8 before the spread, and L(3) = 3 is not above that, so
// the subaccount flag stays 0.
TEST_F(InterestScenariosTest, FundAllocationsGiveTheWeightedRate) {
    FundRecord placeholder, first, second;
    first.FundNumber = 1;
    first.FundName = "Fixed";
    first.Value6 = 8;
    second.FundNumber = 2;
    second.FundName = "Index";
    second.Value6 = 5;
    put(prog("Premal.ali"), premium_allocation_file_bytes(FundFileHeader{}, {placeholder, first, second}));
    client({{421, "1"}, {422, "60"}, {423, "2"}, {424, "40"}, {420, "Yes"}});
    read_and_set_up({});
    EXPECT_FLOAT_EQ(CaseValues(cv::CurrentRate), 7.7f);  // 6.8 + 0.9
    EXPECT_FLOAT_EQ(CaseValues(cv::CurrentRate2), 7.7f);
    EXPECT_EQ(CaseValues(cv::SubaccountsAbove), 0);
}

// The record count comes from entry 0 of the list, and a loss gives a factor below 1: -8 becomes
// 0.92.
TEST_F(InterestScenariosTest, HistoryKindReadsEveryRecordOfTheHistoryFile) {
    put(prog("VLHist.rat"), fund_rate_file_bytes({{"HIST 2023", "", 12.9f}, {"HIST 2024", "", -8}}));
    read_and_set_up({7});
    EXPECT_EQ(CaseValues(cv::HistoryYears), 2);
    EXPECT_FLOAT_EQ(factor(7, 1), 1.129f);
    EXPECT_FLOAT_EQ(factor(7, 2), 0.92f);
    EXPECT_EQ(ScenarioRunCounts(7), 1);
}

// The steps are written out because read_and_set_up asserts that no error occurred. The message
// item must name the file as well.
TEST_F(InterestScenariosTest, MissingRateFileIsError956WithItsPath) {
    rt::kill(prog("Rovo.rat"));
    read();
    SetInterestScenario(-1);
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_NE(ReportText(rpt::MessageItem).find("Rovo.rat"), std::string::npos);
}

}  // namespace
}  // namespace engine::ux::testing
