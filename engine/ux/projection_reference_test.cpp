// The projection against projection_reference.py, an independent month-by-month
// computation of the same small cases (its head states the assumptions): every year's
// total value, surrender value and death benefit of the current, the guaranteed and the
// midpoint kind to the cent, the lapse year, and the current kind's charge detail.
#include <string>

#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/projection_reference_table.h"
#include "engine/ux/projection_test_fixture.h"

namespace engine::ux::testing {
namespace {

std::vector<Single> years_of(std::initializer_list<std::pair<Integer, Single>> runs) {
    std::vector<Single> v;
    for (const auto& [years, value] : runs) v.insert(v.end(), years, value);
    return v;
}

class ProjectionReferenceTest : public ProjectionCaseTest {
protected:
    void expect_reference(const std::string& name) {
        for (Integer kind : {1, 3, 6}) {
            project(kind);
            expect_reference_values(name, kind, kIssueAge, kLastAge);
            if (kind == 1) expect_reference_detail(name, kIssueAge, kLastAge);
        }
    }
};

TEST_F(ProjectionReferenceTest, AnnualPremiumsLevelFace) {
    set_premiums(years_of({{20, 2500}, {35, 0}}), 1);
    expect_reference("annual");
}

TEST_F(ProjectionReferenceTest, MonthlyPremiumsWithdrawalAndFaceDecrease) {
    set_premiums(years_of({{25, 3000}, {30, 0}}), 12);
    set_face(years_of({{7, 100000}, {48, 80000}}), 2);
    set_amounts("2L", {{6, 5000}});
    expect_reference("withdrawal_decrease");
}

TEST_F(ProjectionReferenceTest, LoansCarriedToTheEnd) {
    set_premiums(years_of({{30, 4000}, {25, 0}}), 1);
    set_amounts("1L", {{10, 3000}, {11, 3000}, {12, 3000}});
    expect_reference("loan");
}

// The lapse year is set and every value from its row on is 0.
TEST_F(ProjectionReferenceTest, LapsingCase) {
    set_premiums(years_of({{5, 600}, {50, 0}}), 1);
    expect_reference("lapse");
    EXPECT_EQ(ScenarioLapseYear(1), 1);
}

// The same premiums with the guaranteed death benefit and 10 no-lapse years over a minimum
// of 400 a year: in force while the 3,000 paid cover the minimums to date (7 years), then
// the premiums paid as the death benefit, and in force again each next year.
TEST_F(ProjectionReferenceTest, NoLapseYearsAndTheGuaranteedDeathBenefit) {
    set_premiums(years_of({{5, 600}, {50, 0}}), 1);
    carry(rider::GDB, 1);
    CaseValues(cv::NoLapseYears) = 10;
    for (Integer a = kIssueAge; a <= kLastAge; ++a) set_ledger("2P", a, 400);
    expect_reference("guarantee");
    EXPECT_EQ(ledger_at("1X", kIssueAge + 7), 3000);
}

// A minimum premium period of 5 years alone: the same premiums stay in force over the minimum
// of 400 a year through year 5, lapse in year 6 and stay lapsed.
TEST_F(ProjectionReferenceTest, NoLapseYearsOfAMinimumPremiumPeriodAlone) {
    set_premiums(years_of({{5, 600}, {50, 0}}), 1);
    CaseValues(cv::NoLapseYears) = 5;
    for (Integer a = kIssueAge; a <= kLastAge; ++a) set_ledger("2P", a, 400);
    expect_reference("minimum_period");
    EXPECT_EQ(ScenarioLapseYear(1), 6);
}

// The premium accumulation rider's benefit, charged at the base cost of insurance; the loan
// of year 10 stops its base for good.
TEST_F(ProjectionReferenceTest, PremiumAccumulationRider) {
    set_premiums(years_of({{30, 4000}, {25, 0}}), 1);
    set_amounts("1L", {{10, 3000}, {11, 3000}, {12, 3000}});
    carry(kAccumulation, 1);
    expect_reference("accumulation");
    EXPECT_EQ(CaseValues(cv::PremiumBaseEndYear), 10);
}

// The base rider of 50,000 to 64 charged by unit charges on what the corridor takes of it.
TEST_F(ProjectionReferenceTest, BaseRiderChargedByUnitCharges) {
    set_premiums(years_of({{5, 40000}, {50, 0}}), 1);
    UnitChargeMode = 1;
    carry(rider::Cov, 50, 64);
    carry(kPerThousand, 1);
    expect_reference("unit_charges");
}

// A kind run twice: the first 20 years 1% higher, then the second run catching up with it
// in years 19 and 20 (the scenario driver's two runs).
TEST_F(ProjectionReferenceTest, TwoRunKindCatchesUpWithItsFirstRun) {
    struct ProjectionOnly : ProductModule {
        void ProjectScenario() override { engine::ux::ProjectScenario(); }
    } module;
    bind_product_module(&module);
    set_premiums(years_of({{20, 2500}, {35, 0}}), 1);
    ScenarioRunCounts(2) = 2;
    g_intAlternateProjectionYears = 20;
    g_sngAlternateRateAdjust = 0.01f;
    g_intScenarioKind = 2;
    CalcScenario();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intProjectionYears, kYears);
    expect_reference_values("catch_up", 2, kIssueAge, kLastAge);
    bind_product_module(nullptr);
}

// Increases at 50 and 52, then a decrease at 54 larger than the newest increase.
TEST_F(ProjectionReferenceTest, DecreaseAcrossTwoIncreases) {
    set_premiums(years_of({{25, 3000}, {30, 0}}), 1);
    set_face(years_of({{5, 100000}, {2, 150000}, {2, 180000}, {46, 110000}}), 1);
    expect_reference("decrease_across");
}

// In force for 5 years with nothing carried in, from month 5 of year 6: the deposits of
// months 5 to 12 count in the value from their month, and each layer is first trued up a
// year after it opened.
TEST_F(ProjectionReferenceTest, InForceFromTheFifthMonth) {
    set_premiums(years_of({{25, 3000}, {30, 0}}), 12);
    InforceYears = 5;
    CaseValues(cv::InforceYears) = 5;
    CaseValues(cv::FirstMonth) = 5;
    FirstPremium = 3000;
    expect_reference("inforce");
}

}  // namespace
}  // namespace engine::ux::testing
