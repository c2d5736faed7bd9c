/*
 * Checks how reports are added and how the definition file behind the ledgers is loaded, refused
 * and remembered. The tests build definition records in memory, write them to ReportFilePath
 * through the fixture, then call AddReport or LoadReportFile and look at the shared tables and
 * g_intEngineError. Since a path is tried only once, a test that loads several contents from one
 * path has to call reset_report_state between them and set the path again. Cut and altered files
 * are made by trimming or patching the bytes of a good one.
 */
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/report_table.h"

#include "engine/framework/core/engine_errors.h"
#include "engine/framework/reports/reports_test_fixture.h"
#include "runtime/paths.h"

namespace engine::testing {
namespace {

class ReportTableTest : public ReportsTest {};

TEST_F(ReportTableTest, ReportNumberIsTheValueOfTheTitlesFirstFourCharacters) {
    // The last case shows the cut at four characters: 12345 is read as 1234. Titles shorter than
    // four are taken whole, and text that does not start with a number gives 0.
    const struct {
        const char* title;
        Integer number;
    } cases[] = {{"0410 Basic Ledger", 410}, {"0002", 2}, {"1", 1}, {"Cover Page", 0}, {"", 0}, {"12345", 1234}};
    for (const auto& c : cases) EXPECT_EQ(report_number_of(c.title), c.number) << c.title;
}

TEST_F(ReportTableTest, LedgerFindsItsDefinitionAndResolvesItsColumns) {
    // The file holds 410 before 2 while report 2 is added first, so the indexes expected below can
    // only be positions in the file.
    write_reports({definition(410, {{"1P"}, {"3C"}, {"4C"}}), definition(2, {{"0P"}})});
    // The column has to exist before the ledger is added, because AddReport looks the codes up
    // then.
    column("3C");  // 4C has no column
    add_ledger(2);
    add_ledger(410, "First");
    // Two reports may share one definition; each keeps its own entry and caption.
    add_ledger(410, "Second");
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ReportCount, 3);
    EXPECT_EQ(ReportTable(1).DefinitionIndex, 2);
    EXPECT_EQ(ReportTable(2).DefinitionIndex, 1);
    EXPECT_EQ(ReportTable(3).DefinitionIndex, 1);
    const ReportDefinition& d = ReportDefinitions(1);
    EXPECT_EQ(d.LedgerColumn(1), *column_variable('P', 1));
    EXPECT_EQ(d.LedgerColumn(2), *column_variable('C', 3));
    EXPECT_GT(d.LedgerColumn(2), 0);
    EXPECT_EQ(d.LedgerColumn(3), 0);
    const ReportEntry& e = ReportTable(2);
    EXPECT_EQ(e.Caption, "First");
    EXPECT_EQ(e.RowsPerGroup, 5);
    EXPECT_EQ(e.GapBeforeFactor, 1.0f);
    EXPECT_EQ(e.FieldListAfterRows, -1);
    // The fixture's add_ledger passes -99, which selects this column.
    EXPECT_EQ(e.PrintFlagColumn, *column_variable('Z', 10));
}

TEST_F(ReportTableTest, ATotalledColumnLeavesTheTableWithoutATotalsLine) {
    // The totals line is the report list's choice; a column's total type only says how it sums.
    ReportDefinition d = definition(2, {{"0P"}});
    d.TotalType(1) = 1;
    write_reports({d});
    add_ledger(2);
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ReportTable(1).TotalLine, 0);
}

TEST_F(ReportTableTest, MissingReportNumberGives1410WithTheDetailAndDropsTheEntry) {
    write_reports({definition(2, {{"0P"}})});
    // A report that succeeds comes first, so the count of 1 below shows that only the failed one
    // was dropped.
    add_ledger(2);
    add_ledger(410);
    EXPECT_EQ(g_intEngineError, 1410);
    // The two spaces are right: Str puts a blank before a number that is not negative, where the
    // sign would go.
    EXPECT_EQ(ReportText(rpt::MessageDetail), "Report  410 not found in " + ReportFilePath);
    EXPECT_EQ(ReportCount, 1);
}

TEST_F(ReportTableTest, OneRecordFileLeavesTheEmptyElementsOfTheReadThatMetTheEnd) {
    write_reports({definition(2, {{"0P"}})});
    // Below 3942 bytes the estimate is a single element, which the expected upper bound relies on:
    // 1, then 1 + 4 = 5.
    ASSERT_LT(rt::file_len(ReportFilePath), 3942);
    LoadReportFile();
    ASSERT_EQ(g_intEngineError, 0);
    ASSERT_EQ(ReportDefinitions.lbound(), 1);
    EXPECT_EQ(ReportDefinitions.ubound(), 5);
    EXPECT_EQ(ReportDefinitions(1).ReportNumber, 2);
    for (Integer i = 2; i <= 5; ++i) EXPECT_EQ(ReportDefinitions(i).ReportNumber, 0);
}

TEST_F(ReportTableTest, ManyShortRecordsGrowTheTableFourElementsAtATime) {
    // The numbers run from 1 to 100 in file order, so each record's number is also its expected
    // index.
    std::vector<ReportDefinition> defs;
    for (Integer n = 1; n <= 100; ++n) defs.push_back(definition(n, {{"0P"}}));
    write_reports(defs);
    // The same sum as read_definitions uses for its first allocation.
    const rt::Long estimate = rt::Long(rt::file_len(ReportFilePath) / 3942) + 1;
    // Without this the table would start large enough for the records and the test would not show
    // it growing to hold them.
    ASSERT_LT(estimate, 100);
    LoadReportFile();
    ASSERT_EQ(g_intEngineError, 0);
    // The read that meets the end takes element 101: the table grew by fours until it had one.
    rt::Long top = estimate;
    while (top < 101) top += 4;
    EXPECT_EQ(ReportDefinitions.ubound(), top);
    for (Integer n = 1; n <= 100; ++n) EXPECT_EQ(ReportDefinitions(n).ReportNumber, n);
    EXPECT_EQ(ReportDefinitions(101).ReportNumber, 0);
}

TEST_F(ReportTableTest, ARecordCutInItsReservedTailReadsAsFarAsItGoes) {
    // The last 10 bytes are the reserved strings at the record's end, which nothing reads.
    const std::string good = file_of({definition(410, {{"1P"}, {"3C"}})});
    // All three cuts stay within the last 492 bytes, the part that may be missing. The bad-file
    // test below takes one byte more, 482 + 10 + 1 = 493, and is refused.
    for (std::size_t cut : {std::size_t(2), std::size_t(10), std::size_t(482)}) {
        // Each round reuses the same path, so without the reset the second one would find it
        // already tried and keep the first round's definitions.
        reset_report_state();
        reset_engine_errors();
        // The reset also empties ReportFilePath, so it is set again before the file is written.
        ReportFilePath = prog("UXLedg.RPT");
        put(ReportFilePath, good.substr(0, good.size() - cut));
        add_ledger(410);
        EXPECT_EQ(g_intEngineError, 0) << cut;
        EXPECT_EQ(ReportTable(1).DefinitionIndex, 1) << cut;
        EXPECT_EQ(ReportDefinitions(1).ColumnCount, 2) << cut;
    }
}

TEST_F(ReportTableTest, AnotherPathReloadsAndTheFirstPathReloadsAgain) {
    // Both files hold a single record, so the number in element 1 tells which file is loaded at
    // each step.
    write_reports({definition(2, {{"0P"}})});
    const std::string first = ReportFilePath;
    const std::string second = prog("ULLedg.RPT");
    put(second, file_of({definition(7, {{"1P"}})}));
    add_ledger(2);
    ReportFilePath = second;
    add_ledger(7);
    EXPECT_EQ(ReportDefinitions(1).ReportNumber, 7);
    // Only the latest path is remembered, so going back to the first reads that file again.
    ReportFilePath = first;
    add_ledger(2);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ReportDefinitions(1).ReportNumber, 2);
    EXPECT_EQ(ReportCount, 3);
}

// No definition file is written here, so an attempt to load one would end in an error.
TEST_F(ReportTableTest, TextPagesAndFieldListsNeedNoDefinitionFile) {
    AddReport(kTextPage, "1", 99, "Cover Page", 0, 0, 0, 9.0f, 0, "", 0, -99, 0, -1, "");
    AddReport(kFieldList, "0300", 42, "Narrative Summary", 0, 0, 0, 9.0f, 0, "", 0, -99, 0, -1, "");
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(ReportCount, 2);
    // The number comes from the title added last, "0300".
    EXPECT_EQ(CurrentReportNumber, 300);
    // Default notes: the head note only on reports other than text pages.
    EXPECT_EQ(ReportTable(1).HeadNoteCount, 0);
    EXPECT_EQ(ReportTable(2).HeadNoteCount, 1);
    EXPECT_EQ(ReportTable(2).HeadNoteNumber(1), 12);
    EXPECT_EQ(ReportTable(2).NoteCount, 2);
    EXPECT_EQ(ReportTable(2).NoteNumber(1), 32);
    EXPECT_EQ(ReportTable(2).NoteSpace(1), 2500);
    EXPECT_EQ(ReportTable(2).NoteNumber(2), 15);
    EXPECT_EQ(ReportTable(2).NoteSpace(2), 1160);
}

TEST_F(ReportTableTest, BadDefinitionFilesStopTheRunWithTheFileError) {
    const std::string good = file_of({definition(2, {{"0P"}})});
    ReportDefinition wide = definition(2, {{"0P"}});
    // One more than the 30 columns a report may have.
    wide.ColumnCount = 31;
    ReportDefinition grouped = definition(2, {{"0P"}});
    grouped.GroupCount = 1;
    grouped.GroupFirstColumn(1) = 1;
    // The group ends at column 2 in a report that has only one column.
    grouped.GroupLastColumn(1) = 2;
    ReportDefinition groups = definition(2, {{"0P"}});
    // One more than the 15 groups a report may have.
    groups.GroupCount = 16;
    std::string other_id = good;
    // The first bytes of a record hold its file id, and the version starts at byte 2.
    other_id[0] = 1;
    std::string new_version = good;
    new_version[2] = 20;
    // In the case with a second record the first one is complete and is the very report asked for,
    // yet the file is still refused as a whole.
    const struct {
        const char* name;
        std::string bytes;
        Integer error;
        bool path;  // the header check keeps the path only for a missing file
    } cases[] = {
        {"header only", good.substr(0, 5), 955, false},
        {"record cut short in its fields", good.substr(0, 1000), 955, true},
        {"second record cut short in its fields", good + good.substr(0, 40), 955, true},
        {"record cut in its last read field", good.substr(0, good.size() - 482 - 10 - 1), 955, true},
        {"another file's id", other_id, 957, false},
        {"version 20", new_version, 958, false},
        {"31 columns", file_of({wide}), 957, true},
        {"group past the columns", file_of({grouped}), 957, true},
        {"16 groups", file_of({groups}), 957, true},
    };
    for (const auto& c : cases) {
        // Both resets are needed in each round: one so that the path is loaded again, the other so
        // that the error number and path of the round before do not carry over into the checks.
        reset_report_state();
        reset_engine_errors();
        ReportFilePath = prog("UXLedg.RPT");
        put(ReportFilePath, c.bytes);
        set_report_text(rpt::MessageItem, "");
        add_ledger(2);
        EXPECT_EQ(g_intEngineError, c.error) << c.name;
        EXPECT_EQ(ReportText(rpt::MissingFile), c.path ? ReportFilePath : "") << c.name;
        // The load fails before the lookup, so the entry has no definition.
        EXPECT_EQ(ReportTable(1).DefinitionIndex, 0) << c.name;
    }
}

TEST_F(ReportTableTest, MissingFileGives956WithItsPathAndIsNotTriedAgain) {
    // Nothing has been written to ReportFilePath yet, so this is the load that fails.
    add_ledger(2);
    EXPECT_EQ(g_intEngineError, 956);
    // The header check puts the path of a missing file in MessageItem, not in the MissingFile slot
    // that report_file_error fills.
    EXPECT_EQ(ReportText(rpt::MessageItem), ReportFilePath);
    reset_engine_errors();
    // The file now exists and is good, so only the remembered attempt can keep it from being
    // loaded.
    write_reports({definition(2, {{"0P"}})});
    LoadReportFile();  // the same path: the failed load stands
    EXPECT_FALSE(ReportDefinitions.allocated());
}

}  // namespace
}  // namespace engine::testing
