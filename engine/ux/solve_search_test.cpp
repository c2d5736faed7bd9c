// The search of the solves against a projection that the test stands in for: which values
// it tries, which it keeps, and when it stops.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/recording_product_module.h"
#include "engine/ux/projection_globals.h"
#include "engine/ux/solve_globals.h"
#include "engine/ux/solve_search.h"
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

}  // namespace
}  // namespace engine::ux::testing
