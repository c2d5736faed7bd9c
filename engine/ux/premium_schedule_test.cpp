// The premium schedule's worked numbers: layer rates, the minimum's additions, the minimum
// held at the target, the waiver's share of the premium and the minimum premium tests; and
// whole schedules worked by hand: a decrease through the layers, the hold flags, table
// ratings and flat extras, the waiver bases, the specified premium following the target
// and the face solve's starting values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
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
    EXPECT_EQ(CaseValues(cv::PremiumRaised2), 350);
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
        CaseValues(cv::PremiumRaised2) = 0;
        g_intCalcPhase = r.phase;
        for (Integer a = 45; a <= 64; ++a) set_ledger("0P", a, 300);
        ApplyPremiumOption();
        EXPECT_EQ(ledger_at("0P", 45), r.year1);
        EXPECT_EQ(ledger_at("0P", 50), r.year6);  // 300 is above the later minimum of 200
        EXPECT_EQ(ledger_at("0P", 65), 0);        // no premium is never raised
        EXPECT_EQ(CaseValues(cv::PremiumRaised2), r.warning);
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
    EXPECT_EQ(CaseValues(cv::TargetPremium), 800);
    EXPECT_EQ(CaseValues(cv::TargetCheck), 1600);
}

// A schedule run with rates by block position, each a function of the attained age, and the
// face by attained age set straight into the case.
using AgeRate = std::function<Single(Integer)>;

class ScheduleRoadTest : public UxCaseTest {
protected:
    void rates(const std::vector<std::pair<Integer, AgeRate>>& by_position) {
        std::vector<RiderFileRecord> records;
        for (std::size_t i = 0; i < by_position.size(); ++i) {
            records.push_back(level_rate("0"));
            product.set_RiderSlot(by_position[i].first, static_cast<Integer>(i + 1));
        }
        rider_file(records);
        read();
        ASSERT_EQ(g_intEngineError, 0);
        OpenRiderFile();
        for (const auto& [position, rate] : by_position)
            for (Integer a = 0; a <= 121; ++a) set_rider_rate(position, a, rate(a));
        for (rt::Long i = SegmentRates.lbound(); i <= SegmentRates.ubound(); ++i) SegmentRates(i) = 0;
    }
    // The face from each (age, amount) on, the first from before the issue age.
    static void face(std::initializer_list<std::pair<Integer, Single>> changes) {
        for (const auto& [from, amount] : changes)
            for (Integer a = from == 45 ? Integer{-1} : from; a <= 121; ++a) FaceByAge(a) = amount;
    }
    static void expect_column(const char* column, std::initializer_list<std::pair<Integer, double>> by_age) {
        for (const auto& [age, value] : by_age) EXPECT_NEAR(ledger_at(column, age), value, 1e-3) << column << " at " << age;
    }
};

AgeRate by_age(double at45, double per_year) {
    return [=](Integer a) { return static_cast<Single>(at45 + per_year * (a - 45)); };
}
AgeRate level(double rate) { return by_age(rate, 0); }

// 200,000 at issue, an automatic increase of 10,000 at 47 priced as a layer (475 = 1), and
// the face down to 150,000 at 50: the decrease empties the age-47 layer and takes 40 from
// the issue layer. Target rates 1.0 + 0.1 a year of age, minimum rates 0.5 + 0.05:
//   target  45-46: 200 x 1.0 = 200; 47-49: 200 + 10 x 1.2 = 212; 50 on: 160 x 1.0 = 160
//   minimum 45-46: 200 x 0.5 = 100; 47-49: 100 + 10 x 0.6 = 106; 50 on: 160 x 0.5 = 80
TEST_F(ScheduleRoadTest, DecreaseComesOutOfTheNewestLayersFirst) {
    rates({{rider::BasePol, by_age(1.0, 0.1)}, {7, by_age(0.5, 0.05)}});
    face({{45, 200000}, {50, 150000}});
    for (Integer a = 47; a <= 121; ++a) set_ledger("4Y", a, 10000);
    CaseValues(cv::IncreaseRiderKey) = 1;
    CaseValues(cv::NoLapseYears) = 1;  // the minimum is not held level over the premium years
    CalcPremiumSchedule();
    expect_column("1P", {{45, 200}, {46, 200}, {47, 212}, {49, 212}, {50, 160}, {60, 160}});
    expect_column("2P", {{45, 100}, {46, 100}, {47, 106}, {49, 106}, {50, 80}, {60, 80}});
}

// Without a mortality multiple a year that prices nothing keeps last year's target, and its
// minimum too unless a change falls within the 10 no-lapse years: the increase at 50 sets a
// new minimum, the one at 57 does not. Face 100,000, 120,000 from 50, 140,000 from 57:
//   target  45: 100; 50: 100 + 20 x 1.5 = 130; 57: 130 + 20 x 2.2 = 174
//   minimum 45: 50;  50: 50 + 20 x 0.75 = 65;  57: held at 65 (87 priced)
TEST_F(ScheduleRoadTest, WithoutAMortalityMultipleTheHoldFlagKeepsTheMinimum) {
    rates({{rider::BasePol, by_age(1.0, 0.1)}, {7, by_age(0.5, 0.05)}});
    face({{45, 100000}, {50, 120000}, {57, 140000}});
    RatingMultiple = 0;
    CaseValues(cv::NoLapseYears) = 10;
    CalcPremiumSchedule();
    expect_column("1P", {{45, 100}, {49, 100}, {50, 130}, {56, 130}, {57, 174}, {70, 174}});
    expect_column("2P", {{45, 50}, {49, 50}, {50, 65}, {56, 65}, {57, 65}, {70, 65}});
}

// Table rating 2 (multiple 1.5) on segment rates 2.0 + 0.1 a policy year, an additional
// insured of 70 with 100 thousand at table 4 (step 0.25) and rate 0.5 + 0.01 x age, flat
// extras of 2.50 per 1000 and 5.00 more for 3 years, a face of 250,000 at target rate 2.
// A year's rating extra is 12 x (0.5 x segment rate x 250 + 100 x 1.0 x rate at the other
// life's age), the other life's part ending when it reaches 99 (at 74):
//   45: 12 x (250 + 120) = 4,440; flat 250 x 7.50 = 1,875; target 500 + 4,440 + 1,875 = 6,815
//   48: 12 x (287.5 + 123) = 4,926; flat 625; target 6,051
//   73: 12 x (600 + 148) = 8,976 + 625 + 500 = 10,101
//   74: 12 x 612.5 = 7,350 + 625 + 500 = 8,475
// The minimum is the extras alone (no minimum rate), held at its issue value of 6,315 over
// the 20 premium years while the flat extra's 3 years reach the 0 no-lapse years; after
// them 65: 12 x (500 + 140) + 625 = 8,305.
TEST_F(ScheduleRoadTest, TableRatingsAndFlatExtras) {
    rates({{rider::BasePol, level(2)}, {71, by_age(0.95, 0.01)}});  // 0.5 + 0.01 x age
    face({{45, 250000}});
    RatingMultiple = 1.5f;
    PermFlatExtra = 2.5f;
    TempFlatExtra = 5;
    FlatExtraYears = 3;
    for (Integer y = 1; y <= 55; ++y) SegmentRates(y) = static_cast<Single>(2.0 + 0.1 * (y - 1));
    CoverageRecords(1).IssueAge = 70;
    CoverageRecords(1).Amount = rt::Currency::from_double(100);
    CoverageRecords(1).TableRating = 4;
    CalcPremiumSchedule();
    expect_column("1P", {{45, 6815}, {47, 6815 + 2 * 162}, {48, 6051}, {73, 10101}, {74, 8475}});
    expect_column("2P", {{45, 6315}, {50, 6315}, {64, 6315}, {65, 8305}});
}

// The waiver base by its basis, with a unit rate of 0.3 and a percentage rate of 0.5 (r =
// 0.05), target 1,000 and minimum 600 on a face of 100,000:
// - the benefit input 1,250: base 104.17 x 12 = 1,250.04; the target and (option
//   "SPECIFIED") the minimum add r x 1,250.04 = 62.502;
// - the minimum (option "MINIMUM"): base 600; both add 600 / (1 / r - 1) = 31.5789;
// - the planned premium 500 below the minimum: the minimum with r x 500 is 625, so the base
//   is 625 / (1 - 0.3 / 120) = 626.566, 52.21 x 12 = 626.52; both add r x 626.52 = 31.326.
// The unit charge at issue is the base / 12,000 x 100 x 0.3.
TEST_F(ScheduleRoadTest, WaiverBaseByItsBasis) {
    struct Row {
        const char* basis;
        const char* option;
        double base, target, minimum, share, monthly;
    };
    const Row rows[] = {
        {"BENEFIT INPUT", "SPECIFIED", 1250.04, 1062.50, 662.502, 62.502, 104.17},
        {"MINIMUM", "MINIMUM", 600, 1031.58, 631.5789, 600.0 / 19, 631.5789 / 12},
        {"SPECIFIED", "SPECIFIED", 626.52, 1031.33, 631.326, 31.326, 52.21},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.basis);
        rates({{rider::BasePol, level(10)}, {7, level(6)}, {rider::Wp, level(0.3)}, {27, level(0.5)}, {rider::DIS, level(0)}});
        face({{45, 100000}});
        rider_at(rider::Wp)->ToAge = 64;
        rider_at(rider::DIS)->BenefitAmount = 1250;
        CaseValues(cv::DisabilityFactor) = CaseValues(cv::WaiverFactor) = 1;
        CaseValues(cv::NoLapseYears) = 1;
        RiderPremiumOption = r.basis;
        PremiumOption = r.option;
        set_ledger("0P", 45, 500);
        CalcPremiumSchedule();
        EXPECT_NEAR(rider_at(rider::Wp)->BenefitAmount, r.base, 0.005);
        EXPECT_NEAR(rider_at(rider::Wp)->Field5, r.base / 12000 * 100 * 0.3, 1e-4);  // the charge at issue
        EXPECT_NEAR(ledger_at("1P", 45), r.target, 0.005);
        EXPECT_NEAR(ledger_at("1P", 50), r.target, 0.005);
        EXPECT_NEAR(ledger_at("2P", 45), r.minimum, 0.005);
        EXPECT_NEAR(CaseValues(cv::WaiverCharge), r.share, 0.0005);
        EXPECT_NEAR(CaseValues(cv::MonthlyPremium), r.monthly, 0.005);
    }
}

// The specified premium follows the rise of the target (client field 403): 1,000 until the
// face rises to 120,000 at 50, 1,200 after; a year scheduled at 0 (year 8) keeps its 0.
TEST_F(ScheduleRoadTest, SpecifiedPremiumFollowsTheTargetsRise) {
    schedule(3, 0, 1, 8);
    client({{403, "Yes"}});
    rates({{rider::BasePol, level(10)}});
    face({{45, 100000}, {50, 120000}});
    CalcPremiumSchedule();
    expect_column("3U", {{45, 0}, {49, 0}, {50, 200}, {52, 200}, {64, 200}});
    expect_column("0P", {{45, 3000}, {49, 3000}, {50, 3200}, {51, 3200}, {52, 0}, {64, 3200}, {65, 0}});
}

// The face solve starts from the larger of the target and the minimum at issue and its rate
// per 1000, or for the maximum face solve with a face from the minimum over that face.
TEST_F(ScheduleRoadTest, FaceSolveStartsFromTheLargerPremium) {
    struct Row {
        const char* name;
        double minimum_rate;
        Integer kind;
        double premium;
        Single rate;
    };
    const Row rows[] = {
        {"target above the minimum", 6, 0, 1000, 9.5f},
        {"minimum above the target", 12, 0, 1200, 12},
        {"maximum face: the minimum over the face", 6, 34, 600, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rates({{rider::BasePol, level(10)}, {7, level(r.minimum_rate)}});
        face({{45, 100000}});
        rider_at(rider::BasePol)->IssueRate = 9.5f;
        PremiumOption = "UNKNOWN DB";
        g_intClientUpdateCode = r.kind;
        FaceAmount = 100000;
        CaseValues(cv::NoLapseYears) = 1;
        CalcPremiumSchedule();
        EXPECT_EQ(SolvePremium.to_double(), r.premium);
        EXPECT_FLOAT_EQ(SolvePremiumRate, r.rate);
    }
}

}  // namespace
}  // namespace engine::ux::testing
