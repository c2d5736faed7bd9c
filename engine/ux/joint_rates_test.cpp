// Joint rates of two lives against an independent survival computation on the 2001 CSO
// tables (age last birthday, nonsmoker; the public tables as the demo carrier keeps them):
// a male of 45 and a female of 40.
//
// Reference assumptions: the lives die independently; S(t) is each life's probability to
// live through t years (the product of 1 - q over the years); the last survivor lives while
// either does, S1 + S2 - S1 S2, and the first death comes when either dies, S1 S2; a year's
// rate is 1 minus the ratio of the status's survival at the year's end and start. The
// reference works in double precision; the engine takes each year's 1 - q in single
// precision (its rates are singles), so the two agree to 1e-7.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <vector>
#include <sstream>

#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/framework/core/case_access.h"
#include "engine/ux/joint_premiums.h"
#include "engine/ux/joint_rates.h"
#include "engine/ux/segment_coi_rate.h"
#include "engine/ux/ux_globals.h"
#include "engine/ux/ux_test_fixture.h"
#include "runtime/paths.h"

namespace engine::ux::testing {
namespace {

std::map<int, double> cso_table(const std::string& name) {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/data/demo/carrier/mortality/" + name);
    std::map<int, double> q;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string age, rate;
        std::getline(row, age, ',');
        std::getline(row, rate, ',');
        q[std::stoi(age)] = std::stod(rate);
    }
    return q;
}

class JointRatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        male = cso_table("cso2001_malbnonsmoker.csv");
        female = cso_table("cso2001_falbnonsmoker.csv");
        ASSERT_FALSE(male.empty());
        ASSERT_FALSE(female.empty());
        table.Start1 = 45;
        table.Start2 = 40;
        table.End1 = table.End2 = 99;
        for (int r = 0; r <= 120; ++r) {
            table.Rates(1, r) = static_cast<Single>(male.count(r) ? male[r] : 0);
            table.Rates(2, r) = static_cast<Single>(female.count(r) ? female[r] : 0);
        }
    }
    // The independent rates of year t (from 1), first death or last survivor.
    std::pair<double, double> reference(int t) const {
        double s1 = 1, s2 = 1, before_first = 1, before_last = 1, first = 0, last = 0;
        for (int k = 0; k < t; ++k) {
            before_first = s1 * s2;
            before_last = s1 + s2 - s1 * s2;
            s1 *= 1 - static_cast<double>(table.Rates(1, 45 + k));
            s2 *= 1 - static_cast<double>(table.Rates(2, 40 + k));
            first = 1 - s1 * s2 / before_first;
            last = 1 - (s1 + s2 - s1 * s2) / before_last;
        }
        return {first, last};
    }

    std::map<int, double> male, female;
    JointRateTable table;
};

TEST_F(JointRatesTest, TraceToAPortNameIsAPlainFileAppendedTo) {
    for (const char* name : {"COM1", "lpt2.txt"}) {
        std::filesystem::remove(name);
        WriteJointRateTrace(name, "First", table);
        WriteJointRateTrace(name, "Second", table);
        const std::string written = rt::read_file(name);
        EXPECT_NE(written.find("  First\r\n"), std::string::npos) << name;
        EXPECT_NE(written.find("  Second\r\n"), std::string::npos) << name;
        std::filesystem::remove(name);
    }
}

TEST_F(JointRatesTest, FirstYearRatesOfTheTwoLives) {
    const double q1 = table.Rates(1, 45), q2 = table.Rates(2, 40);
    JointRates(4, table);
    EXPECT_NEAR(table.Combined(40), q1 * q2, 1e-7);
    EXPECT_NEAR(table.Combined(40) / (q1 * q2), 1, 1e-4);
    JointRates(3, table);
    EXPECT_NEAR(table.Combined(40), q1 + q2 - q1 * q2, 1e-7);
}

TEST_F(JointRatesTest, LaterYearsMatchTheSurvivalComputation) {
    for (int t : {2, 10, 30, 55}) {
        JointRates(4, table);
        EXPECT_NEAR(table.Combined(39 + t), reference(t).second, 1e-7) << "last survivor, year " << t;
        JointRates(3, table);
        EXPECT_NEAR(table.Combined(39 + t), reference(t).first, 1e-7) << "first death, year " << t;
    }
}

TEST_F(JointRatesTest, CertainDeathLeavesTheOtherLife) {
    table.Rates(1, 50) = 1;
    JointRates(4, table);
    EXPECT_NEAR(table.Combined(46), table.Rates(2, 46), 1e-7);  // the male died in year 6
    for (int r = 0; r <= 120; ++r) table.Rates(1, r) = table.Rates(2, r) = r >= 50 ? 1.0f : 0.0f;
    JointRates(4, table);
    EXPECT_EQ(table.Combined(50), 1);  // both die in year 6 (the female at 50)
    EXPECT_EQ(table.Combined(60), 1);
}

TEST_F(JointRatesTest, SingleLifeModesCopyTheirColumn) {
    JointRates(2, table);
    EXPECT_FLOAT_EQ(static_cast<float>(table.Combined(70)), table.Rates(2, 70));
    EXPECT_EQ(table.Combined(39), 0);
}

using JointRateTableTest = UxCaseTest;

// A table-rated life's rate is raised by its tables before the combination, at most 1000
// per 1000.
TEST_F(JointRateTableTest, RatingsRaiseTheSingleLifeRates) {
    product.set_RiderSlot(91, 1);
    ProductRecord = product;
    SetRiderOrder(121);
    g_intIssueAge = 40;
    g_intMaturityAge = 99;
    CoverageRecords(0).IssueAge = 45;
    CoverageRecords(0).TableRating = 4;  // step 0.25: double
    CoverageRecords(5).IssueAge = 40;
    CoverageRecords(5).PermanentFlatExtra = rt::Currency::from_double(2.5);
    for (Integer a = 0; a <= 121; ++a) {
        set_rider_rate(90, a, 3);    // per 1000
        set_rider_rate(91, a, 998);
    }
    JointRateTable t;
    FillJointRateTable(90, 91, 99, t, 1);
    EXPECT_FLOAT_EQ(t.Rates(1, 45), 0.006f);
    EXPECT_FLOAT_EQ(t.Rates(2, 40), 1);  // 998 + 2.5 capped at 1000
    EXPECT_EQ(t.Rates(1, 44), 0);        // before the life's issue age
}

// A joint plan of a male of 45 and a female of 40, both at a level 3 per 1000 of guaranteed
// cost, current factors 1 (kind 90 and 92) and no addition (kind 93): the guaranteed and
// current segment rates are the last survivor's rate per 1000, by the younger life's age.
class JointPlanTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        rider_file({level_rate("3"), level_rate("1"), level_rate("0")});
        product.set_PlanKind("J");
        for (const auto& [slot, record] : {std::pair{6, 3}, std::pair{8, 1}, std::pair{90, 2}, std::pair{91, 2}, std::pair{92, 2}, std::pair{93, 3}})
            product.set_RiderSlot(slot, static_cast<Integer>(record));
        client({{3, "Male"}, {51, "40"}, {52, "Female"}, {53, "Preferred"}});
    }
    void read_joint() {
        read();
        ASSERT_EQ(g_intEngineError, 0);
        ASSERT_EQ(g_intIssueAge, 40);
        OpenRiderFile();
    }
    // The last survivor's rate per 1000 of year t (5 decimals) when each life dies at 0.003.
    static double last_survivor_rate(int t) {
        const double q = 0.003;
        const auto alive = [&](int k) { return 2 * std::pow(1 - q, k) - std::pow(1 - q, 2 * k); };
        return std::round((1 - alive(t) / alive(t - 1)) * 1000 * 1e5) / 1e5;
    }
};

TEST_F(JointPlanTest, LastSurvivorRatesFillTheSegmentPool) {
    read_joint();
    const Integer rate_class = g_intRateClass, sex = g_intSexCode, band = g_intBand;
    LastSurvivorRates(FaceAmount);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intRateClass, rate_class);
    EXPECT_EQ(g_intSexCode, sex);
    EXPECT_EQ(g_intBand, band);
    const Integer guaranteed = SegmentRateStart(2);
    EXPECT_EQ(guaranteed, 60);  // segment 1 runs from 40 to 99
    for (int t = 1; t <= 5; ++t) {
        const double rate = last_survivor_rate(t);
        EXPECT_NEAR(SegmentRates(guaranteed + t - 1), rate, 2e-5) << "guaranteed, year " << t;
        EXPECT_NEAR(SegmentRates(t - 1), rate, 2e-5) << "current, year " << t;
        EXPECT_NEAR(rider_rate(8, 39 + t), rate, 2e-5) << "row 8, year " << t;
    }
}

// A plan whose joint rates come from the rate files builds them again when the amount falls
// below that of the last build, once; a higher amount keeps them.
TEST_F(JointPlanTest, LowerAmountRebuildsTheJointRatesOnce) {
    read_joint();
    ProductRecord.set_integer(730, 99);
    LastSurvivorRates(FaceAmount);
    ASSERT_EQ(g_intEngineError, 0);
    const Single built = SegmentRates(0);
    RateBandCache.Amount = 100000;
    struct Row {
        const char* name;
        Single amount;
        bool rebuilds;
    };
    for (const Row& r : {Row{"higher", 150000, false}, Row{"lower_than_the_last_build", 90000, true},
                         Row{"same_again", 90000, false}, Row{"lower_again", 80000, true}}) {
        SegmentRates(0) = -1;  // a rebuild writes it again
        Single flat = 0, rate = 0;
        SegmentCoiRate("", 1, 40, 1, flat, rate, r.amount, 1, 0);
        EXPECT_EQ(SegmentRates(0) == built, r.rebuilds) << r.name;
        EXPECT_EQ(RateBandCache.Amount, r.amount) << r.name;
        EXPECT_EQ(rate, r.rebuilds ? built : -1) << r.name;  // the rate is read after the rebuild
    }
}

// Current factor 0.5 (kind 92) halves the current rate; the years of kind 137 (2.6, read
// from its table) give the guaranteed rate the current one in policy years 1 and 2 only.
TEST_F(JointPlanTest, GuaranteedRateIsTheCurrentOneInTheFactorYears) {
    rider_file({level_rate("3"), level_rate("1"), level_rate("0"), level_rate("0.5"), level_rate("2.6")});
    product.set_RiderSlot(92, 4);
    product.set_RiderSlot(137, 5);
    read_joint();
    LastSurvivorRates(FaceAmount);
    ASSERT_EQ(g_intEngineError, 0);
    const Integer guaranteed = SegmentRateStart(2);
    for (int t = 1; t <= 4; ++t) {
        const double rate = last_survivor_rate(t);
        EXPECT_NEAR(SegmentRates(t - 1), rate / 2, 2e-5) << "current, year " << t;
        EXPECT_NEAR(SegmentRates(guaranteed + t - 1), t <= 2 ? rate / 2 : rate, 2e-5) << "guaranteed, year " << t;
    }
}

// With the base charge rider (kind 120) the current monthly base charge is the last
// survivor's rate of the lives' current monthly rates (kinds 122 and 124, 12 a year each),
// 4% higher in policy years 1 to 15, never above the guaranteed monthly rate (row 8 / 12).
// Reference: the survival computation above on yearly rates of 12 x the monthly rate.
TEST_F(JointPlanTest, CurrentBaseChargeCarriesItsLoadingAndStaysBelowTheGuaranteed) {
    const auto survivor_rate = [](double q, int t) {
        const auto alive = [&](int k) { return 2 * std::pow(1 - q, k) - std::pow(1 - q, 2 * k); };
        return std::round((1 - alive(t) / alive(t - 1)) * 1000 * 1e5) / 1e5;
    };
    struct Row {
        const char* name;
        const char* monthly;  // per 1000
        double yearly_q;
    };
    for (const Row& r : {Row{"below_the_guaranteed", "0.2", 0.0024}, Row{"capped_at_the_guaranteed", "0.25", 0.003}}) {
        SCOPED_TRACE(r.name);
        rider_file({level_rate("3"), level_rate("1"), level_rate("0"), level_rate(r.monthly)});
        for (int slot : {120, 121, 122, 123, 124}) product.set_RiderSlot(slot, slot == 120 ? 2 : 4);
        read_joint();
        ASSERT_NE(rider_of_kind(rider::Fill1), nullptr);
        rider_of_kind(rider::Fill1)->Amount = 1;
        LastSurvivorRates(FaceAmount);
        ASSERT_EQ(g_intEngineError, 0);
        for (int t : {1, 15, 16, 30}) {
            const Integer a = 39 + t;
            const double guaranteed = survivor_rate(0.003, t) / 12;
            const double current = std::min(survivor_rate(r.yearly_q, t) / 12 * (t <= 15 ? 1.04 : 1), guaranteed);
            EXPECT_NEAR(rider_rate(123, a), guaranteed, 2e-6) << "year " << t;
            EXPECT_NEAR(rider_rate(121, a), current, 2e-6) << "year " << t;
            EXPECT_LE(rider_rate(121, a), rider_rate(123, a)) << "year " << t;
        }
    }
}

// Later segments take segment 1's current rate of the same age: with segments from 40, 50
// and 60 the pool holds 60, 50 and 40 rates, and segment 3's first is segment 1's at 60.
TEST_F(JointPlanTest, LaterSegmentsTakeTheFirstSegmentsRatesByAge) {
    read_joint();
    SegmentCount = 3;
    SegmentStartAge(1) = 40;
    SegmentStartAge(2) = 50;
    SegmentStartAge(3) = 60;
    LastSurvivorRates(FaceAmount);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(SegmentRateStart(2), 60);
    EXPECT_EQ(SegmentRateStart(3), 110);
    EXPECT_EQ(SegmentRateStart(4), 150);
    EXPECT_NEAR(SegmentRates(0), last_survivor_rate(1), 2e-5);
    for (int n : {0, 1, 39}) {
        EXPECT_EQ(SegmentRates(110 + n), SegmentRates(20 + n)) << "segment 3, age " << 60 + n;
        EXPECT_EQ(SegmentRates(60 + n), SegmentRates(10 + n)) << "segment 2, age " << 50 + n;
        EXPECT_NEAR(SegmentRates(110 + n), last_survivor_rate(21 + n), 2e-5) << "segment 3, age " << 60 + n;
    }
    EXPECT_NEAR(SegmentRates(150 + 20), last_survivor_rate(21), 2e-5);  // the guaranteed segment, age 60
}

// The joint plan's target premium funds 40% of the face by the end at 5.75% for ten years
// and 6.5% after, the cost of insurance being the last survivor's monthly rate (no other
// charge, no premium load); the minimum funds 10% over 20 years. Reference: the
// accumulation equation, written from the survival rates above.
TEST_F(JointPlanTest, TargetAndMinimumPremiumsBySegment) {
    read_joint();
    LastSurvivorRates(FaceAmount);
    for (int y = 1; y <= 60; ++y) set_ledger("3M", y, 1);
    const double face = 250000;
    const auto premium = [&](int years, double share) {
        std::vector<double> q(years + 1), v(years + 1), d(years + 2, 1.0);
        for (int t = 1; t <= years; ++t) {
            q[t] = std::floor(last_survivor_rate(t) * 0.001 / 12 * 1e8 + 0.5) * 1e-8;
            v[t] = (q[t] + 1) * std::pow(t > 10 ? 1.065 : 1.0575, 1.0 / 12);
        }
        for (int t = years; t >= 1; --t) d[t] = std::pow(v[t], 12) * d[t + 1];
        double charges = 0, premiums = 0;
        for (int t = 1; t <= years; ++t) {
            const double r = std::pow(t > 10 ? 1.065 : 1.0575, 1.0 / 12);
            charges += q[t] * r * face * (std::pow(v[t], 12) - 1) / (v[t] - 1) * d[t + 1];
            premiums += d[t];
        }
        return std::round(((face * share + charges - 0.5) / premiums + 0.15) * 100) / 100;
    };
    CalcSegmentValues(0);
    CalcSegmentValues(-1);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_NEAR(ledger_at("1P", 40), premium(60, 0.4), 0.011);
    EXPECT_EQ(ledger_at("1P", 99), ledger_at("1P", 40));
    EXPECT_NEAR(ledger_at("2P", 40), premium(20, 0.1), 0.011);
    EXPECT_NEAR(rider_rate(6, 40), ledger_at("1P", 40) * 1000 / face, 1e-3);

    client({{353, "Age 100"}});  // coverage to 100 with a level option: the minimum is the target
    CalcSegmentValues(-1);
    EXPECT_EQ(ledger_at("2P", 40), ledger_at("1P", 40));
}

// Nothing is trapped: a rate column of scenario 3 without its factors divides by 0, which
// raises to the rider pass that called the hook, and no premium is written.
TEST_F(JointPlanTest, RateColumnOfZerosRaisesTheDivisionByZero) {
    read_joint();
    LastSurvivorRates(FaceAmount);
    for (int y = 1; y <= 60; ++y) set_ledger("3M", y, 0);
    set_ledger("1P", 40, 123);
    try {
        CalcSegmentValues(0);
        ADD_FAILURE() << "no error raised";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, rt::err::division_by_zero);
    }
    EXPECT_EQ(ledger_at("1P", 40), 123);
}

}  // namespace
}  // namespace engine::ux::testing
