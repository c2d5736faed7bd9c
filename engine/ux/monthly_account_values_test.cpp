// The month's premium split at the annual target, worked by hand. Assumptions of the expected
// values: a target load of 6 % (factor 0.94), no excess load rate on the product (the part
// above the target goes in whole), no per-payment fee rider; the target is 2 500 a year.
#include <vector>

#include "engine/ux/monthly_account_values.h"
#include "engine/ux/projection_test_fixture.h"

namespace engine::ux::testing {
namespace {

class MonthsOfTheYearTest : public ProjectionCaseTest {};

TEST_F(MonthsOfTheYearTest, PremiumAboveTheTargetTakesTheExcessLoad) {
    set_premiums(std::vector<Single>(kYears, 12000.0f), 12);
    project(1);  // leaves the year's rates of a case without excess load or fee
    struct Row {
        const char* name;
        Integer payments;
        Single extra, to_target, above, net;
    };
    // 1 000 a month: the third month passes the target by 500, the fourth is above it whole;
    // a month without a payment pays only the extra amount, with the target load.
    const std::vector<Row> rows = {
        {"month 1 under the target", 1, 0, 1000, 0, 940},
        {"month 2 under the target", 1, 0, 1000, 0, 940},
        {"month 3 passes the target", 1, 0, 500, 500, 470 + 500},
        {"month 4 above the target", 1, 0, 0, 1000, 1000},
        {"month 5 without a payment", 0, 0, 0, 0, 0},
    };
    PremiumSplit = 2500;
    ModalPremium = 1000;
    TargetLoadFactor = 0.94f;
    YearPremiumSoFar = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const int month = static_cast<int>(i + 1);
        PaymentMonths(month) = row.payments;
        FirstMonthExtra = row.extra;
        MonthPremium(month);
        EXPECT_FLOAT_EQ(PremiumToTarget, row.to_target) << row.name;
        EXPECT_FLOAT_EQ(PremiumAboveTarget, row.above) << row.name;
        EXPECT_NEAR(MonthNet, row.net, 1e-3) << row.name;
        EXPECT_EQ(FirstMonthExtra, 0) << row.name;
    }
}

// A month without a payment carries only the amount paid in with it, at the target load
// while the year stays under the target.
TEST_F(MonthsOfTheYearTest, AMonthWithoutAPaymentPaysOnlyTheExtraAmount) {
    set_premiums(std::vector<Single>(kYears, 12000.0f), 12);
    project(1);
    PremiumSplit = 2500;
    ModalPremium = 1000;
    TargetLoadFactor = 0.94f;
    YearPremiumSoFar = 0;
    PaymentMonths(2) = 0;
    FirstMonthExtra = 300;
    MonthPremium(2);
    EXPECT_FLOAT_EQ(MonthGross, 300);
    EXPECT_NEAR(MonthNet, 282, 1e-3);
    EXPECT_FLOAT_EQ(YearPremiumSoFar, 300);
}

}  // namespace
}  // namespace engine::ux::testing

namespace engine::ux::testing {
namespace {

// With nothing in account 1 each month's interest is the layers' credit of that month alone:
// over the first year the interest counted is what the accounts grew by beyond the net
// premiums (1 000 a month less the 6 % load) and the charges taken. No loans, no bonus rate,
// no unit charges.
TEST_F(MonthsOfTheYearTest, InterestOfTheLayersAloneIsCountedOncePerMonth) {
    FundTable(1).AllocationPercent = 0;
    FundTable(2).AllocationPercent = 100;
    set_premiums(std::vector<Single>(kYears, 12000.0f), 12);
    g_intProjectionYears = 1;
    project(1);
    ASSERT_EQ(Account1, 0);
    const double grown = AccountValue - 12 * 940.0 + YearCoi + YearExpenseCharges;
    EXPECT_GT(YearInterest, 0);
    EXPECT_NEAR(YearInterest, grown, 0.05);
}

}  // namespace
}  // namespace engine::ux::testing
