// The report window: its drawing vocabulary on the PDF page and on the picture, the
// objective list, the scroll bar, and how a printed or PDF report is finished and told.
#include <QComboBox>
#include <QImage>
#include <QScrollBar>
#include <filesystem>

#include "desk/core/client_database.h"
#include "desk/reports/report_test_fixture.h"
#include "desk/support/language_text.h"
#include "platform/output/printer_device.h"
#include "platform/output/printer_list.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"

namespace desk::testing {
namespace {

namespace fs = std::filesystem;

// A folder a person can look at after the run.
std::string artefact(const std::string& name) {
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/reports";
    fs::create_directories(folder);
    return folder + "/" + name;
}

class DrawingVocabulary : public ReportTest {};

TEST_F(DrawingVocabulary, OnAPdfPageALineIsTheSizePlusTwoAndARuleGoesAsItsCoordinateText) {
    DrawnPage page;
    g_makeReportPdf = [&page] { return std::make_unique<NotingPdf>(page); };
    g_blnToPdf = true;
    FixedReport report;
    report.DrawReport();  // no report kind: the device is chosen, nothing drawn
    report.SetupReportDevice();
    EXPECT_EQ(report.page_width(), 612);
    EXPECT_EQ(report.page_height(), 792);
    plat::OutputDevice& d = report.device();
    d.SetCurrentY(102);
    report.NewLine();
    EXPECT_EQ(d.CurrentY(), 115);  // 13 points at the size 11 a report starts with
    // The rule half a line down, then the line ended: the next text starts below the rule.
    report.DrawLine(30, 300, 0, true);
    EXPECT_EQ(d.CurrentY(), 133);
    report.DrawLine(30, 300, 0, false);
    EXPECT_EQ(d.CurrentY(), 141);
    EXPECT_EQ(page.rules, (std::vector<std::string>{"(30,120)-(300,120)", "(30,138)-(300,138)"}));
    report.SetFontSize(9);
    report.NewLine();
    EXPECT_EQ(d.CurrentY(), 152);
    g_makeReportPdf = nullptr;
}

// On the printer and the picture a rule drawn half a line down leaves the position one line
// below where it started (advance) or back on that line.
TEST_F(DrawingVocabulary, OnThePictureARuleEndsOneLineDownOrBackWhereItStarted) {
    FixedReport report;
    report.DrawReport();
    report.SetupReportDevice();
    plat::OutputDevice& d = report.device();
    ASSERT_TRUE(report.on_preview());
    const int half = rt::to_integer(d.TextHeight("H")) / 2;
    d.SetCurrentY(1000);
    report.DrawLine(100, 2000, 0, true);
    EXPECT_EQ(d.CurrentY(), 1000 + 2 * half);
    d.SetCurrentY(1000);
    report.DrawLine(100, 2000, 0, false);
    EXPECT_EQ(d.CurrentY(), 1000);
    d.SetCurrentX(777);
    report.NewLine();
    EXPECT_EQ(d.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(d.CurrentY(), 1000 + d.TextHeight("H"));
}

struct AlignCase {
    const char* name;
    bool pdf;
    rt::Integer align;
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlignment : public ReportTest, public ::testing::WithParamInterface<AlignCase> {};

// A centred text ignores the x it is given and a right-aligned one ends at it; both give
// back the left edge they used.
TEST_P(TextAlignment, GivesBackTheLeftEdgeItUsed) {
    const AlignCase& c = GetParam();
    DrawnPage page;
    g_makeReportPdf = [&page] { return std::make_unique<NotingPdf>(page); };
    g_blnToPdf = c.pdf;
    FixedReport report;
    report.DrawReport();
    report.SetupReportDevice();
    const std::string text = "Composite Ledger";
    const double w = report.device().TextWidth(text);
    rt::Integer x = 300;
    report.PrintTextAt(text, x, c.align);
    const rt::Integer expected = c.align == kAlignCentre ? rt::Integer(rt::to_integer(report.page_width() - w) / 2)
                                 : c.align == kAlignRight ? rt::to_integer(300 - w)
                                                          : rt::Integer(300);
    EXPECT_EQ(x, expected);
    if (c.pdf) {
        ASSERT_EQ(page.texts.size(), 1u);
        EXPECT_EQ(page.texts[0].x, expected);
        // The recording page gives each character half an em: 16 characters at 11 points.
        EXPECT_EQ(w, 88);
    }
    EXPECT_EQ(report.device().CurrentY(), 0);  // a text never moves the line
    g_makeReportPdf = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Devices, TextAlignment,
                         ::testing::Values(AlignCase{"PdfLeft", true, kAlignLeft},
                                           AlignCase{"PdfCentred", true, kAlignCentre},
                                           AlignCase{"PdfRight", true, kAlignRight},
                                           AlignCase{"PictureCentred", false, kAlignCentre},
                                           AlignCase{"PictureRight", false, kAlignRight}),
                         [](const auto& info) { return std::string(info.param.name); });

class ReportWindow : public ReportTest {};

TEST_F(ReportWindow, AnObjectiveOfSevenBecomesOneAndZeroSelectsNothing) {
    struct Case {
        rt::Integer objective, after;
        int selected;
    };
    for (const Case c : {Case{7, 1, 0}, Case{3, 3, 2}, Case{0, 0, -1}}) {
        g_intObjective = c.objective;
        FixedReport report;
        report.Form_Load();
        EXPECT_EQ(g_intObjective, c.after) << c.objective;
        EXPECT_EQ(report.objectives().currentIndex(), c.selected) << c.objective;
        EXPECT_EQ(report.objectives().count(), 6);
        EXPECT_EQ(report.objectives().itemText(0).toStdString(), "Lowest initial premium");
        EXPECT_EQ(report.objectives().itemText(5).toStdString(), "Highest net gain");
    }
}

TEST_F(ReportWindow, WithLanguageTextsTheObjectivesComeFromTheCompareSection) {
    g_Language = true;
    g_intLanguageSectionCount = 2;
    g_aryLanguageSections(1) = "OTHER";
    g_aryLanguageStarts(1) = 1;
    g_aryLanguageSections(2) = "COMPARE";
    g_aryLanguageStarts(2) = 10;
    for (int i = 0; i <= 7; ++i) g_aryLanguageLines(10 + i) = "Objetivo " + std::to_string(i);
    g_intObjective = 2;
    FixedReport report;
    report.Form_Load();
    ASSERT_EQ(report.objectives().count(), 6);
    EXPECT_EQ(report.objectives().itemText(0).toStdString(), "Objetivo 1");
    EXPECT_EQ(report.objectives().itemText(5).toStdString(), "Objetivo 6");
    EXPECT_EQ(report.objectives().currentIndex(), 1);
}

TEST_F(ReportWindow, AnUnknownReportKindLeavesTheSmallPreviewBlankWithoutScrolling) {
    g_intReportKind = 9;
    FixedReport report;
    report.Form_Load();
    const QImage image = report.picture().image();
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_FALSE(report.scroll_bar().isEnabled());
    report.Form_KeyDown(40);
    EXPECT_EQ(report.scroll_bar().value(), 0);
}

// The window keeps its designed size: the preview page is the frame's width, and the
// picture three and a fifth frames high, whatever the screen.
TEST_F(ReportWindow, ThePreviewPageIsTheDesignedFramesWidthInAWindowOfFixedSize) {
    g_intReportKind = kReportComposite;
    FixedReport report;
    report.Form_Load();
    EXPECT_EQ(report.minimumSize(), QSize(578, 425));
    EXPECT_EQ(report.maximumSize(), QSize(578, 425));
    EXPECT_EQ(report.page_width(), 8175);
    EXPECT_EQ(report.page_height(), 18480);
}

// A bar turned off by a short report stays off when a longer one is drawn in the same window.
TEST_F(ReportWindow, AScrollBarTurnedOffStaysOffWhileTheWindowIsLoaded) {
    g_intReportKind = 9;
    FixedReport report;
    report.Form_Load();
    ASSERT_FALSE(report.scroll_bar().isEnabled());
    g_intReportKind = kReportComposite;
    g_intRunCount = 30;
    report.DrawReport();
    EXPECT_GT(report.scroll_bar().maximum(), 0);
    EXPECT_FALSE(report.scroll_bar().isEnabled());
    report.Form_KeyDown(40);
    EXPECT_EQ(report.scroll_bar().value(), 0);
}

// Thirty clients make a page longer than the frame: the arrows move by one line of text.
TEST_F(ReportWindow, ALongReportScrollsByALineWithTheArrowKeys) {
    g_intReportKind = kReportComposite;
    g_intRunCount = 30;
    FixedReport report;
    report.Form_Load();
    QScrollBar& bar = report.scroll_bar();
    ASSERT_TRUE(bar.isEnabled());
    EXPECT_GT(bar.maximum(), 0);
    const int line = bar.singleStep();
    report.picture().SetFontSize(11);  // a line of the size the report starts with
    EXPECT_EQ(line, rt::to_integer(report.picture().TextHeight("H")));
    EXPECT_EQ(bar.pageStep(), 5 * line);
    report.Form_KeyDown(40);
    EXPECT_EQ(bar.value(), line);
    EXPECT_EQ(report.picture_widget().y(), -line / 15);
    report.Form_KeyDown(38);
    report.Form_KeyDown(38);
    EXPECT_EQ(bar.value(), 0);
    bar.setValue(bar.maximum() - 1);
    report.Form_KeyDown(40);
    EXPECT_EQ(bar.value(), bar.maximum());
}

// Checks, while the message is on the screen, that the file it names is a whole PDF.
class FileCheckingMessages : public plat::ScriptedMessageHandler {
public:
    std::string path;
    bool whole_when_told = false;
    int msg_box(const std::string& prompt, int style, const std::string& title) override {
        if (!path.empty() && fs::exists(path))
            whole_when_told = plat::run_tool("qpdf --check '" + path + "'").rc == 0;
        return ScriptedMessageHandler::msg_box(prompt, style, title);
    }
};

class ReportOutput : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        checking = std::make_shared<FileCheckingMessages>();
        plat::set_message_handler(checking);
        g_intReportKind = kReportComposite;
    }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& s : checking->shown()) out.push_back(s.prompt);
        return out;
    }
    std::shared_ptr<FileCheckingMessages> checking;
};

TEST_F(ReportOutput, APdfAtAChosenPathIsWholeBeforeTheUserIsToldOfIt) {
    g_strPdfFileName = inst.root + "/chosen.pdf";
    checking->path = g_strPdfFileName;
    g_blnToPdf = true;
    ShowFixedReport();
    EXPECT_EQ(prompts(), std::vector<std::string>{"The file " + g_strPdfFileName + " has been created."});
    EXPECT_TRUE(checking->whole_when_told);
    EXPECT_EQ(fixed_report_window(), nullptr);
    EXPECT_FALSE(g_blnToPrinter);
    const std::string text = plat::tool_output("pdftotext '" + g_strPdfFileName + "' -");
    EXPECT_NE(text.find("Composite Ledger"), std::string::npos) << text;
    EXPECT_NE(text.find("0 policies"), std::string::npos) << text;
}

TEST_F(ReportOutput, APdfAtTheDefaultPathIsWrittenWithoutAMessage) {
    g_blnToPdf = true;
    ShowFixedReport();
    EXPECT_TRUE(prompts().empty());
    EXPECT_EQ(plat::run_tool("qpdf --check '" + inst.prog + "/illustration.pdf'").rc, 0);
}

TEST_F(ReportOutput, APdfThatCannotBeWrittenIsReportedAndNeverAnnouncedAsCreated) {
    g_strPdfFileName = inst.root + "/no such folder/chosen.pdf";
    g_blnToPdf = true;
    ShowFixedReport();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("The file " + g_strPdfFileName + " has not been created.\r", 0), 0u) << prompts()[0];
    EXPECT_FALSE(fs::exists(g_strPdfFileName));
}

// A summary with no bridge file to read fails before it draws: an older document of the
// chosen name stays as it was.
TEST_F(ReportOutput, AReportThatFailsLeavesTheOlderDocumentWhole) {
    g_intReportKind = kReportSummary;
    g_strPdfFileName = inst.root + "/older.pdf";
    rt::write_file(g_strPdfFileName, "older document");
    g_blnToPdf = true;
    ShowFixedReport();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_NE(prompts()[0].find("has not been created."), std::string::npos);
    EXPECT_EQ(rt::read_file(g_strPdfFileName), "older document");
}

// No printer is installed: the default printer is the PDF printer, which writes the report
// into the file the user names.
TEST_F(ReportOutput, PrintingFromThePreviewPrintsTheReportShownAndKeepsThePreview) {
    const std::string printed = inst.root + "/printed.pdf";
    plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
    checking->answer_text(printed);
    g_intRunCount = 1;
    g_intClientCount = 1;
    g_aryClientNames(1) = "Demo, Alice";
    g_aryRunClients(1) = 1;
    g_aryRunLabels(1) = "Female, Age 45, Non-Tobacco, Larkspur Flex UL";
    ShowFixedReport();
    FixedReport* window = fixed_report_window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Composite Ledger");
    const QImage before = window->picture().image().copy();
    window->picture().save_png(artefact("composite-preview.png"));
    window->grab().save(QString::fromStdString(artefact("composite-window.png")));
    window->PrintCmd_Click();
    plat::reset_printer_list();
    EXPECT_EQ(prompts(), std::vector<std::string>{"Save Print Output As"});
    EXPECT_TRUE(window->on_preview());
    EXPECT_EQ(window->picture().image(), before);
    EXPECT_FALSE(g_blnToPrinter);
    EXPECT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
    EXPECT_NE(plat::tool_output("pdfinfo '" + printed + "'").find("Pages:           1\n"), std::string::npos);
    const std::string text = plat::tool_output("pdftotext -layout '" + printed + "' -");
    // The printed page carries the company's name above the title; the preview does not.
    EXPECT_NE(text.find("Larkspur Mutual Life Insurance Company"), std::string::npos) << text;
    EXPECT_NE(text.find("Policy 1: Demo, Alice"), std::string::npos) << text;  // the tool shows one blank
    window->CancelCmd_Click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fixed_report_window(), nullptr);
}

TEST_F(ReportOutput, WithoutAPrinterThePrintSaysSoAndPrintsNothing) {
    g_makeReportPrinter = [] { return std::unique_ptr<plat::OutputDevice>(); };
    g_blnToPrinter = true;
    ShowFixedReport();
    EXPECT_EQ(prompts(), std::vector<std::string>{
                             "No printer selected!\rThis option is not available without a default printer selected."});
    EXPECT_FALSE(g_blnToPrinter);
}

}  // namespace
}  // namespace desk::testing
