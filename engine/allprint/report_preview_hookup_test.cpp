// The preview run on the demo carrier's reports: the window shows the composed pages (a
// screenshot is kept under artefacts/window), prints one report through the printer into
// a PDF file, writes and mails the PDF ledger, and the run waits until it closes.
#include "engine/allprint/report_preview_hookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/allprint/allprint_test_fixture.h"
#include "engine/framework/core/client_file.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/output/pdf_save_as.h"
#include "engine/framework/output/print_options_dialog.h"
#include "engine/framework/output/printing_status.h"
#include "engine/framework/output/qt_warnings_test_support.h"
#include "engine/framework/output/report_preview_email.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "engine/framework/output/testing_options_dialog.h"
#include "engine/framework/reports/preview_setup.h"
#include "platform/message_box.h"
#include "platform/output/printer_list.h"
#include "platform/qt/qt_message_handler.h"
#include "platform/qt/widget_test_support.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class PreviewRunTest : public DemoReportsTest {
protected:
    void SetUp() override {
        DemoReportsTest::SetUp();
        ControlText(ctl_text::EngineKind) = "WIN3";
        ControlText(ctl_text::EmailOptions) = "YES";
        g_intRunKind = 1;
        g_intHorizontalScroll = -1;  // as every run's output options set it
        ComposeMode = kComposePreview;
        install_print_window_hooks();
        messages = plat::use_scripted_messages();
    }
    void TearDown() override {
        plat::set_message_handler(nullptr);
        MakePreviewPrinter = [] { return std::make_unique<plat::PrinterDevice>(); };
        DemoReportsTest::TearDown();
    }

    // Runs the preview with `while_open` called once the window shows; the window is closed
    // afterwards unless `while_open` closed it.
    void preview(const std::function<void(WinReport&)>& while_open) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            WinReport* window = report_preview_window();
            ASSERT_NE(window, nullptr);
            ran = true;
            while_open(*window);
            if (report_preview_window() != nullptr) window->close();
        });
        GenerateReports();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(g_blnPreviewOpen);
        EXPECT_EQ(report_preview_window(), nullptr);
    }

    // Answers the save-as dialog the window opens next with `name`.
    static void answer_save_as(const std::string& name) {
        QTimer::singleShot(0, [name] {
            auto* dialog = dynamic_cast<PDFLedgerSaveAs*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->file_name().setText(QString::fromStdString(name));
            dialog->cmdOK_Click();
        });
    }

    // The window as a person sees it, kept under artefacts/window.
    static void save_screenshot(WinReport& w, const std::string& what) {
        const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/window";
        fs::create_directories(folder);
        const std::string name = folder + "/report-preview-" + QApplication::platformName().toStdString();
        EXPECT_TRUE(w.grab().save(QString::fromStdString(name + "-" + what + ".png")));
    }

    static std::string text(const std::string& pdf) { return plat::tool_output("pdftotext -layout '" + pdf + "' -"); }

    // The test report definitions and one rider with rates in slot 5: its rate ledger's column
    // is headed "Index 001" and "Ride 005".
    void put_test_report_case() {
        std::vector<TestColumn> columns{{"11Z", "##0", 0, -99, "Age"}, {"12Z", "##0", 0, -99, "Year"}};
        columns.resize(14, TestColumn{"0P", "#0.0000", 0, -99, "Rate"});
        put(prog("TSLedg.rpt"), file_of({definition(208, columns), definition(250, columns)}));
        RiderRecords.redim(0, 2);
        RiderOrder(5) = 1;
        RiderRecords(1).IssueRate = 1.25f;
        RiderRateMatrix.redim(0, 2, -1, 121);
        for (Integer age = 45; age <= 99; ++age) RiderRateMatrix(1, age) = 1.25f + 0.01f * Single(age - 45);
    }

    std::shared_ptr<plat::ScriptedMessageHandler> messages;
};

TEST_F(PreviewRunTest, ShowsTheComposedReportsAndWaitsUntilClosed) {
    preview([](WinReport& w) {
        std::vector<std::string> titles;
        for (int i = 0; i < w.report_list().count(); ++i) titles.push_back(w.report_list().itemText(i).toStdString());
        EXPECT_EQ(titles.size(), w.pages().size());
        EXPECT_EQ(titles.front(), "Cover Page");
        // The supplemental footnotes are titled for a variable life product only.
        EXPECT_EQ(std::find(titles.begin(), titles.end(), "Supplemental Footnotes"), titles.end());
        const QImage page = w.pages().front().Picture;
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) inked += qGray(page.pixel(x, y)) < 128;
        EXPECT_GT(inked, 300) << "the cover page is drawn on the picture";
        save_screenshot(w, "cover");
        w.report_list().setCurrentIndex(w.report_list().findText("Tabular Detail"));
        save_screenshot(w, "ledger");
    });
}

TEST_F(PreviewRunTest, WaitsForTheUserWithoutKeepingTheProcessorBusy) {
    // The window stays open for a while; the run's wait must sleep between events, not spin.
    std::clock_t cpu_open = 0, cpu_closed = 0;
    std::chrono::steady_clock::time_point opened, closed;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(report_preview_window(), nullptr);
        opened = std::chrono::steady_clock::now();
        cpu_open = std::clock();
        QTimer::singleShot(800, [&] {
            closed = std::chrono::steady_clock::now();
            cpu_closed = std::clock();
            report_preview_window()->close();
        });
    });
    GenerateReports();
    const double wall = std::chrono::duration<double>(closed - opened).count();
    const double busy = double(cpu_closed - cpu_open) / CLOCKS_PER_SEC;
    ASSERT_GT(wall, 0.5);
    EXPECT_LT(busy, 0.25 * wall) << busy << " s of processor time in " << wall << " s open";
}

TEST_F(PreviewRunTest, TheTestingDisplayListsTheTestReportsWithTheRidersRates) {
    put_test_report_case();
    TestingKeys.KeysShown = true;
    preview([](WinReport& w) {
        std::vector<std::string> titles;
        for (int i = 0; i < w.report_list().count(); ++i) titles.push_back(w.report_list().itemText(i).toStdString());
        EXPECT_EQ(titles, (std::vector<std::string>{"Monthly Detail", "Input DSP Detail", "Testing Premium Ledger",
                                                    "Rate File Summary", "Rate Ledger  1"}));
        w.report_list().setCurrentIndex(4);
        EXPECT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
        save_screenshot(w, "rate-ledger");
    });
    reset_testing_keys();
}

// The ledger's headings on the demo's "Tabular Detail" page: with the workbench's preference
// to keep them, they stand in their own pane at the top of the frame once the rows scroll up
// under them; with "Scroll entire ledger" they scroll away with the rows.
TEST_F(PreviewRunTest, TheHeadingsPaneFollowsTheScrollPreference) {
    for (const Integer fixed : {-1, 0}) {
        g_intFixedHeadings = fixed;
        preview([fixed](WinReport& w) {
            w.set_zoom(100);
            w.report_list().setCurrentIndex(w.report_list().findText("Tabular Detail"));
            const PreviewColumns& columns = w.pages()[std::size_t(w.current_page())].Columns;
            ASSERT_FALSE(columns.Edge.empty()) << "the ledger page has headings";
            w.scroll_bar().setValue(int(columns.HeadingLimit) + 60);
            EXPECT_EQ(w.headings_widget()->isVisible(), fixed != 0);
            if (fixed != 0) {
                EXPECT_EQ(w.headings_widget()->height(), columns.HeadingLimit - columns.HeadingTop);
            }
            save_screenshot(w, fixed != 0 ? "headings-kept" : "headings-scrolled");
        });
    }
}

// A testing display that opens while a print runs sends its test reports to the print's
// output (here the PDF document) and unloads without being shown; the projection waiting on
// it sees the window closed.
TEST_F(PreviewRunTest, WhileAPrintRunsTheTestingDisplayPrintsItsTestReports) {
    put_test_report_case();
    const std::string pdf = root_.string() + "/test-reports.pdf";
    g_intPdfOutput = -1;
    g_strPdfFileName = pdf;
    TestingKeys.KeysShown = true;
    ComposeMode = kComposeOutput;
    g_intRunKind = 98;
    ShowReportPreview();
    EXPECT_EQ(report_preview_window(), nullptr);
    EXPECT_FALSE(g_blnPreviewOpen);
    EXPECT_EQ(g_intEngineError, 0) << ReportText(rpt::MessageDetail);
    EXPECT_EQ(g_intRunKind, 98) << "the run kind is put back";
    EXPECT_EQ(ComposeMode, kComposePreview) << "the print run ends as every print run does";
    EXPECT_EQ(TestingKeys.LastKey, kKeyEscape);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    const std::string outline = plat::tool_output("qpdf --json --json-key=outlines '" + pdf + "'");
    for (const char* title : {"Monthly Detail", "Input DSP Detail", "Testing Premium Ledger", "Rate File Summary",
                              "Rate Ledger  1"})
        EXPECT_NE(outline.find(std::string("\"title\": \"") + title + "\""), std::string::npos) << title << outline;
    const std::string pages = text(pdf);
    EXPECT_NE(pages.find("Index 001"), std::string::npos) << pages;
    EXPECT_NE(pages.find("Ride 005"), std::string::npos) << pages;
    reset_testing_keys();
}

TEST_F(PreviewRunTest, ReportsGeneratedAgainWhileItIsOpenShowInTheSameWindow) {
    preview([](WinReport& w) {
        w.report_list().setCurrentIndex(w.report_list().findText("Tabular Detail"));
        GenerateReports();  // as after the workbench revised the case
        EXPECT_EQ(report_preview_window(), &w);
        EXPECT_EQ(w.report_list().currentIndex(), 0) << "the list starts again at its first report";
        EXPECT_EQ(w.report_list().count(), ReportCount);
        EXPECT_TRUE(g_blnPreviewOpen);
    });
}

TEST_F(PreviewRunTest, TheTestingOptionsSetTheOutputOptionsAgain) {
    ControlText(ctl_text::OutputFile) = root_.string() + "/chosen";
    preview([](WinReport& w) {
        QMenu* testing = nullptr;
        for (QAction* a : w.market_menu().actions())
            if (a->text() == "Test&ing") testing = a->menu();
        ASSERT_NE(testing, nullptr);
        QTimer::singleShot(0, [] {
            ASSERT_NE(dynamic_cast<TestOptionsForm*>(QApplication::activeModalWidget()), nullptr);
            QApplication::activeModalWidget()->close();
        });
        testing->actions().front()->trigger();
    });
    EXPECT_EQ(g_strPdfFileName, root_.string() + "/chosen.pdf");
}

TEST_F(PreviewRunTest, PrintsOneReportThroughThePrinter) {
    const std::string printed = root_.string() + "/printed.pdf";
    MakePreviewPrinter = [printed] { return plat::PrinterDevice::to_pdf_file(printed); };
    preview([](WinReport& w) {
        w.report_list().setCurrentIndex(w.report_list().findText("Tabular Detail"));
        const Integer shown = CurrentReport;
        w.PrintHomeCmd_Click();
        EXPECT_EQ(CurrentReport, shown);
        EXPECT_EQ(ComposeMode, kComposePreview);
    });
    ASSERT_TRUE(fs::exists(printed));
    EXPECT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
    const std::string pages = text(printed);
    EXPECT_NE(pages.find("Alice Demo"), std::string::npos) << pages;
    EXPECT_EQ(pages.find("Cover Page"), std::string::npos) << "only the report shown is printed";
    EXPECT_NE(pages.find("Tabular Detail"), std::string::npos) << "the report shown, not the one after it";
}

// Where no printer is installed the window's Print and F7 print on the PDF printer: Print
// asks the print dialog (answered OK), then for the file, which holds the whole document (as
// many pages as the window shows); F7 writes the report shown into the file named for it.
TEST_F(PreviewRunTest, WithoutAPrinterPrintAndF7WriteTheFileTheUserNames) {
    plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
    const std::string all = root_.string() + "/all.pdf", one = root_.string() + "/one.pdf";
    std::size_t document = 0, report_pages = 0;
    preview([&](WinReport& w) {
        document = w.pages().size();
        w.report_list().setCurrentIndex(w.report_list().findText("Tabular Detail"));
        for (const PreviewPage& page : w.pages()) report_pages += page.Report == CurrentReport;
        messages->answer_text(one);
        w.PrintHomeCmd_Click();
        messages->answer_text(all);
        plat::qt::when_shown<PrintOptionsForm>([](PrintOptionsForm* dialog) { dialog->PrintCmd_Click(); });
        w.PrintCmd_Click();
    });
    plat::reset_printer_list();
    for (const std::string& pdf : {all, one}) EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0) << pdf;
    EXPECT_EQ(std::stoi(plat::tool_output("qpdf --show-npages '" + all + "'")), int(document));
    EXPECT_EQ(std::stoi(plat::tool_output("qpdf --show-npages '" + one + "'")), int(report_pages));
    EXPECT_NE(text(one).find("Tabular Detail"), std::string::npos);
    std::size_t asked = 0;
    for (const auto& shown : messages->shown()) asked += shown.prompt == "Save Print Output As";
    EXPECT_EQ(asked, 2u);
}

// Escape in the printing status window unloads it and the print goes on: every report is
// printed, the next report shows the window again, and Qt warns of nothing.
TEST_F(PreviewRunTest, EscapeInThePrintingStatusUnloadsItAndThePrintGoesOn) {
    const std::string printed = root_.string() + "/printed-all.pdf";
    ::setenv("KEST_PRINTER_PDF", printed.c_str(), 1);
    std::size_t document = 0;
    int escapes = 0, shown_again = 0;
    bool waiting = false;  // for the window after the Escape
    QtWarnings warnings;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        PrinterStatus* status = printing_status_window();
        if (status == nullptr || !status->isVisible()) return;
        if (waiting) {
            ++shown_again;
            waiting = false;
        } else if (escapes == 0) {
            QWidget* focus = status->focusWidget();
            press(focus != nullptr ? *focus : *status, Qt::Key_Escape);
            ++escapes;
            waiting = true;
        }
    });
    watch.start(0);
    preview([&](WinReport& w) {
        document = w.pages().size();
        plat::qt::when_shown<PrintOptionsForm>([](PrintOptionsForm* dialog) { dialog->PrintCmd_Click(); });
        w.PrintCmd_Click();
    });
    watch.stop();
    ::unsetenv("KEST_PRINTER_PDF");
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(shown_again, 1);
    EXPECT_EQ(g_intCancelPrint, 0);
    ASSERT_TRUE(fs::exists(printed));
    EXPECT_EQ(plat::run_tool("qpdf --check '" + printed + "'").rc, 0);
    EXPECT_EQ(std::stoi(plat::tool_output("qpdf --show-npages '" + printed + "'")), int(document));
    EXPECT_EQ(printing_status_window(), nullptr) << "the run closes the window at its end";
    EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
}

// A file of the name the user gives the ledger is replaced by the ledger, PDF or not.
TEST_F(PreviewRunTest, ReplacesAFileThatIsNotAPdfUnderTheNameTheUserGives) {
    const std::string ledger = root_.string() + "/notes";
    std::ofstream(ledger + ".pdf") << "the agent's notes";
    preview([&](WinReport& w) {
        answer_save_as(ledger);
        w.CreatePDFLedger_Click();
    });
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().back().prompt, "The file " + ledger + ".pdf has been created.");
    EXPECT_EQ(plat::run_tool("qpdf --check '" + ledger + ".pdf'").rc, 0);
}

TEST_F(PreviewRunTest, WritesThePdfLedgerTheUserNames) {
    const std::string ledger = root_.string() + "/ledger";
    std::ofstream(ledger + ".pdf") << "%PDF-1.4 an older ledger";
    preview([&](WinReport& w) {
        answer_save_as(ledger);
        w.CreatePDFLedger_Click();
    });
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().back().prompt, "The file " + ledger + ".pdf has been created.");
    EXPECT_EQ(plat::run_tool("qpdf --check '" + ledger + ".pdf'").rc, 0);
    EXPECT_NE(text(ledger + ".pdf").find("Alice Demo"), std::string::npos);
    EXPECT_EQ(g_strPdfFileName, "") << "the run's own PDF name is put back";
    EXPECT_EQ(g_intPdfOutput, 0);
}

// With its windows the print run speaks through message boxes, as the preview's own buttons
// do, not through a terminal the user does not see.
TEST_F(PreviewRunTest, ThePrintWindowsSayWhatTheRunDidInAMessageBox) {
    plat::set_message_handler(nullptr);
    install_print_window_hooks();
    EXPECT_NE(dynamic_cast<plat::qt::QtMessageHandler*>(&plat::message_handler()), nullptr);
}

TEST_F(PreviewRunTest, MailsTheLedgerItWroteWithTheDemoClientAndAgent) {
    // The case and agent files as the print run reads them, from the demo tree.
    Integer rows = 0, count = 0;
    ReadClientFile(rows, std::string(KEST_PROG_DIR) + "/Larkspur/Prop1.ACD", count, ClientData);
    ReadClientFile(rows, std::string(KEST_BASE_DIR) + "/Agent/Agent1.Acd", count, AgentData);
    ASSERT_EQ(g_intEngineError, 0);
    // A recording xdg-email first on PATH, one argument per NUL.
    const std::string script = root_.string() + "/bin/xdg-email";
    fs::create_directories(root_ / "bin");
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$(dirname \"$0\")/../mailed\"\n";
    fs::permissions(script, fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (root_.string() + "/bin:" + path).c_str(), 1);
    const std::string ledger = root_.string() + "/mail.pdf";
    preview([&](WinReport& w) {
        answer_save_as(ledger);
        w.EmailPDFLedgerCmd_Click();
    });
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().prompt;
    std::vector<std::string> mailed = rt::Split(rt::read_file(root_.string() + "/mailed"), std::string(1, '\0'));
    if (!mailed.empty() && mailed.back().empty()) mailed.pop_back();
    // Written out by hand from Demo, Alice and Sample Agent in the demo's clients.ini: no
    // introduction or conclusion, nothing hidden, the benefit the face amount.
    const std::string body =
        "Your Alma Illustration for the following client has been attached to this e-mail message.\r\n"
        "If you have any questions concerning it, please feel free to contact me.\r\n\r\n"
        "Client's Name: Demo, Alice\r\nClass: Non-Tobacco\r\nState: OH\r\nPlan: UL\r\nProduct: Larkspur Flex UL\r\n"
        "Benefit: $250,000.00\r\n\r\n"
        "Agent's Name: Sample Agent\r\nAgency: Larkspur Agency\r\nAddress: \r\n     100 Larkspur Way\r\n"
        "     Columbus, OH 43215\r\nPhone: 614-555-0100";
    EXPECT_EQ(mailed, (std::vector<std::string>{"--utf8", "--subject", "Alma Illustration", "--body", body, "--attach",
                                                 ledger}));
    EXPECT_EQ(plat::run_tool("qpdf --check '" + ledger + "'").rc, 0);
}

// The window's load hands its page picture to the report module, which opens at the first
// report and draws on that picture between compositions; nothing of the window is left with
// the report module once it closes.
TEST_F(PreviewRunTest, ItsLoadHandsThePagePictureToTheReportModule) {
    preview([](WinReport& w) {
        ASSERT_NE(PreviewWindow, nullptr);
        ASSERT_NE(PreviewWindow->ScrollArea, nullptr);
        EXPECT_EQ(OutputDevice, PreviewWindow->ScrollArea);
        EXPECT_EQ(OutputDevice->kind(), plat::DeviceKind::picture);
        EXPECT_EQ(PdfOutput, 0);
        EXPECT_EQ(w.current_page(), 0);
        EXPECT_EQ(CurrentReport, 1);
        ASSERT_FALSE(w.pages().empty());
        EXPECT_EQ(w.pages().front().Picture.size(),
                  QSize(int(std::lround(8.5 * w.page_dpi())), int(std::lround(11 * w.page_dpi()))));
    });
    EXPECT_EQ(PreviewWindow, nullptr);
    EXPECT_EQ(OutputDevice, nullptr);
}

}  // namespace
}  // namespace engine::testing
