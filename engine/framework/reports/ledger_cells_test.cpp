/*
 * Checks which value and which marker a ledger cell gets, and where a whole row prints them. The
 * fixture class builds a one-column definition and small helpers that place values by policy year;
 * the tests then set case values and globals and call cell_marker, cell_value or PrintLedgerCells.
 * The last test goes through the shared report state and compares the texts the test device
 * recorded.
 */
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/ledger_cells.h"

#include "engine/framework/core/company_options.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/reports/reports_test_fixture.h"

namespace engine::testing {
namespace {

class LedgerCellsTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        // The definition has a single 3C column, so marker() can change its code from case to case
        // and keep the cell the same.
        def = definition(2, {{"3C", "#,##0"}});
        def.LedgerColumn(1) = column("3C");
        // The loan and digit markers read these columns through v(), so they are requested before
        // any marker is asked for.
        column("1L");
        column("2L");
        column("3L");
        column("2Y");
    }
    std::string marker(Integer code, Integer year) {
        def.MarkerCode(1) = code;
        // Policy year 1 falls at the issue age, the same pairing of year and age the page composer
        // uses.
        return cell_marker(def, 1, year, g_intIssueAge + year - 1);
    }
    void at_year(const std::string& code, Integer year, float value) {
        // The row is an age, so this helper does not suit group M columns, which are read by year.
        LedgerMatrix(column(code), g_intIssueAge + year - 1) = value;
    }
    ReportDefinition def;
};

TEST_F(LedgerCellsTest, MarkersByCode) {
    CaseValues(cv::MinimumFaceYearBase) = 7;   // event year of code 0
    CaseValues(cv::LoanWithdrawalIndicator) = 2;
    CaseValues(402) = 7;   // " T" year of code 182 (event slot 198)
    CaseValues(198) = 7;
    CaseValues(cv::PremiumCutYear) = 3;
    CaseValues(cv::MecStatus) = 2;
    // Supplies the year 4 that the code -3 case expects; the 9 in the next slot does the same for
    // code 1010.
    CaseValues(cv::JuvenileInsured) = 4;
    CaseValues(310) = 9;
    at_year("3C", 1, 500);  // the cell's own value; 0 in the other years
    at_year("1L", 2, 100);
    at_year("2L", 2, 50);
    at_year("1L", 6, -20);
    at_year("2Y", 1, 3);
    ReportText(rpt::PremiumMode) = "alpha";
    def.MarkerYear(1) = 5;
    // Cases in year 2 combine several rules: 3C is 0 there, 1L is 100 and 2L is 50, so code 193
    // gives "*" + "L" + "PS".
    const struct {
        Integer code, year;
        const char* expected;
    } cases[] = {
        {0, 7, "#"},      {0, 6, ""},       {182, 7, "# T"}, {-1, 3, "&"},  {-1, 4, ""},
        {-2, 2, "*"},     {-2, 1, ""},      {-3, 4, "**"},   {-4, 6, "*"},  {-4, 5, ""},
        {190, 2, "LW"},   {191, 2, "LPS"},  {192, 2, "D"},   {193, 2, "*LPS"}, {194, 3, "&"},
        {1010, 9, "**"},  {10190, 2, "LW"}, {10190, 6, "R"}, {10500, 1, "3"}, {11000, 1, "A"},
        {12345, 1, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(marker(c.code, c.year), c.expected) << "code " << c.code << " year " << c.year;
    ReportText(rpt::PremiumMode) = " alpha";
    EXPECT_EQ(marker(11000, 1), "");
}

TEST_F(LedgerCellsTest, CarrierRulesOfTheMarkers) {
    CaseValues(cv::MinimumFaceYearBase) = 7;
    CaseValues(cv::LoanWithdrawalIndicator) = 2;
    // Gives code 180 its tax year 7, so the " T" can show without the "#".
    CaseValues(cv::MonthlyDeduction) = 7;
    g_strCompanyID = "TORVANE";
    EXPECT_EQ(marker(0, 7), "");
    EXPECT_EQ(marker(180, 7), " T");  // the "#" never, the " T" still
    g_strCompanyID = "PADRIKO";
    EXPECT_EQ(marker(-2, 2), "");     // no zero-value asterisk for this carrier
    g_strCompanyID = "RODEVO";
    // Year 6 is now age 95 + 6 - 1 = 100, where this carrier's asterisk ends; year 5 is age 99 and
    // keeps it.
    g_intIssueAge = 95;
    EXPECT_EQ(marker(-2, 6), "");     // age 100
    EXPECT_EQ(marker(-2, 5), "*");
}

TEST_F(LedgerCellsTest, ValuesByAgeExceptGroupMByYear) {
    def = definition(2, {{"5M"}, {"3C"}, {"1P"}, {"1P"}});
    def.LedgerColumn(1) = column("5M");
    def.LedgerColumn(2) = column("3C");
    def.LedgerColumn(3) = 850;  // a marker-only column
    def.LedgerColumn(4) = -3;   // outside the ledger
    // The two cells hold different numbers in rows 4 and issue age + 3, so a mix-up of year and
    // age would show.
    LedgerMatrix(column("5M"), 4) = 44;                 // policy year 4
    LedgerMatrix(column("3C"), g_intIssueAge + 3) = 33;  // the age of year 4
    float v = 0;
    EXPECT_TRUE(cell_value(def, 1, 4, g_intIssueAge + 3, v));
    EXPECT_EQ(v, 44);
    EXPECT_TRUE(cell_value(def, 2, 4, g_intIssueAge + 3, v));
    EXPECT_EQ(v, 33);
    EXPECT_FALSE(cell_value(def, 3, 4, g_intIssueAge + 3, v));
    EXPECT_FALSE(cell_value(def, 4, 4, g_intIssueAge + 3, v));
}

TEST_F(LedgerCellsTest, RowPrintsValuesMarkersAndStopsAfterTheColumnsLastYear) {
    def = definition(2, {{"3C", "#,##0"}, {"3C", "#,##0", 0, -4}, {"3C", "#,##0", 0, 10190}});
    for (Integer c = 1; c <= 3; ++c) def.LedgerColumn(c) = column("3C");
    def.ColumnLastYear(1) = 10;
    def.MarkerYear(2) = 5;
    def.HeadingStyle(2) = 2;
    ReportDefinitions.redim(1, 1);
    // PrintLedgerCells reads the definition from shared state, so the local one is copied there
    // once it is complete.
    ReportDefinitions(1) = def;
    CurrentDefinition = 1;
    ComposeMode = kComposeOutput;
    // The right edges of columns 1 to 3 become 200, 300 and 400.
    for (Integer c = 0; c <= 3; ++c) ColumnX(c) = 100 * c + 100;
    at_year("3C", 11, 1500);
    at_year("1L", 11, 7);
    CaseValues(cv::CaliforniaAgeRule) = 1;
    CurrentPrintY = 300;
    PrintLedgerCells(11, g_intIssueAge + 10);
    std::vector<std::string> texts;
    // x is where a text starts: "1,500" begins 35 units left of edge 300, "L" 6 units left of edge
    // 400, and the asterisk at 300 + 1.
    for (const DrawnText& t : device.texts) texts.push_back(t.text + (t.bold ? "(b)" : "") + "@" + std::to_string(int(t.x)));
    // Column 1 is blank after year 10; column 2 right-aligned and bold, its marker one unit
    // past the edge; column 3 prints its letters in the value's place.
    EXPECT_EQ(texts, (std::vector<std::string>{"1,500(b)@265", "*@301", "L@394"}));
}

}  // namespace
}  // namespace engine::testing
