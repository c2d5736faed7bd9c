// The cash value accumulation test's corridor at the year end: test code 2 is the same test
// as code 1 (the ledger prints "CVAT" for both), so it takes the same death benefits; the
// guideline test (code 0) keeps the product's corridor.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/ux/tax_test_fixture.h"

namespace engine::ux::testing {
namespace {

class CvatCorridorTest : public TaxCaseTest {
protected:
    // The current kind's death benefits by age, paying 2500 a year for 20 years, each run
    // on a fresh case (the corridor leaves its factors in the rate matrix).
    std::vector<double> death_benefits(Integer test_code) {
        TearDown();
        SetUp();
        CvatKind = test_code;
        CaseValues(cv::OptionFlags) = 16;  // no premium cut by the limit tests: only the corridor differs
        for (const char* code : {"10G", "11G"}) ColumnByCode(code);  // as a UX case allocates them
        std::vector<Single> premiums(kYears, 0.0f);
        for (Integer y = 0; y < 20; ++y) premiums[static_cast<std::size_t>(y)] = 2500;
        set_premiums(premiums, 1);
        project(1);
        std::vector<double> benefits;
        for (Integer a = kIssueAge; a <= kLastAge; ++a) benefits.push_back(ledger_at("1X", a));
        return benefits;
    }
};

TEST_F(CvatCorridorTest, TestCodeTwoIsTheCvatCorridor) {
    const std::vector<double> code1 = death_benefits(1);
    EXPECT_EQ(death_benefits(2), code1);
    EXPECT_NE(death_benefits(0), code1);
    // The corridor raises the death benefit above the face.
    EXPECT_GT(*std::max_element(code1.begin(), code1.end()), 100000);
}

}  // namespace
}  // namespace engine::ux::testing
