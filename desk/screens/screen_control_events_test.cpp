/*
 * Drives ScreenControls through real Qt widgets and checks what reaches the shared data. The
 * fixture parses a small screen, fills g_aryData and the lists, and builds the page; a test then
 * edits a widget, sends the event or signal that ends the edit, and reads back the stored fields,
 * labels, recorded changes and scripted messages. The globals outlive a test, so they are reset
 * both before the screen is built and after the test. Tests that need two boxes of one field or
 * other field kinds replace g_udtScreens and build a second ScreenControls on a page of their own.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QWidget>
#include <memory>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/field_lists.h"
#include "desk/screens/qt_test_app.h"
#include "desk/screens/screen_builder.h"
#include "desk/screens/screen_set.h"
#include "platform/message_box.h"

namespace desk {
namespace {

// One screen with every list kind, a dynamic label, the age and its birth-date field, and
// the first payment date of one carrier with its base date.
class ScreenEventsTest : public ::testing::Test {
protected:
    // The order matters: the resets come first, and the definitions, lists and client data must be
    // in place before BuildScreen, which makes the widgets from them and shows the stored values.
    void SetUp() override {
        testing::qt_app();
        page = std::make_unique<QWidget>();
        reset_desk_globals();
        reset_screen_set();
        messages = plat::use_scripted_messages();
        g_udtScreens = parse_screen_source(
            "screen 2 \"Client\" help 0\n"
            "  combo field 10 at 0 0 size 100 20\n"
            "  listbox field 11 at 0 30 size 100 40\n"
            "  option field 12 at 0 80 size 100 60\n"
            "  text field 2 at 0 150 size 100 20\n"
            "  dynamic at 110 150 size 10 20 slot 1\n"
            "  text field 119 at 0 180 size 100 20 birthdate\n"
            "  text field 364 at 0 210 size 100 20\n"
            "  text field 365 at 0 240 size 100 20\n"
            "  notes field 920 at 0 270 size 100 40\n");
        reset_field_lists();
        // List texts are counted from 1, so the entry at index 0 only fills the place.
        const char* texts[] = {"", "NY", "OH", "AZ", "Monthly", "Quarterly", "Annual"};
        for (int i = 1; i <= 6; ++i) g_aryListTexts(i) = texts[i];
        // List 1 is entries 1 to 3 (the states) and list 2 is entries 4 to 6 (the modes). Fields
        // 11 and 12 both use list 2, so the list box and the option buttons offer the same three
        // modes.
        g_aryListFirst(1) = 1, g_aryListLast(1) = 3;
        g_aryListFirst(2) = 4, g_aryListLast(2) = 6;
        g_intListCount = 2;
        g_aryFieldList(10) = 1, g_aryFieldList(11) = 2, g_aryFieldList(12) = 2;
        g_aryData(10) = "OH";
        g_aryData(11) = "Annual";
        g_aryData(12) = "Monthly";
        g_aryData(2) = "45";
        g_aryData(119) = "03/15/1980";
        // Set before BuildScreen, so a change reported while the widgets are being filled would be
        // recorded too.
        controls.on_change = [this](const ScreenItem& item) {
            changes.push_back(item.field);
            // Read inside the callback, because g_aryData already holds the new value by the time
            // the change is reported.
            previous.push_back(controls.previous_value());
        };
        controls.BuildScreen(page.get(), 2);
    }
    // Taking the handler away keeps later tests from answering through this test's scripted
    // messages.
    void TearDown() override {
        reset_desk_globals();
        plat::set_message_handler(nullptr);
    }
    template <class Control>
    Control* control(const char* name) const {
        return page->findChild<Control*>(name);
    }
    QLineEdit* field(rt::Integer f) const { return static_cast<QLineEdit*>(controls.control_of(f)); }
    // Stands for leaving a field: setText does not emit editingFinished, so the signal is sent by
    // hand to run the field's leave handling.
    void leave(rt::Integer f, const char* text) {
        field(f)->setText(text);
        Q_EMIT field(f)->editingFinished();
    }
    // Only key releases are sent, so the character a key press would have typed is inserted first.
    // The event goes to the inner line edit because ListKeyUp finds the combo box as its parent.
    // Qt's key codes for letters are the capitals, hence toUpper.
    void type_keys(QComboBox* list, const QString& keys) {
        for (QChar k : keys) {
            list->lineEdit()->insert(QString(k));
            QKeyEvent up(QEvent::KeyRelease, k.toUpper().unicode(), Qt::NoModifier, QString(k));
            QApplication::sendEvent(list->lineEdit(), &up);
        }
    }

    // Members are destroyed in reverse order, so the controls go before the page whose widgets
    // they point to.
    std::unique_ptr<QWidget> page;
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
    ScreenControls controls;
    std::vector<rt::Integer> changes;
    std::vector<std::string> previous;
};

// A multi-line field left: trimmed, quotes as apostrophes in the box and the field, line
// breaks stored as typed; the copy of the screens writes them "/n/".
TEST_F(ScreenEventsTest, AMultiLineFieldLeftIsTrimmedAndKeepsItsLineBreaks) {
    auto* notes = static_cast<QPlainTextEdit*>(controls.control_of(920));
    ASSERT_NE(notes, nullptr);
    notes->setPlainText("  say \"hi\"\nsecond line  ");
    // Sent directly, so the page need not be shown or hold the focus for NotesLeaving to see the
    // event.
    QFocusEvent leaving(QEvent::FocusOut);
    QApplication::sendEvent(notes, &leaving);
    EXPECT_EQ(g_aryData(920), "say 'hi'\nsecond line");
    EXPECT_EQ(notes->toPlainText().toStdString(), "say 'hi'\nsecond line");
    EXPECT_EQ(changes.back(), 920);
    controls.ScreenToFields();
    EXPECT_EQ(g_aryData(920), "say 'hi'/n/second line");
}

TEST_F(ScreenEventsTest, ListsAndOptionsShowTheClientAndStoreAChoice) {
    auto* states = control<QComboBox>("List2(0)");
    auto* modes = control<QListWidget>("List3(0)");
    ASSERT_TRUE(states && modes);
    EXPECT_EQ(states->itemText(0), "AZ");  // sorted
    EXPECT_EQ(states->currentText(), "OH");
    EXPECT_EQ(modes->currentItem()->text(), "Annual");
    EXPECT_TRUE(control<QRadioButton>("RadioButton(0)")->isChecked());  // Monthly
    // Showing the client's values while building is not a change by the user.
    EXPECT_TRUE(changes.empty());

    // The list box keeps the list's own order, so row 1 is Quarterly; sorted like the combo box it
    // would be Monthly.
    modes->setCurrentRow(1);
    EXPECT_EQ(g_aryData(11), "Quarterly");
    EXPECT_EQ(previous.back(), "Annual");
    control<QRadioButton>("RadioButton(2)")->click();
    EXPECT_EQ(g_aryData(12), "Annual");
    EXPECT_EQ(changes, (std::vector<rt::Integer>{11, 12}));

    // A stored value finds its button whatever its case.
    g_aryData(12) = "quarterly";
    controls.RefreshFieldControls(12);
    EXPECT_TRUE(control<QRadioButton>("RadioButton(1)")->isChecked());
    // A value that names no entry takes the check off the button that had it.
    g_aryData(12) = "none of them";
    controls.RefreshFieldControls(12);
    EXPECT_FALSE(control<QRadioButton>("RadioButton(1)")->isChecked());
}

// The store happens when the entry is two characters long and differs from the stored state. Field
// 10 starts as OH, so NY is stored and reported; any further key that leaves NY in the box finds
// it already stored and returns.
TEST_F(ScreenEventsTest, TwoCharactersTypedIntoTheFirstEditableListAreStoredOnce) {
    auto* states = control<QComboBox>("List2(0)");
    states->lineEdit()->clear();
    type_keys(states, "ny");
    EXPECT_EQ(g_aryData(10), "NY");  // completed from the list
    EXPECT_EQ(changes, std::vector<rt::Integer>{10});
    EXPECT_TRUE(g_blnClientChanged);
    states->lineEdit()->clear();
    type_keys(states, "NY");
    EXPECT_EQ(changes.size(), 1u);  // the same state again: nothing
}

TEST_F(ScreenEventsTest, ADateOfBirthInTheAgeFieldFillsTheBirthDateFieldAndItsLabel) {
    leave(2, "03151960");
    EXPECT_EQ(g_aryData(119), "03/15/1960");
    EXPECT_EQ(field(119)->text(), "03/15/1960");
    EXPECT_EQ(g_aryLabelTexts(1), "03/15/1960");
    EXPECT_EQ(control<QLabel>("DynamicLabel(0)")->text(), "03/15/1960");
    EXPECT_TRUE(control<QLabel>("DynamicLabel(0)")->font().bold());
    EXPECT_GT(control<QLabel>("DynamicLabel(0)")->width(), 10);  // sized to its text
    // Taken from the stored field because the age for a 1960 birth depends on the day the test
    // runs.
    const std::string age = g_aryData(2);
    leave(2, age.c_str());
    EXPECT_EQ(g_aryData(119), "03/15/1960");  // the same age keeps it
    // Someone born in 1960 is well past 30, so this age contradicts the stored birth date and
    // empties it.
    leave(2, "30");
    EXPECT_EQ(g_aryData(119), "");
    EXPECT_EQ(field(119)->text(), "");
    EXPECT_TRUE(messages->shown().empty());
}

// Two boxes of one field show what either stores, a quote typed as an apostrophe, an amount
// worked out and shown in its format.
TEST_F(ScreenEventsTest, BoxesOfOneFieldShowWhatEitherStores) {
    g_udtScreens = parse_screen_source(
        "screen 2 \"Client\" help 0\n"
        "  text field 20 at 0 0 size 100 20\n"
        "  amount field 6 at 0 30 size 100 20 format 0\n"
        "  text field 20 at 0 60 size 100 20\n"
        "  amount field 6 at 0 90 size 100 20 format 0\n");
    QWidget other;
    ScreenControls twins;
    twins.BuildScreen(&other, 2);
    std::vector<QLineEdit*> name, face;
    // The screen has only fields 20 and 6, so whatever is not a name box is an amount box.
    for (const BoundControl& c : twins.controls())
        (c.item.field == 20 ? name : face).push_back(static_cast<QLineEdit*>(c.widget));
    ASSERT_EQ(name.size(), 2u);
    ASSERT_EQ(face.size(), 2u);
    const auto leave_box = [](QLineEdit* box, const char* text) {
        box->setText(text);
        Q_EMIT box->editingFinished();
    };
    leave_box(name[0], "  Jo \"Junior\" ");
    EXPECT_EQ(g_aryData(20), "Jo 'Junior'");
    EXPECT_EQ(name[0]->text().toStdString(), "Jo 'Junior'");
    EXPECT_EQ(name[1]->text().toStdString(), "Jo 'Junior'");
    leave_box(name[1], "Jo");
    EXPECT_EQ(name[0]->text().toStdString(), "Jo");

    // The product is worked out to 12000 and formatted in the box; the stored value is that text
    // cleaned back to digits, and both boxes are then filled from it.
    leave_box(face[1], "1000*12");
    EXPECT_EQ(g_aryData(6), "12000");
    EXPECT_EQ(face[0]->text(), face[1]->text());
    EXPECT_NE(face[0]->text().toStdString().find("12,000"), std::string::npos) << face[0]->text().toStdString();
}

// Halves round to the even number: 5.5 gives 6 and 4.5 gives 4, where rounding halves up would
// make the second 5.
TEST_F(ScreenEventsTest, AgesTypedWithAHalfGoToTheEvenAge) {
    leave(2, "5.5");
    EXPECT_EQ(g_aryData(2), "6");
    leave(2, "4.5");
    EXPECT_EQ(g_aryData(2), "4");
}

TEST_F(ScreenEventsTest, AFirstPaymentDateThatIsNoDateIsTheBaseDatePlusOnePeriod) {
    g_strCompanyID = "BRENNICK";
    g_aryData(230) = "Quarterly";
    g_aryData(364) = "01/10/2024";
    // The base date is the field just before, 364. Quarterly adds three months, so 01/10/2024
    // gives 04/10/2024.
    leave(365, "soon");
    EXPECT_EQ(g_aryData(365), "04/10/2024");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "'1st Payment Date' must be entered in a valid date format.\r"
              "'1st Payment Date' has been set to 04/10/2024");
    leave(365, "5/1/2024");
    EXPECT_EQ(g_aryData(365), "05/01/2024");
    // Today's date varies, so only the length of mm/dd/yyyy is checked.
    leave(364, "");  // BRENNICK's own date: today when it is none
    EXPECT_EQ(g_aryData(364).size(), 10u);
    // Neither the valid date nor the emptied base date adds a message to the first one.
    EXPECT_EQ(messages->shown().size(), 1u);
}

// A base date that is no date has no month to add to: it is taken as empty, today.
TEST_F(ScreenEventsTest, ABaseDateThatIsNoDateBecomesTodayFirst) {
    g_strCompanyID = "BRENNICK";
    g_aryData(230) = "Annual";
    g_aryData(364) = "someday";
    leave(365, "x");
    ASSERT_EQ(g_aryData(364).size(), 10u) << g_aryData(364);
    EXPECT_EQ(field(364)->text().toStdString(), g_aryData(364));
    // In mm/dd/yyyy the first six characters are the month and day with their slashes, and the
    // year starts at index 6.
    EXPECT_EQ(g_aryData(365).substr(0, 6), g_aryData(364).substr(0, 6)) << "a year on: the same month and day";
    EXPECT_EQ(std::stoi(g_aryData(365).substr(6)), std::stoi(g_aryData(364).substr(6)) + 1);
}

TEST_F(ScreenEventsTest, AnEmptyBaseDateBecomesTodayFirst) {
    g_strCompanyID = "BRENNICK";
    g_aryData(230) = "Monthly";
    g_aryData(364) = "";
    leave(365, "x");
    EXPECT_EQ(field(364)->text().toStdString(), g_aryData(364));
    EXPECT_FALSE(g_aryData(364).empty());
    EXPECT_NE(g_aryData(365), g_aryData(364));
}

// Keys pressed in a text box: every character key marks the client changed and goes into
// the box as typed; an amount is cleaned to its number when the box is left, an emptied one
// is 0.
TEST_F(ScreenEventsTest, EveryCharacterKeyMarksTheClientAndGoesIntoTheBox) {
    g_udtScreens = parse_screen_source(
        "screen 2 \"Client\" help 0\n"
        "  text field 2 at 0 0 size 100 20\n"
        "  amount field 6 at 0 30 size 100 20 format 0\n"
        "  text field 20 at 0 60 size 100 20\n");
    QWidget other;
    ScreenControls boxes;
    boxes.BuildScreen(&other, 2);
    const auto box = [&boxes](rt::Integer f) { return static_cast<QLineEdit*>(boxes.control_of(f)); };
    // CharacterKeys sees the press before the box does and returns false, so the box still handles
    // the key itself.
    const auto press = [](QLineEdit* b, Qt::Key k, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(b, &down);
    };
    struct Case {
        const char* name;
        rt::Integer field;
        const char* before;
        Qt::Key key;
        const char* text;
        // Whether the key is expected to set g_blnClientChanged; it depends on the event carrying
        // text, not on the box's text changing.
        bool marks;
        const char* shown;
    };
    for (const Case& c : {Case{"ALetterInAnAmount", 6, "250000", Qt::Key_X, "x", true, "250000x"},
                          Case{"ALetterInAnAge", 2, "45", Qt::Key_Y, "y", true, "45y"},
                          Case{"ADigitInAName", 20, "Jo", Qt::Key_2, "2", true, "Jo2"},
                          Case{"BackspaceAtTheStart", 20, "Jo", Qt::Key_Backspace, "\b", true, "Jo"},
                          Case{"AnArrowIsNoCharacter", 6, "250000", Qt::Key_Left, "", false, "250000"}}) {
        QLineEdit* b = box(c.field);
        b->setText(c.before);
        // Backspace gets the cursor at 0, where it has nothing to remove; the other keys act at
        // the end, so a character is appended.
        b->setCursorPosition(c.key == Qt::Key_Backspace ? 0 : int(std::string(c.before).size()));
        // Cleared for each case, or a mark left by the one before would hide a key that sets none.
        g_blnClientChanged = false;
        press(b, c.key, c.text);
        EXPECT_EQ(g_blnClientChanged, c.marks) << c.name;
        EXPECT_EQ(b->text().toStdString(), c.shown) << c.name;
    }
    box(6)->setText("250000x");
    Q_EMIT box(6)->editingFinished();
    EXPECT_EQ(g_aryData(6), "250000");
    box(6)->setText("");
    Q_EMIT box(6)->editingFinished();
    EXPECT_EQ(g_aryData(6), "0");
    EXPECT_NE(box(6)->text().toStdString(), "");
}

}  // namespace
}  // namespace desk
