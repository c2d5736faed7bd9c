// Report generation and the output run on the demo carrier's report files: a PDF written
// whole, appended after an earlier part, refused where it cannot be written.
#include "engine/allprint/output_run.h"

#include <algorithm>
#include <filesystem>

#include "engine/allprint/allprint_test_fixture.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/testing_options.h"
#include "engine/framework/output/testing_option_fields.h"
#include "platform/message_box.h"
#include "platform/output/printer_list.h"
#include "platform/output/tool_run.h"
#include "runtime/full_disk.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class OutputRunTest : public DemoReportsTest {
protected:
    void SetUp() override {
        DemoReportsTest::SetUp();
        g_intRunKind = 96;
        g_intPdfOutput = -1;
        g_intCopies = 1;
        ComposeMode = kComposeOutput;
        pdf = root_.string() + "/Case.pdf";
        g_strPdfFileName = pdf;
        // The program that joins an appended run's pages stands beside the running program
        // (the build links it beside these tests), not in the data folder.
        ASSERT_FALSE(fs::exists(prog(kMergeProgram)));
    }

    static int pages(const std::string& path) {
        return std::stoi(plat::tool_output("qpdf --show-npages '" + path + "'"));
    }
    static std::string text(const std::string& path) { return plat::tool_output("pdftotext -layout '" + path + "' -"); }
    // Files a run left beside the PDF other than the PDF itself.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(root_))
            if (entry.is_regular_file() && entry.path() != pdf) out.push_back(entry.path().filename().string());
        return out;
    }

    std::string pdf;
};

TEST_F(OutputRunTest, PrintsTheListToOnePdf) {
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    EXPECT_EQ(pages(pdf), 3);
    EXPECT_NE(text(pdf).find("Page 3 of 3"), std::string::npos);
    EXPECT_TRUE(leftovers().empty());
    EXPECT_EQ(g_intRunKind, 1);  // put back after the run
    EXPECT_EQ(ComposeMode, kComposePreview);
}

// A report that counts no pages (the Minnesota fact sheet) is composed with its own first page,
// 0, as the page count: its page reads "of xx"; the counted pages keep theirs.
TEST_F(OutputRunTest, AReportThatCountsNoPagesPrintsItsPageOfXx) {
    ReportText(rpt::State) = "MN";
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    const std::vector<std::string> texts = plat::pdf_page_texts(pdf);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NE(texts[2].find("Page 3 of 3"), std::string::npos) << texts[2];
    EXPECT_NE(texts[3].find("Page 1 of xx"), std::string::npos) << texts[3];
    EXPECT_EQ(CaseValues(cv::PageCount), 3);
}

TEST_F(OutputRunTest, AppendKeepsTheOldPagesFirstAndLeavesNoTemporaryFile) {
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0);
    const std::string first = text(pdf);
    ClientData(1) = "Second, Part";
    ReportText(rpt::InsuredName) = "Part Second";
    ControlText(ctl_text::DiskAppend) = "1";
    ComposeMode = kComposeOutput;
    g_intRunKind = 96;
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    EXPECT_EQ(pages(pdf), 6);
    const std::string both = text(pdf);
    EXPECT_EQ(both.find("Alice Demo"), first.find("Alice Demo"));
    EXPECT_GT(both.find("Part Second"), both.rfind("Alice Demo"));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(OutputRunTest, AFailedMergeLeavesTheEarlierFileAsItWasAndReports1417) {
    put(pdf, "%PDF-1.4 damaged earlier part");
    ControlText(ctl_text::DiskAppend) = "1";
    GenerateReports();
    EXPECT_EQ(g_intEngineError, kErrPdfAccess);
    EXPECT_EQ(ReportText(rpt::MessageDetail),
              "PDF file access error:  '" + pdf + "' (the earlier document could not be joined to the new pages)");
    EXPECT_EQ(bytes_of(pdf), "%PDF-1.4 damaged earlier part");
    EXPECT_TRUE(leftovers().empty());
}

// A document the disk has no room for: the earlier file stays, nothing is left beside it, and
// the message names the file and the system's reason.
TEST_F(OutputRunTest, ADocumentTheDiskRefusesLeavesTheEarlierFileAndSaysWhy) {
    put(pdf, "%PDF-1.4 earlier");
    {
        FileSizeLimit full(4096);
        GenerateReports();
    }
    EXPECT_EQ(g_intEngineError, kErrPdfAccess);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "PDF file access error:  '" + pdf + "' (File too large)");
    EXPECT_EQ(bytes_of(pdf), "%PDF-1.4 earlier");
    EXPECT_TRUE(leftovers().empty());
}

// A disk with room for the run's new pages but not for them joined to the earlier ones: the
// earlier document stays, nothing is left beside it, and the message says why.
TEST_F(OutputRunTest, AJoinTheDiskHasNoRoomForKeepsTheEarlierDocumentAndSaysWhy) {
    SmallDisk disk(root_.string() + "/full", 2 * 1024 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    pdf = g_strPdfFileName = root_.string() + "/full/Case.pdf";
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    const std::string earlier = bytes_of(pdf);
    disk.leave_free(earlier.size() + 16 * 1024);
    ControlText(ctl_text::DiskAppend) = "1";
    ComposeMode = kComposeOutput;
    g_intRunKind = 96;
    GenerateReports();
    EXPECT_EQ(g_intEngineError, kErrPdfAccess);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "PDF file access error:  '" + pdf + "' (No space left on device)");
    EXPECT_EQ(bytes_of(pdf), earlier);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(root_.string() + "/full")) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".filler", "Case.pdf"}));
}

// A file that is not a PDF at the document's name: a new document replaces it; appended to,
// the merge fails and it stays as it was.
TEST_F(OutputRunTest, AFileThatIsNotAPdfIsReplacedOrFailsItsMerge) {
    for (const char* append : {"0", "1"}) {
        SCOPED_TRACE(append);
        put(pdf, "notes kept by the agent\r\n");
        g_intEngineError = 0;
        ComposeMode = kComposeOutput;
        g_intRunKind = 96;
        ControlText(ctl_text::DiskAppend) = append;
        GenerateReports();
        if (std::string(append) == "0") {
            EXPECT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
            EXPECT_EQ(pages(pdf), 3);
        } else {
            EXPECT_EQ(g_intEngineError, kErrPdfAccess);
            EXPECT_EQ(bytes_of(pdf), "notes kept by the agent\r\n");
        }
        EXPECT_TRUE(leftovers().empty());
    }
}

// What a killed run left beside the document (its pages' temporary, and the one the merge
// writes beside that) goes with the next run of that name.
TEST_F(OutputRunTest, TheNextRunRemovesWhatAKilledRunLeft) {
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0);
    for (const char* left : {"/.Case.pdf.Ab12Cd", "/..Case.pdf.Ab12Cd.Ef34Gh"}) put(root_.string() + left, "half");
    ControlText(ctl_text::DiskAppend) = "1";
    ComposeMode = kComposeOutput;
    g_intRunKind = 96;
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(pages(pdf), 6);
    EXPECT_TRUE(leftovers().empty());
}

// A folder that takes no document: error 1417, no PDF, and the message ends with the file's
// name as given, its quote left open.
TEST_F(OutputRunTest, AFolderThatCannotBeWrittenGives1417WithTheName) {
    struct Case {
        const char* folder;
        std::string name;
    };
    for (const Case& c : {Case{"a folder that does not exist", root_.string() + "/missing/Case.pdf"},
                          Case{"the system's process folder", "/proc/illustration.pdf"}}) {
        SCOPED_TRACE(c.folder);
        g_intEngineError = 0;
        ComposeMode = kComposeOutput;
        g_intRunKind = 96;
        g_strPdfFileName = c.name;
        GenerateReports();
        EXPECT_EQ(g_intEngineError, kErrPdfAccess);
        EXPECT_EQ(ReportText(rpt::MessageDetail), "PDF file access error:  '" + c.name);
        EXPECT_FALSE(fs::exists(c.name));
    }
    EXPECT_FALSE(fs::exists(root_ / "missing"));
}

TEST_F(OutputRunTest, ARefusedCaseLeavesAnExistingPdfAsItWas) {
    put(pdf, "%PDF-1.4 earlier");
    CaseValues(cv::OptionFlags) = 16;  // the report list refuses the case: nothing is printed
    GenerateReports();
    EXPECT_EQ(g_intEngineError, kErrReportsSuppressed);
    EXPECT_EQ(bytes_of(pdf), "%PDF-1.4 earlier");
    g_intEngineError = 0;
    CaseValues(cv::OptionFlags) = 0;
    ComposeMode = kComposeOutput;
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0);
    EXPECT_EQ(pages(pdf), 3);
}

TEST_F(OutputRunTest, AnEmptyListGives1414ExceptForCompanionRuns) {
    BuildReports = [] {};
    GenerateReports();
    EXPECT_EQ(g_intEngineError, kErrNoReports);
    EXPECT_EQ(ReportText(rpt::MessageDetail), "No Reports generated");
    EXPECT_FALSE(fs::exists(pdf));
    for (Integer kind : {99, 3, 29}) {
        SCOPED_TRACE(kind);
        g_intRunKind = kind;
        GenerateReports();
        EXPECT_EQ(g_intEngineError, 0);
    }
}

// The main program learns of a cancelled print from its control file: slot 16 comes back "-1".
TEST_F(OutputRunTest, ACancelledPrintTellsTheMainProgramThroughTheControlFile) {
    g_strSession = "Cancel1";
    ControlFileData session;
    session.company_number = g_intCompanyNumber;
    session.run_kind = 96;
    for (Long slot = 1; slot <= 25; ++slot) session.text(slot) = ControlText(slot);
    write_control_data(UserDir + "\\Cancel1.txt", session);
    ReadControlFile(UserDir + "\\Cancel1.txt");
    ASSERT_EQ(g_intEngineError, 0);
    ASSERT_NE(ControlText(ctl_text::BatchPosition), "-1");
    ShowPrintStatus = [] { g_intCancelPrint = -1; };
    GenerateReports();
    ShowPrintStatus = nullptr;
    EXPECT_EQ(g_intEngineError, 0) << "a cancel is no error";
    ControlFileData back;
    ASSERT_EQ(read_control_data(UserDir + "\\Cancel1.txt", back), 0);
    EXPECT_EQ(back.text(16), "-1");
}

TEST_F(OutputRunTest, TheProductFootnotesAreReadFromTheirItfFile) {
    ProductFootnotePath = prog("UXFOOTW.TXT");
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(ProductFootnotePath, prog("UXFOOTW.ITF"));
    EXPECT_EQ(pages(pdf), 3);
}

TEST_F(OutputRunTest, EveryCopyPrintsTheWholeSet) {
    g_intCopies = 2;
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(pages(pdf), 6);
}

// With no printer installed a print goes to the PDF printer: the whole report set into the
// file the user names, as many pages as the PDF run writes; no name, no print, and the
// workbench learns of the cancel.
TEST_F(OutputRunTest, WithoutAPrinterThePrintGoesToThePdfFileTheUserNames) {
    plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
    auto messages = plat::use_scripted_messages();
    const std::string printed = root_.string() + "/Printed.pdf";
    messages->answer_text(printed);
    g_intPdfOutput = 0;
    g_intRunKind = 2;
    GenerateReports();
    EXPECT_EQ(g_intEngineError, 0) << ReportText(232);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Save Print Output As");
    ASSERT_TRUE(fs::exists(printed));
    EXPECT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
    EXPECT_EQ(pages(printed), 3);
    EXPECT_NE(plat::tool_output("pdftotext '" + printed + "' -").find("Page 3 of 3"), std::string::npos);
    EXPECT_EQ(g_intRunKind, 1);

    fs::remove(printed);
    messages->answer_text(std::nullopt);
    ComposeMode = kComposeOutput;
    g_intRunKind = 2;
    GenerateReports();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_FALSE(fs::exists(printed));
    EXPECT_EQ(ControlText(16), "-1");
    plat::set_message_handler(nullptr);
    plat::reset_printer_list();
}

// The disk file alone: the pages are laid out without a printer and their text is written
// to the file; any append flag other than 0 appends, as the testing options' check box (1),
// a batch's FILE action (-1) and the control file's "1" give it.
TEST_F(OutputRunTest, TheDiskFileAloneNeedsNoPrinterAndAnyAppendFlagAppends) {
    const std::string disk = root_.string() + "/Disk.asc";
    g_intPdfOutput = 0;
    g_intRunKind = 2;
    g_intTestingFlag = -1;
    TestingOptions.set_integer(6, 1);
    ControlText(ctl_text::PrintDestination) = "1";
    ControlText(ctl_text::OutputFile) = disk;
    OutputDevice = nullptr;  // as the print engine starts: no device yet
    struct Flag {
        const char* text;
        bool appends;
    };
    std::size_t one_ledger = 0;
    for (const Flag flag : {Flag{"0", false}, Flag{"-1", true}, Flag{"1", true}, Flag{"2", true}, Flag{"0", false}}) {
        ControlText(ctl_text::DiskAppend) = flag.text;
        const std::size_t before = fs::exists(disk) ? fs::file_size(disk) : 0;
        ComposeMode = kComposeOutput;
        GenerateReports();
        ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
        EXPECT_EQ(OutputDevice, nullptr) << flag.text;
        const std::string written = bytes_of(disk);
        EXPECT_NE(written.find("Alice Demo"), std::string::npos) << flag.text;
        if (one_ledger == 0) one_ledger = written.size();
        EXPECT_EQ(written.size(), flag.appends ? before + one_ledger : one_ledger) << flag.text;
    }
    EXPECT_FALSE(fs::exists(pdf));
}

// The testing destination "PDF File" sends a print to the PDF for this run only; with the
// run kind 99 or the testing printer option "Disk File" it does not.
TEST_F(OutputRunTest, TheTestingPdfDestinationHoldsForOneRun) {
    const struct {
        const char* name;
        Integer run_kind, printer_option;
        bool to_pdf;
    } cases[] = {{"print", 2, 0, true}, {"run kind 99", 99, 0, false}, {"disk file option", 2, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(pdf);
        g_intPdfOutput = 0;
        g_intRunKind = c.run_kind;
        g_intTestingFlag = -1;
        set_testing_value(TestingOptions, testing_field::Destination, 1);
        set_testing_value(TestingOptions, testing_field::PrinterOptions, c.printer_option);
        plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
        auto messages = plat::use_scripted_messages();
        messages->answer_text(std::nullopt);  // a print that reaches the PDF printer is cancelled
        RunOutput();
        EXPECT_EQ(fs::exists(pdf), c.to_pdf);
        if (c.to_pdf) EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
        EXPECT_EQ(g_intPdfOutput, 0) << "the flag is the run's alone";
        EXPECT_EQ(PdfOutput, 0);
    }
}

// A PDF run whose testing disk file takes the text alone still ends its document and puts
// the earlier device back.
TEST_F(OutputRunTest, APdfBesideTheDiskFileAloneIsEndedAndLetsGoOfTheDevice) {
    const std::string disk = root_.string() + "/Disk.asc";
    g_intTestingFlag = -1;
    TestingOptions.set_integer(6, 1);
    ControlText(ctl_text::PrintDestination) = "1";
    ControlText(ctl_text::OutputFile) = disk;
    plat::OutputDevice* const before = OutputDevice;
    GenerateReports();
    ASSERT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(OutputDevice, before);
    EXPECT_EQ(PdfOutput, 0);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    EXPECT_NE(bytes_of(disk).find("Alice Demo"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
