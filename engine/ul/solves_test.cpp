// The solves of the policy set-up on the demo client: each kind meets its target at the
// value it stores, and misses it just below; a target out of reach is an error.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/convert.h"

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/solves.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

class SolvesTest : public ULModuleTest {
protected:
    // The case read and set up with the solve of client field 14.
    void solve(const char* solve_field) {
        ClientData(14) = solve_field;
        ReadProposalCE();
        ASSERT_EQ(g_intEngineError, 0);
        PolicyCalc();
    }
};

// The first scenario's projection of the case as it stands meets the solve's target.
bool meets_target() {
    g_intProjectionPass = 1;
    g_intScenarioKind = ScenarioTable(g_intFirstScenario);
    g_sngFirstPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge));
    g_sngSecondPremium = static_cast<Single>(ledger_at("0P", g_intIssueAge + 1));
    CalcScenario();
    return rt::CCur(g_dblSolveMeasure) > g_curSolveTarget && LapseYear(g_intScenarioKind) == 0;
}

void set_premium(double premium) {
    for (Integer r = g_intIssueAge; r < g_intIssueAge + g_intPremiumYears; ++r) set_ledger("0P", r, premium);
}

TEST_F(SolvesTest, PremiumMeetsTheTargetAndACentLessDoesNot) {
    ClientData(38) = "A100";
    solve("Premium");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
    const double premium = ledger_at("0P", 55);
    EXPECT_EQ(g_curSolvePremium, rt::CCur(premium));
    EXPECT_EQ(ledger_at("0P", 99), premium);
    EXPECT_TRUE(meets_target());
    set_premium(premium - 0.02);
    EXPECT_FALSE(meets_target());
}

TEST_F(SolvesTest, PremiumYearsMeetTheTargetAndOneFewerDoNot) {
    for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = 9000;
    solve("# of Payments");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
    const Integer years = g_intPremiumYears;
    EXPECT_GT(years, 10);
    g_intSolvePremiumYears = years;
    EXPECT_TRUE(meets_target());
    g_intSolvePremiumYears = static_cast<Integer>(years - 1);
    EXPECT_FALSE(meets_target());
}

TEST_F(SolvesTest, FaceMeetsTheTargetAndAThousandMoreDoesNot) {
    solve("Face");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
    const Single face = FaceSchedule(55);
    EXPECT_EQ(g_strSolveBasis, "SOLVES");
    EXPECT_EQ(SegmentFace(1), face);
    EXPECT_LT(face, 500000);
    EXPECT_TRUE(meets_target());
    for (Integer r = 55; r <= 99; ++r) FaceSchedule(r) = face + 1000;
    SegmentFace(1) = face + 1000;
    EXPECT_FALSE(meets_target());
}

TEST_F(SolvesTest, GuidelineSinglePremiumFaceHasThePremiumAsItsSinglePremium) {
    ClientData(183) = "Face";
    ClientData(37) = "100000";
    solve("GSP");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
    EXPECT_EQ(g_intSolveType, 51);
    // The guideline single premium of the solved face is the premium, within a unit of face.
    GuidelineMecTest(51);
    EXPECT_NEAR(CaseValues(17), 100000, 1.0);
}

TEST_F(SolvesTest, LumpSumMeetsTheTargetAndLessDoesNot) {
    solve("Lump Sum");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
    const Single lump_sum = LumpSums(2);
    EXPECT_GT(lump_sum, 10);
    EXPECT_EQ(lump_sum, std::floor(lump_sum));  // whole units, rounded up
    EXPECT_EQ(g_sngLumpSumTotal, lump_sum);
    EXPECT_TRUE(meets_target());
    LumpSums(2) = lump_sum - 5;
    EXPECT_FALSE(meets_target());
}

TEST_F(SolvesTest, IncomeMeetsTheTargetAndMoreDoesNot) {
    ClientData(38) = "A100";
    ClientData(37) = "20000";
    for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = 20000;
    ClientData(41) = "70";
    ClientData(42) = "10";
    solve("Income");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
    const rt::Long income = g_intIncomeAmount;
    EXPECT_GT(income, 250);
    EXPECT_EQ(ledger_at("2L", 70), income);  // the income column is rebuilt with it
    EXPECT_EQ(ledger_at("2L", 80), 0);
    EXPECT_TRUE(meets_target());
    for (Integer r = 70; r <= 79; ++r) set_ledger("2L", r, income + 500);
    EXPECT_FALSE(meets_target());
}

TEST_F(SolvesTest, TargetOutOfReachIsAnError) {
    ClientData(33) = "1000000000";
    solve("Premium");
    EXPECT_EQ(g_intEngineError, kErrTargetNotMet);
    EXPECT_EQ(ReportText(231), "Solve 8");
}

TEST_F(SolvesTest, SolvedFacePastTheMaximumIsError20) {
    // Premiums so large that even the highest face stays in force: the face lands on the
    // high bound, which single precision puts above the 99,999,999 maximum.
    for (rt::Long y = 1; y <= 100; ++y) ClientSchedules(3, y) = 50000000;
    solve("Face");
    EXPECT_EQ(g_intEngineError, kErrSolvedFaceLimits);
    EXPECT_EQ(g_sngErrorValue2, 20000);
    EXPECT_EQ(g_strSolveBasis, "UNKNOWN DB");  // not stored as solved
}

}  // namespace
}  // namespace engine::ul::testing
