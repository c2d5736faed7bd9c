// The preview window on a stand-in engine: its report list, the navigation by buttons and
// keys, the testing keys pressed on the window, the menu it offers, and closing.
#include "engine/framework/output/report_preview.h"

#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/output/preview_fake_engine.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "platform/message_box.h"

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

    FakeEngine engine;
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
};

TEST_F(ReportPreviewTest, ListsTheReportsAndShowsTheFirst) {
    WinReport w(engine);
    EXPECT_EQ(engine.test_reports_built, 0);
    EXPECT_EQ(list_texts(w), (std::vector<std::string>{"Cover Page", "Untitled", "Tabular Detail (3x)"}));
    EXPECT_EQ(w.report_list().currentIndex(), 0);
    EXPECT_EQ(engine.composed, 1);
    EXPECT_TRUE(engine.open);
    EXPECT_FALSE(w.previous_button().isEnabled());
    EXPECT_TRUE(w.next_button().isEnabled());
    EXPECT_EQ(w.windowTitle().toStdString(), "Report Preview");
}

TEST_F(ReportPreviewTest, ButtonsAndPageKeysStepThroughTheReports) {
    WinReport w(engine);
    w.show();
    w.next_button().click();
    EXPECT_EQ(engine.current, 2);
    EXPECT_FALSE(w.print_button().isEnabled());  // a report's continuation prints with it
    testing::press(w, Qt::Key_PageDown);
    EXPECT_EQ(engine.current, 3);
    EXPECT_FALSE(w.next_button().isEnabled());
    testing::press(w.report_list(), Qt::Key_PageDown);  // the window sees keys first
    EXPECT_EQ(engine.current, 3);
    testing::press(w, Qt::Key_PageUp);
    testing::press(w, Qt::Key_PageUp);
    EXPECT_EQ(engine.current, 1);
    EXPECT_EQ(w.report_list().currentIndex(), 0);
    EXPECT_EQ(engine.composed, 5);
}

TEST_F(ReportPreviewTest, OneReportDisablesBothSteps) {
    engine.list.resize(1);
    WinReport w(engine);
    EXPECT_FALSE(w.previous_button().isEnabled());
    EXPECT_FALSE(w.next_button().isEnabled());
    testing::press(w, Qt::Key_PageUp);
    EXPECT_EQ(engine.current, 1);
}

TEST_F(ReportPreviewTest, ScrollKeysMoveTheBarWithinItsRange) {
    WinReport w(engine);
    w.show();
    QScrollBar& bar = w.scroll_bar();
    ASSERT_GT(bar.maximum(), 0) << "sixty lines overflow the page frame: " << w.picture().CurrentY();
    testing::press(w, Qt::Key_End);
    EXPECT_EQ(bar.value(), bar.maximum());
    testing::press(w, Qt::Key_Down);
    EXPECT_EQ(bar.value(), bar.maximum());
    testing::press(w, Qt::Key_Up);
    EXPECT_EQ(bar.value(), bar.maximum() - bar.singleStep());
    testing::press(w, Qt::Key_Home);
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(ReportPreviewTest, AWidePageScrollsSidewaysBesideItsFrame) {
    engine.wide = true;
    WinReport w(engine);
    w.show();
    const int frame = w.picture_widget()->parentWidget()->width();
    if (QGuiApplication::primaryScreen()->geometry().width() >= 800) {
        EXPECT_EQ(frame, 737);
    }
    EXPECT_EQ(w.picture().image().width(), frame + 180);
    EXPECT_EQ(engine.page_width, frame - w.scroll_bar().width()) << "the composer centres on what the frame shows";
    QScrollBar& across = w.across_bar();
    EXPECT_TRUE(across.isVisible());
    EXPECT_EQ(across.maximum(), 180);
    testing::press(w, Qt::Key_Right);
    EXPECT_EQ(across.value(), 18);
    EXPECT_EQ(w.picture_widget()->x(), 8 - 18);
    testing::press(w, Qt::Key_Left);
    testing::press(w, Qt::Key_Left);
    EXPECT_EQ(across.value(), 0);
}

TEST_F(ReportPreviewTest, ANarrowPageKeepsThePictureInItsFrame) {
    WinReport w(engine);
    EXPECT_EQ(engine.page_width, 0);
    EXPECT_FALSE(w.across_bar().isVisibleTo(&w));
    EXPECT_EQ(w.picture().image().width(), w.picture_widget()->parentWidget()->width());
}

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
    EXPECT_EQ(engine.current, 2);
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
    ControlText(25) = "YES:HIDEPHONE:";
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

}  // namespace
}  // namespace engine
