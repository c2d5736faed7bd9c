// Riders the UX module reads itself: the guaranteed death benefit's no-lapse years on the
// minimum premium period rider, and the keys left for the core's standard reading.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/rider_order.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/rider_rates.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

class RiderRatesTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        rider_file({level_rate("5")});  // a minimum premium period of 5 years
        product.set_RiderSlot(rider::MinVanish, 1);
    }
    Integer load(Integer kind) {
        Integer handled = 0;
        LoadRiderRates(rider_index(kind), kind, handled);
        return handled;
    }
};

TEST_F(RiderRatesTest, GuaranteedDeathBenefitGivesNoLapseYearsByIssueAge) {
    struct Row {
        const char* age;
        Single years;
    };
    for (const Row& r : {Row{"45", 15}, Row{"59", 15}, Row{"62", 13}, Row{"75", 0}, Row{"80", 0}}) {
        SCOPED_TRACE(r.age);
        client({{2, r.age}});
        read();
        OpenRiderFile();
        rider_at(rider::GDB)->Amount = 1;
        CaseValues(cv::NoLapseYears) = 0;
        EXPECT_EQ(load(rider::MinVanish), -1);
        EXPECT_EQ(rider_at(rider::MinVanish)->IssueRate, r.years);
        EXPECT_EQ(CaseValues(cv::NoLapseYears), r.years);
    }
}

// Without the guarantee the rider keeps its own 5 years, and they become the case's
// no-lapse years when it has none; years it came in with stand.
TEST_F(RiderRatesTest, WithoutTheGuaranteeTheRidersOwnYearsStand) {
    for (const auto& [before, after] : {std::pair{0.0, 5.0}, std::pair{7.0, 7.0}}) {
        SCOPED_TRACE(before);
        read();
        OpenRiderFile();
        CaseValues(cv::NoLapseYears) = before;
        load(rider::MinVanish);
        EXPECT_EQ(rider_at(rider::MinVanish)->IssueRate, 5);
        EXPECT_EQ(CaseValues(cv::NoLapseYears), after);
    }
}

TEST_F(RiderRatesTest, WaiverAndIncreaseRiderLeaveTheirKeyToTheCore) {
    read();
    rider_at(rider::Wp)->Active = 1;
    rider_at(rider::GIR)->Active = 1;
    rider_at(rider::GIR)->Amount = 1;
    EXPECT_EQ(load(rider::Wp), 0);
    EXPECT_EQ(g_intRateLookupKey, 1);  // with the increase rider
    CaseValues(cv::IncreaseRiderKey) = 1;
    EXPECT_EQ(load(rider::GIR), 0);
    EXPECT_EQ(g_intRateLookupKey, 0);
    rider_at(rider::Wp)->Active = 0;
    EXPECT_EQ(load(rider::Wp), 0);  // an inactive rider is not looked at
}

// A table by attained age: the rate of age a is a.
RiderFileRecord age_table() {
    RiderFileRecord r = level_rate("AGE.RAT");
    r.ReadOption = 3;
    return r;
}

// A joint plan reads its base coverage's rates at the joint equal age and moves them onto
// the real ages: insureds of 40 and 50 share the rates of 45 from the issue age on.
TEST_F(RiderRatesTest, JointBaseRatesMoveFromTheEqualAge) {
    rate_file("AGE.RAT", {0, 120, 0}, ramp(0, 121));
    rider_file({age_table()});
    product.set_PlanKind("J");
    product.set_RiderSlot(rider::Misc, 1);
    product.set_RiderSlot(1, 1);
    client({{2, "50"}, {51, "40"}, {53, "Non-Tobacco"}});
    read();
    ASSERT_EQ(CaseValues(cv::JointEqualAge), 45);
    OpenRiderFile();
    EXPECT_EQ(load(rider::Misc), -1);
    EXPECT_EQ(rider_rate(1, 40), 45);
    EXPECT_EQ(rider_rate(1, 50), 55);
    EXPECT_EQ(g_intIssueAge, 40);
    EXPECT_EQ(g_intRateLookupKey, 0);
}

// The kind-60 rider reads female rates only as "FEMALE" in Massachusetts: a unisex
// insured there reads the male block; elsewhere the unisex one.
TEST_F(RiderRatesTest, CoverageRiderInMassachusettsReadsBySexText) {
    std::vector<Single> by_sex = ramp(1000, 121);  // male 1000 + age, female 2000 + age, unisex 3000 + age
    for (Single base : {2000.0f, 3000.0f})
        for (Single v : ramp(base, 121)) by_sex.push_back(v);
    rate_file("SEX.RAT", {0, 120, 0, 0, 121}, by_sex);
    RiderFileRecord table = age_table();
    table.RateFileNames[0] = "SEX.RAT";
    rider_file({table});
    product.set_RiderSlot(rider::Cov, 1);
    struct Row {
        const char* state;
        Single rate;
    };
    for (const Row& r : {Row{"MA", 1045}, Row{"OH", 3045}}) {
        SCOPED_TRACE(r.state);
        client({{3, "Unisex"}, {5, r.state}});
        read();
        OpenRiderFile();
        RiderRecord* cover = rider_at(rider::Cov);
        cover->Active = 1;
        cover->Amount = 100;
        EXPECT_EQ(load(rider::Cov), -1);
        EXPECT_EQ(rider_rate(rider::Cov, 45), r.rate);
        EXPECT_EQ(g_intSexCode, 2);  // put back
    }
}

}  // namespace
}  // namespace engine::ux::testing
