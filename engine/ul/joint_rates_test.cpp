// Rates on two lives: last-survivor and joint-life mortality from two single-life tables,
// and the two-life rider at the joint equivalent age.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rate_file_writer.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ul/joint_rates.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

class JointRatesTest : public ULTest {
protected:
    // Both insureds from age 40 to 99 with q(a) = 0.01 + 0.001 (a - 40).
    static double q(int a) { return 0.01 + 0.001 * (a - 40); }
    static void equal_lives() {
        for (int i = 1; i <= 2; ++i) {
            JointStartAges(i) = 40;
            JointEndAges(i) = 99;
            for (int a = 40; a <= 99; ++a) JointQTable(a, i) = q(a);
        }
    }
};

TEST_F(JointRatesTest, LastSurvivorOfEqualLivesIsQSquaredInTheFirstYear) {
    equal_lives();
    JointSurvivorFactors(4);
    EXPECT_NEAR(JointRateVector(40), q(40) * q(40), 1e-15);
    double s = 1, before = 1;
    for (int a = 40; a <= 99; ++a) {
        s *= 1 - q(a);
        const double l = 2 * s - s * s;
        SCOPED_TRACE(a);
        EXPECT_NEAR(JointRateVector(a), 1 - l / before, 1e-15);
        before = l;
    }
}

TEST_F(JointRatesTest, JointLifeIsTheFirstDeath) {
    equal_lives();
    JointSurvivorFactors(3);
    EXPECT_NEAR(JointRateVector(40), 1 - (1 - q(40)) * (1 - q(40)), 1e-15);
    EXPECT_NEAR(JointRateVector(41), 1 - (1 - q(41)) * (1 - q(41)), 1e-15);
}

TEST_F(JointRatesTest, CertainDeathOfBothEndsTheSurvivorship) {
    equal_lives();
    JointQTable(60, 1) = JointQTable(60, 2) = 1;
    JointSurvivorFactors(4);
    EXPECT_EQ(JointRateVector(60), 1);
    EXPECT_EQ(JointRateVector(61), 1);
}

// The two-life rider: ages 60 and 50, a setback of 3 for their 10-year difference, a
// 10-year term, last row 100.
class JointEquivalentAgeTest : public ULTest {
protected:
    void SetUp() override {
        ULTest::SetUp();
        RatesDir = UserDir + "/";
        std::vector<RiderFileRecord> records;
        for (const char* file : {"JE86.RAT", "JE87.RAT", "JSETBACK.RAT", "JE89.RAT"}) records.push_back(rate_record(file, 3));
        put(RatesDir + "Rider.dat", rider_file_bytes(records));
        age_file("JE86.RAT", 0);
        age_file("JE87.RAT", 1000);
        age_file("JSETBACK.RAT", -1);
        age_file("JE89.RAT", 2000);
        rt::Array<Integer> slots(0, rider::kLastEntry);
        for (Integer k = 0; k < 4; ++k) slots(85 + k) = static_cast<Integer>(k + 1);
        g_strProductCode = "UL";
        SetRiderOrder(121, slots);
        g_intMaturityAge = 100;
        g_intIssueAge = 50;
        FaceSchedule(50) = 100000;
        CoverageRecords(0).IssueAge = 60;
        CoverageRecords(5).IssueAge = 50;
        ClientData.redim(0, 600);
        ClientData(126) = "10";
    }
    // Rates by age 0 to 120: base + age, or 3 everywhere for the setback table (base -1).
    void age_file(const char* name, int base) {
        std::vector<Single> values;
        for (int a = 0; a <= 120; ++a) values.push_back(base < 0 ? 3.0f : static_cast<Single>(base + a));
        put(RatesDir + name, rate_file_bytes({0, 120}, values));
    }
};

TEST_F(JointEquivalentAgeTest, RiderIsPricedAtTheOlderAgeLessTheSetback) {
    JointEquivalentAgeRates();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(CaseValues(cv::JointEquivalentAge), 57);
    EXPECT_EQ(CaseValues(cv::JointYears), 66);
    EXPECT_EQ(ul_rider(86)->ToAge, 59);
    EXPECT_EQ(g_intIssueAge, 50);
    for (Integer row = 50; row <= 99; ++row) {
        SCOPED_TRACE(row);
        const Single expected = row <= 92 ? static_cast<Single>(row + 7) : 0.0f;
        EXPECT_EQ(rider_rate(87, row), expected == 0 ? 0 : 1000 + expected);
        EXPECT_EQ(rider_rate(89, row), expected == 0 ? 0 : 2000 + expected);
    }
}

TEST_F(JointEquivalentAgeTest, RateKeyByTheSexesAndTheOlderInsured) {
    struct Case {
        const char* name;
        Integer sex1, age1, sex2, age2, key;
    };
    for (const Case& c : {Case{"two males", 0, 60, 0, 50, 0}, Case{"an older female", 1, 55, 0, 50, 3},
                          Case{"a younger female", 1, 55, 0, 60, 1}, Case{"two females", 1, 55, 1, 50, 2}}) {
        SCOPED_TRACE(c.name);
        CoverageRecords(0).SexCode = c.sex1;
        CoverageRecords(0).IssueAge = c.age1;
        CoverageRecords(5).SexCode = c.sex2;
        CoverageRecords(5).IssueAge = c.age2;
        JointEquivalentAgeRates();
        EXPECT_EQ(g_intRateKey, c.key);
    }
}

}  // namespace
}  // namespace engine::ul::testing

namespace engine::ul::testing {
namespace {

// Two insureds aged 50 on one table of 1.00 per 1000 a month (q = 0.012 a year), current and
// guaranteed, one segment from the issue row to 99.
class LastSurvivorTest : public ULTest {
protected:
    void SetUp() override {
        ULTest::SetUp();
        RatesDir = UserDir + "/";
        put(RatesDir + "Rider.dat", rider_file_bytes({rate_record("1", 99), rate_record("0", 99)}));
        OpenRiderFile();
        rt::Array<Integer> slots(0, rider::kLastEntry);
        for (Integer k = 90; k <= 93; ++k) slots(k) = 1;
        slots(6) = slots(8) = 2;
        g_strProductCode = "UL";
        SetRiderOrder(121, slots);
        g_intIssueAge = 50;
        g_intMaturityAge = 99;
        g_intSegmentCount = 1;
        SegmentStartRow(1) = 50;
        SegmentFace(1) = 100000;
        for (Integer k : {0, 5}) {
            CoverageRecords(k).IssueAge = 50;
            CoverageRecords(k).MortalityMultiple = 1;
        }
    }
};

TEST_F(LastSurvivorTest, SegmentAndGuaranteedTablesHoldTheLastSurvivorRates) {
    LastSurvivorRates("");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(SegmentRateBase(1), 0);
    EXPECT_EQ(SegmentRateBase(2), 50);
    // Year 1: q = 0.012 squared, a month per 1000: 0.000144 x 1000 / 12 = 0.012.
    EXPECT_NEAR(CoiRates(0), 0.012, 1e-6);
    EXPECT_NEAR(CoiRates(50), 0.012, 1e-6);
    // Year 2: 1 - L(2) / L(1) with L = 2S - S^2, S = 0.988^t.
    const double s1 = 0.988, s2 = 0.988 * 0.988;
    const double q2 = 1 - (2 * s2 - s2 * s2) / (2 * s1 - s1 * s1);
    EXPECT_NEAR(CoiRates(1), q2 * 1000 / 12, 1e-5);
    EXPECT_NEAR(rider_rate(7, 51), q2 * 1000 / 12, 1e-5);
    EXPECT_NEAR(rider_rate(9, 51), q2 * 1000 / 12, 1e-5);
}

// "FYT" prices the four-year rider on both lives: four rows of entries 112 and 114 from the
// rider's own table and the guaranteed one, the segment tables untouched, and the rider's
// last age as the case set it.
TEST_F(LastSurvivorTest, FourYearTermRatesLeaveTheSegmentTablesAndTheRidersLastAge) {
    rt::Array<Integer> slots(0, rider::kLastEntry);
    for (Integer k = 90; k <= 93; ++k) slots(k) = 1;
    for (Integer k = 110; k <= 113; ++k) slots(k) = 1;
    slots(6) = slots(8) = 2;
    SetRiderOrder(121, slots);
    ASSERT_GT(ul_rider_index(111), 0);
    ASSERT_GT(ul_rider_index(112), 0);
    ASSERT_GT(ul_rider_index(114), 0);
    ul_rider(111)->ToAge = 53;
    CoiRates(0) = 7;
    LastSurvivorRates("fyt");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    EXPECT_EQ(ul_rider(111)->ToAge, 53);
    EXPECT_EQ(g_intMaturityAge, 99);
    EXPECT_EQ(CoiRates(0), 7);
    // q = 0.012 for each life: the first year 0.000144, a month per 1000 0.012.
    EXPECT_NEAR(rider_rate(112, 50), 0.012, 1e-6);
    EXPECT_NEAR(rider_rate(114, 50), 0.012, 1e-6);
    EXPECT_GT(rider_rate(112, 53), rider_rate(112, 52));
    EXPECT_EQ(rider_rate(112, 54), 0);
}

}  // namespace
}  // namespace engine::ul::testing
