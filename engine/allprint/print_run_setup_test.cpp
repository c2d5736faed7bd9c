// The output options a print run derives from the run kind, the control file and the
// testing options, and the set-up's reading of the session on the demo carrier's files.
#include "engine/allprint/print_run_setup.h"

#include <filesystem>
#include <optional>

#include "engine/allprint/allprint_test_fixture.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/testing_options.h"
#include "engine/framework/output/testing_option_fields.h"
#include "runtime/paths.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// One run of SetOutputOptions: the inputs first, then the globals expected afterwards. Flags are
// -1 when set and 0 when clear.
struct OptionCase {
    const char* name;
    Integer run_kind;
    const char* pdf_name;  // ControlText(ctl_text::OutputFile)
    const char* copies;    // ControlText(ctl_text::Copies)
    // Differs from run_kind only for 98, which SetOutputOptions turns into 2.
    Integer expected_kind;
    Integer pdf_output;
    Integer xml_result;
    std::string expected_name;  // "" or a name relative to UserDir
    Integer copies_out;
};

// Adds to the shared fixture the array bounds that SetupReportCase needs, for tests that call it
// without running PrintModeSetup.
class PrintRunSetupTest : public AllPrintTest {
protected:
    // The arrays as a print run dimensions them.
    static void print_run_arrays() {
        // These bounds repeat those in dimension_print_arrays and have to follow them if they
        // change.
        CaseValues.redim(0, 600);
        ReportText.redim(0, 600);
        ClientData.redim(0, 600);
    }
};

TEST_F(PrintRunSetupTest, OutputOptionsByRunKind) {
    // The rows cover a name kept as it is, one given an extension, one made from the session, and
    // the flags for each kind.
    const std::vector<OptionCase> cases = {
        {"PDF with its extension in capitals", 96, "/out/Case.PDF", "2", 96, -1, 0, "/out/Case.PDF", 2},
        {"PDF name without extension", 96, "/out/Case", "", 96, -1, 0, "/out/Case.pdf", 1},
        {"PDF with an XML result", 97, "/out/Case.pdf", "0", 97, -1, -1, "/out/Case.pdf", 1},
        {"PDF without a name", 96, "", "1", 96, -1, 0, "Sess1.PDF", 1},
        {"print as 98", 98, "", "3", 2, 0, 0, "", 3},
        {"preview clears the PDF flag", 1, "/out/Case.pdf", "1", 1, 0, 0, "/out/Case.pdf", 1},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The results live in globals, so each row starts from a fresh fixture. The row for 98
        // expects both flags at 0, yet SetOutputOptions does not clear them for that kind; values
        // left by the row for 97 would fail it.
        SetUp();
        // Used by the row without a PDF name, where the session name yields "Sess1.PDF".
        g_strSession = "Sess1";
        g_intRunKind = c.run_kind;
        ControlText(ctl_text::OutputFile) = c.pdf_name;
        ControlText(ctl_text::Copies) = c.copies;
        SetOutputOptions();
        ASSERT_EQ(g_intEngineError, 0);
        EXPECT_EQ(g_intRunKind, c.expected_kind);
        EXPECT_EQ(g_intPdfOutput, c.pdf_output);
        EXPECT_EQ(g_intXmlResult, c.xml_result);
        // Names starting with "/" and empty names are compared as they stand; "Sess1.PDF" is
        // expected under UserDir.
        const std::string expected =
            c.expected_name.empty() || c.expected_name[0] == '/' ? c.expected_name : UserDir + "\\" + c.expected_name;
        EXPECT_EQ(g_strPdfFileName, expected);
        EXPECT_EQ(g_intCopies, c.copies_out);
        EXPECT_EQ(g_intHorizontalScroll, -1);
    }
}

// Copies are the control file's number as it stands; 0 (or no number) is one copy.
TEST_F(PrintRunSetupTest, CopiesAreTheControlFilesNumber) {
    // No upper limit or sign check applies, so 1000 and -1 come through unchanged; only a result
    // of 0 is replaced by 1.
    const struct {
        const char* copies;
        Integer copies_out;
    } cases[] = {{"100", 100}, {"0", 1}, {"", 1}, {"101", 101}, {"1000", 1000}, {"-1", -1}, {"3 copies", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        SetUp();
        g_intRunKind = 96;
        ControlText(ctl_text::Copies) = c.copies;
        SetOutputOptions();
        EXPECT_EQ(g_intEngineError, 0);
        EXPECT_EQ(g_intCopies, c.copies_out);
    }
    SetUp();
    ControlText(ctl_text::Copies) = "99999999";  // past an Integer: the run ends on the overflow
    // The conversion throws, so the failure is caught as an exception instead of being read from
    // g_intEngineError.
    EXPECT_THROW(SetOutputOptions(), rt::Error);
}

TEST_F(PrintRunSetupTest, ReportFilesFollowTheProductLine) {
    // The first row spells out std::pair so that the element type can be deduced and the others
    // can be plain braces. AF and AS show two product codes sharing the AN files.
    for (const auto& [line, code] : {std::pair{"UL", "UL"}, {"AF", "AN"}, {"AS", "AN"}, {"TM", "TM"}}) {
        SCOPED_TRACE(line);
        g_strProductCode = line;
        // No fresh SetUp is needed between rows, because both paths are rebuilt from the product
        // code on each call.
        SetOutputOptions();
        EXPECT_EQ(ProductFootnotePath, ProgDir + "\\" + code + "FOOTW.ITF");
        EXPECT_EQ(ReportFilePath, ProgDir + "\\" + code + "Ledg.RPT");
    }
}

TEST_F(PrintRunSetupTest, TestingDestinationPdfNamesTheTestingFile) {
    g_intTestingFlag = -1;
    // Cut to "Ver: 3.7", which sorts after "Ver: 3.6"; an earlier version would leave the testing
    // destination unused.
    ControlText(ctl_text::Version) = "Ver: 3.7D01";
    set_testing_value(TestingOptions, testing_field::Destination, 1);
    set_testing_text(TestingOptions, testing_field::PdfFileName, "Mine.pdf");
    // Run kinds 1 and 99 would clear the PDF flag again after the testing options had set it.
    g_intRunKind = 2;
    SetOutputOptions();
    EXPECT_EQ(g_intPdfOutput, -1);
    EXPECT_EQ(g_strPdfFileName, UserDir + "\\Mine.pdf");
    EXPECT_EQ(ControlText(ctl_text::PageScale), ".25");
    // No disk file name was stored, so the default appears here even though the output goes to a
    // PDF.
    EXPECT_EQ(ControlText(ctl_text::OutputFile), UserDir + "\\Test.asc");
    // The printer option was never set and reads as 0, which also shows that the leading space
    // from Str is trimmed.
    EXPECT_EQ(ControlText(ctl_text::PrintDestination), "0");
}

TEST_F(PrintRunSetupTest, ATestingFolderThatIsMissingGives1416ForItsCarrier) {
    g_intTestingFlag = -1;
    ControlText(ctl_text::Version) = "Ver: 3.7D01";
    g_strCompanyID = "BELTRANO";
    // Slot 388 is the client's PDF name; if it were blank, the folder rule would be skipped and no
    // error raised.
    ClientData(388) = "Client7";
    set_testing_value(TestingOptions, testing_field::Destination, 1);
    // The backslash is what makes the carrier's rule treat this name as a folder.
    set_testing_text(TestingOptions, testing_field::PdfFileName, "C:\\nowhere");
    SetOutputOptions();
    EXPECT_EQ(g_intEngineError, kErrTestingPath);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "Testing Options: '" + rt::shown_path("C:\\nowhere") + "' path not found.");
}

// The case variables a report's fields print, by their source slots (assumed: the slot
// numbers and carrier rules as the set-up's own table gives them; names "Last, First").
TEST_F(PrintRunSetupTest, ReportCaseTakesItsVariablesFromTheCaseArrays) {
    // A carrier with its product line and switch, and what entries 7 to 9 of ReportCase.Integers
    // should then hold; 0 means that no rule wrote the entry.
    struct Rule {
        const char* name;
        const char* company;
        const char* line;
        double torvane_switch;  // CaseValues 510
        Integer entry7, entry8, entry9;
    };
    // The first row has the switch on under another company, proving that the switch alone fills
    // nothing. HOLVENT on TM proves the same for the company without its product line.
    const Rule rules[] = {
        {"no carrier rule", "DEMO", "UL", 1, 0, 0, 0},
        {"TORVANE with its switch", "TORVANE", "UL", 1, 0, 514, 515},
        {"TORVANE without it", "TORVANE", "UL", 0, 0, 0, 0},
        {"TANDELOR", "TANDELOR", "TM", 0, 360, 0, 0},
        {"PADRIKO on UX", "PADRIKO", "UX", 0, 370, 0, 0},
        {"HOLVENT on UL", "HOLVENT", "UL", 0, 370, 0, 0},
        {"HOLVENT on TM", "HOLVENT", "TM", 0, 0, 0, 0},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.name);
        SetUp();
        print_run_arrays();
        // Each slot holds its own number, so an expected value below tells which slot it was read
        // from: 360 in entry 7 means slot 360.
        for (Long slot = 0; slot <= 600; ++slot) CaseValues(slot) = double(slot);
        // Set after the fill, which would otherwise leave 510 here, and the rule asks for exactly
        // 1.
        CaseValues(510) = r.torvane_switch;
        CaseValues(78) = 0;
        ClientData(1) = "Doe, Jane";
        ClientData(50) = "Doe, John";
        ClientData(2) = "41";
        ClientData(51) = "44";
        // The three ages differ, 45 here against 41 and 44 for the clients, so a value taken from
        // the wrong source shows up.
        ReportText(2) = "45";
        // Spaces on both sides tell trimmed texts from untrimmed ones, and the slots are listed in
        // the order Texts should have.
        for (Long slot : {183, 5, 4, 7, 6, 152, 8, 109}) ReportText(slot) = " text " + std::to_string(slot) + "  ";
        g_strCompanyID = r.company;
        product(r.line, "ABCD");
        g_intMaturityAge = 100;
        SetupReportCase();
        const ReportCaseVariables& c = ReportCase;
        EXPECT_EQ(c.FirstName, "Jane Doe");
        EXPECT_EQ(c.SecondName, "John Doe");
        EXPECT_EQ(c.IssueAge, 45);
        // The last two lose their trailing spaces but keep the leading one, because only the right
        // side is trimmed.
        EXPECT_EQ(c.Texts, (std::vector<std::string>{" text 183  ", " text 5  ", " text 4  ", " text 7  ", " text 6  ",
                                                     " text 152  ", " text 8", " text 109"}));
        EXPECT_EQ(c.FirstClientAge, 41);
        EXPECT_EQ(c.SecondClientAge, 44);
        EXPECT_EQ(c.Rating, 49);
        EXPECT_EQ(c.Case68, 68);
        EXPECT_EQ(c.YearOffset, 254);
        EXPECT_EQ(c.PlanPrefix, "ABC");
        EXPECT_EQ(c.Integers(0), 82);
        // Entries 1 to 4 come from the consecutive slots 60 to 63.
        for (Integer k = 1; k <= 4; ++k) EXPECT_EQ(c.Integers(k), 59 + k) << "entry " << k;
        EXPECT_EQ(c.Integers(5), 83);
        EXPECT_EQ(c.Integers(6), 227);
        EXPECT_EQ(c.Integers(7), r.entry7);
        EXPECT_EQ(c.Integers(8), r.entry8);
        EXPECT_EQ(c.Integers(9), r.entry9);
        // Slots 121 to 124 add up to 490; the total is a Single, hence the float comparison.
        EXPECT_FLOAT_EQ(c.SinglesTotal, 121 + 122 + 123 + 124);
        EXPECT_EQ(c.Case64, 64);
        EXPECT_EQ(c.Case65, 65);
        EXPECT_EQ(c.SolveKind, 66);
        EXPECT_EQ(c.LedgerYears, 100 - 45 + 1);
        EXPECT_EQ(c.Case67, 67);
        EXPECT_EQ(c.FirstShownYear, 80);
        EXPECT_EQ(c.LastShownYear, 81);
        EXPECT_EQ(c.Case100, 100);
    }
}

// The ledger's years come from CaseValues 89 only for a solve of kind 2 under MEC state 3 at
// two carriers (GALVERN not on VL).
TEST_F(PrintRunSetupTest, LedgerYearsOverrideOnlyUnderItsCarrierRule) {
    // Expected is 20 where the override applies and 100 - 45 + 1 = 56 where it does not. The rows
    // giving 56 each break one condition: the product line, the company, the MEC state, the year
    // or the solve kind. VONTRA2 on VL shows that the exclusion of VL belongs to GALVERN alone.
    const struct {
        const char* company;
        const char* line;
        double mec, years, solve;
        Integer expected;
    } cases[] = {
        {"GALVERN", "UL", 3, 20, 2, 20}, {"VONTRA2", "VL", 3, 20, 2, 20}, {"GALVERN", "VL", 3, 20, 2, 56},
        {"DEMO", "UL", 3, 20, 2, 56},    {"VONTRA2", "UL", 2, 20, 2, 56}, {"VONTRA2", "UL", 3, 0, 2, 56},
        {"VONTRA2", "UL", 3, 20, 1, 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.company) + " " + c.line + " mec " + std::to_string(c.mec) + " years " +
                     std::to_string(c.years) + " solve " + std::to_string(c.solve));
        SetUp();
        print_run_arrays();
        ReportText(2) = "45";
        // Slots 78, 89 and 66 are the three values the override tests: MEC state, replacement year
        // count and solve kind.
        CaseValues(78) = c.mec;
        CaseValues(89) = c.years;
        CaseValues(66) = c.solve;
        g_strCompanyID = c.company;
        product(c.line);
        g_intMaturityAge = 100;
        SetupReportCase();
        EXPECT_EQ(ReportCase.LedgerYears, c.expected);
    }
}

// The demo session the batch road leaves: control file, bridge file and the carrier's files.
class DemoSessionSetupTest : public AllPrintTest {
protected:
    // Copies the carrier's files into the test's own program folder, so a test can delete one
    // without touching the source tree.
    void SetUp() override {
        AllPrintTest::SetUp();
        const fs::path tree = KEST_PROG_DIR;
        for (const char* file : {"CMP.OPT", "SYFOOTW.ITF", "UXFOOTW.ITF", "UXLedg.RPT", "table.itf"})
            if (fs::exists(tree / file)) fs::copy_file(tree / file, prog(file), fs::copy_options::overwrite_existing);
        g_intCompanyNumber = 9;
        write_control(1);
    }
    // Writes Lower.txt, the control file that PrintModeSetup opens for the session "Lower".
    void write_control(Integer run_kind) {
        ControlFileData d;
        d.company_number = 9;
        d.run_kind = run_kind;
        d.text(6) = user("Out.pdf");
        // Names a bridge file that is not created, so a set-up using this control file stops in
        // load_case, after the control file, company options and heading preference have been
        // handled.
        d.text(8) = user("Missing.Prt");
        d.text(14) = "WIN3";
        write_control_data(user("Lower.txt"), d);
    }
};

TEST_F(DemoSessionSetupTest, TheSessionSwitchIsFoundInAnyCaseAndActuaryKeysBecomeAPreview) {
    write_control(-11);
    // The command line is consulted only while the session name is empty.
    g_strSession.clear();
    g_strCommandLine = "sessionid=Lower";
    PrintModeSetup();
    EXPECT_EQ(g_strSession, "Lower");
    // The control file was read (the bridge file it names is what is missing).
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(g_intRunKind, 1);
    EXPECT_EQ(g_intActuaryKeys, -1);
    EXPECT_EQ(g_intTraceAllowed, -1);
}

TEST_F(DemoSessionSetupTest, AMissingCompanyFileStopsTheSetUp) {
    fs::remove(prog("CMP.OPT"));
    g_strSession = "Lower";
    PrintModeSetup();
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
}

// The ledger column record the bridge file gives back is also kept as the second record, as
// it was read, whatever the steps after it do.
TEST_F(DemoSessionSetupTest, TheBridgeFilesLedgerColumnRecordIsKeptTwice) {
    allocate_case_arrays();
    reset_ledger_columns();
    // Markers in the first and last entries show that the record comes back over its full length.
    ColumnTables(1) = 17;
    ColumnTables(kColumnTablesLast) = 29;
    WriteBridgeFile(user("Case.Prt"));
    // Zeroed after the write, so 17 and 29 can only return by way of the file.
    ColumnTables(1) = ColumnTables(kColumnTablesLast) = 0;
    ControlFileData d;
    d.company_number = 9;
    d.run_kind = 96;
    d.text(8) = user("Case.Prt");
    write_control_data(user("Lower.txt"), d);
    g_strSession = "Lower";
    // The error code is deliberately not checked: the copy is made right after the load, so a
    // failure in a later step does not matter here.
    PrintModeSetup();
    ASSERT_TRUE(SecondColumnTables.allocated());
    EXPECT_EQ(SecondColumnTables.ubound(), kColumnTablesLast);
    EXPECT_EQ(SecondColumnTables(1), 17);
    EXPECT_EQ(SecondColumnTables(kColumnTablesLast), 29);
}

// The main program's preference "Scroll entire ledger (headings and numbers)": its flag at
// offset 9 of system.dat, in the base folder above the program folder. -1 lets the headings
// scroll with the numbers; anything else, a short file or none keeps them in their own pane.
TEST_F(DemoSessionSetupTest, TheWorkbenchsScrollPreferenceChoosesTheHeadingsPane) {
    // The explicit lengths keep the zero bytes, at the first of which a plain C string would end.
    // In the 11-byte rows the flag fills offsets 9 and 10, FF FF for -1; the 10-byte row holds
    // only its first half.
    const struct {
        const char* name;
        std::optional<std::string> file;
        Integer fixed;
    } cases[] = {{"scroll the entire ledger", std::string("\0\0YNYYY\0\0\xFF\xFF", 11), 0},
                 {"keep the headings", std::string("\0\0YNYYY\0\0\0\0", 11), -1},
                 {"a file too short for the flag", std::string("\0\0YNYYY\0\0\xFF", 10), -1},
                 {"no file", std::nullopt, -1}};
    // Two levels up from a file in the program folder, matching the "..\system.dat" that
    // read_heading_preference asks for.
    const fs::path system_dat = fs::path(prog("x")).parent_path().parent_path() / "system.dat";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed for each row, so the last one does not find the file written by the row before.
        fs::remove(system_dat);
        if (c.file) rt::write_file(system_dat.string(), *c.file);
        // Neither expected value, so a pass proves that the set-up wrote the preference.
        g_intFixedHeadings = 7;
        g_strSession = "Lower";
        // The set-up fails later on the missing bridge file, but the preference has been read by
        // then.
        PrintModeSetup();
        EXPECT_EQ(g_intFixedHeadings, c.fixed);
    }
}

}  // namespace
}  // namespace engine::testing
