// The solved premiums and lump sums as the solves store them: the premium of the premium
// input rounded up to the cent, lump sums in whole units, the premiums of the guideline
// solves by year, on worked cases of each.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/ux/solve_premium_kinds.h"
#include "engine/ux/ux_test_fixture.h"
#include "runtime/basic_types.h"

namespace engine::ux::testing {
namespace {

class SolvedPremiumTest : public UxCaseTest {
protected:
    void SetUp() override {
        UxCaseTest::SetUp();
        read();
        ASSERT_EQ(g_intEngineError, 0);
    }
};

TEST_F(SolvedPremiumTest, PremiumOfThePremiumInputAtEveryAge) {
    struct Row {
        const char* name;
        Integer code;
        Single amount, multiple, minimum_at_issue, planned_at_issue, premium;
    };
    const Row rows[] = {
        {"37 raises the planned premium by a share", 37, 0, 0.1f, 0, 1000, 1100},
        {"35 adds an amount to the minimum", 35, 0, 250, 800, 0, 1050},
        {"35 below -1 pays nothing", 35, 0, -2, 800, 0, 0},
        {"34 takes the share out of the amount", 34, 1200, 0.2f, 0, 0, 1000},
        {"36 takes an amount out", 36, 1200, 200, 0, 0, 1000},
        {"36 below -1 keeps the amount", 36, 1200, -5, 0, 0, 1200},
        {"21 is the amount", 21, 1000, 0, 0, 0, 1000},
        {"a fraction of a cent goes up", 21, 1000.004f, 0, 0, 0, 1000.01f},
        {"an odd cent goes up by one", 21, 1000.01f, 0, 0, 0, 1000.02f},
        {"an even cent stays", 21, 1000.02f, 0, 0, 0, 1000.02f},
        {"another code pays nothing", 8, 1200, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        set_ledger("2P", 45, r.minimum_at_issue);
        set_ledger("0P", 45, r.planned_at_issue);
        set_ledger("0P", 30, 77);
        SetSolvedPremium(r.code, r.amount, r.multiple);
        EXPECT_FLOAT_EQ(static_cast<Single>(ledger_at("0P", 45)), r.premium);
        EXPECT_FLOAT_EQ(static_cast<Single>(ledger_at("0P", 99)), r.premium);
        EXPECT_EQ(ledger_at("0P", 30), 77);  // before the issue age: untouched
    }
}

// A share of -1 leaves nothing to divide by: the division by zero goes to the solve and the
// planned premiums stay as they were, for an amount or none.
TEST_F(SolvedPremiumTest, ShareOfMinusOneRaisesTheDivisionByZero) {
    struct Row {
        const char* name;
        Integer code;
        Single amount;
    };
    const Row rows[] = {{"34 with an amount", 34, 1200}, {"36 with an amount", 36, 1200}, {"36 with no amount", 36, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        set_ledger("0P", 45, 500);
        set_ledger("0P", 99, 500);
        try {
            SetSolvedPremium(r.code, r.amount, -1);
            ADD_FAILURE() << "no error raised";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, rt::err::division_by_zero);
        }
        EXPECT_EQ(ledger_at("0P", 45), 500);
        EXPECT_EQ(ledger_at("0P", 99), 500);
    }
    // Just off -1 the share still divides.
    SetSolvedPremium(34, 1200, -0.5f);
    EXPECT_FLOAT_EQ(static_cast<Single>(ledger_at("0P", 45)), 2400);
}

TEST_F(SolvedPremiumTest, LumpSumsBelowTenAreDroppedOthersRoundUp) {
    const std::pair<Single, Single> rows[] = {{9.99f, 0}, {0, 0}, {10, 10}, {10.2f, 11}, {2500.5f, 2501}, {2501.5f, 2502}};
    for (const auto& [found, stored] : rows) EXPECT_EQ(SolvedLumpSum(found), stored) << found;
}

TEST_F(SolvedPremiumTest, GuidelinePremiumsByYear) {
    set_ledger("1G", 45, 40000);
    set_ledger("1G", 46, 41500);
    set_ledger("1G", 47, 41000);  // the single premium falls: nothing to pay
    set_ledger("2G", 46, 1234.567f);
    set_ledger("3G", 45, 4321);
    g_sngComponentTotal = 500;
    struct Row {
        const char* name;
        Integer code;
        Long year;
        Single expected;
    };
    const Row rows[] = {
        {"single premium: its growth less the lump sums", 41, 1, 1000},
        {"single premium never below 0", 41, 2, 0},
        {"level premium: rounded down, a tenth of a cent under", 42, 1, 1234.559f},
        {"7-pay: the issue age's premium every year", 43, 9, 4321},
        {"other codes: the rounded amount", 44, 3, 99.5f},
    };
    for (const Row& r : rows) EXPECT_FLOAT_EQ(GuidelinePremiumOfYear(r.code, r.year, 99.5f), r.expected) << r.name;
}

}  // namespace
}  // namespace engine::ux::testing
