// The other-insured rider's columns from a small fixture (the demo carrier does not sell
// the rider): two lives on a base insured of 45, level rates of option-99 tables.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/other_insureds.h"
#include "engine/ux/rider_rates.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

class OtherInsuredsTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        // The rider's issue rate 2; monthly rates 0.1 (slot 71) and 0.2 (73) per 1000;
        // annual premiums 3 (72) and 4 (74); table-rating riders 0.05 and 0.5; the
        // minimum premium period 15 years.
        rider_file({level_rate("2"), level_rate("0.1"), level_rate("3"), level_rate("0.2"), level_rate("4"),
                    level_rate("0.05"), level_rate("0.5"), level_rate("15")});
        for (int e = 0; e <= 4; ++e) product.set_RiderSlot(rider::OIR + e, static_cast<Integer>(1 + e));
        product.set_RiderSlot(rider::TableExtra, 6);
        product.set_RiderSlot(rider::TableExtraCom, 7);
        product.set_RiderSlot(rider::MinVanish, 8);
        // Life 1: 40, table 4, a temporary flat extra of 2 for 3 years, 20 years. Life 2:
        // 30, standard, 10 years.
        client({{12, "Yes"}, {23, "Yes"}, {129, "40"}, {131, "Non-Tobacco"}, {132, "50000"}, {133, "Y20"},
                {134, "4"}, {135, "2"}, {136, "3"}, {138, "30"}, {140, "Preferred"}, {141, "25000"}, {142, "Y10"}});
    }
    void run() {
        read();
        ASSERT_EQ(g_intEngineError, 0);
        OpenRiderFile();
        CalcOtherInsuredColumns();
    }
};

TEST_F(OtherInsuredsTest, ColumnsSumTheLivesByTheBaseInsuredsAge) {
    run();
    struct Row {
        Integer age;
        double f1, f2, f3, f4, f5, f7;
    };
    const Row rows[] = {
        // 8.50 flat extra + 50 x 1.2 x 2 / 12 for life 1; 25 x 1.2 / 12 for life 2.
        {45, 21.0, 33.5, 700, 370, 75, 300},
        {48, 12.5, 25.0, 600, 270, 75, 300},  // the flat extra's three years are over
        {55, 10.0, 20.0, 400, 180, 50, 200},  // life 2 covered to 54
        {65, 0, 0, 0, 0, 0, 0},               // life 1 covered to 64
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.age);
        EXPECT_NEAR(ledger_at("1F", r.age), r.f1, 1e-4);
        EXPECT_NEAR(ledger_at("2F", r.age), r.f2, 1e-4);
        EXPECT_NEAR(ledger_at("8F", r.age), r.f1, 1e-4);
        EXPECT_NEAR(ledger_at("3F", r.age), r.f3, 1e-3);
        EXPECT_NEAR(ledger_at("4F", r.age), r.f4, 1e-3);
        EXPECT_NEAR(ledger_at("5F", r.age), r.f5, 1e-4);
        EXPECT_NEAR(ledger_at("7F", r.age), r.f7, 1e-3);
    }
    EXPECT_EQ(g_intIssueAge, 45);  // the case's keys come back
    EXPECT_EQ(g_intRateClass, 2);
    EXPECT_EQ(g_intSexCode, 1);
    EXPECT_EQ(g_intTableRating, 0);
}

// The globals come back as the minimum premium period's read left them: its rate years,
// not those from before it (the same read on the case as read gives them).
TEST_F(OtherInsuredsTest, KeysComeBackAsThePeriodsReadLeftThem) {
    read();
    OpenRiderFile();
    g_intRiderYears = -7;
    Integer handled = 0;
    LoadRiderRates(rider_index(rider::MinVanish), rider::MinVanish, handled);
    const Integer period_years = g_intRiderYears;
    ASSERT_NE(period_years, -7);
    read();
    ASSERT_EQ(g_intEngineError, 0);
    OpenRiderFile();
    g_intRiderYears = -7;
    CalcOtherInsuredColumns();
    EXPECT_EQ(g_intRiderYears, period_years);
}

TEST_F(OtherInsuredsTest, NoLifeWithAnAmountClearsTheColumns) {
    client({{132, ""}, {141, ""}});
    read();
    set_ledger("1F", 50, 99);
    CaseValues(cv::OtherInsuredCharge) = 5;
    OpenRiderFile();
    CalcOtherInsuredColumns();
    EXPECT_EQ(ledger_at("1F", 50), 0);
    EXPECT_EQ(CaseValues(cv::OtherInsuredCharge), 0);
    EXPECT_EQ(g_intIssueAge, 45);
}

}  // namespace
}  // namespace engine::ux::testing
