// The policy set-up: the scenario table by basis, the interest rates of the scenarios the
// case runs, and the values the projection starts from.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/ux/policy_setup.h"
#include "engine/ux/ux_test_fixture.h"

namespace engine::ux::testing {
namespace {

// Fixture that writes the product name, its interest rates, the base rider record and that
// record's rate file before each test. A test then changes client, product or files, calls read()
// and usually runs module_.PolicyCalc().
class PolicySetupTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        product.set_text(263, 30, "FLEX UL");
        rates_file({{"FLEX UL", "", 4.5f}});
        // The base policy's segment record and its rate file.
        RiderFileRecord base;
        base.RateFileNames[0] = "COI.RAT";
        rider_file({base});
        rate_file("COI.RAT", {0, 120, 0}, std::vector<Single>(121, 0));
        // Slot 6 points at record 1, counted from 1: the single record written above.
        product.set_RiderSlot(6, 1);
        OpenRiderFile();
    }
    // Copies indexes 1 to 6 into a vector, so a whole table compares at once; t[0] is scenario
    // index 1.
    std::vector<Integer> table() const {
        std::vector<Integer> t;
        for (Integer s = 1; s <= 6; ++s) t.push_back(ScenarioTable(s));
        return t;
    }
};

TEST_F(PolicySetupTest, BasisLetterPutsItsKindFirst) {
    struct Row {
        const char* name;
        const char* basis;
        std::vector<Integer> table;
        Integer k;
    };
    // Each table starts as 1 to 6, with 2 and 4 set to -1; then index 1 swaps with the basis's
    // kind. "Specified" puts 2 back first, so swapping indexes 1 and 2 gives 2, 1, 3, -1, 5, 6. A
    // small "g" matches neither letter and falls back to kind 1.
    const Row rows[] = {
        {"current", "Current", {1, -1, 3, -1, 5, 6}, 1},
        {"guaranteed", "Guaranteed", {3, -1, 1, -1, 5, 6}, 3},
        // The specified kind runs first, as the primary scenario, and current runs too.
        {"specified", "Specified", {2, 1, 3, -1, 5, 6}, 2},
        {"stored_lower_case_is_no_letter", "guaranteed", {1, -1, 3, -1, 5, 6}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        client({{32, r.basis}});
        read();
        module_.PolicyCalc();
        ASSERT_EQ(g_intEngineError, 0);
        EXPECT_EQ(table(), r.table);
        EXPECT_EQ(CaseValues(cv::BasisScenario), r.k);
        EXPECT_EQ(g_intFirstScenario, 1);
        EXPECT_EQ(g_intLastScenario, 6);
        // This is an index into the table, not a kind, so it stays 1 even where index 1 holds kind
        // 2 or 3.
        EXPECT_EQ(g_intTestScenario, 1);
    }
}

TEST_F(PolicySetupTest, SpecifiedBasisProjectsTheClientsRates) {
    client({{32, "Specified"}});
    schedule(6, 5.5f, 100);
    read();
    module_.PolicyCalc();
    ASSERT_EQ(g_intEngineError, 0);
    // The scheduled 5.5 percent is stored as a yearly factor, 1 + 5.5 / 100.
    EXPECT_FLOAT_EQ(ledger_at("2M", 1), 1.055f);
    EXPECT_EQ(ScenarioRunCounts(ScenarioTable(g_intFirstScenario)), 1);
}

TEST_F(PolicySetupTest, ProductWithoutAColumnSkipsItsScenario) {
    read();
    *column_variable("3C") = 0;
    // Calling the table step alone is enough here. The -1 stays at index 3 because the basis is
    // not guaranteed; that swap would move it to index 1.
    SetScenarioTable();
    EXPECT_EQ(ScenarioTable(3), -1);
}

TEST_F(PolicySetupTest, RatesRunCountsAndProjectionStart) {
    product.set_single(612, 3);
    rates_file({{"FLEX UL", "", 5}});
    read();
    module_.PolicyCalc();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(g_intCalcPhase, 1);
    EXPECT_EQ(g_intProjectionYears, 55);
    EXPECT_EQ(ScenarioRunCounts(1), 1);
    EXPECT_EQ(ScenarioRunCounts(3), 1);
    EXPECT_EQ(ScenarioRunCounts(6), 1);
    EXPECT_FLOAT_EQ(ledger_at("1M", 1), 1.05f);
    EXPECT_NEAR(CaseValues(cv::MidpointRate), 4, 1e-5);  // the midpoint of 5 and 3, from a single-precision factor
    // The smaller of the 20 premium years and the 55 years to maturity.
    EXPECT_EQ(PremiumEndYear, 20);
    EXPECT_EQ(PremiumOptionYears, 20);
    EXPECT_EQ(FirstPremium, 3000);
    EXPECT_EQ(g_intScenarioKind, 1);
}

TEST_F(PolicySetupTest, PremiumsEndWithThePremiumYears) {
    schedule(3, 3000, 100);
    read();
    // Checked before the calculation, to show that the zeros below come from PolicyCalc and not
    // from the schedule.
    EXPECT_EQ(ledger_at("0P", 70), 3000);
    module_.PolicyCalc();
    EXPECT_EQ(ledger_at("0P", 64), 3000);
    // Clearing starts at issue age 45 + 20 premium years = 65, so 64 is the last age with a
    // premium.
    EXPECT_EQ(ledger_at("0P", 65), 0);
    EXPECT_EQ(ledger_at("0P", 99), 0);
}

TEST_F(PolicySetupTest, MissingRateFileStopsBeforeTheRiderPass) {
    rt::kill(prog("Rovo.rat"));
    read();
    module_.PolicyCalc();
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    // SetProjectionStart would have set this, so 0 shows that SetUpPolicy returned before reaching
    // it.
    EXPECT_EQ(PremiumEndYear, 0);
}

// The hooks the UX line has nothing to do in change nothing, and every rate is read by the
// core's reader.
TEST_F(PolicySetupTest, InertHooksLeaveTheCaseAndTheRateReadsAlone) {
    read();
    module_.PolicyCalc();
    const double target = ledger_at("1P", 45), planned = ledger_at("0P", 45);
    // handled starts at 7 so that the 0 expected below must have been written by the hook.
    Integer age = 45, kind = 1, handled = 7, option = 0, repeat = 0, first = 0, end = 0, last = 0, s1 = 0, s2 = 0;
    std::string file = "X.RAT";
    Single value = 0;
    module_.CalcBasePremium(age);
    module_.GuidelineMecTest(kind);
    module_.SetPremiumByOption(age, 1, 2, 3);
    module_.ReadProductRateFile(handled, RateReadArguments{file, value, option, repeat, first, end, last, s1, s2});
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(ledger_at("1P", 45), target);
    EXPECT_EQ(ledger_at("0P", 45), planned);
    EXPECT_EQ(file, "X.RAT");
}

}  // namespace
}  // namespace engine::ux::testing
