// The premium schedule's worked numbers: layer rates, the minimum's additions, the minimum
// held at the target, the waiver's share of the premium and the minimum premium tests.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rider_order.h"
#include "runtime/convert.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/premium_schedule.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

class PremiumScheduleTest : public UxCaseTest {
protected:
    // The product's target rate (slot 5) and waiver percentage (slot 27) at every age.
    void rates(const std::string& target, const std::string& waiver_percent = "0") {
        rider_file({level_rate(target), level_rate(waiver_percent)});
        product.set_RiderSlot(rider::BasePol, 1);
        product.set_RiderSlot(27, 2);
        read();
        ASSERT_EQ(g_intEngineError, 0);
        OpenRiderFile();
        for (Integer a = 0; a <= 121; ++a) {
            set_rider_rate(rider::BasePol, a, static_cast<Single>(rt::Val(target)));
            set_rider_rate(27, a, static_cast<Single>(rt::Val(waiver_percent)));
        }
    }
};

TEST_F(PremiumScheduleTest, LayerRatesRoundHalfUpFromTheirSingleValue) {
    struct Row {
        const char* rate;
        double rounded;
        const char* face;
        double target;
    };
    for (const Row& r : {Row{"0.12345", 0.1235, "100000", 12.35}, Row{"12.34565", 12.3456, "1000000", 12345.6}}) {
        SCOPED_TRACE(r.rate);
        client({{6, r.face}});
        schedule(1, static_cast<Single>(rt::Val(r.face)), 100);
        rates(r.rate);
        EXPECT_NEAR(LayerRate(45), r.rounded, 1e-12);
        CalcPremiumSchedule();
        EXPECT_NEAR(ledger_at("1P", 45), r.target, 1e-3);  // the face in thousands times the rounded rate
    }
}

TEST(MonthlyMinimum, AdditionsByMonthlySize) {
    struct Row {
        const char* name;
        double yearly, monthly;
    };
    const double add = 7.0 / 1200;
    const Row rows[] = {
        {"at_12500", 150000, 12500},
        {"just_above_12500", 150000.12, 12500.01 + add},
        {"at_42625", 511500, 42625},
        {"between_42625_and_51800", 600000, 50000},
        {"at_51800", 621600, 51800},
        {"above_51800", 621600.12, 51800.01 + add},
        {"above_50000000", 600000012, 50000001 + add + 0.01},
        {"rounded_to_4_decimals_first", 120.000049, 10},
    };
    for (const Row& r : rows) EXPECT_NEAR(MonthlyMinimum(r.yearly), r.monthly, 1e-7) << r.name;
}

TEST_F(PremiumScheduleTest, MinimumJustAboveTheTargetIsLoweredToIt) {
    read();
    struct Row {
        const char* name;
        double target, minimum, stored;
    };
    for (const Row& r : {Row{"one_cent_above", 1000, 1000.01, 1000}, Row{"two_cents_above", 1000, 1000.02, 1000.02},
                         Row{"below", 1000, 999.99, 999.99}, Row{"no_target", 0, 0.01, 0.01}}) {
        set_ledger("1P", 50, r.target);
        set_ledger("2P", 50, r.minimum);
        HoldMinimumAtTarget(50);
        EXPECT_FLOAT_EQ(ledger_at("2P", 50), static_cast<float>(r.stored)) << r.name;
    }
}

TEST_F(PremiumScheduleTest, WaiverWaivesItsOwnShareOfTheTarget) {
    client({{12, "Yes"}, {26, "Yes"}, {9, "Target"}});
    rates("0", "0.5");  // r = 0.5 / 10 = 0.05
    RiderRecord* waiver = rider_at(rider::Wp);
    waiver->ToAge = 64;
    PremiumWork w;
    w.waiver_base = 1000;
    w.target = 1000;
    WaiverInTarget(w, 46);
    EXPECT_NEAR(w.target - 1000, 52.63, 0.005);  // 1,000 / (1 / 0.05 - 1)
    w.minimum = 500;
    WaiverInMinimum(w, 46);
    EXPECT_NEAR(w.minimum - 500, 52.63, 0.005);
    waiver->ToAge = 45;  // the waiver has ended
    w.target = 1000;
    WaiverInTarget(w, 46);
    EXPECT_EQ(w.target, 1000);
}

class PremiumTestsTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        read();
        for (Integer a = 45; a <= 99; ++a) set_ledger("2P", a, 600);
    }
    void planned(std::initializer_list<double> premiums) {
        Integer a = 45;
        for (double p : premiums) set_ledger("0P", a++, p);
    }
};

// Minimums of 600 a year: the first year's 500 is raised to 600 (599.99 required, one cent
// of tolerance a year); 700 and 600 after it keep the total ahead.
TEST_F(PremiumTestsTest, CumulativeMinimumRaisesTheShortYear) {
    planned({500, 700, 600, 600, 600});
    ApplyPremiumOption();
    EXPECT_EQ(ledger_at("0P", 45), 600);
    EXPECT_EQ(ledger_at("0P", 46), 700);
    EXPECT_EQ(ledger_at("0P", 47), 600);
    EXPECT_EQ(CaseValues(383), 350);
}

TEST_F(PremiumTestsTest, PremiumUnderTheModalMinimumIsRaisedToIt) {
    for (Integer a = 45; a <= 99; ++a) set_ledger("2P", a, 0);
    ProductRecord.set_integer(1131, 5);
    ProductRecord.set_long(1133, 360);  // annual mode, first five years
    ProductRecord.set_long(1165, 200);  // afterwards
    struct Row {
        const char* name;
        Integer phase;
        double year1, year6;
        Integer warning;
    };
    for (const Row& r : {Row{"raised_with_warning", 1, 360, 300, 350}, Row{"closing_run_raises_without_warning", 4, 360, 300, 0}}) {
        SCOPED_TRACE(r.name);
        CaseValues(383) = 0;
        g_intCalcPhase = r.phase;
        for (Integer a = 45; a <= 64; ++a) set_ledger("0P", a, 300);
        ApplyPremiumOption();
        EXPECT_EQ(ledger_at("0P", 45), r.year1);
        EXPECT_EQ(ledger_at("0P", 50), r.year6);  // 300 is above the later minimum of 200
        EXPECT_EQ(ledger_at("0P", 65), 0);        // no premium is never raised
        EXPECT_EQ(CaseValues(383), r.warning);
    }
}

TEST_F(PremiumTestsTest, TargetOptionCopiesTheTargetForThePremiumYears) {
    PremiumOption = "TARGET";
    PremiumYears = 10;
    for (Integer a = 45; a <= 99; ++a) set_ledger("1P", a, 800);
    set_ledger("0P", 60, 123);
    ApplyPremiumOption();
    EXPECT_EQ(ledger_at("0P", 54), 800);
    EXPECT_EQ(ledger_at("0P", 60), 123);
    EXPECT_EQ(CaseValues(20), 800);
    EXPECT_EQ(CaseValues(547), 1600);
}

}  // namespace
}  // namespace engine::ux::testing
