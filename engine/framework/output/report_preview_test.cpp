// The preview window on a stand-in engine: its page list, the navigation by buttons and
// keys, zoom and growth with the window, the headings kept in view, the testing keys pressed
// on the window, the menu it offers, and closing. Screenshots go to artefacts/window.
#include "engine/framework/core/control_slots.h"
#include "engine/framework/output/report_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/pdf_save_as.h"
#include "engine/framework/output/preview_fake_engine.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "platform/message_box.h"
#include "platform/output/test_scratch.h"
#include "runtime/paths.h"
#include "tests/support/row_name.h"

namespace engine {
namespace {

using testing::FakeEngine;

class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_testing_keys();
        ControlText.redim(1, 25);
        g_intTestingFlag = 0;
        g_intRunKind = 1;
        g_strCompanyID = "DEMO";
        g_strProductCode = "UX";
        messages = plat::use_scripted_messages();
        engine.list = {{"Cover Page", 0, 0, 0}, {"", 0, 1, 0}, {"Tabular Detail", 2, 0, 0}};
    }
    void TearDown() override { plat::set_message_handler(nullptr); }

    std::vector<std::string> list_texts(WinReport& w) {
        std::vector<std::string> out;
        for (int i = 0; i < w.report_list().count(); ++i) out.push_back(w.report_list().itemText(i).toStdString());
        return out;
    }
    std::vector<std::string> visible_menu(WinReport& w) {
        std::vector<std::string> out;
        for (QAction* a : w.market_menu().actions())
            if (a->isVisible() && !a->isSeparator()) out.push_back(a->text().toStdString());
        return out;
    }

    // The window as a person sees it, kept under artefacts/window.
    static void save_screenshot(WinReport& w, const std::string& what) {
        const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/window";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(w.grab().save(QString::fromStdString(folder + "/report-preview-" + what + ".png")));
    }

    FakeEngine engine;
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
};

TEST_F(ReportPreviewTest, ListsEveryPageUnderItsTitleAndShowsTheFirst) {
    engine.page_count[3] = 2;
    WinReport w(engine);
    EXPECT_EQ(engine.test_reports_built, 0);
    // The continuation shares the cover's page; the repeated report says so on its first page.
    EXPECT_EQ(list_texts(w), (std::vector<std::string>{"Cover Page", "Tabular Detail (3x)", "Tabular Detail (page 2)"}));
    EXPECT_EQ(w.report_list().currentIndex(), 0);
    EXPECT_EQ(engine.composed, 1) << "the pages are composed once for the window";
    EXPECT_TRUE(engine.open);
    EXPECT_FALSE(w.previous_button().isEnabled());
    EXPECT_TRUE(w.next_button().isEnabled());
    EXPECT_EQ(w.windowTitle().toStdString(), "Report Preview");
}

TEST_F(ReportPreviewTest, APageWithoutTitleIsListedAsUntitled) {
    engine.list = {{"Cover Page", 0, 0, 0}, {"", 0, 0, 0}};
    WinReport w(engine);
    EXPECT_EQ(list_texts(w), (std::vector<std::string>{"Cover Page", "Untitled"}));
}

TEST_F(ReportPreviewTest, ButtonsAndPageKeysStepThroughThePages) {
    engine.page_count[3] = 2;
    WinReport w(engine);
    w.show();
    w.next_button().click();
    EXPECT_EQ(w.current_page(), 1);
    EXPECT_EQ(engine.current, 3) << "the page's report becomes the current one";
    testing::press(w, Qt::Key_PageDown);
    EXPECT_EQ(w.current_page(), 2);
    EXPECT_FALSE(w.next_button().isEnabled());
    testing::press(w.report_list(), Qt::Key_PageDown);  // the window sees keys first
    EXPECT_EQ(w.current_page(), 2);
    testing::press(w, Qt::Key_PageUp);
    testing::press(w, Qt::Key_PageUp);
    EXPECT_EQ(w.current_page(), 0);
    EXPECT_EQ(engine.current, 1);
    EXPECT_EQ(w.report_list().currentIndex(), 0);
    w.report_list().setCurrentIndex(2);
    EXPECT_EQ(w.current_page(), 2);
    EXPECT_EQ(engine.composed, 1) << "stepping shows the composed pages";
}

// Print is offered on the pages of a report that starts a printable report (group mark 0),
// never on those of a following part.
TEST_F(ReportPreviewTest, PrintIsEnabledOnlyWhereAPrintableReportStarts) {
    engine.list = {{"Narrative Summary", 0, 1, 0}, {"Tabular Detail", 0, 0, 0}};
    WinReport w(engine);
    w.show();
    ASSERT_EQ(w.report_list().count(), 2);
    w.report_list().setCurrentIndex(0);
    EXPECT_FALSE(w.print_button().isEnabled()) << "a following part";
    w.report_list().setCurrentIndex(1);
    EXPECT_TRUE(w.print_button().isEnabled());
    w.print_button().click();
    EXPECT_EQ(engine.printed_all, 1);
}

// A preview run opens on the current report.
TEST_F(ReportPreviewTest, APreviewRunShowsTheCurrentReport) {
    engine.current = 3;
    WinReport w(engine);
    EXPECT_EQ(w.current_page(), 1);
    EXPECT_EQ(w.report_list().currentIndex(), 1);
}

TEST_F(ReportPreviewTest, OnePageDisablesBothSteps) {
    engine.list.resize(1);
    WinReport w(engine);
    EXPECT_FALSE(w.previous_button().isEnabled());
    EXPECT_FALSE(w.next_button().isEnabled());
    testing::press(w, Qt::Key_PageUp);
    EXPECT_EQ(w.current_page(), 0);
}

TEST_F(ReportPreviewTest, ScrollKeysMoveTheBarWithinItsRange) {
    WinReport w(engine);
    w.show();
    QScrollBar& bar = w.scroll_bar();
    ASSERT_GT(bar.maximum(), 0) << "a whole page is taller than its frame";
    testing::press(w, Qt::Key_End);
    EXPECT_EQ(bar.value(), bar.maximum());
    testing::press(w, Qt::Key_Down);
    EXPECT_EQ(bar.value(), bar.maximum());
    testing::press(w, Qt::Key_Up);
    EXPECT_EQ(bar.value(), bar.maximum() - bar.singleStep());
    testing::press(w, Qt::Key_Home);
    EXPECT_EQ(bar.value(), 0);
}

// A fixed window without minimise and maximise buttons, as high as the screen leaves, its
// controls where they were designed; the page fits its frame's width.
TEST_F(ReportPreviewTest, TheWindowIsFixedWithItsControlsWhereDesigned) {
    WinReport w(engine);
    w.show();
    save_screenshot(w, "fake-normal");
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed border";
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w.width(), 11715 / 15);
    EXPECT_EQ(w.page_frame()->geometry().topLeft(), QPoint(8, 40));
    EXPECT_EQ(w.page_frame()->width(), 9012 / 15);
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().height();
    EXPECT_EQ(w.page_frame()->height(), screen - 100);
    EXPECT_EQ(w.scroll_bar().height(), screen - 100);
    EXPECT_EQ(w.across_bar().y(), screen - 100 + 40);
    EXPECT_EQ(w.picture_widget()->x(), 8) << "the page starts 8 pixels into its frame";
    EXPECT_NEAR(w.picture_widget()->width(), w.page_frame()->width() - 16, 2) << "the page's width fits its frame";
    EXPECT_NEAR(engine.last_dpi * 8.5, w.picture_widget()->width(), 1);
    EXPECT_FALSE(w.across_bar().isVisible());
}

// Outside the testing display the window takes no zoom keys, no Ctrl+W and no Escape: only
// Cancel and the system menu close it; Left and Right move nothing without sideways scrolling.
TEST_F(ReportPreviewTest, KeysTheWindowDoesNotTake) {
    WinReport w(engine);
    w.set_zoom(125);  // a page wider than its frame
    w.show();
    ASSERT_GT(w.across_bar().maximum(), 0);
    const double dpi = w.page_dpi();
    for (auto key : {Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Right}) testing::press(w, key);
    EXPECT_EQ(w.across_bar().value(), 0);
    EXPECT_DOUBLE_EQ(w.page_dpi(), dpi);
    QKeyEvent close_keys(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier);
    QApplication::sendEvent(&w, &close_keys);
    testing::press(w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(engine.open);
}

struct HeadingsRow {
    const char* name;
    bool fixed;         // the user keeps the headings in their own pane
    int scrolled;       // pixels the page is scrolled up
    bool pane_shown;
};
void PrintTo(const HeadingsRow& row, std::ostream* os) { *os << row.name; }

class HeadingsPane : public ReportPreviewTest, public ::testing::WithParamInterface<HeadingsRow> {};

// The ledger's headings lie between 100 and 140 pixels of its page (at 96 per inch).
TEST_P(HeadingsPane, KeepsTheLedgersHeadingsInViewWhenAsked) {
    const HeadingsRow& row = GetParam();
    engine.list = {{"Tabular Detail", 0, 0, -1}};
    engine.headings = {{50, 300, 600}, {0, 0, 0}, 100, 140};
    engine.fixed = row.fixed;
    WinReport w(engine);
    w.set_zoom(100);
    w.show();
    w.scroll_bar().setValue(row.scrolled + 8);
    EXPECT_EQ(w.headings_widget()->isVisible(), row.pane_shown);
    if (row.pane_shown) {
        EXPECT_EQ(w.headings_widget()->y(), 0) << "at the top of the page's frame";
        EXPECT_EQ(w.headings_widget()->height(), 40);
        EXPECT_EQ(w.headings_widget()->x(), w.picture_widget()->x());
    }
    save_screenshot(w, std::string("headings-") + row.name);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadingsPane,
                         ::testing::Values(HeadingsRow{"FixedBeforeTheRowsScroll", true, 60, false},
                                           HeadingsRow{"FixedOnceTheRowsScroll", true, 400, true},
                                           HeadingsRow{"ScrollingTheEntireLedger", false, 400, false}),
                         kest::testing::RowName());

TEST_F(ReportPreviewTest, FootnoteKeysShowTheListsTexts) {
    engine.notes[5] = {"Terms", "First term", "Second term"};
    engine.notes[4] = {"Only a title"};
    WinReport w(engine);
    testing::press(w, Qt::Key_A);
    testing::press(w, Qt::Key_T);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "First term\rSecond term");
    EXPECT_EQ(messages->shown()[0].title, "Terms");
    EXPECT_EQ(messages->shown()[0].style, plat::vbInformation);
}

TEST_F(ReportPreviewTest, TestingKeysPressedOnTheWindowReachTheProjection) {
    TestingKeys.KeysShown = true;
    TestingKeys.FirstIndex = 1;
    TestingKeys.LastIndex = 2;
    TestingKeys.ScenarioKind.redim(1, 2);
    TestingKeys.ScenarioKind(1) = 1;
    TestingKeys.ScenarioKind(2) = 3;
    TestingKeys.CurrentIndex = 1;
    WinReport w(engine);
    EXPECT_EQ(engine.test_reports_built, 1) << "the testing display lists the test reports";
    w.show();
    testing::press(w, Qt::Key_G);
    EXPECT_EQ(TestingKeys.CurrentIndex, 2);
    EXPECT_EQ(TestingKeys.LastKey, 'G');
    EXPECT_TRUE(TestingKeys.KeyPressed);
    EXPECT_FALSE(engine.open);
    testing::press(w, Qt::Key_F7);
    EXPECT_EQ(engine.printed_current, 1);
    testing::press(w, Qt::Key_PageDown);  // not a testing key: the window steps on
    EXPECT_EQ(w.current_page(), 1);
    testing::press(w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(TestingKeys.LastKey, 27);
    EXPECT_EQ(engine.closes, 1);
}

TEST_F(ReportPreviewTest, ACaptionClickActsAsItsKey) {
    TestingKeys.KeysShown = true;
    WinReport w(engine);
    w.show();
    EXPECT_EQ(w.key_caption(7).text().toStdString(), "N=Next Assum.");
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&w.key_caption(10), &click);
    EXPECT_EQ(TestingKeys.LastKey, 'B');
    EXPECT_TRUE(TestingKeys.KeyPressed);
}

TEST_F(ReportPreviewTest, ClosingByTheSystemMenuClearsThePreviewFlag) {
    WinReport w(engine);
    w.show();
    w.close();
    EXPECT_FALSE(engine.open);
    EXPECT_EQ(engine.closes, 1);
}

TEST_F(ReportPreviewTest, MenuOffersTheInstalledCompanionsAndTheLedgerWhenAsked) {
    engine.available = {3, 14};
    ControlText(ctl_text::EmailOptions) = "YES:HIDEPHONE:";
    WinReport w(engine);
    EXPECT_EQ(visible_menu(w), (std::vector<std::string>{"&Graphs", "&Weftwork", "&E-Mail"}));
    w.market_menu().actions()[0]->trigger();
    EXPECT_EQ(engine.companions_started, std::vector<Integer>{3});
}

TEST_F(ReportPreviewTest, WithoutCompanionsOrTestingTheLedgerButtonHides) {
    WinReport w(engine);
    w.show();
    EXPECT_TRUE(visible_menu(w) == std::vector<std::string>{"&E-Mail"});
    EXPECT_FALSE(w.findChildren<QPushButton*>()[4]->isVisible());
    g_intTestingFlag = 1;
    WinReport testing(engine);
    EXPECT_EQ(visible_menu(testing), std::vector<std::string>{"Test&ing"});  // the ledger only when asked
}

TEST_F(ReportPreviewTest, PrintHomeFollowsTheGroupMark) {
    engine.list[1].GroupMark = -1;
    WinReport w(engine);
    engine.current = 2;
    w.PrintHomeCmd_Click();
    EXPECT_EQ(engine.printed_current, 0);
    engine.current = 3;
    w.PrintHomeCmd_Click();
    EXPECT_EQ(engine.printed_current, 1);
}

// The PDF ledger commands with the save-as dialog answered: the message names the file and
// says whether it was written, the run's PDF name goes back as it was, and a mail without
// its component says so and also puts the name back.
struct LedgerEngine : FakeEngine {
    bool writes = true;
    std::string written_to;
    bool write_pdf() override {
        written_to = pdf;
        if (writes) rt::write_file(pdf, "%PDF-1.4\n");
        return writes;
    }
};

TEST_F(ReportPreviewTest, ThePdfLedgerSaysWhetherItsFileWasCreated) {
    plat::ScratchFolder scratch;
    const std::string path = (scratch.path() / "ledger.pdf").string();
    struct Row {
        const char* name;
        bool writes;
        bool cancel;
        bool earlier_file;
        std::string message;
    } rows[] = {{"Written", true, false, false, "The file " + path + " has been created."},
                {"NotWritten", false, false, false, "The file " + path + " was unable to be created."},
                // The earlier file is deleted before the run: a run that writes nothing leaves none.
                {"NotWrittenOverAnEarlierFile", false, false, true, "The file " + path + " was unable to be created."},
                {"Cancelled", true, true, false, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages->clear();
        std::filesystem::remove(path);
        if (row.earlier_file) rt::write_file(path, "%PDF-1.4 an earlier ledger\n");
        LedgerEngine ledger;
        ledger.list = engine.list;
        ledger.writes = row.writes;
        WinReport w(ledger);
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<PDFLedgerSaveAs*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (row.cancel) return dialog->reject();
            dialog->file_name().setText(QString::fromStdString(path));
            dialog->cmdOK_Click();
        });
        w.CreatePDFLedger_Click();
        EXPECT_EQ(ledger.pdf, "") << "the run had no PDF name before";
        if (row.message.empty()) {
            EXPECT_TRUE(messages->shown().empty());
            EXPECT_EQ(ledger.written_to, "");
            continue;
        }
        EXPECT_EQ(ledger.written_to, path);
        EXPECT_EQ(rt::file_exists(path), row.writes);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].prompt, row.message);
        EXPECT_EQ(messages->shown()[0].style, plat::vbOKOnly);
    }
}

TEST_F(ReportPreviewTest, MailingWithoutTheMailComponentSaysSoAndPutsTheNameBack) {
    plat::ScratchFolder scratch;
    const std::string path = (scratch.path() / "mail.pdf").string();
    LedgerEngine ledger;
    ledger.list = engine.list;
    ledger.pdf = "earlier.pdf";
    WinReport w(ledger);
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<PDFLedgerSaveAs*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->file_name().setText(QString::fromStdString(path));
        dialog->cmdOK_Click();
    });
    w.EmailPDFLedgerCmd_Click();
    EXPECT_EQ(ledger.written_to, path);
    ASSERT_EQ(messages->shown().size(), 1u) << "no created message while mailing";
    EXPECT_EQ(messages->shown()[0].prompt, "Unable to find components necessary for the E-mail feature.");
    EXPECT_EQ(messages->shown()[0].style, plat::vbOKOnly);
    EXPECT_EQ(ledger.pdf, "earlier.pdf");
}

}  // namespace
}  // namespace engine
