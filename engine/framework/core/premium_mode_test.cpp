#include "engine/framework/core/premium_mode.h"

#include <gtest/gtest.h>

#include "engine/framework/core/framework_test_fixture.h"

namespace engine {
namespace {

class PremiumModeTest : public testing::FrameworkTest {
protected:
    std::string months() const {
        std::string s;
        for (rt::Long m = 1; m <= 12; ++m) s += PaymentMonths(m) ? '1' : '.';
        return s;
    }
};

TEST_F(PremiumModeTest, ModeTextGivesIndexPaymentsAndMonths) {
    const struct {
        const char* company;
        const char* plan;
        const char* mode;
        Integer index;
        Integer payments;
        const char* months;
        const char* mode_after;
    } cases[] = {
        {"DEMOLIFE", "UL1", "annual", 1, 1, "1...........", "annual"},
        {"DEMOLIFE", "UL1", "Semi-Annual", 2, 2, "1.....1.....", "Semi-Annual"},
        {"DEMOLIFE", "UL1", "Quarterly", 3, 4, "1..1..1..1..", "Quarterly"},
        {"DEMOLIFE", "UL1", "Monthly", 4, 12, "111111111111", "Monthly"},
        {"DEMOLIFE", "UL1", "Weekly", 4, 12, "111111111111", "Monthly"},
        {"DEMOLIFE", "UL1", "", 1, 1, "1...........", ""},
        {"GALVERN", "UL1", "SEMI-MONTHLY", 6, 12, "111111111111", "SEMI-MONTHLY"},
        {"GALVERN", "UL1", "Semi-Annual", 2, 2, "1.....1.....", "Semi-Annual"},
        {"GALVERN", "UL1", "Weekly", 8, 12, "111111111111", "Weekly"},
        {"GALVERN", "UL1", "Biweekly", 7, 12, "111111111111", "Biweekly"},
        {"GALVERN", "UL1", "Xmas", 4, 12, "111111111111", "Monthly"},
        {"VELORUSA", "UDI", "Quarterly Direct", 5, 4, "1..1..1..1..", "Quarterly Direct"},
        {"VELORUSA", "UDI", "Semi-Annual Direct", 3, 2, "1.....1.....", "Semi-Annual Direct"},
        {"VELORUSA", "UDI", "Quarterly", 4, 4, "1..1..1..1..", "Quarterly"},
        {"VELORUSA", "UDI", "Monthly", 6, 12, "111111111111", "Monthly"},
        {"VELORUSA", "UDI", "Monthly Direct", 4, 12, "111111111111", "Monthly Direct"},
        {"VELORUSA", "UL1", "Quarterly Direct", 3, 4, "1..1..1..1..", "Quarterly Direct"},
    };
    for (const auto& c : cases) {
        g_strCompanyID = c.company;
        g_strPlanSeries = c.plan;
        g_strPremiumMode = c.mode;
        for (rt::Long m = 0; m <= 12; ++m) PaymentMonths(m) = 1;  // a previous case's months
        SetPremiumMode();
        EXPECT_EQ(g_intModeIndex, c.index) << c.company << " " << c.mode;
        EXPECT_EQ(g_intPaymentsPerYear, c.payments) << c.company << " " << c.mode;
        EXPECT_EQ(months(), c.months) << c.company << " " << c.mode;
        EXPECT_EQ(g_strPremiumMode, c.mode_after) << c.company << " " << c.mode;
    }
}

TEST(AnnualPayments, ModalPremiumsAnnualiseByTheSecondTable) {
    const Integer expected[] = {0, 1, 2, 4, 12, 13, 24, 26, 52, 0};
    for (Integer i = 0; i <= 9; ++i) EXPECT_EQ(annual_payments(i), expected[i]) << i;
}

}  // namespace
}  // namespace engine
