// The report values and texts of the demo carrier's UX clients after the whole driver run:
// no riders list as "None", scenarios in force to the end report the years to age 121, the
// annualised premium carries the lump sum, and the outlay analysis is off by default.
#include <gtest/gtest.h>

#include "engine/framework/core/case_access.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/ledger_totals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/ux/case_inputs.h"
#include "engine/ux/demo_case_fixture.h"
#include "engine/ux/report_values.h"
#include "engine/ux/tax_test_fixture.h"
#include "runtime/paths.h"

namespace engine::ux::testing {
namespace {

TEST_F(DemoClientTest, ReportValuesAndTextsOfThePlainClient) {
    ReportClock = [] { return rt::DateTimeSerial(2026, 12, 17, 9, 30, 0); };
    calculate("Prop1.ACD");
    EXPECT_EQ(ReportText(rpt::RiderCodes), "None");
    EXPECT_EQ(RidersChosen, "No");
    // The projection's lapse years, or 121 - 45 for a scenario in force to the end.
    const struct {
        Integer scenario;
        Long value, twin;
    } lapses[] = {{1, 60, 222}, {3, 62, 224}, {6, 58, 227}};
    for (const auto& l : lapses) {
        const double expected = ScenarioLapseYear(l.scenario) > 0 ? ScenarioLapseYear(l.scenario) : 76;
        EXPECT_EQ(CaseValues(l.value), expected) << l.scenario;
        EXPECT_EQ(CaseValues(l.twin), expected) << l.scenario;
    }
    EXPECT_EQ(CaseValues(cv::LapseYear2), 0);  // scenarios 2 and 4 are not projected
    EXPECT_EQ(CaseValues(cv::LapseYear4), 0);
    EXPECT_EQ(CaseValues(cv::FaceAmount), 250000);
    EXPECT_EQ(CaseValues(cv::FirstOutlay), 3000 + 3000);  // the lump sum of field 101 and the first premium
    EXPECT_EQ(ledger_at("4P", 45), 6000);
    EXPECT_EQ(ledger_at("4P", 46), 3000);
    EXPECT_EQ(ledger_at("4P", 65), 0);
    EXPECT_EQ(CaseValues(cv::ModalPremium), 3000 - 0.0001);
    EXPECT_EQ(CaseValues(cv::LoanWithdrawalIndicator), 0);
    EXPECT_EQ(ReportText(rpt::InsuredName), "Alice Demo");
    EXPECT_EQ(ReportText(rpt::Sex), "Female");
    EXPECT_EQ(ReportText(rpt::StateName), "Ohio");
    EXPECT_EQ(ReportText(rpt::TaxTest), "GL");
    EXPECT_EQ(ReportText(rpt::RunTime), "09:30:00");
    EXPECT_EQ(ReportText(rpt::RunDate), "12-17-2026");
    EXPECT_EQ(ledger_at("8L", 45), 0);  // fields 363 and 369 are not set

    ScenarioLapseYear(1) = 0;
    SetReportTextVariables();
    EXPECT_EQ(CaseValues(cv::LapseYear1), 76);
    EXPECT_EQ(CaseValues(cv::LapseYear1Copy), 76);
}

TEST_F(DemoClientTest, ReportValuesOfTheClientWithRidersAndLoans) {
    calculate("Prop2.ACD");
    EXPECT_NE(ReportText(rpt::RiderCodes), "None");
    EXPECT_NE(ReportText(rpt::RiderCodes).find("ADB "), std::string::npos);
    EXPECT_EQ(CaseValues(cv::LoanWithdrawalIndicator), 1);  // loans, no withdrawals
    EXPECT_EQ(ledger_at("1Y", 45), 500000);  // the increase of year 6
    EXPECT_EQ(CaseValues(cv::ModeIndex), 4);             // monthly
    EXPECT_EQ(CaseValues(cv::PaymentsPerYear), 12);
}

// The result writer's road for a case with a solve code: the client file the case was read
// from is rewritten with what the case holds (no solve runs yet, so the client's own values).
TEST_F(DemoClientTest, ResultWriterRewritesTheClientFileOfASolvedCase) {
    calculate("Prop1.ACD");
    g_intClientUpdateCode = 8;
    PremiumAmountCy = rt::Currency::from_double(3123.456);
    for (Long a = 45; a <= 64; ++a) set_ledger("0P", a, 3123.46f);
    WriteCaseResults("", 0);
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    Integer rows = 0, count = 0;
    rt::Array<std::string> fields(0, 600);
    rt::Array2<Single> schedules(0, 8, 0, 120);
    ASSERT_EQ(read_client_data(company("Prop1.ACD"), rows, count, fields, schedules), 0);
    EXPECT_EQ(count, 999);  // the workbench's field count stays
    EXPECT_EQ(rows, 22);
    EXPECT_EQ(fields(1), "Demo, Alice");
    EXPECT_EQ(fields(37), "3123.46");
    EXPECT_EQ(fields(38), "A65");
    EXPECT_EQ(fields(101), "3000.00");
    EXPECT_FLOAT_EQ(schedules(3, 1), 3123.46f);
    EXPECT_FLOAT_EQ(schedules(3, 20), 3123.46f);
    EXPECT_EQ(schedules(3, 21), 0);
    EXPECT_EQ(schedules(1, 55), 250000);  // the face to the maturity age
}

// Alice with 50,000 paid at issue: the guideline test cuts the amount to her guideline
// single premium (guideline_reference.py's demo_alice_1, to the cent) and her first premium
// to 0, and the report values read the amount the test left, not the one entered.
TEST_F(DemoClientTest, ReportValuesReadTheLumpSumTheGuidelineTestCut) {
    rt::Array<std::string> fields(0, 0);
    rt::Array2<Single> schedules(0, 0, 0, 120);
    Integer rows = 0, count = 0;
    ASSERT_EQ(read_client_data(company("Prop1.ACD"), rows, count, fields, schedules), 0);
    fields(101) = "50000";
    rt::write_file(company("Cut.ACD"), client_file_bytes(count, rows, fields, schedules));
    calculate("Cut.ACD");
    const double single = read_tax_reference().at({"demo_alice_1", "premium", 45});
    const double cut = std::round(single * 100) / 100;
    ASSERT_NEAR(cut, 43447.15, 1e-9);
    EXPECT_NEAR(ComponentAmounts(1), cut, 0.005);
    EXPECT_NEAR(g_sngComponentTotal, cut, 0.005);
    EXPECT_EQ(ledger_at("0P", 45), 0);
    for (Long v : {3, 11, 122}) EXPECT_NEAR(CaseValues(v), cut, 0.005) << v;
    PrepareLedgerTotals();  // the driver's next step in FolioOne
    for (const char* c : {"4P", "5P", "7P", "8P"}) EXPECT_NEAR(ledger_at(c, 45), cut, 0.005) << c;
    EXPECT_NEAR(ledger_at("6P", 45), cut * 1.05, 0.005);  // accumulated at the totals' 5%
    EXPECT_NEAR(ledger_at("8P", 46), cut + ledger_at("4P", 46), 0.005);
}

}  // namespace
}  // namespace engine::ux::testing
