// The lives of a case: ages, sexes, amounts and the last age of each coverage.
#include <gtest/gtest.h>

#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/coverage_setup.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

class CoverageSetupTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        SetRiderOrder(121);
        g_intMaturityAge = 100;
    }
};

// The base row has reference 99, so its limit is not moved and 20 years end at 99 + 20 - 1 = 118.
// The joint row has no duration: its last age, 45 + 0 - 1 = 44, falls below the reference and
// clears the amount. New York lowers the other insured's limit from 79 to 78, which takes one year
// off the term.
TEST_F(CoverageSetupTest, LastAgeOfEachKindOfLife) {
    struct Row {
        const char* name;
        Integer kind, coverage, reference, maturity;
        std::vector<std::pair<int, std::string>> fields;
        const char* state;
        Integer last_age;
        double amount;
    };
    const Row rows[] = {
        {"base_insured_20_years", -1, 0, 99, 100, {{2, "45"}, {115, "Y20"}, {114, "250000"}}, "OH", 118, 250},
        {"base_insured_without_amount", -1, 0, 99, 100, {{2, "45"}, {115, "Y20"}, {114, ""}}, "OH", 118, 0},
        {"joint_younger_without_duration", -4, 5, 45, 100, {{51, "40"}, {117, ""}, {116, "100000"}}, "OH", 44, 0},
        {"other_insured_younger", 1, 1, 50, 121, {{129, "30"}, {133, "60"}, {132, "50000"}}, "OH", 99, 50},
        {"other_insured_in_new_york", 1, 1, 50, 121, {{129, "30"}, {133, "60"}, {132, "50000"}}, "NY", 98, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        client(r.fields);
        ReportText(rpt::State) = r.state;
        // Replaces the fixture's maturity age; 100 and 121 both come down to 99 in set_last_age.
        g_intMaturityAge = r.maturity;
        SetupRider(r.kind, 0, r.reference, 120);
        EXPECT_EQ(CoverageRecords(r.coverage).LastAge, r.last_age);
        EXPECT_EQ(CoverageRecords(r.coverage).Amount.to_double(), r.amount);
    }
}

TEST_F(CoverageSetupTest, SexCodeFromTheWholeFieldAndTheStoredText) {
    struct Row {
        const char* name;
        const char* sex;
        Integer code;
        const char* stored;
    };
    // The stored text is always nine characters, padded or cut; the last row shows that the cut
    // text does not decide the code for a female.
    for (const Row& r : {Row{"female_any_case", "fEmAlE", 1, "fEmAlE   "}, Row{"unisex_with_blanks", "UNISEX   ", 2, "UNISEX   "},
                         Row{"abbreviation", "F", 0, "F        "}, Row{"long_text_cut", "Femaleness!", 0, "Femalenes"}}) {
        SCOPED_TRACE(r.name);
        client({{3, r.sex}});
        SetupRider(-1, 0, 99, 55);
        EXPECT_EQ(CoverageRecords(0).SexCode, r.code);
        EXPECT_EQ(CoverageRecords(0).SexText, r.stored);
    }
}

TEST_F(CoverageSetupTest, OtherInsuredsAddUpInTheRiderAndSkipEmptyOnes) {
    const Integer oir = RiderType(rider::OIR);
    client({{129, "30"}, {132, "50000"}, {133, "Y10"}, {147, "35"}, {150, ""}, {156, "40"}, {159, "25000.5"},
            {160, "Y10"}});
    CoverageRecords(2).IssueAge = 77;  // an insured without an amount keeps what it held
    SetupRider(1, oir, 45, 55);
    EXPECT_EQ(CoverageRecords(1).IssueAge, 30);
    EXPECT_EQ(CoverageRecords(3).Amount.to_double(), 0);
    // Field 147 does give an age of 35, but the empty amount in 150 skips the insured before the
    // age is read.
    EXPECT_EQ(CoverageRecords(3).IssueAge, 0);
    EXPECT_EQ(CoverageRecords(4).IssueAge, 40);
    EXPECT_EQ(CoverageRecords(4).Amount.to_double(), 25.0005);
    EXPECT_EQ(RiderRecords(oir).Amount, 75.0005f);
    EXPECT_EQ(CoverageRecords(2).IssueAge, 77);
}

}  // namespace
}  // namespace engine::ux::testing
