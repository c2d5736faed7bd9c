// The UL projection of the demo client against the independent month-by-month reference
// (reference/projection_reference.py, its output committed beside it), and the projection's
// rules on small variations of the case.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_driver.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_test_fixture.h"

namespace engine::ul::testing {
namespace {

class ProjectionTest : public ULTest {
protected:
    void SetUp() override {
        ULTest::SetUp();
        bind_product_module(&module_);
    }
    void TearDown() override {
        bind_product_module(nullptr);
        ULTest::TearDown();
    }
    // The case through the policy set-up and the driver's scenario loop.
    void project_demo_case() {
        ReadProposalCE();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
        PolicyCalc();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
        g_intProjectionPass = 3;
        for (Integer i = g_intFirstScenario; i <= g_intLastScenario; ++i) {
            g_intScenarioKind = ScenarioTable(i);
            if (g_intScenarioKind >= 0) CalcScenario();
            ASSERT_EQ(g_intEngineError, 0) << ReportText(231);
        }
    }
    ULCmpw module_;
};

struct ReferenceYear {
    int year = 0, age = 0;
    double values[9] = {};  // account value, cash surrender value, death benefit of kinds 1, 3, 6
};

std::vector<ReferenceYear> reference_years() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ul/reference/projection_reference.txt");
    std::vector<ReferenceYear> years;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        ReferenceYear y;
        s >> y.year >> y.age;
        for (double& v : y.values) s >> v;
        years.push_back(y);
    }
    return years;
}

long long in_cents(double v) { return std::llround(v * 100); }

TEST_F(ProjectionTest, DemoClientEqualsTheReferenceToTheCentEveryYear) {
    load_demo_client();
    project_demo_case();
    const std::vector<ReferenceYear> years = reference_years();
    ASSERT_EQ(years.size(), 45u);
    const char* codes[9] = {"1C", "1S", "1X", "3C", "3S", "3X", "6C", "6S", "6X"};
    for (const ReferenceYear& y : years) {
        for (int c = 0; c < 9; ++c) {
            SCOPED_TRACE(std::string(codes[c]) + " year " + std::to_string(y.year));
            EXPECT_EQ(in_cents(ledger_at(codes[c], y.age)), in_cents(y.values[c]));
        }
    }
    // The current basis lapses in policy year 26, the guaranteed in 17, the midpoint in 21.
    EXPECT_EQ(LapseYear(1), 26);
    EXPECT_EQ(LapseYear(3), 17);
    EXPECT_EQ(LapseYear(6), 21);
}

}  // namespace
}  // namespace engine::ul::testing
