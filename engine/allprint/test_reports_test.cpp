// The calculation engines' test reports: the fixed reports, the rate ledgers of twelve
// riders each with their rewritten columns, the file names by product line, the counters
// in the ledger, and a rate ledger definition too narrow for its riders.
#include "engine/allprint/test_reports.h"

#include "engine/allprint/allprint_test_fixture.h"
#include "engine/framework/core/company_options.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "platform/message_box.h"

namespace engine::testing {
namespace {

// Gives each test product "UX", a TSLedg.rpt with definitions 208 and 250 to 254, and room for 80
// riders without rates. Messages go to a scripted handler so that a test can read their text.
class TestReportsTest : public AllPrintTest {
protected:
    void SetUp() override {
        AllPrintTest::SetUp();
        messages = plat::use_scripted_messages();
        product("UX");
        std::vector<ReportDefinition> defs{definition(208, fourteen())};
        // One definition for each of the five rate ledgers, whose codes are 249 plus the ledger
        // number.
        for (Integer n = 250; n <= 254; ++n) defs.push_back(definition(n, fourteen()));
        put(prog("TSLedg.rpt"), file_of(defs));
        RiderRecords.redim(0, 80);
        AllocateLedgerColumns();
    }
    void TearDown() override {
        // The handler is set for the whole process, so it is removed before the next test.
        plat::set_message_handler(nullptr);
        AllPrintTest::TearDown();
    }
    // Fourteen is the least a rate ledger accepts: riders take columns 3 to 14.
    static std::vector<TestColumn> fourteen() { return std::vector<TestColumn>(14, TestColumn{"0P"}); }

    // Riders 1 to n with rates at slots 5, 10, ...
    static void riders_with_rates(Integer n) {
        for (Integer r = 1; r <= n; ++r) {
            // Spacing the slots by five keeps slot and rider numbers apart, so a mix-up of the two
            // shows: rider 13 sits in slot 65.
            RiderOrder(5 * r) = r;
            RiderRecords(r).IssueRate = 1.5f;
        }
    }
    static std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (Integer r = 1; r <= ReportCount; ++r) out.push_back(ReportTable(r).Caption);
        return out;
    }
    static const ReportDefinition& definition_of(Integer report) {
        return ReportDefinitions(ReportTable(report).DefinitionIndex);
    }
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
};

TEST_F(TestReportsTest, TheFixedReportsComeFirstWithTheirFields) {
    TestReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    // Each line starts with the kind, code, third argument and title given to AddReport; the
    // brackets hold the fields, so -3/6 comes from AddReportField(-3, 6).
    EXPECT_EQ(reports(), (std::vector<std::string>{"2 003 99 Monthly Detail u [3]", "1 003 99 Input DSP Detail u",
                                                   "4 208 35 Testing Premium Ledger u",
                                                   "2 006 99 Rate File Summary u [-3/6 -3/7 -3/8 -3/9 -3/10]"}));
    EXPECT_EQ(ReportTable(1).HeadNoteCount, 0) << "Monthly Detail keeps its own notes";
    EXPECT_EQ(ReportTable(3).HeadNoteNumber(1), 12);
    EXPECT_EQ(ReportTable(3).NoteSpace(1), 2500);
    EXPECT_EQ(ReportTable(3).FontSize, 9.0f);
}

TEST_F(TestReportsTest, ATermProductHasNoMonthlyDetail) {
    product("TM");
    TestReports();
    // The other fixed reports move up one place, so the input detail leads the list.
    EXPECT_EQ(titles().front(), "Input DSP Detail");
}

TEST_F(TestReportsTest, TheFootnoteFileIsNamedByTheProductLine) {
    product("AX");
    TestReports();
    EXPECT_EQ(ProductFootnotePath, ProgDir + "\\ANFootw.itf");
    // The second call rebuilds the list and the path from the new product code, with nothing kept
    // from "AX".
    product("UX");
    TestReports();
    EXPECT_EQ(ProductFootnotePath, ProgDir + "\\UXFootw.itf");
    EXPECT_EQ(ReportFilePath, ProgDir + "\\TSLedg.rpt");
}

// The preview's preparation picks the footnote files by the engine kind: the indexed files of
// the WIN2 and WIN3 engines, the text system file of the others.
TEST_F(TestReportsTest, RunTestReportsNamesTheFootnoteFilesByTheEngineKind) {
    const struct {
        const char* kind;
        std::string system;
    } rows[] = {
        {"WIN3", ProgDir + "\\SYFOOTW.ITF"},
        {"WIN2", ProgDir + "\\SYFOOTW.ITF"},
        {"WIN4", ProgDir + "\\Syfootw.txt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        ControlText(ctl_text::EngineKind) = row.kind;
        // An error left by the previous row would make RunTestReports skip its later steps.
        g_intEngineError = 0;
        RunTestReports();
        // The system path is assigned before the file is opened, so this holds even when opening
        // fails.
        EXPECT_EQ(SystemFootnotePath, row.system);
    }
}

TEST_F(TestReportsTest, ThirteenRidersFillOneLedgerAndStartASecond) {
    riders_with_rates(13);
    RiderOrder(200) = 70;  // a rider without rates is left out
    TestReports();
    // Four fixed reports and two rate ledgers.
    ASSERT_EQ(ReportCount, 6);
    EXPECT_EQ(ReportTable(5).Caption, "Rate Ledger  1");
    EXPECT_EQ(ReportTable(5).Title, "0250");
    EXPECT_EQ(ReportTable(5).FontSize, 7.0f);
    EXPECT_EQ(ReportTable(6).Caption, "Rate Ledger  2");
    const ReportDefinition& first = definition_of(5);
    // Column c shows rider c - 2: column 3 holds -101 and column 14 holds -112.
    for (Integer c = 3; c <= 14; ++c) EXPECT_EQ(first.LedgerColumn(c), -(c - 2) - 100) << "column " << c;
    const ReportDefinition& second = definition_of(6);
    // Rider 13 opens the second ledger in its first rider column; the columns after it are
    // blanked.
    EXPECT_EQ(second.LedgerColumn(3), -113);
    EXPECT_EQ(second.HeadingText(3, 2), "Ride 065");
    for (Integer c = 4; c <= 14; ++c) {
        EXPECT_EQ(second.LedgerColumn(c), 0) << "column " << c;
        EXPECT_EQ(second.ColumnGroup(c), "0");
    }
}

TEST_F(TestReportsTest, ARiderColumnNamesItsSlotAndRider) {
    // A slot above 99 shows the split: 107 / 100 gives group "1" and 107 % 100 gives number 7.
    RiderOrder(107) = 7;
    RiderRecords(7).IssueRate = 2;
    TestReports();
    const ReportDefinition& def = definition_of(5);
    EXPECT_EQ(def.ColumnGroup(3), "1");
    EXPECT_EQ(def.ColumnNumber(3), 7);
    EXPECT_EQ(def.LedgerColumn(3), -107);
    EXPECT_EQ(def.HeadingText(3, 1), "Index 007");
    EXPECT_EQ(def.HeadingText(3, 2), "Ride 107");
}

TEST_F(TestReportsTest, NoRiderWithRatesGivesNoRateLedger) {
    RiderOrder(5) = 1;  // on the case but without rates
    TestReports();
    // Only the fixed reports remain.
    EXPECT_EQ(ReportCount, 4);
}

TEST_F(TestReportsTest, SixtyOneRidersGiveFiveFullLedgersAndTheLastIsNotShown) {
    RiderOrder.redim(0, 212);
    for (Integer r = 1; r <= 61; ++r) {
        RiderOrder(r) = r;
        RiderRecords(r).IssueRate = 1;
    }
    TestReports();
    // Four fixed reports and five ledgers. Rider 60 takes the last column, -160, and rider 61 is
    // dropped.
    ASSERT_EQ(ReportCount, 9);
    EXPECT_EQ(ReportTable(9).Caption, "Rate Ledger  5");
    EXPECT_EQ(definition_of(9).LedgerColumn(14), -160);
}

TEST_F(TestReportsTest, ARateLedgerTooNarrowForItsRidersEndsTheList) {
    std::vector<ReportDefinition> defs{definition(208, fourteen()), definition(250, fourteen()),
                                       definition(251, std::vector<TestColumn>(13, TestColumn{"0P"}))};
    put(prog("TSLedg.rpt"), file_of(defs));
    riders_with_rates(14);
    TestReports();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Rate report error too few columns  2");
    // Four fixed reports, the full first ledger and the narrow second one, which is added before
    // its width is checked.
    EXPECT_EQ(ReportCount, 6) << "the reports already added stay";
}

TEST_F(TestReportsTest, TheLedgerCountsAgesByTheCompanysBasisAndPrintsEveryYear) {
    g_intIssueAge = 40;
    g_intMaturityAge = 42;
    // This option makes the age offset 1, so the row for age 41 shows 41 + 1 - 1 = 41.
    CompanyOptions.EngineOptions(7) = 1;
    TestReports();
    EXPECT_EQ(LedgerMatrix(*column_variable("11Z"), 41), 41);
    EXPECT_EQ(LedgerMatrix(*column_variable("12Z"), 42), 3);
    // Ages 40 to 42 are policy years 1 to 3, so row 3 is marked and row 4 stays 0.
    EXPECT_EQ(LedgerMatrix(*column_variable("10Z"), 3), 1);
    EXPECT_EQ(LedgerMatrix(*column_variable("10Z"), 4), 0);
}

}  // namespace
}  // namespace engine::testing
