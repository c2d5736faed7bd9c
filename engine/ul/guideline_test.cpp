// The guideline single and level premiums and the 7-pay premium of the demo client against
// the independent reference (reference/guideline_reference.py), and the premium tests.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/ul/guideline_premiums.h"
#include "engine/ul/policy_setup.h"
#include "engine/ul/ul_module.h"
#include "engine/ul/ul_test_fixture.h"
#include "tests/support/row_name.h"

namespace engine::ul::testing {
namespace {

class GuidelineTest : public ULModuleTest {};

std::vector<double> reference_premiums() {
    std::ifstream in(std::string(KEST_SOURCE_DIR) + "/engine/ul/reference/guideline_reference.txt");
    std::string line;
    std::getline(in, line);  // heading
    std::vector<double> v(3);
    in >> v[0] >> v[1] >> v[2];
    return v;
}

TEST_F(GuidelineTest, DemoClientPremiumsEqualTheReference) {
    set_up_case();
    GuidelineMecTest(3);
    const std::vector<double> expected = reference_premiums();
    for (int l = 1; l <= 3; ++l) {
        SCOPED_TRACE(l);
        EXPECT_EQ(std::llround(CaseValues(cv::GuidelineSinglePremium + l - 1) * 100), std::llround(expected[l - 1] * 100));
        EXPECT_EQ(ledger_at(std::to_string(l) + "G", 99), ledger_at(std::to_string(l) + "G", 55));
    }
    // 9,000 a year is within both limits.
    EXPECT_EQ(g_intGuidelineStatus, 0);
    EXPECT_EQ(g_intMecStatus, 0);
    EXPECT_EQ(ledger_at("0P", 55), 9000);
}

// A value carried into the policy lowers the 7-pay premium in proportion to it (its share of
// the net single premium), never below 0; the loans of the segment's first year do not.
TEST_F(GuidelineTest, ValueCarriedInLowersTheSevenPayPremiumInProportion) {
    set_up_case();
    const auto seven_pay = [](Single carried) {
        LumpSums(0) = carried;
        set_ledger("1C", 54, 0);
        for (Integer r = 55; r <= 99; ++r) set_ledger("3G", r, 0);
        GuidelineMecTest(53);
        return ledger_at("3G", 55);
    };
    const double none = seven_pay(0);
    ASSERT_GT(none, 0);
    const double cut = none - seven_pay(10000);
    EXPECT_GT(cut, 0);
    EXPECT_NEAR(none - seven_pay(20000), 2 * cut, 0.02);
    EXPECT_EQ(seven_pay(1e9f), 0);
    set_ledger("3L", 55, 50000);
    EXPECT_EQ(seven_pay(0), none);
}

// The premium tests on the demo client's premiums changed in the first year.
struct LimitCase {
    const char* name;
    double first_premium;
    const char* avoid_mec;         // client field 105
    Single lump_sum;               // first-year lump sum (element 2)
    double want_premium;
    Integer want_guideline, want_mec;
    double want_cut_year;          // CaseValues(cv::PremiumCutYear)
};

class PremiumLimitTest : public GuidelineTest, public ::testing::WithParamInterface<LimitCase> {};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

TEST_P(PremiumLimitTest, PremiumsAndStatuses) {
    const LimitCase& c = GetParam();
    set_up_case();
    set_ledger("0P", 55, c.first_premium);
    g_sngFirstPremium = static_cast<Single>(c.first_premium);  // as the policy set-up hands it on
    ClientData(105) = c.avoid_mec;
    LumpSums(2) = c.lump_sum;
    g_sngLumpSumTotal = c.lump_sum;
    GuidelineMecTest(3);
    EXPECT_NEAR(ledger_at("0P", 55), c.want_premium, 0.005);
    // The projection pays the first year's premium as the tests leave it.
    EXPECT_NEAR(g_sngFirstPremium, c.want_premium, 0.01);
    EXPECT_EQ(g_intGuidelineStatus, c.want_guideline);
    EXPECT_EQ(g_intMecStatus, c.want_mec);
    EXPECT_EQ(CaseValues(cv::PremiumCutYear), c.want_cut_year);
}

const LimitCase kLimitCases[] = {
    // Above the single premium: cut to it; above the 7-pay premium: a modified endowment.
    {"AboveTheSinglePremium", 200000, "NO", 0, 132661.92, 1, 2, 1},
    // Asked to avoid a modified endowment, the 7-pay test cuts first, then the limit passes.
    {"AboveTheSevenPayAvoidingMec", 40000, "YES", 0, 30566.80, 0, 1, 0},
    {"AboveTheSevenPayAsAMec", 40000, "NO", 0, 40000, 0, 2, 0},
    // A lump sum leaves 100 under the limit: less than the minimum annual premium (300).
    {"CutBelowTheMinimumPremiumIsNone", 1000, "NO", 132561.92f, 0, 1, 2, 1},
};

INSTANTIATE_TEST_SUITE_P(Rows, PremiumLimitTest, ::testing::ValuesIn(kLimitCases),
                         kest::testing::RowName());

// The final edit's message names the policy year of the first cut: 30,000 a year passes the
// single premium, 132,661.92, in the fifth year, which pays the 12,661.92 left; none after.
TEST_F(GuidelineTest, TheFirstCutIsRecordedWithItsPolicyYear) {
    set_up_case();
    for (Integer r = 55; r <= 64; ++r) set_ledger("0P", r, 30000);
    GuidelineMecTest(1);
    EXPECT_EQ(CaseValues(cv::PremiumCutYear), 5);
    EXPECT_NEAR(ledger_at("0P", 59), 12661.92, 0.005);
    EXPECT_EQ(ledger_at("0P", 60), 0);
    // A test that cuts nothing leaves no year from an earlier one.
    for (Integer r = 55; r <= 64; ++r) set_ledger("0P", r, 9000);
    GuidelineMecTest(1);
    EXPECT_EQ(CaseValues(cv::PremiumCutYear), 0);
}

// The smallest premium a cut leaves is the mode's minimum modal premium of the product's first
// set in every year: a second set of 20,000 after the first policy year does not apply.
TEST_F(GuidelineTest, ACutLaterLeavesWhatTheFirstSetsMinimumAllows) {
    set_up_case();
    ProductRecord.set_integer(1131, 1);
    ProductRecord.set_long(1165, 20000);
    for (Integer r = 55; r <= 64; ++r) set_ledger("0P", r, 30000);
    GuidelineMecTest(1);
    EXPECT_NEAR(ledger_at("0P", 59), 12661.92, 0.005);
}

TEST_F(GuidelineTest, FirstYearExcessComesOutOfTheLumpSumsLastFirst) {
    set_up_case();
    set_ledger("0P", 55, 0);
    LumpSums(2) = 100000;
    LumpSums(3) = 40000;
    g_sngLumpSumTotal = 140000;
    // The limit is the single premium: 140,000 paid is 7,338.08 too much.
    GuidelineMecTest(1);
    EXPECT_EQ(g_intGuidelineStatus, 1);
    EXPECT_NEAR(LumpSums(3), 40000 - 7338.08, 0.01);
    EXPECT_EQ(LumpSums(2), 100000);
    EXPECT_EQ(CaseValues(cv::GuidelineExcessYear), 0);  // absorbed: no force-out
    EXPECT_EQ(ledger_at("0P", 55), 0);
}

}  // namespace
}  // namespace engine::ul::testing
