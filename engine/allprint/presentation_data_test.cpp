/*
 * Checks the exact text of the files that WritePresentationData leaves behind, and the headings
 * that ColumnHeadingText finds. The fixture fills the process-wide case values, ledger and report
 * file with one small case and installs a companion look-up. A test then changes a few of those
 * values, calls the writer and reads the output back as lines. The order matters: changes go in
 * after SetUp, which sets run kind 99 and ages 45 to 100, and before the write.
 */
#include "engine/allprint/presentation_data.h"

#include "engine/allprint/allprint_test_fixture.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/strings.h"
#include "tools/table_text.h"
#include "tests/support/row_name.h"

namespace engine::testing {
namespace {

// Program folder and user folder stay distinct in the link, so a test can tell by where a file
// turns up which of the two the writer chose.
class PresentationDataTest : public AllPrintTest {
protected:
    void SetUp() override {
        AllPrintTest::SetUp();
        link = CompanionLink{ProgDir, "Graph.exe", "Library", "Graph", UserDir};
        // FindCompanionLink is a plain function pointer, so the lambda cannot capture; it reaches
        // the link only because that member is static.
        FindCompanionLink = [](CompanionLink& l) {
            l = link;
            return true;
        };
        AgentData.redim(0, 60);
        product("UL");
        g_strCompanyID = "DEMOLIFE";
        // The blanks pad the name to 80 characters, while the header is expected to hold it
        // trimmed. The bridge file name below has blanks around it for the same reason.
        CompanyOptions.CompanyName = "Demo Life" + std::string(71, ' ');
        g_intRunKind = 99;
        g_intIssueAge = 45;
        g_intMaturityAge = 100;
        ControlText(ctl_text::PresentationBridge) = " Bridge.grf ";
        ReportCase.FirstName = "Alice Demo";
        ReportText(rpt::State) = "OH";
        ReportText(rpt::PlanType) = "UL";
        ReportText(rpt::PlanName) = "Flex UL";
        // Only 1C and 1W are printed by a report, so only they have a heading; this is what puts
        // "Cash" and "Death" in the header, with "Unused" between them.
        write_reports({definition(2, {{"1C", "#,##0", 0, -99, "Cash"}, {"1W", "#,##0", 0, -99, "Death"}})});
        // 1C by policy year: 1001, 1002, ...; 4P negative in year 2.
        put(prog("table.itf"),
            tools::compile_table_text("[#595 'Availability]\nkeys: 1, 3230,5,1, END\nrow: 00000 | Available \n"));
        ColumnByCode("1W");
        // Ledger rows are indexed by attained age, not policy year: age 45 is year 1 and holds
        // 1001, age 46 is year 2 and holds 1002.
        for (Integer a = 45; a <= 100; ++a) LedgerMatrix(ColumnByCode("1C"), a) = Single(1000 + a - 44);
        LedgerMatrix(ColumnByCode("4P"), 45) = 2500;
        LedgerMatrix(ColumnByCode("4P"), 46) = -300;
        // The guaranteed policy value and, below it by the surrender charge, the surrender value.
        LedgerMatrix(ColumnByCode("3C"), 45) = 5023;
        LedgerMatrix(ColumnByCode("3S"), 45) = 1783;
        // Year 2 already has a withdrawal of 50, so the negative premium of 300 must be added to
        // it, not replace it: 300 + 50 = 350.
        LedgerMatrix(ColumnByCode("2L"), 46) = 50;
        // Indexed by 1, unlike the age rows above. The factor 1.045 appears in the header as the
        // percentage "4.5".
        LedgerMatrix(ColumnByCode("1M"), 1) = 1.045f;
    }
    void TearDown() override {
        // The hook outlives the test, so it is cleared before the base fixture takes down the
        // folders and state.
        FindCompanionLink = nullptr;
        AllPrintTest::TearDown();
    }
    // The file ends in a line break, so the split yields one empty string after the last line. It
    // is dropped so that size() counts real lines; an empty line elsewhere is kept.
    std::vector<std::string> lines(const std::string& path) const {
        std::vector<std::string> out = rt::Split(bytes_of(path), "\r\n");
        if (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    static inline CompanionLink link;
};

TEST_F(PresentationDataTest, RunKind99WritesTheBridgeFileAloneInTheUserFolder) {
    WritePresentationData();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageItem);
    const std::vector<std::string> l = lines(user("Bridge.grf"));
    // One header, then one row for each age from 45 to 100 inclusive, which makes 56.
    ASSERT_EQ(l.size(), 1u + 56u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(l[0].rfind("\"Demo Life\",13,56,\"Alice Demo\",45,\"Flex UL\",\"4.5\",\"\",\"\",0,", 0), 0u) << l[0];
    EXPECT_NE(l[0].find(",\"Available\",\"OH\",\"Weful.cnt\",\"\",\"2000.1\",\"\",\"Cash\",\"Unused\",\"Death\","),
              std::string::npos)
        << l[0];
    EXPECT_NE(l[0].find(",\"UL3\","), std::string::npos);
    // Position 9 the guaranteed policy value; the guaranteed surrender value in the first of
    // the last three places, which the summary ledger prints, and 0 in the other two.
    EXPECT_EQ(l[1], "2500,0,1001,0,0,0,0,0,5023,0,1783,0,0");
    // The negative premium moves into the withdrawal and stays 0 in the ledger.
    EXPECT_EQ(l[2], "0,0,1002,0,0,350,0,0,0,0,0,0,0");
    EXPECT_EQ(LedgerMatrix(*column_variable("4P"), 46), 0);
    EXPECT_FALSE(rt::file_exists(user("DRIVE.GRA")));
    EXPECT_FALSE(rt::file_exists(user("STATUS.GRA")));
}

// One row of the table: the ages and the two case values that set the number of years, then the
// expected data lines, and the row count and age the header must give.
struct YearsCase {
    const char* name;
    Integer issue_age, final_age;
    double table_entry, offset;
    size_t rows;
    Integer header_rows, header_age;
};
// GoogleTest finds this by argument type and prints the row's name in a failure instead of its raw
// bytes.
void PrintTo(const YearsCase& row, std::ostream* os) { *os << row.name; }

class PresentationYearsTest : public PresentationDataTest, public ::testing::WithParamInterface<YearsCase> {};

TEST_P(PresentationYearsTest, RowsRunFromTheYearAfterTheOffsetToTheLedgerYears) {
    const YearsCase& c = GetParam();
    g_intIssueAge = c.issue_age;
    g_intMaturityAge = c.final_age;
    CaseValues(cv::LapseYear1) = c.table_entry;
    CaseValues(cv::InforceYears) = c.offset;
    WritePresentationData();
    const std::vector<std::string> l = lines(user("Bridge.grf"));
    ASSERT_EQ(l.size(), 1 + c.rows);
    // Splitting on plain commas is enough here, since no quoted text in the first five fields
    // contains one. Field 2 is the row count and field 4 the age.
    const std::vector<std::string> header = rt::Split(l[0], ",");
    EXPECT_EQ(header[2], std::to_string(c.header_rows));
    EXPECT_EQ(header[4], std::to_string(c.header_age));
}

// Ages 90 to 100 give 11 years, raised to 20. From 45 to 100 there are 56: an entry of 10 cuts
// them to 10, one of 60 changes nothing, and an offset of 5 leaves 51 rows starting at age 50.
INSTANTIATE_TEST_SUITE_P(Ledgers, PresentationYearsTest,
                         ::testing::Values(YearsCase{"AtLeastTwentyYears", 90, 100, 0, 0, 20, 20, 90},
                                           YearsCase{"TableEntryShortens", 45, 100, 10, 0, 10, 10, 45},
                                           YearsCase{"TableEntryBeyondLeaves", 45, 100, 60, 0, 56, 56, 45},
                                           YearsCase{"YearOffset", 45, 100, 0, 5, 51, 51, 50}),
                         kest::testing::RowName());

TEST_F(PresentationDataTest, OtherRunKindsWriteTheSetUpFilesIntoTheLinkFolder) {
    g_intRunKind = 3;
    g_strCompanyLabel = "Larkspur";
    // The asterisk stands for the company label, so the path written to STATUS.GRA has Larkspur in
    // its place and loses the trailing blanks.
    CompanyOptions.PennoricLibrary = "C:Present\\*\\Status" + std::string(20, ' ');
    WritePresentationData();
    EXPECT_EQ(bytes_of(user("DRIVE.GRA")), "\"\"\r\n");
    EXPECT_EQ(bytes_of(user("STATUS.GRA")), "1,1,1,\"\\Present\\Larkspur\\Status,ALMA\"\r\n");
    EXPECT_TRUE(rt::file_exists(user("Bridge.grf")));
}

TEST_F(PresentationDataTest, TheSalesProgramGetsButtonProWithItsOwnRows) {
    g_intRunKind = 12;
    CaseValues(cv::SexCode) = 2;
    ReportText(rpt::ProductLabel) = "Agency";
    ReportText(rpt::AgentName) = "Agent";
    WritePresentationData();
    const std::vector<std::string> l = lines(prog("BUTTON.PRO"));
    ASSERT_EQ(l.size(), 1u + 56u);
    EXPECT_EQ(l[0], "\"Agency\",\"\",\"Alice Demo\",\"Agent\",45, 2 , 0 , 0 , 0 , 56 , 0 ");
    // Year 2 again, in this program's own column order: premium 0, withdrawal 350, and the 1C
    // value 1002 in fifth place.
    EXPECT_EQ(l[2], "0,350,0,0,1002,0");
    EXPECT_FALSE(rt::file_exists(user("Bridge.grf")));
}

TEST_F(PresentationDataTest, AnAgentLineNeedsTheFirstAgentField) {
    // An address line alone yields an empty agent text. Once field 1 is filled, the licence number
    // and the address line appear too.
    AgentData(3) = "Main St";
    WritePresentationData();
    EXPECT_NE(bytes_of(user("Bridge.grf")).find(",\"\",0,"), std::string::npos);
    AgentData(1) = "Pat Agent";
    AgentData(28) = "L-77";
    WritePresentationData();
    EXPECT_NE(bytes_of(user("Bridge.grf")).find("\"Pat Agent(License Number L-77)/n/Main St/n//n//n/\""),
              std::string::npos);
}

TEST_F(PresentationDataTest, NoCompanionGivesError6AndNoFile) {
    FindCompanionLink = [](CompanionLink&) { return false; };
    WritePresentationData();
    EXPECT_EQ(g_intEngineError, kErrCompanionMissing);
    EXPECT_FALSE(rt::file_exists(user("Bridge.grf")));
}

TEST_F(PresentationDataTest, ColumnHeadingsComeFromTheReportThatPrintsTheColumn) {
    EXPECT_EQ(ColumnHeadingText(*column_variable("1C")), "Cash");
    EXPECT_EQ(ColumnHeadingText(0), "Unused");
    // 7Y is a known column that no report prints, so the result is empty, not "Unused".
    EXPECT_EQ(ColumnHeadingText(ColumnByCode("7Y")), "");
    // Kept last, because the missing file leaves the engine error set for whatever follows.
    ReportFilePath = prog("Missing.RPT");
    EXPECT_EQ(ColumnHeadingText(*column_variable("1C")), "Unused");
    // The run's error stays for the run to report.
    EXPECT_NE(g_intEngineError, 0);
}

}  // namespace
}  // namespace engine::testing
