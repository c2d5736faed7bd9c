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

namespace engine::ux::testing {
namespace {

// The year's loan credit counts each month the credit worked out at the end of the month
// before: a loan of 3 000 taken in year 2 earns r a month on the loaned value before that
// month's accrual of 3 000 x r, so month m's own credit is 3 000 r (1 + (m - 1) r). Year 2
// counts 0 (nothing loaned in year 1) and its months 1 to 11; year 3 counts year 2's month 12
// and its own months 1 to 11 on the year's opening loaned value P, which ends the year at
// P (1 + 12 r). The interest with the credit moves by the same amount. Annual premiums of
// 5 000, current kind, no preferred loan before year 10.
TEST_F(MonthsOfTheYearTest, YearLoanCreditTakesTheMonthBeforesCredit) {
    set_premiums(std::vector<Single>(kYears, 5000.0f), 1);
    set_amounts("1L", {{2, 3000}});
    const auto own_credits = [](double opening, double r, int months) {
        double sum = 0;
        for (int m = 1; m <= months; ++m) sum += opening * r * (1 + (m - 1) * r);
        return sum;
    };
    g_intProjectionYears = 2;
    project(1);
    const double r = CreditRate;
    ASSERT_GT(r, 0);
    ASSERT_NEAR(LoanValue1, 3000 * (1 + 12 * r), 0.01);
    const double december2 = 3000 * r * (1 + 11 * r);
    EXPECT_NEAR(YearLoanCredit, own_credits(3000, r, 11), 0.01) << "year 2";
    EXPECT_NEAR(LoanCredit, december2, 0.001) << "year 2's last month";
    EXPECT_NEAR(YearTotalInterest - YearInterest, YearLoanCredit, 0.01) << "year 2";

    g_intProjectionYears = 3;
    project(1);
    ASSERT_FLOAT_EQ(CreditRate, static_cast<Single>(r));
    const double opening3 = LoanValue1 / (1 + 12 * r);
    EXPECT_NEAR(YearLoanCredit, december2 + own_credits(opening3, r, 11), 0.01) << "year 3";
    EXPECT_NEAR(YearTotalInterest - YearInterest, YearLoanCredit, 0.01) << "year 3";
}

}  // namespace
}  // namespace engine::ux::testing
