// What the print engine and the workbench read of a calculated UL case: the demo client's
// texts and values as her client file and the demo carrier's sources give them
// (data/demo/carrier/clients.ini, products.ini, ul_products.ini, data/demo/startup), and the
// premium paid in each year by mode and with lump sums.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/coverage_end_values.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ul/report_values.h"
#include "engine/ul/ul_test_fixture.h"
#include "runtime/convert.h"
#include "tests/support/row_name.h"

namespace engine::ul::testing {
namespace {

class ReportValuesTest : public ULModuleTest {
protected:
    // The case as the driver runs it up to its report values.
    void calculate() {
        calculate_case();
        SetReportTextVariables();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    }
    // The planned premium for its first ten years, paid on `mode`.
    void premium(double amount, const char* mode) {
        ClientData(10) = mode;
        ClientData(37) = rt::CStr(amount);
        for (rt::Long y = 1; y <= 10; ++y) ClientSchedules(3, y) = static_cast<Single>(amount);
    }
};

TEST_F(ReportValuesTest, DemoClientsTextsComeFromHerFileTheProductAndTheCompany) {
    calculate();
    const std::pair<rt::Long, const char*> texts[] = {
        {4, "2"},                                          // the midpoint basis is projected
        {6, "UL"},
        {7, "EQUITY INDEX UL"},
        {8, "Larkspur Index UL"},
        {10, "Annual"},
        {140, "LM-IUL-25"},
        {144, "Flexible Premium Adjustable Life Insurance Illustration"},
        {145, "This illustration is not a contract and is not valid without all pages."},
        {150, "LARKSPUR"},
        {151, "Ohio"},
        {152, "Non-Tobacco"},
        {159, "Larkspur Index UL"},
        {183, "Female"},
        {184, "No"},
        {187, "None"},
        {189, "1"},
        {190, "Carla Demo"},
        {192, "Larkspur Mutual Life Insurance Company"},
        {322, "Illustration form LM-ILL-25"},
        {353, "GL"},
    };
    for (const auto& [n, text] : texts) EXPECT_EQ(ReportText(n), text) << "ReportText " << n;
    EXPECT_EQ(ReportText(103), ControlText(ctl_text::ClientFile));
}

TEST_F(ReportValuesTest, DemoClientsValuesComeFromHerCaseAndTheProductsSettings) {
    calculate();
    EXPECT_EQ(CaseValues(cv::FaceAmount), 500000);
    EXPECT_EQ(CaseValues(cv::ModalPremium), 9000);
    EXPECT_EQ(CaseValues(cv::LumpSumAtIssue), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(CaseValues(cv::InterestRate)), 5);  // CurrentInterestRate
    EXPECT_FLOAT_EQ(static_cast<float>(CaseValues(cv::GuaranteedRate)), 2);  // GuaranteedInterestRate
    EXPECT_EQ(CaseValues(cv::ModeIndex), 1);
    EXPECT_EQ(CaseValues(cv::LoanWithdrawalIndicator), 0);
    EXPECT_EQ(CaseValues(cv::SpecialSegment), 6);
    // The lapse years of the projection (current 26, guaranteed 17, midpoint 21, as the
    // independent reference projection has them) and the ages they end at.
    EXPECT_EQ(CaseValues(cv::LapseYear1), 26);
    EXPECT_EQ(CaseValues(cv::LapseYear3), 17);
    EXPECT_EQ(CaseValues(cv::LapseYear6), 21);
    EXPECT_EQ(CaseValues(kCurrentLapseAge), 81);
    EXPECT_EQ(CaseValues(kGuaranteedLapseAge), 72);
    EXPECT_EQ(CaseValues(kMidpointLapseAge), 76);
    EXPECT_EQ(CaseValues(kLedgerEndAge), 100);
    for (Integer row : {55, 64, 65, 99}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(ledger_at("1Y", row), 500000);
        EXPECT_EQ(ledger_at("2Y", row), 1);
        EXPECT_EQ(ledger_at("4P", row), row <= 64 ? 9000 : 0);
    }
}

// The premium of each payment and the year's outlay as the projection pays them: the year's
// premium spread over the payments to the cent, halves and a little less rounded up.
struct ModeCase {
    const char* name;
    const char* mode;
    double premium, lump_sum;
    double payment, first_year, second_year;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class PremiumByModeTest : public ReportValuesTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PremiumByModeTest, PaymentAndOutlayOfTheYear) {
    const ModeCase& c = GetParam();
    premium(c.premium, c.mode);
    if (c.lump_sum > 0) {
        ClientData(17) = "Yes";
        ClientData(100) = rt::CStr(c.lump_sum);
    }
    calculate();
    EXPECT_NEAR(CaseValues(cv::ModalPremium), c.payment, 1e-9);
    EXPECT_NEAR(ledger_at("4P", 55), c.first_year, 0.001);
    EXPECT_NEAR(ledger_at("4P", 56), c.second_year, 0.001);
    EXPECT_EQ(CaseValues(cv::LumpSumAtIssue), c.lump_sum);
    EXPECT_NEAR(CaseValues(cv::FirstOutlay), c.premium + c.lump_sum, 0.001);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PremiumByModeTest,
    ::testing::Values(ModeCase{"Annual", "Annual", 9000, 0, 9000, 9000, 9000},
                      ModeCase{"QuarterlyEven", "Quarterly", 9000, 0, 2250, 9000, 9000},
                      ModeCase{"MonthlyRoundedUp", "Monthly", 9001, 0, 750.09, 9001.08, 9001.08},
                      ModeCase{"AnnualWithALumpSum", "Annual", 9000, 5000, 9000, 14000, 9000}),
    kest::testing::RowName{});

}  // namespace
}  // namespace engine::ul::testing
