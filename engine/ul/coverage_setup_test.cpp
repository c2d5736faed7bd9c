// The insureds' coverage records from the client fields.
#include <gtest/gtest.h>

#include "engine/framework/core/rider_order.h"
#include "engine/ul/coverage_setup.h"
#include "engine/ul/ul_test_fixture.h"
#include "runtime/convert.h"

namespace engine::ul::testing {
namespace {

// Each test overrides a few client fields on top of the demo client, so values it does not set,
// such as issue age 55, come from there. The maturity age of 99 is the limit that the last-age
// cases run into.
class CoverageSetupTest : public ULTest {
protected:
    void SetUp() override {
        ULTest::SetUp();
        load_demo_client();
        g_strProductCode = "UL";
        SetRiderOrder(121);
        g_intMaturityAge = 99;
    }
};

// Zero years from age 99 give a last age of 99 + 0 - 1 = 98, below the first age. That clears the
// record's amount, but the 250 units were added earlier and stay.
TEST_F(CoverageSetupTest, NoYearsLeaveTheRecordsEmptyButTheUnitsEntered) {
    ClientData(114) = "250000";
    SetupRider(-1, 0, 99, 0);
    EXPECT_EQ(CoverageRecords(0).LastAge, 98);
    EXPECT_EQ(CoverageRecords(0).Amount, Currency{});
    EXPECT_EQ(RiderRecords(0).Amount, 250);
    EXPECT_EQ(CoverageRecords(0).Field3, "P");
    EXPECT_EQ(CoverageRecords(0).IssueAge, 55);
    EXPECT_EQ(CoverageRecords(0).ClassText, "Non-Tobacco ");
}

// Both calls use rider 0; if the units were not zeroed at the start of a call, the second would
// leave 350 instead of 100.
TEST_F(CoverageSetupTest, EachCallStartsTheUnitsAfresh) {
    ClientData(114) = "250000";
    ClientData(116) = "100000";
    ClientData(51) = "50";
    SetupRider(-1, 0, 99, 45);
    SetupRider(-4, 0, 50, 45);
    EXPECT_EQ(RiderRecords(0).Amount, 100);
    EXPECT_EQ(CoverageRecords(5).IssueAge, 50);
    EXPECT_EQ(CoverageRecords(5).Field3, "A");
}

// Insured 1 is left before its kind is written, so Field3 stays empty. The units of 20 also show
// that insured 3 adds nothing.
TEST_F(CoverageSetupTest, FamilyInsuredWithoutAmountIsSkipped) {
    ClientData(132) = "0";
    ClientData(141) = "20000";
    ClientData(138) = "10";
    ClientData(142) = "Y10";
    ClientData(372) = "YES";  // family insured 2 is an other insured
    SetupRider(1, 3, 55, 45);
    EXPECT_EQ(CoverageRecords(1).Amount, Currency{});
    EXPECT_EQ(CoverageRecords(1).Field3, "");
    EXPECT_EQ(CoverageRecords(2).Amount, rt::CCur(20));
    EXPECT_EQ(CoverageRecords(2).IssueAge, 10);
    EXPECT_EQ(CoverageRecords(2).Field3, "O");
    EXPECT_EQ(RiderRecords(3).Amount, 20);
}

struct SexCase {
    const char* text;
    Integer code;
};

// Female is matched in any case, but UNISEX only in capitals, so the lower-case form falls through
// to 0.
TEST_F(CoverageSetupTest, SexCodeFromTheText) {
    for (const SexCase c : {SexCase{"Female", 1}, SexCase{"female", 1}, SexCase{"Male", 0}, SexCase{"UNISEX", 2},
                            SexCase{"unisex", 0}}) {
        SCOPED_TRACE(c.text);
        ClientData(3) = c.text;
        SetupRider(-1, 0, 99, 45);
        EXPECT_EQ(CoverageRecords(0).SexCode, c.code);
    }
}

struct PeriodCase {
    const char* name;
    const char* age;
    const char* period;
    Integer first_age, years, last_age;
};

// Age 40 to 65 is 25 years, ending at 64. From 90, 20 years would pass maturity and are cut to 10,
// ending at 99. A limit of 5 years beats the 20 entered and ends at 44.
TEST_F(CoverageSetupTest, LastAgeFromTheCoveragePeriod) {
    ClientData(114) = "100000";
    for (const PeriodCase c : {PeriodCase{"to age 65", "40", "A65", 40, 80, 64},
                               PeriodCase{"years past the last row", "90", "Y20", 90, 80, 99},
                               PeriodCase{"years cut to the argument", "40", "Y20", 40, 5, 44}}) {
        SCOPED_TRACE(c.name);
        ClientData(2) = c.age;
        ClientData(115) = c.period;
        SetupRider(-1, 0, c.first_age, c.years);
        EXPECT_EQ(CoverageRecords(0).LastAge, c.last_age);
        EXPECT_EQ(CoverageRecords(0).Amount, rt::CCur(100));
    }
}

}  // namespace
}  // namespace engine::ul::testing
