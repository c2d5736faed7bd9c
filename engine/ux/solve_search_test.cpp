// The search of the solves against a projection that the test stands in for: which values
// it tries, which it keeps, and when it stops.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/recording_product_module.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/solve_search.h"
#include "engine/ux/solve_setup.h"
#include "engine/ux/tax_globals.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

class SolveSearchTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        read();
        ASSERT_EQ(g_intEngineError, 0);
        bind_product_module(&projection_);
        reset_solve_globals();
        g_intScenarioKind = 1;
        ScenarioRunCounts(1) = 1;
        Amount33Cy = rt::Currency::from_double(1);
        projection_.action["ProjectScenario"] = [this] {
            trials.push_back(SolveTrial);
            LastSurrenderValue = meets() ? 100 : 0;
            LoanLimited = loan_cut ? 1 : 0;
        };
    }
    void search(Integer code, Single low, Single high, Integer direction, Single tolerance) {
        g_intClientUpdateCode = code;
        SolveLow = low;
        SolveHigh = high;
        SolveDirection = direction;
        SolveStepSign = 0;
        SolveStepFactor = 1;
        SolveTolerance = tolerance;
        SolveIterate();
    }

    engine::testing::RecordingProductModule projection_;
    std::function<bool()> meets;
    bool loan_cut = false;
    std::vector<Single> trials;
};

TEST_F(SolveSearchTest, UpwardKeepsTheSmallestSuccess) {
    meets = [] { return PremiumYears >= 17; };
    search(5, 0, 55, 1, 0.5f);
    EXPECT_TRUE(SolveMet);
    EXPECT_EQ(trials.front(), 0);
    EXPECT_EQ(trials[1], 55);
    EXPECT_GE(SolveBest, 16.5f);
    EXPECT_LE(SolveBest, 17.5f);
}

TEST_F(SolveSearchTest, UpwardWhoseHighBoundFailsTriesTheBoundsAndEndsThere) {
    meets = [] { return PremiumYears >= 60; };
    search(5, 0, 55, 1, 0.5f);
    EXPECT_FALSE(SolveMet);
    EXPECT_EQ(trials, (std::vector<Single>{0, 55}));
    EXPECT_EQ(SolveBest, 55);
}

TEST_F(SolveSearchTest, DownwardKeepsTheLargestSuccess) {
    meets = [] { return g_lngIncomeYears <= 12; };
    search(10, 0, 35, -1, 0.5f);
    EXPECT_EQ(trials.front(), 35);
    EXPECT_TRUE(SolveMet);
    EXPECT_GE(SolveBest, 11.5f);
    EXPECT_LT(SolveBest, 12.5f);
}

TEST_F(SolveSearchTest, PremiumSearchStopsOnceItsStepIsACentOrLess) {
    meets = [] { return PremiumAmountCy.to_double() >= 123.45; };
    search(8, 0, 1000, 1, 1);
    EXPECT_GE(SolveBest, 123.45f);
    EXPECT_LE(SolveBest, 124.45f);
    EXPECT_LE(trials.size(), 14u);  // about log2 of 1000
}

TEST_F(SolveSearchTest, ATrialWhoseLoanWasCutFailsWhateverItsValue) {
    meets = [] { return true; };
    loan_cut = true;
    search(5, 0, 55, 1, 0.5f);
    EXPECT_FALSE(SolveMet);
    EXPECT_EQ(SolveBest, 55);
}

// The level premium beside the lump sum (code 46) projects each trial with its own premium
// in the first year, the first trial too, not the premium before it.
TEST_F(SolveSearchTest, EachPremiumTrialPaysItsOwnFirstYear) {
    PremiumYears = 10;
    set_ledger("0P", g_intIssueAge, 777);
    GuidelineState = MecState = 0;
    std::vector<Single> first_years;
    projection_.action["ProjectScenario"] = [&] {
        trials.push_back(SolveTrial);
        first_years.push_back(FirstPremium);
        GuidelineState = SolveTrial > 500 ? 1 : 0;  // premiums above 500 break the limit
    };
    search(46, 0, 1000, -1, 100);
    ASSERT_GE(trials.size(), 2u);
    EXPECT_EQ(first_years, trials);
}

// The lump-sum solve starts with the first lump sum at 0; the total stays as the case read
// it until the trials sum it again.
TEST_F(SolveSearchTest, LumpSumSolveClearsTheFirstLumpSumOnly) {
    ComponentAmounts(0) = 5000;
    ComponentAmounts(1) = 3000;
    LumpSums = {5000, 3000, 0, 0};
    g_sngComponentTotal = 8000;
    g_intClientUpdateCode = 7;
    SetupSolve();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ComponentAmounts(0), 0);
    EXPECT_EQ(LumpSums[0], 0);
    EXPECT_EQ(g_sngComponentTotal, 8000);
    meets = [] { return true; };
    search(7, 0, 1000, 1, 1);
    EXPECT_EQ(g_sngComponentTotal, 3000 + ComponentAmounts(2));
}

}  // namespace
}  // namespace engine::ux::testing
