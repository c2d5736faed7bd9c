// The ledger text viewer and its printing: pages shown, paged and zoomed, the print dialog's
// ranges, and pages printed to a PDF printer checked with pdfinfo and pdftotext.
#include "desk/dialogs/ledger_viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <ostream>
#include <regex>

#include "desk/core/client_database.h"
#include "desk/core/run_preparation.h"
#include "desk/core/ledger_text_printing.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/ledger_print_options.h"
#include "desk/support/language_text.h"
#include "engine/framework/output/printing_status.h"
#include "engine/framework/output/qt_warnings_test_support.h"
#include "platform/output/printer_device.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// Page k holds k + 1 lines: "Page k line j", so a page's height and text tell which it is.
std::string numbered_pages(int pages) {
    std::string text;
    for (int p = 1; p <= pages; ++p) {
        for (int j = 1; j <= p + 1; ++j) text += std::string(p > 1 && j == 1 ? "\f" : "") + "Page " + std::to_string(p) + " line " + std::to_string(j) + "\r\n";
    }
    return text;
}

// Gives each test a company folder of its own and a printer that writes to a PDF file there. A
// test calls ledger() before it creates a viewer, because the viewer's constructor already draws
// page 1 from the file.
class LedgerText : public testing::ClientFolderTest {
protected:
    void SetUp() override {
        ClientFolderTest::SetUp();
        // The printing globals last from one test to the next, so they are reset both before and
        // after each one.
        reset_ledger_text_printing();
        g_blnNoPrintDialog = false;
        g_strDialogTitle = "State Approvals";
        pdf = fs::absolute(inst.root + "/printed.pdf").string();
        // The lambda reads pdf when a print job asks for its printer, not when it is stored.
        g_makeLedgerPrinter = [this] { return plat::PrinterDevice::to_pdf_file(pdf); };
    }
    void TearDown() override {
        reset_ledger_text_printing();
        ClientFolderTest::TearDown();
    }
    void ledger(const std::string& text) const { rt::write_file(inst.company + "/Disk.Asc", text); }
    int pdf_pages() const {
        std::smatch m;
        const std::string info = plat::tool_output("pdfinfo '" + pdf + "'");
        // No page count in the output, as when there is no PDF, gives -1, which no expected count
        // equals.
        return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
    }
    // The dash makes pdftotext write to standard output instead of to a file.
    std::string pdf_text() const { return plat::tool_output("pdftotext '" + pdf + "' -"); }
    std::string pdf;
};

TEST_F(LedgerText, PagesStepBetweenTheFirstAndTheLast) {
    ledger(numbered_pages(5));
    LedgerViewer viewer;
    viewer.show();
    EXPECT_EQ(viewer.windowTitle().toStdString(), "View Ledger (State Approvals)");
    EXPECT_EQ(viewer.page(), 1);
    EXPECT_EQ(viewer.page_number()->text().toStdString(), "Page 1");
    testing::keep_screenshot(&viewer, "ledger_viewer_page1");
    // On page 1 the number is held at 1, and the page is simply drawn again.
    viewer.PgUpCmd_Click();
    EXPECT_EQ(viewer.page(), 1);
    for (int p = 2; p <= 5; ++p) {
        viewer.PgDnCmd_Click();
        EXPECT_EQ(viewer.page(), p);
        EXPECT_EQ(viewer.page_number()->text().toStdString(), "Page " + std::to_string(p));
    }
    // The count began at 99 in the constructor; by the time the last page has been drawn it is the
    // real one.
    EXPECT_EQ(g_intLedgerPageCount, 5);
    viewer.PgDnCmd_Click();
    EXPECT_EQ(viewer.page(), 5);
    // The key takes the same path as the Prior Page button.
    viewer.ScrollKeys(Qt::Key_PageUp);
    EXPECT_EQ(viewer.page(), 4);
    viewer.close();
    // The viewer object still exists here, so this shows that closing alone clears the flag.
    EXPECT_FALSE(g_blnLedgerViewerOpen);
}

// Exit ends what the opener's request left under way: the run marker, the temporary client
// and the conversation with the presentation viewer.
TEST_F(LedgerText, ExitEndsTheRequestTheTemporaryClientAndTheViewerConversation) {
    ledger(numbered_pages(2));
    int links_ended = 0;
    // The lambda refers to a local counter, so the global is emptied again below before the
    // counter goes out of scope.
    g_endPresentationLink = [&] { ++links_ended; };
    g_udtRunRequest.run_in_progress = 1;
    g_intTempClient = 1000;
    {
        LedgerViewer viewer;
        viewer.show();
        // Exit also closes the window, and the flag checked next is cleared by that.
        viewer.DoneCmd_Click();
        EXPECT_FALSE(g_blnLedgerViewerOpen);
    }
    g_endPresentationLink = nullptr;
    EXPECT_EQ(g_udtRunRequest.run_in_progress, 0);
    EXPECT_EQ(g_intTempClient, 0);
    EXPECT_EQ(links_ended, 1);
}

// Every page is reached, however many: page k is drawn with its own k + 1 lines.
TEST_F(LedgerText, AThirtyPageFileReachesPage30) {
    ledger(numbered_pages(30));
    LedgerViewer viewer;
    // 29 presses lead from page 1 to page 30. The viewer is never shown; drawing does not depend
    // on it.
    for (int p = 2; p <= 30; ++p) viewer.PgDnCmd_Click();
    EXPECT_EQ(viewer.page(), 30);
    EXPECT_EQ(viewer.page_number()->text().toStdString(), "Page 30");
    // The picture is trimmed to its drawn lines, so its height tells which page was really drawn,
    // whatever the label says.
    const int at_30 = viewer.page_picture().height();
    viewer.PgUpCmd_Click();
    const int at_29 = viewer.page_picture().height();
    EXPECT_GT(at_30, at_29);
    // 31 lines against 30 is a ratio of about 1.033. The same page drawn twice would give 1.0,
    // which lies outside the tolerance.
    EXPECT_NEAR(double(at_30) / at_29, 31.0 / 30.0, 0.01);
    viewer.PgDnCmd_Click();
    // One press more than there are pages: the first goes from 29 to 30, the second stays on 30.
    viewer.PgDnCmd_Click();
    EXPECT_EQ(viewer.page(), 30);
    EXPECT_EQ(g_intLedgerPageCount, 30);
}

TEST_F(LedgerText, ZoomCyclesThreeSizesAndKeepsTheScrollPlace) {
    std::string wide;
    // 90 lines without a form feed are one page, taller than the frame at each of the three sizes.
    for (int j = 0; j < 90; ++j) wide += "A long ledger line " + std::string(100, '=') + "\r\n";
    ledger(wide);
    LedgerViewer viewer;
    viewer.show();
    // Without room to scroll, the value 40 set next would be cut to 0 and the rest would prove
    // nothing.
    ASSERT_GT(viewer.vertical_bar()->maximum(), 0);
    viewer.vertical_bar()->setValue(40);
    // The sizes in the order the button reaches them from the starting 8.25; the third press
    // closes the circle.
    for (double size : {9.75, 12.0, 8.25}) {
        viewer.ZoomCmd_Click();
        EXPECT_EQ(g_varLedgerFontSize, size);
        EXPECT_EQ(viewer.vertical_bar()->value(), 40) << size;
        // 84 columns at 8.25 points fit the box; larger ones scroll sideways.
        EXPECT_EQ(viewer.horizontal_bar()->maximum() > 0, size != 8.25) << size;
    }
    viewer.ScrollKeys(Qt::Key_Down);
    // The bar is well short of its maximum, so one Down key moves it by exactly one step.
    EXPECT_EQ(viewer.vertical_bar()->value(), 40 + viewer.vertical_bar()->singleStep());
    testing::keep_screenshot(&viewer, "ledger_viewer_scrolled");
    // Paging goes back to the top left.
    viewer.PgDnCmd_Click();
    // The file has only one page, yet the press draws it again and, as this is no zoom, sets both
    // bars to 0.
    EXPECT_EQ(viewer.vertical_bar()->value(), 0);
}

// The window keeps its designed size whatever its page; the page's box scrolls by its bars,
// the wheel over the page does not move it, and Esc leaves the window open (it has no Cancel).
TEST_F(LedgerText, TheWindowKeepsItsDesignedSizeAndEscLeavesItOpen) {
    const struct {
        const char* name;
        int lines;
        bool fits;  // the whole page shows at once
    } cases[] = {{"ShortPage", 12, true}, {"LongPage", 150, false}};
    for (const auto& c : cases) {
        std::string text;
        for (int j = 1; j <= c.lines; ++j) text += "Line " + std::to_string(j) + " of the ledger " + std::string(50, '-') + "\r\n";
        ledger(text);
        LedgerViewer viewer;
        viewer.show();
        QApplication::processEvents();
        testing::keep_screenshot(&viewer, std::string("ledger_viewer_") + c.name);
        // 9375 by 6480 twips at 15 to a pixel. Equal minimum and maximum sizes mean the user
        // cannot resize the window.
        EXPECT_EQ(viewer.minimumSize(), QSize(625, 432)) << c.name;
        EXPECT_EQ(viewer.maximumSize(), QSize(625, 432)) << c.name;
        const QWidget& box = *viewer.scroll_area()->parentWidget();
        EXPECT_EQ(box.geometry(), QRect(20, 48, 569, 357)) << c.name;
        QScrollBar& down = *viewer.vertical_bar();
        EXPECT_EQ(down.maximum() > 0, !c.fits) << c.name;
        const QPointF at(20, 20);
        // One notch of the wheel downwards, sent straight to the page's label.
        QWheelEvent wheel(at, viewer.scroll_area()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer.scroll_area(), &wheel);
        // For the long page the bar has room to move, so a value of 0 there shows that the wheel
        // was not acted on.
        EXPECT_EQ(down.value(), 0) << c.name;
        // The event filter takes only the arrow and page keys, so Escape goes on to the viewer's
        // keyPressEvent.
        plat::qt::press(*viewer.scroll_area(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(viewer.isVisible()) << c.name << " closed by Esc";
        EXPECT_TRUE(g_blnLedgerViewerOpen) << c.name;
    }
}

// A print with no dialog is not refused by the cancel of an earlier one.
TEST_F(LedgerText, APrintWithoutTheDialogIsNotStoppedByAnEarlierCancel) {
    ledger(numbered_pages(2));
    g_blnNoPrintDialog = true;
    // The value Cancel leaves behind. With no dialog to clear it, PrintCmd_Click has to do so
    // itself.
    g_blnPrintCancelled = -1;
    LedgerViewer viewer;
    viewer.PrintCmd_Click();
    EXPECT_EQ(pdf_pages(), 2);
}

TEST_F(LedgerText, PagesTwoToThreeOfFivePrintOnlyTheirLines) {
    ledger(numbered_pages(5));
    LedgerViewer viewer;
    // Arranged before the print is started, because PrintCmd_Click goes on only after the dialog
    // has ended.
    testing::when_shown<PrintOptionsForm>([](PrintOptionsForm* form) {
        form->PrintRange->setChecked(true);
        form->UserPages[0]->setText("2");
        form->UserPages[1]->setText("3");
        testing::keep_screenshot(form, "ledger_print_options");
        form->PrintCmd_Click();
    });
    viewer.PrintCmd_Click();
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdf_pages(), 2);
    const std::vector<std::string> pages = plat::pdf_page_texts(pdf);
    // An assertion that stops the test, since the lines below index both pages.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Page 2 line 1"), std::string::npos);
    // Page 2 has three lines and page 3 has four, so finding these last lines shows that neither
    // page was cut short.
    EXPECT_NE(pages[0].find("Page 2 line 3"), std::string::npos);
    EXPECT_NE(pages[1].find("Page 3 line 4"), std::string::npos);
    const std::string text = pdf_text();
    for (const char* absent : {"Page 1 ", "Page 4 ", "Page 5 "}) EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    EXPECT_EQ(viewer.page(), 1);  // printing leaves the page shown
    EXPECT_FALSE(g_blnToPrinter);
}

TEST_F(LedgerText, CancelPrintsNothingAndCurrentPagePrintsThePageShown) {
    ledger(numbered_pages(5));
    LedgerViewer viewer;
    testing::when_shown<PrintOptionsForm>([](PrintOptionsForm* form) {
        form->PrintRange->setChecked(true);
        // The range 1 to 5 differs from the one for all pages, so the checks below would notice if
        // Cancel stored it.
        form->UserPages[0]->setText("1");
        form->UserPages[1]->setText("5");
        form->Cancel_Click();
    });
    viewer.PrintCmd_Click();
    // The mark makes the viewer return before it starts a job, so the file is never created.
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_EQ(g_intPrintFromPage, kAllPagesFrom);
    EXPECT_EQ(g_intPrintToPage, kAllPagesTo);

    // Two presses show page 3, which the dialog's -1 must then be turned into.
    viewer.PgDnCmd_Click();
    viewer.PgDnCmd_Click();
    testing::when_shown<PrintOptionsForm>([](PrintOptionsForm* form) {
        form->PrintCurrentPage->setChecked(true);
        form->PrintCmd_Click();
    });
    viewer.PrintCmd_Click();
    EXPECT_EQ(pdf_pages(), 1);
    EXPECT_NE(pdf_text().find("Page 3 line 4"), std::string::npos);
}

// Escape in the printing status window presses its Cancel: the job stops before the next
// page, the window closes with the job, and Qt warns of nothing.
TEST_F(LedgerText, EscapeInThePrintingStatusCancelsThePrint) {
    ledger(numbered_pages(5));
    g_blnNoPrintDialog = true;
    LedgerViewer viewer;
    engine::testing::QtWarnings warnings;
    int escapes = 0;
    QTimer watch;
    // The print call does not return until the job has ended, so the timer has to find the status
    // window and press the key from inside it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* status = dynamic_cast<engine::PrinterStatus*>(top);
            // The timer can fire many times during the job; the counter limits it to one key
            // press.
            if (status == nullptr || !status->isVisible() || escapes > 0) continue;
            QWidget* focus = status->focusWidget();
            // The key goes to the widget with the focus, as a real one would, or to the window if
            // none has it.
            plat::qt::press(focus != nullptr ? *focus : *status, Qt::Key_Escape);
            ++escapes;
        }
    });
    // An interval of 0 fires whenever the event loop has nothing else to do, so the window is
    // found early in the job.
    watch.start(0);
    viewer.PrintCmd_Click();
    watch.stop();
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(g_blnPrintCancelled, -1);
    // How far the job gets before the cancel is a matter of timing, and there may be no file at
    // all; it only has to be fewer than the five pages.
    EXPECT_LT(fs::exists(pdf) ? pdf_pages() : 0, 5) << "the job went on after the cancel";
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<engine::PrinterStatus*>(top), nullptr) << "the window outlived the job";
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
}

// The status window's captions: its own, or in language mode the "Printing" section's
// entries 0 (the caption), 10 ("Number of Copies:") and 11 (the button).
TEST_F(LedgerText, TheStatusWindowTakesItsCaptionsFromTheLanguageTextsWhenInUse) {
    ledger(numbered_pages(2));
    g_blnNoPrintDialog = true;
    const struct Row {
        const char* name;
        bool language;
        std::vector<std::string> captions;  // title, copies label, button
    } rows[] = {
        {"own_captions", false, {"Printing", "Number of Copies:", "Cancel"}},
        {"language_texts", true, {"Impression", "Nombre de copies :", "Annuler"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Clears the texts left by the row before.
        reset_language_text();
        g_Language = r.language;
        g_aryLanguageLines.redim(0, 500);
        g_aryLanguageSections.redim(1, 50);
        g_aryLanguageStarts.redim(1, 50);
        g_intLanguageSectionCount = 2;
        g_aryLanguageSections(1) = "MENUS";
        g_aryLanguageStarts(1) = 1;
        g_aryLanguageSections(2) = "PRINTING";
        g_aryLanguageStarts(2) = 20;
        // Filler in each entry, so a wrong offset would show up in the captions as "entry" and its
        // number.
        for (int k = 0; k < 12; ++k) g_aryLanguageLines(20 + k) = "entry " + std::to_string(k);
        g_aryLanguageLines(20) = "Impression";
        g_aryLanguageLines(30) = "Nombre de copies :";
        g_aryLanguageLines(31) = "Annuler";
        std::vector<std::string> seen;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* status = dynamic_cast<engine::PrinterStatus*>(top);
                // Only the first sighting counts; later ticks find seen filled and leave it alone.
                if (status == nullptr || !status->isVisible() || !seen.empty()) continue;
                seen = {status->windowTitle().toStdString(), status->copies_label().text().toStdString(),
                        status->cancel_button().text().toStdString()};
            }
        });
        watch.start(0);
        LedgerViewer viewer;
        viewer.PrintCmd_Click();
        watch.stop();
        EXPECT_EQ(seen, r.captions);
    }
    reset_language_text();
}

// "All" prints every page, beyond page 99 too.
TEST_F(LedgerText, AllPrintsEveryPage) {
    std::string text;
    // One line to a page, with a form feed before each page but the first.
    for (int p = 1; p <= 101; ++p) text += std::string(p > 1 ? "\f" : "") + "Sheet " + std::to_string(p) + "\r\n";
    ledger(text);
    g_blnNoPrintDialog = true;
    LedgerViewer viewer;
    viewer.PrintCmd_Click();
    // The range for all pages is 0 to 99, so 101 pages show that its upper end does not cut off a
    // longer file.
    EXPECT_EQ(pdf_pages(), 101);
    EXPECT_NE(pdf_text().find("Sheet 101"), std::string::npos);
}

// A page longer than the sheet goes on on a further sheet instead of off its bottom.
TEST_F(LedgerText, LongPageGoesOnOnTheNextSheet) {
    std::string text;
    // No form feed at all: any second sheet comes from running out of room on the first.
    for (int j = 1; j <= 120; ++j) text += "Line " + std::to_string(j) + "\r\n";
    ledger(text);
    g_blnNoPrintDialog = true;
    LedgerViewer viewer;
    viewer.PrintCmd_Click();
    // How many lines a sheet holds depends on paper and font, so only a lower limit is checked;
    // the last line proves that nothing was lost.
    EXPECT_GE(pdf_pages(), 2);
    EXPECT_NE(pdf_text().find("Line 120"), std::string::npos);
}

struct RangeCase {
    const char* name;
    int option;  // 0 All, 1 Current Page, 2 Pages
    const char* from;
    const char* to;
    bool accepted;
    // Compared only when accepted is true; a refused case leaves the page globals alone.
    rt::Integer first, last;
};

// GoogleTest finds this overload by its name and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class PrintDialogRanges : public testing::ClientFolderTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PrintDialogRanges, OkTakesTheRangeAsTypedOrAsksAgainBeyondAPageNumber) {
    const RangeCase& c = GetParam();
    reset_ledger_text_printing();
    // 7 is in no expected result, so a global that OK did not write can be told from one it did.
    g_intPrintFromPage = g_intPrintToPage = 7;
    PrintOptionsForm form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Print");
    EXPECT_TRUE(form.PrintAll->isChecked());
    // The form is never shown, so isVisible() would be false for every child; isVisibleTo asks
    // whether the box would appear with its form.
    EXPECT_FALSE(form.UserPages[0]->isVisibleTo(&form));
    QRadioButton* options[] = {form.PrintAll, form.PrintCurrentPage, form.PrintRange};
    options[c.option]->setChecked(true);
    EXPECT_EQ(form.UserPages[1]->isVisibleTo(&form), c.option == 2);
    form.UserPages[0]->setText(c.from);
    form.UserPages[1]->setText(c.to);
    form.PrintCmd_Click();
    EXPECT_EQ(g_blnPrintCancelled, 0);
    if (c.accepted) {
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(g_intPrintFromPage, c.first);
        EXPECT_EQ(g_intPrintToPage, c.last);
        EXPECT_TRUE(messages->shown().empty());
    } else {
        // The refusal comes before either global is written, so the 7 is still there.
        EXPECT_EQ(g_intPrintFromPage, 7);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].prompt, "Please enter page numbers from -32768 to 32767.");
    }
}

// The ranges are what the dialog leaves, before the viewer acts on them: -1 is still unresolved
// for Current Page, and 3 to 2 stays reversed. In the refused case only the second number is too
// big, which is enough to refuse both.
INSTANTIATE_TEST_SUITE_P(
    Options, PrintDialogRanges,
    ::testing::Values(RangeCase{"All", 0, "", "", true, 0, 99}, RangeCase{"CurrentPage", 1, "", "", true, -1, -1},
                      RangeCase{"Pages2To3", 2, "2", "3", true, 2, 3}, RangeCase{"OnePage", 2, "4", "4", true, 4, 4},
                      RangeCase{"LeadingNumberCounts", 2, "2 pages", "3x", true, 2, 3},
                      RangeCase{"EmptyPagesGiveNoPage", 2, "", "", true, 0, 0},
                      RangeCase{"FromZero", 2, "0", "2", true, 0, 2}, RangeCase{"Reversed", 2, "3", "2", true, 3, 2},
                      RangeCase{"NotANumberIsZero", 2, "abc", "2", true, 0, 2},
                      RangeCase{"BeyondAPageNumber", 2, "1", "99999", false, 0, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

TEST_F(LedgerText, CancelMarksAndTheCloseBoxLeavesTheOpenersRange) {
    // 0 is outside 1 to 100, so creating the form must put back 1.
    g_intCopies = 0;
    {
        PrintOptionsForm form;
        EXPECT_EQ(g_intCopies, 1);
        form.PrintRange->setChecked(true);
        form.UserPages[0]->setText("2");
        form.Cancel_Click();
        EXPECT_EQ(g_blnPrintCancelled, -1);
        EXPECT_EQ(g_intPrintFromPage, kAllPagesFrom);
    }
    // Creating a second form clears the mark that the first one left.
    PrintOptionsForm form;
    EXPECT_EQ(g_blnPrintCancelled, 0);
    form.show();
    // OK would store -1 for this choice; the close box must leave the range for all pages instead.
    form.PrintCurrentPage->setChecked(true);
    form.close();
    EXPECT_EQ(g_blnPrintCancelled, 0);
    EXPECT_EQ(g_intPrintFromPage, kAllPagesFrom);
    EXPECT_EQ(g_intPrintToPage, kAllPagesTo);
}

// Style codes switch the style for two carriers only, and are never printed.
TEST_F(LedgerText, StyleCodesComeFromThePrintersRecord) {
    std::string printers(60, ' ');
    // Six codes of five characters fill one record of 30 bytes. It is placed at offset 30, the
    // second record, since printers are counted from 1.
    const std::string codes = "\x1bU1..\x1bU0..\x1b(3B.\x1b(0B.\x1bI1..\x1bI0..";
    printers.replace(30, 30, codes);
    rt::write_file(inst.prog + "/Printer.dat", printers);
    std::string colstat(10, '\0');
    // This byte holds the printer number, here 2, which picks the record written above.
    colstat[6] = 2;
    rt::write_file(inst.prog + "/Colstat.gra", colstat);
    g_strCompanyID = "LARKSPUR";
    // The same two files give no codes under this company ID and all six under the next, so the ID
    // alone decides.
    EXPECT_EQ(ledger_style_codes(), LedgerStyleCodes{});
    g_strCompanyID = "MOSTRA";
    const LedgerStyleCodes expected{"\x1bU1..", "\x1bU0..", "\x1b(3B.", "\x1b(0B.", "\x1bI1..", "\x1bI0.."};
    EXPECT_EQ(ledger_style_codes(), expected);
    // A printer number out of range is read from CMP.TXT instead; printer 0 has no record.
    colstat[6] = 40;
    rt::write_file(inst.prog + "/Colstat.gra", colstat);
    rt::write_file(inst.prog + "/CMP.TXT", std::string(30, '\0'));
    EXPECT_EQ(ledger_style_codes(), LedgerStyleCodes{});

    // Back to printer 2, as the step before left the codes empty and the print below needs them.
    colstat[6] = 2;
    rt::write_file(inst.prog + "/Colstat.gra", colstat);
    // The last code is in no record. It is still expected to vanish with its five characters,
    // leaving "unknown" directly after the blank.
    ledger("Plain \x1b(3B.Bold\x1b(0B. plain \x1bZZZZunknown\r\n");
    g_blnNoPrintDialog = true;
    LedgerViewer viewer;
    viewer.PrintCmd_Click();
    const std::string text = pdf_text();
    EXPECT_NE(text.find("Plain Bold plain unknown"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    // The text alone cannot show a style, so the PDF's font list is searched for a bold font.
    EXPECT_NE(plat::tool_output("pdffonts '" + pdf + "'").find("Bold"), std::string::npos);
}

TEST_F(LedgerText, MissingFileIsReportedNotFatal) {
    // No ledger was written, so the first draw fails inside the constructor; the guard there turns
    // the error into a message and the viewer can still be used.
    LedgerViewer viewer;
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].prompt.find("Run-time error '53'"), std::string::npos);
    viewer.ScrollKeys(Qt::Key_PageDown);
    // The page key tries to draw again and fails again, and its own guard reports that too.
    EXPECT_EQ(messages->shown().size(), 2u);
}

}  // namespace
}  // namespace desk
