// The year's charges before the months, worked by hand from the case of
// projection_test_fixture.h (issue age 45, face 100 000, option 1). Assumptions of the
// expected values: the monthly deduction is 5 current / 6 guaranteed, the early-years charge
// 2 below 55 current / 3 below 65 guaranteed, the rate-table charge 10 current / 12
// guaranteed, every face layer costs 0.08 per 1000 a month (every band) in the ten years
// from the age it was made, and a decrease comes out of the newest layers first.
#include <cmath>
#include <string>
#include <vector>

#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/monthly_charges.h"
#include "engine/ux/projection_test_fixture.h"

namespace engine::ux::testing {
namespace {

class MonthlyChargesTest : public ProjectionCaseTest {
protected:
    void SetUp() override {
        ProjectionCaseTest::SetUp();
        for (Integer b = 0; b <= 10; ++b)
            for (Integer a = 0; a <= 121; ++a) UnitRateTable(b, a) = 0.08f;
    }
    void at_age(Integer age, Integer kind = 1) {
        g_intScenarioKind = kind;
        Age = age;
        Year = static_cast<Integer>(age - kIssueAge + 1);
        CurrentOption = PriorOption = 1;
        BenefitAmount = FaceByAge(age);
        ChargeOffset = kind >= 3 && kind != MidpointScenario ? Integer{120} : Integer{0};
    }
};

// The face's layers charged in their first ten years only: increases of 20 000 at 50 and
// 50 000 at 52, and a decrease of 30 000 at 54 that the age-52 layer gives. PlanCharge counts
// the layers' charge for the four plan codes alone.
TEST_F(MonthlyChargesTest, FaceLayersBearTheirChargeForTenYears) {
    set_face({100000, 100000, 100000, 100000, 100000, 120000, 120000, 170000, 170000, 140000}, 1);
    struct Row {
        Integer age;
        double layers;  // the layers younger than ten years, in thousands
    };
    const std::vector<Row> rows = {
        {45, 100},       // the issue layer
        {52, 100 + 20 + 50},
        {54, 100 + 20 + 20},  // 30 000 taken from the age-52 layer
        {55, 20 + 20},        // the issue layer is ten years old
        {59, 20 + 20},
        {60, 20},             // so is the age-50 layer
        {61, 20},
        {62, 0},
    };
    for (const char* plan : {"FWB", "EI ", "UX "}) {
        reset_run_state();
        g_strPlanSeries = plan;
        const bool counted = std::string(plan) != "UX ";
        for (const Row& row : rows) {
            at_age(row.age);
            SetUpMonthlyCharges();
            const double charge = row.layers * 0.08;
            const double early = row.age < 55 ? 2 : 0;
            EXPECT_NEAR(MonthlyCharge, 5 + early + 10 + charge, 1e-4) << plan << " age " << row.age;
            EXPECT_NEAR(PlanCharge, counted ? charge : 0.0, 1e-4) << plan << " age " << row.age;
        }
    }
}

// The rate-table charge by kind at age 46 (its layer charge 8): the guaranteed kinds take the
// guaranteed table except in the closing run, and the midpoint the mean of both sides.
TEST_F(MonthlyChargesTest, ChargeOfTheYearByKind) {
    struct Row {
        const char* name;
        Integer kind, mode;
        double charge, charge_a, charge_b;
    };
    const std::vector<Row> rows = {
        {"current", 1, 3, 5 + 2 + 10 + 8, 5, 2},
        {"guaranteed", 3, 3, 6 + 3 + 12 + 8, 6, 3},
        {"guaranteed closing run", 3, 4, 6 + 3 + 10 + 8, 6, 3},
        {"midpoint", 6, 3, (5 + 2 + 6 + 3 + 10 + 12) * 0.5 + 8, 5, 2},
    };
    for (const Row& row : rows) {
        reset_run_state();
        g_intCalcPhase = row.mode;
        at_age(46, row.kind);
        SetUpMonthlyCharges();
        EXPECT_NEAR(MonthlyCharge, row.charge, 1e-4) << row.name;
        EXPECT_FLOAT_EQ(ChargeA, static_cast<Single>(row.charge_a)) << row.name;
        EXPECT_FLOAT_EQ(ChargeB, static_cast<Single>(row.charge_b)) << row.name;
    }
}

// Withdrawals of 40 000 to date with fees of 100 take an option-1 face of 100 000 to 60 100,
// below a minimum of 70 000: the face is the minimum (less the withdrawals when an option
// adjustment is carried) and the first such year is kept. Option 3 takes them from age 71.
TEST_F(MonthlyChargesTest, WithdrawalsStopAtTheMinimumFace) {
    struct Row {
        const char* name;
        Integer option, age;
        Single adjustment, face;
        double recorded_year;
    };
    const std::vector<Row> rows = {
        {"option 1", 1, 50, 0, 70000, 6},
        {"option 1 with an adjustment", 1, 50, 500, 70000 - 40000 + 500, 6},
        {"option 2 keeps its face", 2, 50, 0, 100000, 0},
        {"option 3 before 71", 3, 70, 0, 100000, 0},
        {"option 3 from 71", 3, 71, 0, 70000, 27},
    };
    for (const Row& row : rows) {
        reset_run_state();
        CaseValues(cv::MinimumFaceYearBase + 1) = 0;
        at_age(row.age);
        CurrentOption = PriorOption = row.option;
        OptionAdjustment = row.adjustment;
        CumWithdrawals = 40000;
        CumFees = 100;
        g_dblMinimumFace = 70000;
        SetUpMonthlyCharges();
        EXPECT_FLOAT_EQ(BenefitAmount, row.face) << row.name;
        EXPECT_EQ(CaseValues(cv::MinimumFaceYearBase + 1), row.recorded_year) << row.name;
    }
}

// The accumulation rider's target at issue is its premium accumulated to age 100: 55 years at
// the rider's rate, each premium earning from the start of its year, or 55 premiums at 0.
TEST_F(MonthlyChargesTest, AccumulationTargetToAgeHundred) {
    for (const double g : {0.0, 0.03}) {
        reset_run_state();
        for (Integer a = 0; a <= kLastAge; ++a) set_rate_at(kAccumulation, a, g);
        carry(kAccumulation, 1);
        at_age(kIssueAge);
        Premium = 1000;
        SetUpMonthlyCharges();
        double target = 0;
        for (int y = 0; y < 55; ++y) target = (target + 1000) * (1 + g);
        EXPECT_NEAR(AccumTarget, target, target * 1e-6) << "rate " << g;
    }
}

}  // namespace
}  // namespace engine::ux::testing
