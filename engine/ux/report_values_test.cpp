// The report values of a projected UX case: lapse years, annualised premiums by mode, the
// year withdrawals first pass the premiums, the policy values and the two logged errors.
#include <gtest/gtest.h>

#include "engine/framework/core/case_value_slots.h"
#include "engine/ux/report_test_fixture.h"
#include "engine/ux/report_values.h"

namespace engine::ux::testing {
namespace {

// Each test starts from the case that read_projected() leaves, overwrites the globals, ledger
// columns or case values it is about, runs set_report_values() and reads the results back from the
// case values or the ledger. All of that is shared global state, so table tests read the case
// again for every row. Changes made after read_projected() act on the hook alone, because the
// projection is not run again.
class ReportValuesTest : public ReportCaseTest {};

TEST_F(ReportValuesTest, LapseYearsOfEachScenarioAndTheirInForceDefault) {
    struct Row {
        const char* name;
        Integer issue_age, lapse1, lapse3, lapse6, lapse2, lapse4;
        double cv60, cv62, cv58;
    };
    // The in-force default is not one fixed age less the issue age: issue age 45 gives 76, a sum
    // of 121, while issue age 0 gives 120.
    const Row rows[] = {
        {"in force to the end", 45, 0, 0, 0, 0, 0, 76, 76, 76},
        {"each lapses", 45, 12, 9, 15, 7, 5, 12, 9, 15},
        {"issue age 0", 0, 0, 0, 0, 0, 0, 120, 120, 120},
    };
    for (const Row& r : rows) {
        read_projected();
        g_intIssueAge = r.issue_age;
        ScenarioLapseYear(1) = r.lapse1;
        ScenarioLapseYear(3) = r.lapse3;
        ScenarioLapseYear(6) = r.lapse6;
        ScenarioLapseYear(2) = r.lapse2;
        ScenarioLapseYear(4) = r.lapse4;
        CaseValues(cv::HistoryYears) = 20;
        set_report_values();
        EXPECT_EQ(CaseValues(cv::LapseYear1), r.cv60) << r.name;
        EXPECT_EQ(CaseValues(cv::LapseYear1Copy), r.cv60) << r.name;
        EXPECT_EQ(CaseValues(cv::LapseYear3), r.cv62) << r.name;
        EXPECT_EQ(CaseValues(cv::LapseYear3Copy), r.cv62) << r.name;
        EXPECT_EQ(CaseValues(cv::LapseYear6), r.cv58) << r.name;
        EXPECT_EQ(CaseValues(cv::LapseYear6Copy), r.cv58) << r.name;
        // Scenarios 2 and 4 get no in-force default: a lapse year of 0 is reported as 0.
        EXPECT_EQ(CaseValues(cv::LapseYear2), r.lapse2) << r.name;
        EXPECT_EQ(CaseValues(cv::LapseYear4), r.lapse4) << r.name;
        // A lapse in scenario 2 replaces the history years, so the 20 set above becomes 7 in the
        // second row and stays 20 in the others.
        EXPECT_EQ(CaseValues(cv::HistoryYears), r.lapse2 > 0 ? r.lapse2 : 20) << r.name;
        // The ages the summary prints: the ledger's age at the end of the lapse year, and the
        // ledger's last age for a basis in force to the end.
        EXPECT_EQ(CaseValues(530), r.lapse1 > 0 ? r.issue_age + r.lapse1 : 0) << r.name;
        // Issue age 45 with a lapse in year 9 gives age 54; without a lapse the slot holds 0, not
        // the last age.
        EXPECT_EQ(CaseValues(531), r.lapse3 > 0 ? r.issue_age + r.lapse3 : 0) << r.name;
        EXPECT_EQ(CaseValues(532), r.lapse6 > 0 ? r.issue_age + r.lapse6 : 0) << r.name;
        EXPECT_EQ(CaseValues(533), g_intMaturityAge + 1) << r.name;
        EXPECT_EQ(g_intScenarioIndex, 1) << r.name;
    }
}

TEST_F(ReportValuesTest, AnnualisedPremiumByModeWithTheLumpSumInTheFirstYear) {
    struct Row {
        const char* mode;
        Single factor;
        const char* lump_sum;
        float first_year, second_year;
        double cv21;
    };
    // The premium is 3000 a year. Monthly, 3000 * 0.0875 = 262.50 a payment and 3150 over twelve;
    // quarterly, 3000 * 0.26 = 780 and 3120 over four. The lump sum adds to the first year only:
    // 3000 + 5000 = 8000.
    const Row rows[] = {
        {"Annual", 1, "5000", 8000, 3000, 3000 - 0.0001},
        {"Monthly", 0.0875f, "0", 3150, 3150, 262.5},
        {"Quarterly", 0.26f, "0", 3120, 3120, 780},
    };
    for (const Row& r : rows) {
        client({{10, r.mode}, {17, "Yes"}, {100, r.lump_sum}});
        // All eight factors get the row's value, so the expected amounts do not depend on which of
        // them the hook reads.
        for (int m = 1; m <= 8; ++m) product.set_single(750 + 4 * (m - 1), r.factor);
        read_projected();
        set_report_values();
        EXPECT_FLOAT_EQ(ledger_at("4P", 45), r.first_year) << r.mode;
        EXPECT_FLOAT_EQ(ledger_at("4P", 46), r.second_year) << r.mode;
        EXPECT_FLOAT_EQ(ledger_at("4P", 65), 0) << r.mode;  // the premiums stop after 20 years
        // The tolerance is far below 0.0001, so the small deduction in the annual row is really
        // checked.
        EXPECT_NEAR(CaseValues(cv::ModalPremium), r.cv21, 1e-9) << r.mode;
        EXPECT_EQ(ledger_at("1Y", 60), 250000) << r.mode;
        EXPECT_EQ(ledger_at("2Y", 60), 1) << r.mode;
    }
}

TEST_F(ReportValuesTest, FirstYearWithdrawalsPassPremiumsByMoreThanFiveCents) {
    struct Row {
        const char* name;
        const char* field104;
        Single year7, year8;
        double expected;
    };
    // Premiums total 5000 and 2500 is withdrawn in year 6. A further 2500.10 in year 7 passes them
    // by 0.10, so the answer is 7. With 2500.04 the excess is within five cents, and it takes the
    // 1 withdrawn in year 8 to pass the limit.
    const Row rows[] = {
        {"by 0.10 in year 7", "YES", 2500.10f, 9999, 7},
        {"by 0.04 in year 7, then in year 8", "Yes", 2500.04f, 1, 8},
        {"never by more than 0.05", "YES", 2500.04f, 0, 0},
        {"not asked", "No", 2500.10f, 9999, 0},
    };
    for (const Row& r : rows) {
        read_projected();
        ClientData(104) = r.field104;
        // The zeros from age 50 on matter: premiums left there by the projection would raise the
        // total the withdrawals must pass.
        for (Long a = 45; a <= 99; ++a) set_ledger("0P", a, a < 50 ? 1000 : 0);
        set_ledger("2L", 50, 2500);
        set_ledger("2L", 51, r.year7);
        set_ledger("2L", 52, r.year8);
        set_report_values();
        EXPECT_EQ(CaseValues(cv::WithdrawalYear), r.expected) << r.name;
        // The indicator follows the withdrawals themselves, so it is 2 even in the row where field
        // 104 says No.
        EXPECT_EQ(CaseValues(cv::LoanWithdrawalIndicator), 2) << r.name;
    }
}

TEST_F(ReportValuesTest, PolicyPremiumAndSurrenderValues) {
    read_projected();
    const Single premiums[] = {1000, 1100, 1200, 1300, 1400};
    for (int j = 0; j < 5; ++j) set_ledger("0P", 45 + j, premiums[j]);
    SurrenderYears = 10;
    // The charge falls from 800 in year 1 to 100 in year 8, two years short of the surrender years
    // set above.
    for (Long j = 1; j <= 8; ++j) SegmentCharge(j) = 100.0f * static_cast<Single>(9 - j);
    // A marker that no charge could produce: it shows that slot 111 is not written, where a 0
    // would look like a year without a charge.
    CaseValues(111) = -1;
    set_report_values();
    EXPECT_EQ(CaseValues(cv::DeathBenefitAtIssue), 1800);
    EXPECT_EQ(CaseValues(cv::FirstOutlay), 1000);
    EXPECT_EQ(CaseValues(cv::AccountValueAtIssue), 2500);
    EXPECT_EQ(CaseValues(cv::SurrenderValueAtIssue), 2000);
    // The divisor is the Single 1.045 widened to double; the double constant 1.045 would miss by
    // more than the tolerance.
    EXPECT_NEAR(CaseValues(cv::DiscountedAccountValue), 2500 / static_cast<double>(1.045f), 1e-9);
    // This is the account value less the surrender value, 2500 - 2000, and not the first segment
    // charge of 800 that slot 101 reports.
    EXPECT_EQ(CaseValues(cv::SurrenderChargeAtIssue), 500);
    // With these inputs the result is negative, about 1000 - 2392.34 = -1392.34, and the hook does
    // not floor it at zero.
    EXPECT_NEAR(CaseValues(cv::FirstYearCharges), 1000 - CaseValues(cv::DiscountedAccountValue), 1e-9);
    EXPECT_NEAR(CaseValues(cv::FirstYearInterest), 2500 - CaseValues(cv::DiscountedAccountValue), 1e-9);
    // 80% of the premiums of the first 2 to 5 years.
    EXPECT_DOUBLE_EQ(CaseValues(192), 1680);
    // For three years: 0.8 * (1000 + 1100 + 1200) = 2640.
    EXPECT_DOUBLE_EQ(CaseValues(193), 2640);
    EXPECT_DOUBLE_EQ(CaseValues(194), 3680);
    EXPECT_DOUBLE_EQ(CaseValues(195), 4800);
    EXPECT_EQ(CaseValues(cv::SurrenderChargeYears), 8);  // the last year with a charge
    EXPECT_EQ(CaseValues(101), 800);
    EXPECT_EQ(CaseValues(110), 0);
    EXPECT_EQ(CaseValues(111), -1);  // past the surrender years: left alone
    EXPECT_EQ(CaseValues(cv::IssueAge), 45);
    EXPECT_EQ(CaseValues(cv::FaceAmount), 250000);
    EXPECT_EQ(CaseValues(cv::SurvivorFace), 250000);
}

TEST_F(ReportValuesTest, IncomeSolveWithoutLoansOrWithdrawalsIsLoggedAndTheHookGoesOn) {
    struct Row {
        const char* name;
        Single withdrawal;
        double loans_at_issue;
        Integer error;
        double indicator;
    };
    // Either a ledger withdrawal or a loan already on the policy is enough to avoid error 103; the
    // indicator tells them apart, 2 for the withdrawal and 1 for the loan.
    const Row rows[] = {
        {"neither", 0, 0, 103, 0},
        {"a withdrawal", 500, 0, 0, 2},
        {"a loan carried in", 0, 1000, 0, 1},
    };
    for (const Row& r : rows) {
        read_projected();
        g_intClientUpdateCode = 9;
        set_ledger("2L", 60, r.withdrawal);
        CaseValues(cv::InforceRegularLoan) = r.loans_at_issue;
        set_report_values();
        EXPECT_EQ(g_intEngineError, r.error) << r.name;
        EXPECT_EQ(CaseValues(cv::LoanWithdrawalIndicator), r.indicator) << r.name;
        EXPECT_EQ(CaseValues(cv::AccountValueAtIssue), 2500) << r.name;  // later values are still filled
        EXPECT_EQ(error_file().find("An income solve") != std::string::npos, r.error != 0) << r.name;
        // The log must go before the next row, or the message from the first row would still be
        // found where none is expected.
        if (rt::file_exists(session_file(".ERR"))) rt::kill(session_file(".ERR"));
    }
}

TEST_F(ReportValuesTest, SevenPayLimitWithoutTheOwnersExactYesIsLogged) {
    struct Row {
        Integer mec_state;
        const char* field105;
        Integer error;
    };
    // Field 105 must match "Yes" in exact case, unlike field 104, where "YES" also counts. It
    // matters in state 1 only: state 2 with "No" logs nothing.
    const Row rows[] = {{1, "YES", 55}, {1, "Yes", 0}, {2, "No", 0}};
    for (const Row& r : rows) {
        read_projected();
        MecState = r.mec_state;
        ClientData(105) = r.field105;
        set_report_values();
        EXPECT_EQ(g_intEngineError, r.error) << r.field105;
        EXPECT_EQ(CaseValues(cv::MecStatus), r.mec_state) << r.field105;
    }
}

TEST_F(ReportValuesTest, JointCaseReportsBothAgesAndNoTemporaryFlatExtra) {
    read_projected();
    ProductRecord.set_PlanKind("J");
    CoverageRecords(0).IssueAge = 50;
    CoverageRecords(5).IssueAge = 45;
    SavedFlatExtras(0) = 5;
    SavedFlatExtras(5) = 2.5f;
    set_report_values();
    // The joint plan reports 0 although both lives have a saved flat extra.
    EXPECT_EQ(CaseValues(cv::TemporaryFlatExtra), 0);
    EXPECT_EQ(CaseValues(cv::FirstLifeAge), 50);
    EXPECT_EQ(CaseValues(cv::SecondLifeAge), 45);
    EXPECT_EQ(CoverageRecords(5).TemporaryFlatExtra.to_double(), 2.5);  // restored from the saved values

    // Only the plan kind changes before the second run, so the 5 now reported is the saved flat
    // extra of coverage 0.
    ProductRecord.set_PlanKind(" ");
    set_report_values();
    EXPECT_EQ(CaseValues(cv::TemporaryFlatExtra), 5);
}

TEST_F(ReportValuesTest, JuvenileInsuredsAndRatedOthers) {
    read_projected();
    CoverageRecords(0).IssueAge = 17;
    CoverageRecords(2).IssueAge = 10;
    CoverageRecords(2).Amount = rt::Currency::from_double(25);
    // The rating sits on coverage 3 alone, so a rated life other than coverage 0 is enough to set
    // the flag.
    CoverageRecords(3).TableRating = 2;
    set_report_values();
    EXPECT_EQ(CaseValues(cv::RateList2), 1);
    EXPECT_EQ(CaseValues(cv::JuvenileInsured), 1);
    EXPECT_EQ(CaseValues(cv::TableRated), 1);

    ClientData(4) = "Uninsurable";
    CoverageRecords(2).Amount = rt::Currency{};
    // The ages are still 17 and 10, so age alone does not raise these flags. The second run also
    // shows that the hook writes them back to 0 after an earlier 1.
    set_report_values();
    EXPECT_EQ(CaseValues(cv::RateList2), 0);
    EXPECT_EQ(CaseValues(cv::JuvenileInsured), 0);
}

}  // namespace
}  // namespace engine::ux::testing
