/*
 * Exercises ScreenControls with two small screens built into two widgets that are never put on
 * display. The tests act on one control, through its signals or events, or change g_aryData
 * directly, and then compare the other controls, the stored fields and the recorded changes. The
 * desk data, screen set and field lists are global, so SetUp resets and refills them before each
 * test.
 */
#include "desk/screens/screen_builder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/screens/qt_test_app.h"
#include "desk/screens/screen_set.h"

namespace desk {
namespace {

// Two screens that share a field, built side by side as two tabs hold them.
class ScreenBuilderTest : public ::testing::Test {
protected:
    // The order matters: the application must exist before a widget is made, and the screens,
    // lists and client data must be in place before BuildScreen, which reads all three.
    void SetUp() override {
        testing::qt_app();
        plan_page = std::make_unique<QWidget>();
        riders_page = std::make_unique<QWidget>();
        reset_desk_globals();
        reset_screen_set();
        // Fields 18 and 3 are on both screens. Numbering runs on from one screen to the next, so
        // the amount is Fld(0) and the text field of screen 4 is Fld(1).
        g_udtScreens = parse_screen_source(
            "screen 3 \"Plan\" help 0\n"
            "  check field 18 at 0 0 size 100 20 \"ADB\"\n"
            "  amount field 6 at 0 30 size 100 20 format 0\n"
            "  list field 3 at 0 60 size 100 20\n"
            "screen 4 \"Riders\" help 0\n"
            "  check field 18 at 0 0 size 100 20 \"ADB again\"\n"
            "  text field 1 at 0 30 size 100 20\n"
            "  list field 3 at 0 60 size 100 20\n"
            "  notes field 67 at 0 90 size 100 60\n");
        reset_field_lists();
        g_aryListTexts(1) = "Male";
        g_aryListTexts(2) = "Female";
        // List 1 spans entries 1 to 2 of the list texts, and field 3 is pointed at that list
        // below.
        g_aryListFirst(1) = 1;
        g_aryListLast(1) = 2;
        g_intListCount = 1;
        g_aryFieldList(3) = 1;
        g_aryData(3) = "Male";
        g_aryData(18) = "no";
        g_aryData(6) = "250000";
        g_aryData(1) = "Doe, Jane";
        // Connected before the build, so a change wrongly reported while building would show up in
        // `changes`.
        controls.on_change = [this](const ScreenItem& item) { changes.push_back(item.field); };
        controls.BuildScreen(&plan(), 3);
        controls.BuildScreen(&riders(), 4);
    }
    QCheckBox* box(QWidget& page) const { return page.findChild<QCheckBox*>(); }
    QWidget& plan() const { return *plan_page; }
    QWidget& riders() const { return *riders_page; }

    // Made once the test's Qt application exists.
    std::unique_ptr<QWidget> plan_page, riders_page;
    ScreenControls controls;
    std::vector<rt::Integer> changes;
};

TEST_F(ScreenBuilderTest, ControlsAreNamedByTheirKindAndShowTheClient) {
    EXPECT_TRUE(plan().findChild<QCheckBox*>("CheckBx(0)"));
    EXPECT_TRUE(riders().findChild<QCheckBox*>("CheckBx(1)"));
    EXPECT_EQ(plan().findChild<QLineEdit*>("Fld(0)")->text(), "250,000");
    EXPECT_EQ(riders().findChild<QLineEdit*>("Fld(1)")->text(), "Doe, Jane");
    EXPECT_FALSE(box(plan())->isChecked());
    EXPECT_TRUE(changes.empty());  // the build's own values are no change
}

TEST_F(ScreenBuilderTest, ABoxSetsTheOtherBoxOfItsFieldAndStoresYesOnce) {
    // click() emits clicked as a user's click does, which setChecked would not.
    box(plan())->click();
    EXPECT_TRUE(box(riders())->isChecked());
    EXPECT_EQ(g_aryData(18), "Yes");
    // One entry only: ticking the other box of the field must not report a second change.
    EXPECT_EQ(changes, std::vector<rt::Integer>{18});
    box(riders())->click();
    EXPECT_FALSE(box(plan())->isChecked());
    EXPECT_EQ(g_aryData(18), "No");
}

TEST_F(ScreenBuilderTest, AChosenEntryIsStoredAndChosenInTheOtherListOfItsField) {
    auto* first = plan().findChild<QComboBox*>("List1(0)");
    auto* second = riders().findChild<QComboBox*>("List1(1)");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->currentText(), "Male");
    first->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the user's choice is completed by hand.
    Q_EMIT first->activated(1);
    EXPECT_EQ(g_aryData(3), "Female");
    EXPECT_EQ(second->currentText(), "Female");
    EXPECT_EQ(changes, std::vector<rt::Integer>{3});
}

TEST_F(ScreenBuilderTest, AMultiLineFieldLeftWithQuotesShowsApostrophes) {
    auto* notes = riders().findChild<QPlainTextEdit*>("MultFld(0)");
    ASSERT_TRUE(notes);
    notes->setPlainText("He said \"yes\"\nthen left");
    // The page is not on display and cannot hold the real focus, so the event is sent straight to
    // the notes.
    QFocusEvent leaving(QEvent::FocusOut);
    QApplication::sendEvent(notes, &leaving);
    EXPECT_EQ(notes->toPlainText(), "He said 'yes'\nthen left");
    controls.ScreenToFields();
    EXPECT_EQ(g_aryData(67), "He said 'yes'/n/then left");
}

TEST_F(ScreenBuilderTest, ScreensToFieldsAndBackLeaveTheValues) {
    // Blanked behind the controls' back, so the values expected below can only have come from the
    // widgets.
    g_aryData(6) = "";
    g_aryData(1) = "";
    controls.ScreenToFields();
    EXPECT_EQ(g_aryData(6), "250000");
    EXPECT_EQ(g_aryData(1), "Doe, Jane");
    // SetUp stored "no"; reading the box back writes the fixed spelling.
    EXPECT_EQ(g_aryData(18), "No");
    g_aryData(6) = "1250000.5";
    controls.RefreshFieldControls(6);
    // Format 0 shows no decimals, and the half is rounded up.
    EXPECT_EQ(plan().findChild<QLineEdit*>("Fld(0)")->text(), "1,250,001");
    EXPECT_EQ(riders().findChild<QLineEdit*>("Fld(1)")->text(), "Doe, Jane");
}

TEST_F(ScreenBuilderTest, RebuildingAContainerForgetsItsOldControls) {
    // Screen 0 has no definition, so this only empties the page.
    controls.BuildScreen(&plan(), 0);
    EXPECT_EQ(plan().findChildren<QWidget*>().size(), 0);
    // The four items of screen 4 remain, with its check box now first.
    ASSERT_EQ(controls.controls().size(), 4u);
    EXPECT_EQ(controls.controls()[0].screen, 4);
}

}  // namespace
}  // namespace desk
