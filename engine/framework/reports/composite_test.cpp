/*
 * Tests the composite case through real files: the fixture saves every case as a bridge file plus
 * a control file, writes and reads the run's own control file, calls CombineCases and then checks
 * the global ledger, texts and case tables. A saved ledger value is the case's base plus the
 * policy year, so an expected sum shows which case and which year landed in a row. The order is
 * cases first, then the run's control file, which carries the case count and the options, then
 * CombineCases. The failure tests take these steps one by one, so that they can spoil or leave out
 * one input in between.
 */
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/composite.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/core_test_fixture.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/listed_cases.h"
#include "engine/framework/core/product_file.h"
#include "tests/support/row_name.h"

namespace engine::testing {
namespace {

// One saved case of a composite: its issue age, insured name and ledger values, where
// every summed or side-by-side column holds base + the policy year.
struct SavedCase {
    Integer issue_age;
    std::string name;
    Single base;
    double years_to_print = 0;  // CaseValues(cv::PremiumRaised)
    // A double and not an Integer, so that a test can store a value such as 250000 here.
    double control_value2 = -1;  // ControlValues(2) of its control file; -1: the issue age
};

class CompositeTest : public CoreTest {
protected:
    // The ledger columns, listed cases and composite tables are globals that outlive a test, so
    // they are reset here before anything is saved.
    void SetUp() override {
        CoreTest::SetUp();
        reset_ledger_columns();
        reset_listed_cases();
        reset_composite();
        g_strSession = "Control";
    }

    // Writes case k's bridge file and control file as the main program leaves them.
    void save_case(Integer k, const SavedCase& s) {
        allocate_case_arrays();
        // Every case starts from a fresh column layout; otherwise the columns of the case saved
        // before it would still be assigned.
        reset_ledger_columns();
        ReportText(rpt::ClientFile) = "Case " + std::to_string(k);
        ReportText(rpt::IssueAge) = std::to_string(s.issue_age);
        ReportText(rpt::State) = s.name;
        ReportText(rpt::PlanName) = "Policy " + std::to_string(k);
        ClientData(5) = "OH";
        CaseValues(cv::FaceAmount) = 100000 * k;
        CaseValues(cv::LoanWithdrawalIndicator) = 7;
        CaseValues(cv::PremiumRaised) = s.years_to_print;
        // Columns in an order of the case's own, so the composite must find them by code.
        for (const char* code : {"1W", "7P", "3S", "6P", "3P", "2P", "1P", "0P"}) {
            const Integer col = ColumnByCode(code);
            // Rows are attained ages, so policy year 1 sits in the row of the issue age: base 2000
            // at issue age 45 gives 2001 in row 45 and 2077 in row 121.
            for (Integer a = s.issue_age; a <= kLedgerAgeLast; ++a)
                LedgerMatrix(col, a) = s.base + Single(a - s.issue_age + 1);
        }
        ProductRecord.set_PlanSeries("UL" + std::to_string(k));
        const std::string bridge = user("Case" + std::to_string(k) + ".brg");
        WriteBridgeFile(bridge);
        ControlFileData d;
        d.text(8) = bridge;
        d.text(12) = "PRINT";
        // A negative control_value2 falls back to the issue age; zero or more is written as given.
        d.values(2) = s.control_value2 >= 0 ? s.control_value2 : s.issue_age;
        // The two zeros are fixed text, so k from 1 to 9 gives a three-digit number such as
        // Cont002.txt.
        write_control_data(user("Cont00" + std::to_string(k) + ".txt"), d);
    }

    // Writes the run's control file and reads it straight back, because CombineCases takes the
    // case count and options from the control texts in memory. The count may differ from the
    // number of cases saved, which the missing-file test uses.
    void save_run(Integer cases, const std::string& options) {
        ControlFileData d;
        d.text(2) = "Ver: 1.0";
        d.text(12) = "PRINT";
        d.text(19) = std::to_string(cases);
        d.text(20) = options;
        write_control_data(user("Control.txt"), d);
        ReadControlFile(user("Control.txt"));
    }

    void combine(const std::vector<SavedCase>& cases, const std::string& options) {
        for (size_t k = 0; k < cases.size(); ++k) save_case(Integer(k + 1), cases[k]);
        save_run(Integer(cases.size()), options);
        CombineCases();
    }

    static Single at(const char* code, rt::Long row) { return LedgerMatrix(*column_variable(code), row); }
    // Counts the rows whose 10Z column is exactly 1, over the whole second dimension; each
    // comparison adds 0 or 1.
    static Integer printed_years() {
        Integer n = 0;
        for (rt::Long y = LedgerMatrix.lbound(2); y <= LedgerMatrix.ubound(2); ++y)
            n += LedgerMatrix(*column_variable("10Z"), y) == 1;
        return n;
    }
};

TEST_F(CompositeTest, TwoCasesAgedFortyAndFortyFiveAddUpFromAgeForty) {
    combine({{40, "Ann Lee", 1000}, {45, "Bo Lee", 2000}}, "DETAIL,Y10");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(g_intIssueAge, 40);
    EXPECT_EQ(ReportText(rpt::IssueAge), "40");
    EXPECT_EQ(g_strProductCode, "GP");
    // Three NUL characters: the plan series of the last case read, UL2, must not stay in the
    // composite's product record.
    EXPECT_EQ(ProductRecord.PlanSeries(), std::string(3, '\0'));
    // Summed codes hold columns 1 to 8 in their list order: 00P, ..., 03S, 01W.
    EXPECT_EQ(*column_variable("0P"), 1);
    EXPECT_EQ(*column_variable("1W"), 8);
    // Policy year 1 of the second case (age 45) adds into the row of age 40.
    EXPECT_EQ(LedgerMatrix(1, 40), 1001 + 2001);
    // Row 41 is policy year 2 of both cases, although the second case saved that year in its own
    // row 46.
    EXPECT_EQ(LedgerMatrix(8, 41), 1002 + 2002);
    // The second case is 5 years shorter: its last year 77 lands on age 116.
    EXPECT_EQ(LedgerMatrix(1, 116), 1077 + 2077);
    // Row 117 is policy year 78, which only the first case reaches, so its 1078 stands alone.
    EXPECT_EQ(LedgerMatrix(1, 117), 1078);
    // Side by side: case k, code j in column 8 + (k - 1) x 4 + j; 03P first.
    EXPECT_EQ(*column_variable("1K"), 9);
    EXPECT_EQ(*column_variable("8K"), 16);
    // The same row 40 holds year 1 of both cases: case 1 in column 9, and case 2 in column 8 + 4 +
    // 1 = 13.
    EXPECT_EQ(LedgerMatrix(9, 40), 1001);
    EXPECT_EQ(LedgerMatrix(13, 40), 2001);
    // The longer case runs 82 years, from age 40 to age 121, and sets the composite's last age.
    EXPECT_EQ(g_intMaturityAge, 40 + 82 - 1);
    EXPECT_EQ(CaseList(0, 0), "0002");
    EXPECT_EQ(CaseList(2, 1), "Case 2");
    EXPECT_EQ(CaseList(2, 2), "UL2");
    EXPECT_EQ(CaseList(2, 3), "121");
    EXPECT_EQ(CaseControlValues(2, 2), 45);
}

TEST_F(CompositeTest, AControlValuePastAnIntegerIsComparedAsItStands) {
    // A control file whose second value holds a face amount is no younger case: only a
    // smaller value becomes the composite's age.
    combine({{40, "Ann Lee", 1000}, {45, "Bo Lee", 2000, 0, 250000}}, "DETAIL,Y10");
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem) << ReportText(rpt::MessageDetail);
    // The smaller value wins: 250000 is not below 40, so the age stays 40, while the case table
    // still keeps 250000 unchanged.
    EXPECT_EQ(g_intIssueAge, 40);
    EXPECT_EQ(CaseControlValues(2, 2), 250000);
}

TEST_F(CompositeTest, YearsPrintWithAgeAndPolicyYearLabels) {
    combine({{40, "Ann Lee", 1000}, {45, "Bo Lee", 2000}}, "DETAIL,Y10");
    EXPECT_EQ(printed_years(), 10);
    // Column 10Z is read by policy year, here row 10, whereas the label columns -2 and -1 are read
    // by age. Year 10 is therefore row 40 + 10 - 1 = 49, and row 50 has no label. Column -1 holds
    // the age at the end of the year, 41 in row 40.
    EXPECT_EQ(at("10Z", 10), 1);
    EXPECT_EQ(LedgerMatrix(-2, 40), 1);
    EXPECT_EQ(LedgerMatrix(-2, 49), 10);
    EXPECT_EQ(LedgerMatrix(-1, 40), 41);
    EXPECT_EQ(LedgerMatrix(-2, 50), 0);
    EXPECT_EQ(CaseValues(cv::FaceAmount), 0);  // detail keeps no case values
}

TEST_F(CompositeTest, SameNamesStandAndDifferentNamesVary) {
    combine({{40, "Ann Lee", 1}, {50, "Ann Lee", 2}, {45, "Ann Lee", 3}}, "DETAIL,Y10");
    EXPECT_EQ(ReportText(rpt::State), "Ann Lee");
    // Every case saved OH in this slot, but the composite puts the common insured name there; the
    // OH of each case survives in DspVar.
    EXPECT_EQ(ClientData(5), "Ann Lee");
    EXPECT_EQ(ReportText(rpt::PlanName), "*Varies*");
    EXPECT_EQ(DspVar(2, 5), "OH");
    EXPECT_EQ(OdspVar(3, 8), "Policy 3");
    // Case 2 saved a face amount of 100000 x 2, kept here as its own number and not as a sum.
    EXPECT_EQ(CalcVar(2, 1), 200000);
}

TEST_F(CompositeTest, DifferentInsuredNamesPrintVaries) {
    combine({{40, "Ann Lee", 1}, {45, "Bo Lee", 2}}, "DETAIL,Y10");
    EXPECT_EQ(ReportText(rpt::State), "*Varies*");
    // The time follows the date after one blank, with am or pm directly behind the minutes. Only
    // the form is checked, since the value depends on the clock.
    EXPECT_TRUE(
        std::regex_match(ReportText(rpt::RunDate), std::regex("[A-Z][a-z]+ [0-9]{1,2}, [0-9]{4} [0-9]{1,2}:[0-9]{2}[ap]m")))
        << ReportText(rpt::RunDate);
    EXPECT_EQ(ReportText(102), "Ver: 1.0");
}

struct YearsCase {
    const char* name;
    const char* options;
    // Saved as years_to_print of the case aged 40 and the case aged 45; only the LONGEST option
    // makes them matter in these rows.
    double first_years, second_years;
    Integer printed;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// YearsCase; a failure then shows the row's name instead of raw bytes.
void PrintTo(const YearsCase& row, std::ostream* os) { *os << row.name; }

class CompositeYearsTest : public CompositeTest, public ::testing::WithParamInterface<YearsCase> {};

TEST_P(CompositeYearsTest, PrintsTheYearsTheOptionsAsk) {
    const YearsCase& y = GetParam();
    combine({{40, "A", 1, y.first_years}, {45, "B", 2, y.second_years}}, y.options);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(printed_years(), y.printed);
}

// The cases are aged 40 and 45. A65 prints 65 - 40 = 25 years, LONGEST takes the larger of 12 and
// 30.4 and gives 30, and Y200 is cut to the 82 years from age 40 to 121.
INSTANTIATE_TEST_SUITE_P(Options, CompositeYearsTest,
                         ::testing::Values(YearsCase{"YearLetter", "DETAIL,Y10", 0, 0, 10},
                                           YearsCase{"AgeLetter", "DETAIL,A65", 0, 0, 25},
                                           YearsCase{"Longest", "DETAIL,LONGEST", 12, 30.4, 30},
                                           YearsCase{"LongestAtLeastOne", "DETAIL,LONGEST", 0, 0, 1},
                                           YearsCase{"CutToTheLongestDuration", "DETAIL,Y200", 0, 0, 82},
                                           YearsCase{"BelowOneCountsAsOne", "DETAIL,0", 0, 0, 1},
                                           YearsCase{"SummaryPrintsEveryYear", "SUMMARY,Y10", 0, 0, 82},
                                           // The keywords are written in capitals; another spelling is
                                           // an ordinary option.
                                           YearsCase{"LowerCaseSummaryIsADetail", "summary,Y10", 0, 0, 10},
                                           YearsCase{"LowerCaseLongestIsAYear", "DETAIL,longest", 12, 30.4, 1}),
                         kest::testing::RowName());

TEST_F(CompositeTest, SummaryTotalsTheCaseValuesWithTheListedOnesCleared) {
    combine({{40, "A", 1}, {45, "B", 2}}, "SUMMARY,Y10");
    // 100000 from case 1 plus 200000 from case 2. The indicator was saved as 7 in both cases, so a
    // plain total would be 14; the expected 0 shows that it is cleared.
    EXPECT_EQ(CaseValues(cv::FaceAmount), 300000);
    EXPECT_EQ(CaseValues(cv::LoanWithdrawalIndicator), 0);
}

TEST_F(CompositeTest, AMissingCaseControlFileStopsWith956) {
    save_case(1, {40, "A", 1});
    // The run asks for two cases while only Cont001.txt was written, so reading case 2 fails.
    save_run(2, "DETAIL,Y10");
    CombineCases();
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
}

TEST_F(CompositeTest, AnUnreadableBridgeFileStopsWith1503AndItsPath) {
    save_case(1, {40, "A", 1});
    save_case(2, {45, "B", 2});
    // Overwrites the good bridge file after save_case, so the control file of case 2 still names
    // an existing path and only the content is wrong.
    put(user("Case2.brg"), "not a bridge file");
    save_run(2, "DETAIL,Y10");
    CombineCases();
    EXPECT_EQ(g_intEngineError, kErrCompositeBridgeFile);
    EXPECT_EQ(ReportText(rpt::MessageDetail), user("Case2.brg"));
}

TEST_F(CompositeTest, ASummedCodeOffItsColumnStopsWith1500) {
    save_case(1, {40, "A", 1});
    save_run(1, "DETAIL,Y10");
    // Must come after save_case, which allocates the case arrays and needs all eight columns. 07P
    // is the sixth summed code, the first without a column, hence the 6 in g_sngMessageValue3.
    LedgerMatrix.redim(kLedgerColumnFirst, 5, kLedgerAgeFirst, kLedgerAgeLast);  // room for five codes only
    CombineCases();
    EXPECT_EQ(g_intEngineError, kErrCompositeSumColumn);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "07P");
    EXPECT_EQ(g_sngMessageValue2, 0);
    EXPECT_EQ(g_sngMessageValue3, 6);
}

TEST_F(CompositeTest, AnEarlierErrorLeavesTheCaseAlone) {
    g_intEngineError = 956;
    save_run(2, "DETAIL,Y10");
    CombineCases();
    // SetUp left CaseList unallocated, so this shows that CombineCases returned before it built
    // its tables.
    EXPECT_FALSE(CaseList.allocated());
}

}  // namespace
}  // namespace engine::testing
