// The print run on a printer that prints into PDF files: which positions share a sheet
// (half-page frames, chains of pages drawn over each other), copies and Cancel, the
// landscape check, the range of the current page, and the border and stamps of a sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "platform/message_box.h"
#include "platform/output/printer_list.h"
#include "platform/output/tool_run.h"
#include "presentation/gallery/drawing/border_stamps.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/dialog_forms.h"
#include "presentation/gallery/viewer/print_forms.h"
#include "presentation/gallery/viewer/viewer_test_fixture.h"

namespace gallery::testing {
namespace {

class PrintRun : public ViewerTest {
protected:
    // Prints the positions (kit frames, effects stored with them) as a page-list job.
    int print(const std::vector<Integer>& frames, const std::vector<Integer>& effects = {}) {
        pages(5, frames, {}, effects);
        PrintCopies = 1;
        Printing = -1;
        return ends_with(PrintPresentation);
    }
};

// The windows that show, by name.
std::vector<std::string> shown_windows() {
    std::vector<std::string> names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) names.push_back(w->objectName().toStdString());
    std::sort(names.begin(), names.end());
    return names;
}

PrintOptionsForm* print_dialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PrintOptionsForm" && w->isVisible()) return static_cast<PrintOptionsForm*>(w);
    return nullptr;
}

// The kit's job as the sales program starts it: the user chooses the concepts (all four,
// nine positions on seven sheets) in Show Concept and prints them.
class KitJob : public PrintRun {
protected:
    void SetUp() override {
        PrintRun::SetUp();
        install_viewer();
        RunMode = 2;
        JobAction = -30;
        ChooseConcepts = -1;
        ConceptCount = 0;
        UsePrintDialog = ShowPrintDialog = -1;
    }
    // Show Concept, every concept chosen, Print: the print dialog of the job.
    PrintOptionsForm* choose_all_and_print() {
        show_concept_choice();
        concept_choice()->SelectCmd_Click();
        concept_choice()->ShowCmd[1]->click();
        return print_dialog();
    }
    // Each line the status window shows while the run prints.
    void watch_status() {
        auto* watch = new QTimer(concept_choice());
        QObject::connect(watch, &QTimer::timeout, [this] {
            if (!print_status()) return;
            const std::string line = from_q(print_status()->ShowPageCmd->text());
            if (statuses.empty() || statuses.back() != line) statuses.push_back(line);
            // The window as a person sees it, kept as artefacts/gallery/print-status.png.
            if (statuses.size() == 1) {
                const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/gallery";
                std::filesystem::create_directories(folder);
                print_status()->grab().save(QString::fromStdString(folder + "/print-status.png"));
            }
        });
        watch->start(0);
    }
    static std::string pdf_info(const std::string& file) { return plat::run_tool("pdfinfo '" + file + "'").out; }
    std::vector<std::string> statuses;
};

using Names = std::vector<std::string>;

// After the print the program is back in Show Concept, its print dialog and status window
// gone; the status counts the sheets that are printed.
TEST_F(KitJob, APrintFromShowConceptClosesItsWindowsAndSaysTheSheetsItPrints) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    PrintOptionsForm* dialog = choose_all_and_print();
    ASSERT_NE(dialog, nullptr);
    watch_status();
    dialog->PrintCmd->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown_windows(), Names{"SelectConceptForm"});
    EXPECT_EQ(print_status(), nullptr);
    EXPECT_EQ(ProgramExitCode, -1) << "the program goes on";
    EXPECT_EQ(printer.pages(), 7);
    Names expected;
    for (int k = 1; k <= 7; ++k) expected.push_back("Printing Page " + std::to_string(k) + " of 7");
    EXPECT_EQ(statuses, expected);
}

// The viewer counts its screens, the two half-page frames each one; the print (F6 in the
// viewer) counts the sheets, the two halves on one.
TEST_F(KitJob, APrintFromTheViewerSaysTheSheetsItPrints) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    show_concept_choice();
    concept_choice()->SelectCmd_Click();
    concept_choice()->ShowCmd[0]->click();
    EXPECT_EQ(from_window_title(), "Skyloom Tools - Page  1 of 8");
    watch_status();
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(&viewer(), &f6);
    ASSERT_NE(print_dialog(), nullptr);
    print_dialog()->PrintCmd->click();
    EXPECT_EQ(printer.pages(), 7);
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "Printing Page 1 of 7");
    EXPECT_EQ(statuses.back(), "Printing Page 7 of 7");
    EXPECT_EQ(shown_windows(), Names{"SelectConceptForm"});
}

// Cancel in the status window stops the print; the window closes and Show Concept returns.
TEST_F(KitJob, CancelInTheStatusWindowEndsThePrintAndClosesIt) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    PrintOptionsForm* dialog = choose_all_and_print();
    ASSERT_NE(dialog, nullptr);
    QTimer::singleShot(0, [] {
        if (print_status()) print_status()->CancelCmd->click();
    });
    dialog->PrintCmd->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(PrintCancelled, -1);
    EXPECT_LT(printer.pages(), 7);
    EXPECT_EQ(shown_windows(), Names{"SelectConceptForm"});
    EXPECT_EQ(ProgramExitCode, -1);
}

// F6 pressed again while the print dialog is open brings that one to the front.
TEST_F(KitJob, F6TwiceShowsOnePrintDialog) {
    show_concept_choice();
    concept_choice()->ShowCmd[0]->click();
    for (int k = 0; k < 2; ++k) {
        QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
        QApplication::sendEvent(&viewer(), &f6);
    }
    const Names shown = shown_windows();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "PrintOptionsForm"), 1);
}

// The print dialog of a print job closed by its Cancel button, Esc or its close box ends the
// program at once: nothing is printed, the caller file stays and the caller is not told, the
// preferences are not written.
TEST_F(KitJob, CancelEscOrTheCloseBoxOfAPrintJobsDialogEndTheProgramAtOnce) {
    const struct {
        const char* way;
        std::function<void(PrintOptionsForm&)> close;
    } rows[] = {{"Cancel", [](PrintOptionsForm& d) { d.CancelCmd->click(); }},
                {"Esc",
                 [](PrintOptionsForm& d) {
                     QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                     QApplication::sendEvent(&d, &esc);
                 }},
                {"the close box", [](PrintOptionsForm& d) { d.close(); }}};
    const std::string caller_file = DataDir + "/DataWin.txt";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.way);
        reset_viewer_state();
        install_viewer();
        put(caller_file, data_win_record("AlmaDesk", "MainMenuLink", 1, {-1}));
        GalleryPrinter& printer = pdf_printer();
        PrintOptionsForm* dialog = choose_all_and_print();
        ASSERT_NE(dialog, nullptr);
        row.close(*dialog);
        QCoreApplication::processEvents();
        EXPECT_EQ(ProgramExitCode, 0);
        EXPECT_EQ(printer.pages(), 0);
        EXPECT_TRUE(std::filesystem::exists(caller_file));
        EXPECT_FALSE(CheckFileExists(DataDir + "\\PrefSk.Dat"));
    }
}

// No at the landscape warning brings the print dialog back, the print still begun: its
// Cancel ends the program at once, the viewer the print was started from included.
TEST_F(KitJob, CancelAfterTheLandscapeWarningEndsTheProgram) {
    GalleryPrinter& printer = pdf_printer();
    printer.SetOrientation(2);
    messages->answer_msg_box(plat::vbNo);
    show_concept_choice();
    concept_choice()->SelectCmd_Click();
    concept_choice()->ShowCmd[0]->click();
    viewer().Button_Click(1);
    ASSERT_NE(print_dialog(), nullptr);
    print_dialog()->PrintCmd->click();
    EXPECT_EQ(last_message().rfind("Your printer is configured to print in landscape mode.", 0), 0u);
    ASSERT_NE(print_dialog(), nullptr) << "the dialog again";
    EXPECT_EQ(Printing, -1) << "the print stays begun";
    print_dialog()->CancelCmd->click();
    EXPECT_EQ(ProgramExitCode, 0);
    EXPECT_EQ(printer.pages(), 0);
    EXPECT_FALSE(CheckFileExists(DataDir + "\\PrefSk.Dat"));
}

// The viewer's own print dialog (no print begun) only closes on Cancel.
TEST_F(KitJob, CancelOfTheViewersPrintDialogOnlyClosesIt) {
    show_concept_choice();
    concept_choice()->SelectCmd_Click();
    concept_choice()->ShowCmd[0]->click();
    viewer().Button_Click(1);
    ASSERT_NE(print_dialog(), nullptr);
    print_dialog()->CancelCmd->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ProgramExitCode, -1);
    EXPECT_TRUE(viewer_visible());
    EXPECT_EQ(print_dialog(), nullptr);
    EXPECT_EQ(RunMode, 2);
}

// A print to a queue (here the stand-in that prints as paper does) is titled with the
// presentation's concepts: with "Print pages as one job" one job of the seven sheets, without
// it a job for each sheet, each titled alike; the paper is letter.
TEST_F(KitJob, TheJobsAreTitledWithThePresentationOnLetterPaper) {
    const std::string title = "Title:           Cover and Policy, Growth, Retirement, Summary";
    for (Integer one_job : {-1, 0}) {
        SCOPED_TRACE(one_job ? "one job" : "a job each sheet");
        std::filesystem::remove_all(dir + "/jobs");
        std::filesystem::create_directories(dir + "/jobs");
        setenv("KEST_PRINTER_PDF", (dir + "/jobs/job.pdf").c_str(), 1);
        use_printer(std::make_unique<GalleryPrinter>());
        unsetenv("KEST_PRINTER_PDF");
        GalleryPrinter& printer = ThePrinter();
        PrintAsOneJob = one_job;
        PrintOptionsForm* dialog = choose_all_and_print();
        ASSERT_NE(dialog, nullptr);
        dialog->PrintCmd->click();
        EXPECT_EQ(printer.documents(), one_job ? 1 : 7);
        for (const std::string file : {"job.pdf", one_job ? "job.pdf" : "job-7.pdf"}) {
            const std::string info = pdf_info(dir + "/jobs/" + file);
            EXPECT_NE(info.find(title), std::string::npos) << info;
            EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
        }
        EXPECT_NE(pdf_info(dir + "/jobs/job.pdf").find(one_job ? "Pages:           7" : "Pages:           1"),
                  std::string::npos);
        concept_choice()->hide();
    }
}

// The PDF printer's file not named gives up the print as the dialog's Cancel does.
TEST_F(KitJob, NoFileForThePdfPrinterReturnsToShowConcept) {
    plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
    messages->answer_text(std::nullopt);
    use_printer(std::make_unique<GalleryPrinter>());
    PrintOptionsForm* dialog = choose_all_and_print();
    ASSERT_NE(dialog, nullptr);
    dialog->PrintCmd->click();
    EXPECT_EQ(ProgramExitCode, -1);
    EXPECT_EQ(shown_windows(), Names{"SelectConceptForm"});
    EXPECT_EQ(ThePrinter().pages(), 0);
    plat::reset_printer_list();
}

// The PDF printer writes the run on letter paper too.
TEST_F(KitJob, ThePdfPrinterPrintsOnLetterPaper) {
    plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
    const std::string file = dir + "/presentation.pdf";
    messages->answer_text(file);
    use_printer(std::make_unique<GalleryPrinter>());
    PrintOptionsForm* dialog = choose_all_and_print();
    ASSERT_NE(dialog, nullptr);
    dialog->PrintCmd->click();
    const std::string info = pdf_info(file);
    EXPECT_NE(info.find("Pages:           7"), std::string::npos) << info;
    EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
    plat::reset_printer_list();
}

struct SheetCase {
    const char* name;
    std::vector<Integer> frames, effects;
    int sheets;
};
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class Sheets : public PrintRun, public ::testing::WithParamInterface<SheetCase> {};

// The kit's frames 7 and 8 are half-page frames, the others full pages.
TEST_P(Sheets, OneJobOfAllSheetsOrOneJobEachSheet) {
    const SheetCase& c = GetParam();
    for (Integer one_job : {-1, 0}) {
        GalleryPrinter& printer = pdf_printer();
        PrintAsOneJob = one_job;
        EXPECT_EQ(print(c.frames, c.effects), 0) << "the run ends the program";
        EXPECT_EQ(printer.pages(), c.sheets) << (one_job ? "one job" : "a job each sheet");
        EXPECT_EQ(printer.documents(), one_job ? 1 : c.sheets);
        reset_viewer_state();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Sheets,
    ::testing::Values(SheetCase{"TwoFullPages", {1, 2}, {}, 2},
                      SheetCase{"TwoHalvesShareOneSheet", {7, 8}, {}, 1},
                      SheetCase{"ThreeHalvesTakeTwo", {7, 8, 7}, {}, 2},
                      SheetCase{"AFullPageAfterAnUpperHalfClosesItsSheet", {7, 1, 2}, {}, 2},
                      SheetCase{"AChainOfPagesDrawnOverEachOtherSharesASheet", {3, 4, 5}, {12, 0, 0}, 2},
                      SheetCase{"EffectElevenKeepsNoSheet", {3, 4}, {11, 0}, 2},
                      SheetCase{"TheKitsConceptsInOrder", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 12, 0, 0, 0, 0, 0, 0}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Where no printer is installed the PDF printer prints: every sheet of the run, of every
// copy, reaches the one file the user names, whatever "Print pages as one job" says (a job
// each sheet would replace the file sheet by sheet); the file is asked for once a run.
TEST_F(PrintRun, OnThePdfPrinterEveryPageReachesTheOneFileWhateverTheOneJobPreference) {
    plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
    for (Integer one_job : {0, -1}) {
        SCOPED_TRACE(one_job ? "one job" : "a job each sheet");
        const std::string file = dir + (one_job ? "/one-job.pdf" : "/each-sheet.pdf");
        messages->clear();
        messages->answer_text(file);
        use_printer(std::make_unique<GalleryPrinter>());
        PrintAsOneJob = one_job;
        PrintCopies = 2;
        pages(5, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {0, 0, 12, 0, 0, 0, 0, 0, 0});
        Printing = -1;
        EXPECT_EQ(ends_with(PrintPresentation), 0);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].prompt, "Save Print Output As");
        EXPECT_EQ(plat::run_tool("qpdf --check '" + file + "'").rc, 0);
        EXPECT_EQ(plat::pdf_page_texts(file).size(), 14u) << "seven sheets, twice";
        reset_viewer_state();
    }
    plat::reset_printer_list();
}

// A printer that fails (here a file that cannot be written) is said, and the program goes
// on: a print from the viewer returns to it; a print job shows its print dialog again.
TEST_F(PrintRun, APrinterErrorLeavesTheProgramOpenWithAMessage) {
    plat::g_cupsPrinters = [] { return plat::CupsPrinters{}; };
    const std::string unwritable = dir + "/no such folder/pages.pdf";
    messages->answer_text(unwritable);
    use_printer(std::make_unique<GalleryPrinter>());
    pages(2, {1, 2});
    viewer().show();
    ASSERT_TRUE(viewer_visible());
    EXPECT_EQ(ends_with(BeginPrinting), -1) << "the program goes on";
    EXPECT_EQ(Printing, 0);
    EXPECT_EQ(RunMode, 2);
    EXPECT_TRUE(viewer_visible());
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown().back().style, plat::vbExclamation);
    EXPECT_EQ(messages->shown().back().prompt.rfind("Printer error", 0), 0u) << messages->shown().back().prompt;

    hide_viewer();
    messages->answer_text(unwritable);
    EXPECT_EQ(print({1, 2}), -1);
    QWidget* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "PrintOptionsForm" && w->isVisible()) dialog = w;
    EXPECT_NE(dialog, nullptr) << "the print job's dialog again";
    plat::reset_printer_list();
}

// A start position before the list (the company's setting, taken as it is) prints from the
// list's first position, not from positions that do not exist.
TEST_F(PrintRun, AStartBeforeTheListPrintsFromItsFirstPosition) {
    PrintAsOneJob = -1;
    for (Integer start : {-3, -1}) {
        SCOPED_TRACE(start);
        GalleryPrinter& printer = pdf_printer();
        StartPosition = start;
        EXPECT_EQ(print({1, 2}), 0) << last_message();
        EXPECT_EQ(printer.pages(), 2);
    }
}

TEST_F(PrintRun, TheSheetsReachThePdfWithTheirStamps) {
    pdf_printer();
    PrintAsOneJob = -1;
    ShowBorder = ShowPageNumber = -1;
    UsePageNum = -1;
    CompanyName = "Larkspur Mutual Life";
    ASSERT_EQ(print({1, 2}), 0);
    const std::string pdf = dir + "/sheets.pdf";
    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    const std::vector<std::string> text = plat::pdf_page_texts(pdf);
    ASSERT_EQ(text.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_NE(text[k].find("Larkspur Mutual Life"), std::string::npos) << "sheet " << k + 1;
        EXPECT_NE(text[k].find("Page " + std::to_string(k + 1) + " of 2"), std::string::npos) << text[k];
    }
    EXPECT_NE(text[0].find("Alice Demo"), std::string::npos) << "the client of the bridge file";
}

TEST_F(PrintRun, CancelInTheFirstOfThreeCopiesPrintsNothingMore) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    PrintCopies = 3;
    QTimer::singleShot(0, [] {
        if (print_status()) print_status()->CancelCmd->click();
    });
    EXPECT_EQ(print({1, 2, 3, 5}), 0) << "the viewer's end runs";
    EXPECT_EQ(PrintCancelled, -1);
    EXPECT_LE(printer.pages(), 2) << "the space that opens the job and at most the page under way";
    EXPECT_EQ(PrintCopies, 0);
}

TEST_F(PrintRun, BeginPrintingPrintsOneCopyForNoneAndNoBorderForAStyleOutOfRange) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    pages(2, {1, 2});
    PrintCopies = 0;
    BorderStyle = 7;
    EXPECT_EQ(ends_with(BeginPrinting), 0);
    EXPECT_EQ(RunMode, 2) << "the viewing mode the print started from";
    EXPECT_EQ(BorderStyle, 0);
    EXPECT_EQ(printer.pages(), 2);
}

TEST_F(PrintRun, ThePrintStopsTheSlideShowAndATradeShowNeverWraps) {
    GalleryPrinter& printer = pdf_printer();
    viewer();
    TradeshowMode = -1;
    PrintAsOneJob = -1;
    pages(5, {1, 2}, {3, 3});
    Printing = -1;
    EXPECT_EQ(ends_with(PrintPresentation), 0);
    EXPECT_TRUE(armed.empty());
    EXPECT_EQ(printer.pages(), 2);
}

TEST_F(PrintRun, TheCurrentPageOfAChainPrintsEveryPositionOfItOnOneSheet) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    PrintFromPage = PrintToPage = -1;
    pages(5, {1, 3, 4, 5}, {}, {0, 12, 0, 0});
    CurrentPage = 3;
    Printing = -1;
    EXPECT_EQ(ends_with(PrintPresentation), 0);
    EXPECT_EQ(PrintFromPage, 2);
    EXPECT_EQ(printer.pages(), 1);
}

// "Current Page" while the frame being edited is shown (the only choice of a single-frame
// run): it prints that frame, on one sheet, and none of the listed frames.
TEST_F(PrintRun, TheCurrentPageOfTheFrameBeingEditedPrintsThatFrameAlone) {
    GalleryPrinter& printer = pdf_printer();
    PrintAsOneJob = -1;
    PrintFromPage = PrintToPage = -1;
    PrintCopies = 1;
    pages(4, {1, 2});
    CurrentPage = -1;
    Printing = -1;
    EXPECT_EQ(ends_with(PrintPresentation), 0) << last_message();
    EXPECT_EQ(PrintFromPage, 0);
    EXPECT_EQ(PrintToPage, 0);
    EXPECT_EQ(printer.pages(), 1);
}

// The current page of a single-frame run a half-page frame: the next position fills the
// lower half of its sheet; at the end of the list the lower half stays empty and the sheet
// is finished all the same.
TEST_F(PrintRun, AHalfPageFrameLastInTheRangeTakesTheNextPositionBelowIt) {
    const struct {
        const char* name;
        std::vector<Integer> frames;
        bool below;
    } rows[] = {{"a position follows", {1, 2, 3, 4, 5, 6, 7, 8}, true}, {"the end of the list", {1, 2, 3, 4, 5, 6, 7}, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GalleryPrinter& printer = pdf_printer();
        PrintAsOneJob = -1;
        ShowBorder = -1;
        BorderStyle = 1;
        PrintFromPage = PrintToPage = -1;
        PrintCopies = 1;
        pages(4, row.frames);
        CurrentPage = 7;
        Printing = -1;
        EXPECT_EQ(ends_with(PrintPresentation), 0);
        EXPECT_EQ(printer.pages(), 1);
        const std::vector<std::string> text = plat::pdf_page_texts(dir + "/sheets.pdf");
        ASSERT_EQ(text.size(), 1u);
        EXPECT_NE(text[0].find("Protection"), std::string::npos) << text[0];
        EXPECT_EQ(text[0].find("Accumulation") != std::string::npos, row.below) << text[0];
        reset_viewer_state();
    }
}

TEST_F(PrintRun, ALandscapePrinterAsksBeforeAnyHalfPageFrameIsDrawn) {
    GalleryPrinter& printer = pdf_printer();
    printer.SetOrientation(2);
    messages->answer_msg_box(plat::vbNo);
    EXPECT_EQ(print({7, 8}), -1) << "No returns to the print dialog";
    EXPECT_EQ(last_message().rfind("Your printer is configured to print in landscape mode.\r\n\r\n", 0), 0u);
    EXPECT_EQ(printer.pages(), 0);
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(),
                            [](QWidget* w) { return w->objectName() == "PrintOptionsForm" && w->isVisible(); }));
}

TEST_F(PrintRun, ALandscapePrinterPrintsFullPagesWithoutAsking) {
    GalleryPrinter& printer = pdf_printer();
    printer.SetOrientation(2);
    PrintAsOneJob = -1;
    EXPECT_EQ(print({1, 2}), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(printer.pages(), 2);
}

// The border and stamps of a sheet on a 600 dpi picture standing in for the printer.
class SheetFinish : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        sheet = std::make_unique<PagePicture>(1200, 1400, 600.0);
        PrinterCanvas = sheet.get();
        Printing = -1;
        TwipsPerPixelX = TwipsPerPixelY = 2.4f;
        PageLeft = 100, PageTop = 200, PageRight = 1100, PageBottom = 1200;
        ShowBorder = -1;
        ShowPageNumber = 0;
    }
    void TearDown() override {
        Printing = 0;
        PrinterCanvas = nullptr;
        DrawingTest::TearDown();
    }
    // Runs of black pixels along the row y (or the column x), each as (start, length).
    std::vector<std::pair<int, int>> runs(bool across, int at) {
        std::vector<std::pair<int, int>> out;
        const int n = across ? sheet->image().width() : sheet->image().height();
        for (int i = 0; i < n; ++i) {
            const QColor c = across ? sheet->image().pixelColor(i, at) : sheet->image().pixelColor(at, i);
            if (c != QColor(0, 0, 0)) continue;
            if (!out.empty() && out.back().first + out.back().second == i)
                ++out.back().second;
            else
                out.push_back({i, 1});
        }
        return out;
    }
    int black(int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int x = x1; x < x2; ++x)
            for (int y = y1; y < y2; ++y) n += sheet->image().pixelColor(x, y) == QColor(0, 0, 0);
        return n;
    }
    std::unique_ptr<PagePicture> sheet;
};

using Runs = std::vector<std::pair<int, int>>;

TEST_F(SheetFinish, BordersAt600DotsPerInch) {
    const struct {
        Integer style;
        Runs left_edge;
    } rows[] = {{0, {}},
                {1, {{97, 6}, {1097, 6}}},
                {2, {{91, 18}, {1091, 18}}},
                {3, {{97, 6}, {109, 18}, {1073, 18}, {1097, 6}}}};
    for (const auto& row : rows) {
        sheet->Cls();
        BorderStyle = row.style;
        PrintBorderAndStamps();
        EXPECT_EQ(runs(true, 700), row.left_edge) << "border style " << row.style;
    }
}

TEST_F(SheetFinish, TheDoubleLineIsThreeBarsAcrossThePage) {
    BorderStyle = 4;
    PrintBorderAndStamps();
    EXPECT_EQ(runs(false, 600), (Runs{{200, 7}, {215, 16}, {1188, 13}}));
    EXPECT_TRUE(runs(true, 700).empty()) << "no side lines";
}

TEST_F(SheetFinish, NoBorderWithoutTheFramesFilesWordWhateverTheStyle) {
    ShowBorder = 0;
    BorderStyle = 3;
    PrintBorderAndStamps();
    EXPECT_EQ(black(0, 0, 1200, 1400), 0);
}

TEST_F(SheetFinish, StampsAboveAndBelowThePage) {
    ShowBorder = 0;
    ShowPageNumber = -1;
    CompanyName = "Larkspur Mutual Life";
    PageStamp = "Page 3 of 10";
    DateTimeText = "Dec 18, 2026";
    UsePageNum = -1;
    PrintBorderAndStamps();
    sheet->save_png(std::string(KEST_BUILD_DIR) + "/artefacts/gallery/sheet-stamps.png");
    EXPECT_GT(black(400, 100, 800, 200), 0) << "the company centred above the page";
    EXPECT_EQ(black(100, 100, 200, 200), 0);
    EXPECT_EQ(black(1000, 100, 1100, 200), 0);
    EXPECT_GT(black(950, 1200, 1100, 1300), 0) << "the page stamp right below it";
    EXPECT_GT(black(100, 1200, 300, 1300), 0) << "the date left below it";
    sheet->Cls();
    UsePageNum = 0;
    PrintBorderAndStamps();
    EXPECT_EQ(black(700, 1200, 1100, 1300), 0) << "no page stamp";
    EXPECT_GT(black(100, 1200, 300, 1300), 0) << "the date all the same";
}

TEST_F(SheetFinish, ThePencilDrawsWhileTheLeftButtonIsHeldAndFollowsTheMouseAlways) {
    Printing = 0;
    PencilX = -1;
    UsePencil = -1;
    PencilColor = 0;
    DrawWithPencil(1, 100, 100);
    EXPECT_EQ(count(QColor(0, 0, 0), 0, 0, 600, 800), 0) << "the first move after a page starts afresh";
    DrawWithPencil(1, 200, 100);
    EXPECT_EQ(at(150, 100), QColor(0, 0, 0));
    EXPECT_EQ(at(150, 101), QColor(0, 0, 0)) << "three pixels wide";
    DrawWithPencil(2, 200, 300);
    EXPECT_EQ(at(200, 200), QColor(255, 255, 255)) << "the right button draws nothing";
    EXPECT_EQ(PencilY, 300) << "but moves the last point";
    UsePencil = 0;
    DrawWithPencil(1, 400, 300);
    EXPECT_EQ(at(300, 300), QColor(255, 255, 255));
}

}  // namespace
}  // namespace gallery::testing
