// The main window by keyboard alone: where the focus goes after a new client, a tab click
// and Ctrl+Tab, and where Tab and Shift+Tab take it from there, the work area's grids
// included.
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/name_form.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/core/client_fields.h"

namespace desk {
namespace {

constexpr int kClientTab = 0, kPlanTab = 1;
constexpr int kPolicySummary = 0;

class KeyboardFocus : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        window->activateWindow();
        QApplication::processEvents();
    }
    // A key on the control that has the window's focus, as the keyboard sends it.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) const {
        QWidget* to = window->focusWidget();
        ASSERT_NE(to, nullptr) << "nothing has the focus";
        QKeyEvent down(QEvent::KeyPress, k, m);
        QApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, k, m);
        QApplication::sendEvent(to, &up);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    QWidget* field(rt::Long f) const { return window->screens().control_of(f); }
    bool focus_on_field(rt::Long f) const {
        QWidget* focus = window->focusWidget();
        return focus && (focus == field(f) || field(f)->isAncestorOf(focus));
    }
    // The client field whose control has the focus, or the focus widget's name.
    std::string focus_name() const {
        QWidget* focus = window->focusWidget();
        if (!focus) return "(none)";
        for (const BoundControl& c : window->screens().controls())
            if (c.widget == focus || c.widget->isAncestorOf(focus)) return "field " + std::to_string(c.item.field);
        return focus->objectName().toStdString();
    }
    void new_client(const char* name) const {
        testing::when_shown<NameForm>([name](NameForm* form) {
            testing::focus(form->ClientName());
            testing::type(name);
            testing::press(Qt::Key_Return);
        });
        window->action("NewClient")->trigger();
        // The desktop gives the window back its activation once the dialog closes.
        window->activateWindow();
        QApplication::processEvents();
    }
};

// Ctrl+N (the entry's shortcut) names the client, then the keys go to the client's fields.
TEST_F(KeyboardFocus, AfterANewClientTheKeysGoToItsName) {
    new_client("Keys, First");
    ASSERT_EQ(g_aryData(cf::ClientName), "Keys, First");
    EXPECT_TRUE(focus_on_field(cf::ClientName)) << focus_name();
    EXPECT_EQ(window->input_tab()->currentIndex(), kClientTab);
}

// Tab walks the Client tab's fields in their screen order, then the work area, the toolbar,
// the task panel and the agent box, and comes round to the name again; Shift+Tab walks back.
TEST_F(KeyboardFocus, TabWalksTheFieldsAndComesRound) {
    new_client("Keys, Round");
    std::vector<std::string> walked;
    for (int i = 0; i < 40 && (walked.empty() || !focus_on_field(cf::ClientName)); ++i) {
        walked.push_back(focus_name());
        key(Qt::Key_Tab);
    }
    ASSERT_TRUE(focus_on_field(cf::ClientName)) << "Tab never came round to the name";
    const std::vector<std::string> fields(walked.begin(), walked.begin() + 8);
    EXPECT_EQ(fields, (std::vector<std::string>{"field 1", "field 2", "field 119", "field 4", "field 5", "field 3",
                                                "ButtonCmd(5)", "field 799"}));
    for (const char* stop : {"CalcArea(0)", "RecalcCmd", "ActionBox(0)", "AgentName", "qt_tabwidget_tabbar"})
        EXPECT_NE(std::find(walked.begin(), walked.end(), stop), walked.end()) << stop;
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus_name(), walked.back());
}

// With the Policy Summary showing (121 rows of 6 cells) the keys leave the grid: Tab and
// Shift+Tab go on to the next control, Ctrl+Tab to the next tab, the arrows walk its cells.
TEST_F(KeyboardFocus, TheKeysLeaveTheWorkAreasGrids) {
    window->calc_area_radio(kPolicySummary)->setChecked(true);
    QTableWidget* summary = window->calc_area(1);
    ASSERT_TRUE(summary->isVisible());
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool leaves;
    };
    for (const Case& c : {Case{"Tab", Qt::Key_Tab, Qt::NoModifier, true},
                          Case{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, true},
                          Case{"Down", Qt::Key_Down, Qt::NoModifier, false},
                          Case{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, true}}) {
        summary->setFocus(Qt::MouseFocusReason);
        summary->setCurrentCell(0, 0);
        QApplication::processEvents();
        ASSERT_EQ(window->focusWidget(), summary) << c.name;
        key(c.key, c.modifiers);
        EXPECT_EQ(window->focusWidget() != summary, c.leaves) << c.name << ": " << focus_name();
        if (!c.leaves) EXPECT_EQ(summary->currentRow(), 1) << c.name;
    }
    // Ctrl+Tab brought the Plan tab up with the keys in its first field.
    EXPECT_EQ(window->input_tab()->currentIndex(), kPlanTab);
    EXPECT_TRUE(focus_on_field(cf::PlanType)) << focus_name();
}

// A tab clicked with the mouse, or brought up by Ctrl+Tab from a field, takes the keys: the
// focus is in its first field, not on the agent box or the tab's frame.
TEST_F(KeyboardFocus, ATabBroughtUpTakesTheKeysInItsFirstField) {
    new_client("Keys, Tabs");
    window->agent_name()->setFocus(Qt::MouseFocusReason);
    QTabBar* bar = window->input_tab()->tabBar();
    const QPoint at = bar->tabRect(kPlanTab).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &click);
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    ASSERT_EQ(window->input_tab()->currentIndex(), kPlanTab);
    EXPECT_TRUE(focus_on_field(cf::PlanType)) << focus_name();

    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(window->input_tab()->currentIndex(), kPlanTab + 1);
    EXPECT_TRUE(window->show_box(kPlanTab + 1)->isAncestorOf(window->focusWidget())) << focus_name();
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->input_tab()->currentIndex(), kPlanTab);
    EXPECT_TRUE(focus_on_field(cf::PlanType)) << focus_name();
}

}  // namespace
}  // namespace desk
