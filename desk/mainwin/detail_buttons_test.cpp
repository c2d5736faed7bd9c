/*
 * Drives the detail codes of the main window and its sub-screens through real widgets: a code
 * opens a schedule grid, a sub-screen, a class list or a menu dialog, and the checks read back the
 * shared client arrays and the boxes on show. Modal windows block the call that opens them, so a
 * test first arms when_open, whose timer acts inside the window's own event loop, and then sends
 * the code. The fixtures build on one another: DetailTest resets the detail state around each
 * test, CarrierSubScreen adds a made-up screen, and ReviseLinkTest puts a live socket in front of
 * the same handler. Client fields, schedules and the changed-field list are globals, so tests set
 * what they depend on before they act.
 */
#include "desk/mainwin/detail_buttons.h"

#include <sys/stat.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QRadioButton>
#include <QLocalSocket>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "desk/core/age_date_amount_entry.h"
#include "desk/core/client_database.h"
#include "desk/core/run_preparation.h"
#include "desk/mainwin/input_tab.h"
#include "desk/mainwin/companion_commands.h"
#include "desk/mainwin/dde_revise.h"
#include "desk/mainwin/interest_rate_form.h"
#include "desk/mainwin/revise_request.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/mainwin/sub_screen.h"
#include "desk/dialogs/class_pickers.h"
#include "desk/dialogs/loan_collateral_form.h"
#include "desk/mainwin/occupation_lookup.h"
#include "desk/mainwin/program_links.h"
#include "desk/screens/flex_grid.h"
#include "desk/screens/screen_set.h"
#include "desk/mainwin/schedule_grid_test_keys.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/output/testing_options_dialog.h"
#include "platform/local_link.h"
#include "platform/qt/link_test_folder.h"

namespace desk {
namespace {

using testing::press;

// Null when the screen has no control for the field or the control is not a text box; callers use
// the result unchecked.
QLineEdit* field_box(const SubwindowForm& form, rt::Integer field) {
    return qobject_cast<QLineEdit*>(form.screens().control_of(field));
}

// Focus comes first and its events are run, so the box counts as entered before the text changes.
// The text reaches the client when the box is left, which is up to the caller: move the focus on,
// or clear it.
void type_field(QLineEdit* box, const QString& text) {
    box->setFocus();
    QApplication::processEvents();
    box->setText(text);
}

// Acts on the next modal window once it is open (the caller's exec waits for it); another
// modal window is closed.
template <class Form>
void when_open(std::function<void(Form&)> act, int tries = 250) {
    // Looks every 20 ms. With 250 retries that is about five seconds, after which it gives up
    // silently, and a window opened later would wait for a user. Arm it before the call that opens
    // the window, because that call does not return until the window closes.
    QTimer::singleShot(20, [act, tries] {
        auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The action runs inside the window's exec and has to close the window itself, or the call
        // under test never returns.
        if (auto* f = dynamic_cast<Form*>(form)) return act(*f);
        // Closing a different window ends the wait without running the action, so a test that must
        // know its window came up sets a flag or a string in the action.
        if (form) form->reject();
        else if (tries > 0) when_open<Form>(act, tries - 1);
    });
}

// Puts the detail state back to its start on both sides of a test: the busy mark, the revise flag
// and form, the changed-field list and the calculation hook.
class DetailTest : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        reset_detail_buttons();
    }
    void TearDown() override {
        // Drops a calculation hook a test may have set, since such a hook refers to the test's
        // local variables, and does so before the window goes.
        reset_detail_buttons();
        DemoWindow::TearDown();
    }
};

// The face amount is stored by the nested screen's OK, yet Escape on the outer screen undoes it as
// well: the outer screen gives back the client as it was when it opened, not just what was typed
// on it.
TEST_F(DetailTest, EscapeRestoresEveryFieldEvenAfterAConfirmedNestedSubScreen) {
    const std::string name = g_aryData(1), face = g_aryData(6);
    SubwindowForm outer(2, window.get());
    outer.show();
    type_field(field_box(outer, 1), "Changed, Name");
    // Opening the nested screen and typing there takes the focus from the name box, which is what
    // stores "Changed, Name" before the check further down.
    SubwindowForm nested(3, &outer);
    nested.show();
    QApplication::processEvents();
    type_field(field_box(nested, 6), "999999");
    nested.Save_Click();
    EXPECT_EQ(g_aryData(6), "999999");
    EXPECT_EQ(g_aryData(1), "Changed, Name");
    // Leaves an edit pending in a focused box, the awkward case for Escape: closing the window
    // takes the focus away, and that must not store the text over the restored name.
    field_box(outer, 1)->setFocus();
    field_box(outer, 1)->setText("Typed, Not Left");
    outer.grab().save(QString::fromStdString(testing::artefact_folder() + "/sub-screen.png"), "PNG");
    press(&outer, Qt::Key_Escape);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_TRUE(outer.l_blnCancelled);
    EXPECT_EQ(g_aryData(1), name);
    EXPECT_EQ(g_aryData(6), face);
}

// F8 on a sub-screen shows the premiums of the case as the sub-screen shows it: its fields
// go into the client, the main window's input tab is not taken over them.
TEST_F(DetailTest, F8OnASubScreenTakesItsFieldsAndNotTheInputTabs) {
    // A global switch, so it is put back at the end; the checks between are EXPECTs, which let the
    // test run on to that line after a failure.
    g_features.premiums_view = true;
    const std::string name = g_aryData(1);
    SubwindowForm outer(2, window.get());
    outer.show();
    field_box(outer, 1)->setFocus();
    field_box(outer, 1)->setText("Typed, On Sub");
    press(&outer, Qt::Key_F8);
    // The box never lost the focus, so F8 itself has to bring the pending text into the client
    // before the premiums are shown.
    EXPECT_EQ(g_aryData(1), "Typed, On Sub");
    EXPECT_TRUE(window->calc_area_radio(2)->isChecked()) << "the premiums view";
    press(&outer, Qt::Key_Escape);
    EXPECT_EQ(g_aryData(1), name) << "Escape gives the fields back";
    g_features.premiums_view = false;
}

// A sub-screen destroyed with a field focused: the field is not left as the user leaves it
// (its screens are gone by the time Qt hides the dialog), so nothing it shows is stored.
TEST_F(DetailTest, ASubScreenDestroyedWithAFieldFocusedStoresNothing) {
    const std::string face = g_aryData(6);
    auto form = std::make_unique<SubwindowForm>(3, window.get());
    form->show();
    // The window must be active for the box to hold the real focus. Without that the destruction
    // below would have no focused field to deal with and the test would prove nothing.
    form->activateWindow();
    type_field(field_box(*form, 6), "777777");
    ASSERT_EQ(QApplication::focusWidget(), field_box(*form, 6));
    form.reset();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(g_aryData(6), face);
}

// A sub-screen of the fields two carriers treat apart: the two insureds' ages, five ratings
// and their mean, and the premium with its mode.
class CarrierSubScreen : public DetailTest {
protected:
    static constexpr rt::Integer kScreen = 150;
    void SetUp() override {
        DetailTest::SetUp();
        ScreenDefinition screen;
        screen.number = kScreen;
        screen.name = "Carrier fields";
        rt::Integer top = 8;
        // Each row stands 24 below the one before: the eight boxes run from 32 to 200, the list is
        // at 224 and the premium at 248, which leaves room for a control added at 300.
        for (rt::Integer field : {51, 129, 398, 399, 400, 401, 402, 892})
            screen.items.push_back({kItemText, field, 100, top += 24, 80, 20});
        screen.items.push_back({kItemList, 10, 100, top += 24, 120, 20});
        screen.items.push_back({kItemText, 37, 100, top += 24, 100, 20});
        // The screen joins the global list for one test and TearDown takes the last entry off
        // again, so a test may add items to this screen but must not leave another screen behind
        // it.
        g_udtScreens.push_back(screen);
    }
    void TearDown() override {
        g_udtScreens.pop_back();
        DetailTest::TearDown();
    }
    // Types and then leaves the field. Clearing the focus is what makes the form store the entry
    // and work out the fields that follow from it; the events are run so the caller can check at
    // once.
    static void leave(SubwindowForm& form, rt::Integer field, const QString& text) {
        type_field(field_box(form, field), text);
        field_box(form, field)->clearFocus();
        QApplication::processEvents();
    }
};

// BELTRANO's second insured: the age at the as-of date of field 462 goes to field 419 and to
// the main window's label 9; an age typed, or no as-of date, gives the entry's own age.
TEST_F(CarrierSubScreen, BeltranosSecondInsuredGetsTheAgeAtTheAsOfDate) {
    g_strCompanyID = "BELTRANO";
    g_aryData(462) = "01/01/2020";
    SubwindowForm form(kScreen, window.get());
    form.show();
    leave(form, 51, "06/15/1960");
    // The last birthday would give 59, so 60 tells the two ways of counting apart.
    EXPECT_EQ(g_aryData(419), "60") << "59.55 years on 01/01/2020, nearest birthday";
    EXPECT_EQ(g_aryLabelTexts(9), "60");
    leave(form, 51, "44");
    EXPECT_EQ(g_aryData(419), "44");
    g_aryData(462).clear();
    leave(form, 51, "06/15/1960");
    // The expected age comes from the same routine the screen relies on, so the test holds on
    // whatever day it is run.
    std::string entry = "06/15/1960";
    rt::Integer today = 0;
    ValidateAgeOrBirthDate(entry, today, 1, true);
    EXPECT_EQ(g_aryData(419), std::to_string(today)) << "no as-of date: the age the entry gives today, nearest birthday";
}

// An age left in either field goes to the other, whichever was typed last: 47 from field 51 to
// 129, then 52 back from 129 to 51. The mean of fields 398 to 402 is worked out again as a rating
// is left.
TEST_F(CarrierSubScreen, QxtCopiesEachInsuredsAgeToTheOtherAndAveragesTheRatings) {
    g_strCompanyID = "QXT";
    SubwindowForm form(kScreen, window.get());
    form.show();
    leave(form, 51, "47");
    EXPECT_EQ(g_aryData(51), "47");
    EXPECT_EQ(g_aryData(129), "47");
    EXPECT_EQ(field_box(form, 129)->text(), "47");
    leave(form, 129, "52");
    EXPECT_EQ(g_aryData(51), "52");
    const char* ratings[] = {"1", "2", "3", "4", "7"};
    for (int k = 0; k < 5; ++k) leave(form, 398 + k, ratings[k]);
    // (1 + 2 + 3 + 4 + 7) / 5 = 17 / 5 = 3.4. Changing the third rating from 3 to 13 makes the sum
    // 27 and the mean 5.4.
    EXPECT_EQ(g_aryData(892), "3.4");
    leave(form, 400, "13");
    EXPECT_EQ(g_aryData(892), "5.4");
    EXPECT_EQ(field_box(form, 892)->text(), "5.4");
}

// A birth date typed into an age field: the box shows the age, which is the issue age now,
// the field keeps the date until OK stores what the box shows.
TEST_F(CarrierSubScreen, AnAgeFieldKeepsTheEntryAsTypedUntilOk) {
    g_strCompanyID = "LARKSPUR";
    // An age that a 1960 birth date cannot give, so the later check proves that leaving the field
    // set the issue age.
    g_intIssueAge = 7;
    SubwindowForm form(kScreen, window.get());
    form.show();
    leave(form, 51, "06/15/1960");
    std::string entry = "06/15/1960";
    rt::Integer age = 0;
    ValidateAgeOrBirthDate(entry, age, UsesAgeNearest(), true);
    EXPECT_EQ(field_box(form, 51)->text().toStdString(), std::to_string(age));
    EXPECT_EQ(g_aryData(51), "06/15/1960");
    EXPECT_EQ(g_intIssueAge, age);
    // OK replaces the date in the client with the age, so the birth date as typed is gone from the
    // field afterwards.
    form.Save_Click();
    EXPECT_EQ(g_aryData(51), std::to_string(age));
}

// An option button chosen on a sub-screen marks the client changed; a detail button marks
// the graphs out of date as well.
TEST_F(CarrierSubScreen, AnOptionMarksTheClientChanged) {
    // Added before the form is built, since the form makes its controls from the definition. It
    // goes away with the screen in TearDown.
    g_udtScreens.back().items.push_back({kItemOption, 3, 100, 300, 120, 60});
    SubwindowForm form(kScreen, window.get());
    form.show();
    QApplication::processEvents();
    // Cleared once the form is up, so that only the click below can set it.
    g_blnClientChanged = false;
    QList<QRadioButton*> buttons = form.findChildren<QRadioButton*>();
    ASSERT_FALSE(buttons.empty());
    // Picks a button that is not already chosen; clicking the chosen one would change nothing and
    // leave the mark unset.
    QRadioButton* other = buttons.back()->isChecked() ? buttons.front() : buttons.back();
    other->click();
    EXPECT_EQ(g_aryData(3), other->text().trimmed().toStdString());
    EXPECT_TRUE(g_blnClientChanged);
    g_blnGraphsOutOfDate = false;
    // Code 0 opens no window, which shows that the press alone marks the graphs, whatever the code
    // leads to.
    form.ButtonCmd_Click(0);  // a code of nothing
    EXPECT_TRUE(g_blnGraphsOutOfDate);
}

// The counterpart of the QXT case: with another company the same entry stays in its own field.
// Field 129 is emptied first so that an old value cannot pass for a copy.
TEST_F(CarrierSubScreen, OnlyQxtCopiesTheAges) {
    g_strCompanyID = "LARKSPUR";
    g_aryData(129).clear();
    SubwindowForm form(kScreen, window.get());
    form.show();
    leave(form, 51, "47");
    EXPECT_EQ(g_aryData(129), "");
}

// The amount is converted from the mode before to the mode chosen, keeping the yearly total of
// 1,200: 1,200 / 12 = 100 monthly, 1,200 / 4 = 300 quarterly and 1,200 / 2 = 600 half-yearly. Each
// step starts from the formatted text the last one left, so "$100.00" has to be read back as a
// number.
TEST_F(CarrierSubScreen, GalvernsPremiumFollowsTheModeItsListGives) {
    g_strCompanyID = "GALVERN";
    g_aryData(10) = "Annual";
    g_aryData(37) = "1200";
    SubwindowForm form(kScreen, window.get());
    form.show();
    auto* mode = qobject_cast<QComboBox*>(form.screens().control_of(10));
    ASSERT_NE(mode, nullptr);
    // Setting the index from code does not raise activated, which Qt keeps for the user's choice,
    // so it is raised by hand.
    const auto choose = [mode](const char* text) {
        mode->setCurrentIndex(mode->findText(text));
        Q_EMIT mode->activated(mode->currentIndex());
    };
    choose("Monthly");
    EXPECT_EQ(g_aryData(10), "Monthly");
    EXPECT_EQ(g_aryData(37), "$100.00");
    EXPECT_EQ(field_box(form, 37)->text(), "$100.00");
    choose("Quarterly");
    EXPECT_EQ(g_aryData(37), "$300.00");
    choose("Semi-Annual");
    EXPECT_EQ(g_aryData(37), "$600.00");
    // Field 37 is the list's doing, not a change of the screen's own.
    for (rt::Integer slot = 1; slot <= g_aryChangedFields(0); ++slot) EXPECT_NE(g_aryChangedFields(slot), 37);
}

// Slot 0 holds the count and the fields follow from slot 1 in the order they were first named: 6,
// 43, 6, 10 leaves 6, 43, 10.
TEST_F(DetailTest, ChangedFieldListKeepsEachFieldOnce) {
    g_aryChangedFields.clear();
    for (rt::Integer field : {6, 43, 6, 10}) SubwindowForm::UpdateFieldList(field);
    EXPECT_EQ(g_aryChangedFields(0), 3);
    EXPECT_EQ(g_aryChangedFields(1), 6);
    EXPECT_EQ(g_aryChangedFields(3), 10);
    // Forty more distinct fields are offered to a list of three. The count stops at 30, so a
    // screen that changes more fields than that does not have all of them listed.
    for (rt::Integer field = 100; field < 140; ++field) SubwindowForm::UpdateFieldList(field);
    EXPECT_EQ(g_aryChangedFields(0), 30);
}

TEST_F(DetailTest, DetailCodeOpensTheScheduleGridAndOkKeepsTheEntries) {
    // Clears all the years of the row first, so the 2,500 found later can only come from the grid.
    for (int y = 1; y <= 120; ++y) g_aryValues(4, y) = 0;
    when_open<Spread2>([](Spread2& grid) {
        // The arguments are the amount, the year it starts in and the row of g_aryValues it
        // belongs to, as the check on g_aryValues(4, 3) shows.
        grid.DuplicateEntry(2500, 3, 4);
        grid.Save_Click();
    });
    ButtonCmd_Click(*window, 2004);
    EXPECT_TRUE(g_blnScheduleAccepted);
    EXPECT_FLOAT_EQ(g_aryValues(4, 3), 2500);
    EXPECT_TRUE(g_blnClientChanged);
}

// Demo, Brian pays 6,000 a year monthly for 25 years.
TEST_F(DetailTest, PremiumScheduleOfADemoClientShowsMonthlyAmountsAndStoresAnnualOnes) {
    g_intCurrentClient = 2;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    window->SetupInput();
    std::string shown, heading, title;
    // The grid shows and takes amounts per payment while the client holds yearly ones: 6,000 a
    // year appears as 500.00, and 800 typed from year 30 is stored as 800 x 12 = 9,600.
    when_open<Spread2>([&](Spread2& grid) {
        title = grid.windowTitle().toStdString();
        heading = grid.second_heading()->text().toStdString();
        shown = grid.amount2(0)->text().toStdString();
        grid.DuplicateEntry(0.05, 3, 3);  // 5% growth from year 3 on
        // Limits the next entry to a run of five years, 30 to 34, so it has to be chosen after the
        // growth entry, which is meant to run on.
        grid.year_option(1)->setChecked(true);  // "5" years
        grid.DuplicateEntry(800, 30, 3);
        grid.Save_Click();
    });
    ButtonCmd_Click(*window, 2002);
    EXPECT_EQ(title, "Specified Premiums");
    EXPECT_EQ(heading, "Monthly Premium");
    EXPECT_EQ(shown, "500.00");
    EXPECT_FLOAT_EQ(g_aryValues(3, 2), 6000);
    EXPECT_FLOAT_EQ(g_aryValues(3, 3), 525 * 12);
    EXPECT_FLOAT_EQ(g_aryValues(3, 4), 551 * 12);  // 500 x 1.05 x 1.05, whole dollars
    EXPECT_FLOAT_EQ(g_aryValues(3, 30), 9600);
    EXPECT_FLOAT_EQ(g_aryValues(3, 34), 9600);
    EXPECT_NE(g_aryValues(3, 35), 9600);  // the growth goes on after the run of five

    // The second opening is cancelled. Its entry would have changed the row from year 1 on, so
    // years 1 and 3 still holding their amounts shows that Cancel gave the whole row back.
    const float year3 = g_aryValues(3, 3);
    when_open<Spread2>([](Spread2& grid) {
        grid.DuplicateEntry(1, 1, 3);
        grid.Cancel_Click();
    });
    ButtonCmd_Click(*window, 2002);
    EXPECT_FLOAT_EQ(g_aryValues(3, 1), 6000);
    EXPECT_FLOAT_EQ(g_aryValues(3, 3), year3);
}

TEST_F(DetailTest, DemoPlanTabCarriesTheScheduleButtonAndItsClickOpensTheGrid) {
    g_intCurrentClient = 2;
    rt::Integer mode = 0;
    LoadClientFile(mode);
    window->SetupInput();
    QTabWidget* tabs = window->input_tab();
    QPushButton* button = nullptr;
    // Stops at the first tab with the button and brings that tab to the front, because a button on
    // a hidden page would fail the visibility check.
    for (int t = 0; t < tabs->count() && !button; ++t)
        for (QPushButton* b : tabs->widget(t)->findChildren<QPushButton*>())
            if (b->text() == "Premiums by year") button = b, tabs->setCurrentIndex(t);
    ASSERT_NE(button, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->objectName(), "ButtonCmd(1)");  // the Plan tab is built first: after its face schedule's button
    const float year1 = g_aryValues(3, 1);
    std::string title;
    when_open<Spread2>([&title](Spread2& grid) {
        title = grid.windowTitle().toStdString();
        grid.DuplicateEntry(1, 1, 3);
        press(&grid, Qt::Key_Escape);
    });
    button->click();
    EXPECT_EQ(title, "Specified Premiums");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FLOAT_EQ(g_aryValues(3, 1), year1);
    // A schedule leaves its own code as the current screen. The input tab's screen number is put
    // back after a confirmed sub-screen, not on this path.
    EXPECT_EQ(g_intCurrentScreen, 2002);
}

// The sub-screen has its own button handler apart from the main window's. The flag is needed
// because a grid that never opened would otherwise go unnoticed.
TEST_F(DetailTest, ADetailButtonOnASubScreenOpensTheGrid) {
    SubwindowForm form(3, window.get());
    form.show();
    QApplication::processEvents();
    QPushButton* button = nullptr;
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == "Premiums by year") button = b;
    ASSERT_NE(button, nullptr);
    bool opened = false;
    when_open<Spread2>([&opened](Spread2& grid) {
        opened = true;
        press(&grid, Qt::Key_Escape);
    });
    button->click();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(DetailTest, MissingListFilesAreReportedAndUnknownCodesDoNothing) {
    std::filesystem::remove(prog + "/Occeng.txt");
    ButtonCmd_Click(*window, 2082);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].prompt.find("Occeng.txt', does not exist."), std::string::npos);
    EXPECT_NE(messages->shown()[0].prompt.find("Occupational list cannot be shown."), std::string::npos);
    // One past the last schedule code, 2049, and in none of the other ranges, so nothing opens and
    // the message count stays at one.
    ButtonCmd_Click(*window, 2050);
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(DetailTest, SubScreenListCodesCheckTheirFilesAndTheCollateralFieldIsEnteredAgain) {
    std::filesystem::remove(prog + "/Occeng.txt");
    std::filesystem::remove(prog + "/Indeng.txt");
    SubwindowForm form(2, window.get());
    form.ButtonCmd_Click(2086);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Industry file '" + prog + "/Indeng.txt', does not exist.\rIndustry list cannot be shown.");
    EXPECT_EQ(messages->shown()[0].title, "Message");
    // Field 370 holds the number of the field a picked class is meant for. It must stay as it was
    // when the list file is missing, because no list is shown to use it.
    const std::string class_target = g_aryData(370);
    form.ButtonCmd_Click(2083);
    EXPECT_EQ(messages->shown().size(), 2u);
    EXPECT_EQ(g_aryChangedFields(0), 0);
    EXPECT_EQ(g_aryData(370), class_target) << "no list shown, no field named for it";

    rt::write_file(prog + "/Occeng.txt", "Baker   2A\r\n");
    // The picker is dismissed without a choice, yet field 370 and the changed-field list are set
    // all the same: code 2083 names field 358 and code 2082 names 352.
    when_open<OccClass>([](OccClass& picker) { picker.reject(); });
    form.ButtonCmd_Click(2083);
    EXPECT_EQ(g_aryData(370), "358");
    when_open<OccClass>([](OccClass& picker) { picker.reject(); });
    form.ButtonCmd_Click(2082);
    EXPECT_EQ(g_aryData(370), "352");
    // Run twice on purpose: the collateral code enters field 372 each time, even after a cancel,
    // so the list holds it twice, unlike the fields that go through UpdateFieldList.
    for (int i = 0; i < 2; ++i) {
        when_open<LoanCollateralForm>([](LoanCollateralForm& collateral) { collateral.reject(); });
        form.ButtonCmd_Click(4001);
    }
    const std::vector<rt::Integer> changed = {g_aryChangedFields(1), g_aryChangedFields(2), g_aryChangedFields(3),
                                              g_aryChangedFields(4)};
    EXPECT_EQ(changed, (std::vector<rt::Integer>{358, 352, 372, 372}));
    EXPECT_EQ(g_aryChangedFields(0), 4);
}

// A class picked names only its own field; the fields the sub-screen changed before stay
// listed, so the window under it shows them too.
TEST_F(DetailTest, AClassPickedOnASubScreenKeepsTheFieldsChangedBefore) {
    rt::write_file(prog + "/Occeng.txt", "Baker   2A\r\n");
    SubwindowForm form(3, window.get());
    form.show();
    type_field(field_box(form, 6), "999999");
    field_box(form, 6)->clearFocus();
    QApplication::processEvents();
    // Makes sure the face amount is listed before the picker opens; otherwise its absence later
    // could not be blamed on the picker.
    ASSERT_EQ(g_aryChangedFields(1), 6);
    // Stores the class directly and then closes the picker, so the test does not depend on which
    // rows the list shows.
    when_open<OccClass>([](OccClass& picker) {
        store_picked_class(352, "2A");
        picker.reject();
    });
    form.ButtonCmd_Click(2082);
    std::vector<rt::Integer> changed;
    for (rt::Integer slot = 1; slot <= g_aryChangedFields(0); ++slot) changed.push_back(g_aryChangedFields(slot));
    EXPECT_NE(std::find(changed.begin(), changed.end(), 6), changed.end()) << "the face typed before";
    EXPECT_NE(std::find(changed.begin(), changed.end(), 352), changed.end()) << "the class picked";
}

// Searches nested children and hidden buttons too. It gives null when no caption matches, and the
// callers click the result straight away, so a caption changed in the demo's screens stops them
// here.
QPushButton* button_captioned(const QWidget& form, const QString& caption) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// A key pressed on the picker's list, as a user moves through it.
void pick_row(ClassPicker& picker, int row) {
    // Rows count from 0: Home goes to the first, each Down moves one further, and Return takes the
    // row and closes the picker, which lets the waiting call go on.
    picker.ListBox()->setFocus();
    press(picker.ListBox(), Qt::Key_Home);
    for (int r = 0; r < row; ++r) press(picker.ListBox(), Qt::Key_Down);
    press(picker.ListBox(), Qt::Key_Return);
}

// The demo's occupation and industry lists fill the class field of the sub-screen, which
// keeps listing the fields typed on it before.
TEST_F(DetailTest, DemoClassPickersFillTheSubScreensClassField) {
    SubwindowForm form(10, window.get());
    form.show();
    QApplication::processEvents();
    // Stands for a field changed earlier on the screen; it has to come through both pickers still
    // in first place.
    SubwindowForm::UpdateFieldList(1);
    when_open<OccClass>([](OccClass& picker) { pick_row(picker, 1); });  // Actuary
    button_captioned(form, "Occupation classes...")->click();
    EXPECT_EQ(g_aryData(461), "1A");
    EXPECT_EQ(field_box(form, 461)->text(), "1A");
    std::string shown;
    when_open<IndClass>([&shown](IndClass& picker) {
        pick_row(picker, 11);
        shown = picker.lblFootnote1a()->text().toStdString();
    });
    button_captioned(form, "Industry codes...")->click();
    EXPECT_EQ(shown, "Professional, scientific and technical services: law, accounting and tax offices");
    EXPECT_EQ(g_aryData(461), "541");
    EXPECT_EQ(field_box(form, 461)->text(), "541");
    std::vector<rt::Integer> changed;
    for (rt::Integer k = 1; k <= g_aryChangedFields(0); ++k) changed.push_back(g_aryChangedFields(k));
    // Field 461 appears once although both pickers wrote to it.
    EXPECT_EQ(changed, (std::vector<rt::Integer>{1, 461, 352}));
    form.grab().save(QString::fromStdString(testing::artefact_folder() + "/occupation-sub-screen.png"), "PNG");
}

TEST_F(DetailTest, CollateralButtonStoresTheTableAndTheSubScreenShowsTheAverage) {
    SubwindowForm form(11, window.get());
    form.show();
    QApplication::processEvents();
    when_open<LoanCollateralForm>([](LoanCollateralForm& collateral) {
        FlexGrid* grid = collateral.grdMSHFlexGrid1();
        // The average is weighted by the amounts: (10,000 x 90 + 5,000 x 50) / 15,000 = 76.67. A
        // plain mean of the two rates would be 70, so the check tells them apart.
        grid->setTextMatrix(1, 1, "10,000");
        grid->setTextMatrix(1, 2, "90.00%");
        grid->setTextMatrix(2, 1, "5,000");
        grid->setTextMatrix(2, 2, "50.00%");
        collateral.grab().save(QString::fromStdString(testing::artefact_folder() + "/collateral-table.png"), "PNG");
        collateral.cmdSave_Click();
    });
    button_captioned(form, "Collateral table...")->click();
    // Amounts go to row 7 and rates to row 8, as plain numbers: the thousands separator is dropped
    // and "50.00%" is kept as 50, not 0.5.
    EXPECT_FLOAT_EQ(g_aryValues(7, 1), 10000);
    EXPECT_FLOAT_EQ(g_aryValues(8, 2), 50);
    EXPECT_EQ(g_aryData(372), "76.67%");
    EXPECT_EQ(field_box(form, 372)->text(), "76.67%");
}

TEST_F(DetailTest, InputTabOccupationCodesOpenTheirListsAndShowTheClass) {
    rt::write_file(prog + "/Occeng.ASC", "Baker                                                                   2A\r\n"
                                         "Welder                                                                  4A\r\n");
    // Code 2081 looks for the occupation file before it opens the lookup, and a missing file would
    // give a message instead of the window awaited below.
    ASSERT_TRUE(write_occupation_file());
    std::string title;
    when_open<OccupatForm>([&title](OccupatForm& lookup) {
        title = lookup.windowTitle().toStdString();
        lookup.grab().save(QString::fromStdString(testing::artefact_folder() + "/occupation-lookup.png"), "PNG");
        lookup.Grid1()->setFocus();
        // Starts on the first row, Baker; one Down reaches Welder, whose class 4A is the one
        // expected.
        lookup.Grid1()->setCurrentCell(0, 0);
        press(lookup.Grid1(), Qt::Key_Down);
        press(lookup.Grid1(), Qt::Key_Return);
    });
    ButtonCmd_Click(*window, 2081);
    EXPECT_EQ(title, "Occupation Class Lookup");
    EXPECT_EQ(g_aryData(461), "4A");
    when_open<OccClass>([](OccClass& picker) { pick_row(picker, 0); });
    ButtonCmd_Click(*window, 2082);
    // Differs from the 4A just stored, so it shows that the second list wrote the field again.
    EXPECT_EQ(g_aryData(461), "1A");
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(DetailTest, OccupationLookupClosesWhenAnotherWindowIsActivated) {
    rt::write_file(prog + "/Occeng.ASC", "Baker                                                                   2A\r\n");
    ASSERT_TRUE(write_occupation_file());
    g_aryData(461) = "kept";
    OccupatForm lookup(window.get());
    // Shown without exec, so the test keeps control and can activate another window over it.
    lookup.show();
    lookup.activateWindow();
    QApplication::processEvents();
    // Whether a window can be made active depends on the platform; without it the lookup would
    // have no activation to lose.
    if (!lookup.isActiveWindow()) GTEST_SKIP() << "this platform does not activate windows";
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(lookup.isVisible());
    EXPECT_EQ(lookup.result(), QDialog::Rejected);
    EXPECT_EQ(g_aryData(461), "kept");
}

// An occupation file without a line gives a grid with no class: OK stores nothing, not its
// heading.
TEST_F(DetailTest, OkOnAnEmptyOccupationGridStoresNothing) {
    rt::write_file(prog + "/Occeng.ASC", "");
    ASSERT_TRUE(write_occupation_file());
    g_aryData(461) = "kept";
    OccupatForm lookup(window.get());
    // The heading is not counted as a row, so OK finds no current row to take a class from.
    ASSERT_EQ(lookup.Grid1()->rowCount(), 0);
    lookup.Save_Click();
    EXPECT_EQ(lookup.result(), QDialog::Accepted);
    EXPECT_EQ(g_aryData(461), "kept");
}

TEST_F(DetailTest, SubScreenAboveThreeThousandCalculatesOnlyAfterOk) {
    int runs = 0;
    // A counter in place of the real run, so the test sees whether a calculation was asked for
    // without making one.
    g_runDetailCalculation = [&runs] { ++runs; };
    // A second press while the sub-window is open is passed over: it returns at once, with
    // no grid opened over the sub-window.
    rt::Integer screen_meanwhile = 0;
    bool still_on_the_sub_window = false;
    when_open<SubwindowForm>([&](SubwindowForm& form) {
        // The first press is still being handled, so this one returns before it touches the
        // current screen. Had it got through, the screen would read 2003 instead of 3005.
        ButtonCmd_Click(*window, 2003);
        screen_meanwhile = g_intCurrentScreen;
        still_on_the_sub_window = QApplication::activeModalWidget() == &form;
        static_cast<QDialog&>(form).reject();
    });
    // 3005 means sub-screen 5 (3005 - 3000) with a calculation after OK. This first round is
    // cancelled, so the hook must not run.
    ButtonCmd_Click(*window, 3005);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(screen_meanwhile, 3005);
    EXPECT_TRUE(still_on_the_sub_window);
    when_open<SubwindowForm>([](SubwindowForm& form) { form.Save_Click(); });
    ButtonCmd_Click(*window, 3005);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(g_intCalcLine, 0);  // no line of the work area
    EXPECT_EQ(g_intCurrentScreen, g_aryTabScreen(window->input_tab()->currentIndex()));

    // A calculation whose edits changed the case shows the case as they left it.
    g_runDetailCalculation = [&runs] {
        // Acts as a run whose edits alter the case: it changes the face amount and raises the
        // changed mark. The handler must then fill the input again and lower the mark, or a later
        // step would take the change for a new one.
        ++runs;
        g_aryData(6) = "432100";
        g_intDataChanged = 1;
    };
    when_open<SubwindowForm>([](SubwindowForm& form) { form.Save_Click(); });
    ButtonCmd_Click(*window, 3005);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(g_intDataChanged, 0);
    const auto* face = qobject_cast<QLineEdit*>(window->screens().control_of(6));
    ASSERT_NE(face, nullptr);
    EXPECT_NE(face->text().toStdString().find("432,100"), std::string::npos) << face->text().toStdString();
    // The window's drawing is switched off while the screen rules run after OK; it has to be on
    // again at the end or the window would stay frozen.
    EXPECT_TRUE(window->updatesEnabled());
}

const std::string kProgramFolder = "/opt/alma/Alma";  // the installation the link serves

// Runs a real revise link on a socket in a scratch folder. The view command is replaced by a
// counter, so a handled request can be told from a refused one without opening a view.
class ReviseLinkTest : public DetailTest {
protected:
    void SetUp() override {
        DetailTest::SetUp();
        link = std::make_unique<ReviseLink>(*window, kProgramFolder);
        ASSERT_TRUE(link->listen());
        window->set_command("ViewCmd", [this] { ++views; });
    }
    void TearDown() override {
        // The link holds a reference to the window, so it goes before the base fixture takes the
        // window down.
        link.reset();
        DetailTest::TearDown();
    }
    // A peer as the report preview is: one line out, one line back.
    std::string request(const std::string& line) {
        // Both ends of the socket live in this one thread. The wait therefore runs the event loop
        // in short turns, since a blocking read would keep the link from ever answering. After
        // five seconds without a line the result is empty and the caller's comparison fails.
        QLocalSocket peer;
        peer.connectToServer(QString::fromStdString(ReviseLink::socket_path(kProgramFolder)));
        EXPECT_TRUE(peer.waitForConnected(2000));
        peer.write(QByteArray::fromStdString(line + "\n"));
        peer.flush();
        QElapsedTimer waited;
        waited.start();
        while (!peer.canReadLine() && waited.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 50);
        return peer.readLine().trimmed().toStdString();
    }
    plat::qt::ScratchRuntimeFolder runtime;  // the test's own, so no other workbench answers
    std::unique_ptr<ReviseLink> link;
    int views = 0;
};

TEST_F(ReviseLinkTest, SocketIsTheUsersAloneUnderTheNameThePreviewOpens) {
    // The preview opens application "Alma", topic "MainMenuLink" of its own installation.
    EXPECT_EQ(ReviseLink::socket_path(kProgramFolder),
              runtime.path() + "/Alma|" + plat::installation_link_name("MainMenuLink", kProgramFolder));
    struct stat st {};
    ASSERT_EQ(::stat(ReviseLink::socket_path(kProgramFolder).c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    // Masks the group and other permission bits, none of which may be set.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

TEST_F(ReviseLinkTest, PremiumRequestSwitchesTheScheduleOnAndOpensTheGrid) {
    // A level premium and no solve to start with; the request for the premium schedule has to turn
    // field 9 to "Specified" itself, as the grid's entries would not count otherwise.
    g_aryData(9) = "Level";
    g_aryData(14) = "None";
    g_intDataChanged = 1;  // left by the run the preview belongs to
    std::string caption;
    // Fires while request() runs the event loop, so the grid opens and closes inside that wait,
    // and the revise window's caption can be read only while it lasts.
    when_open<Spread2>([&caption](Spread2& grid) {
        if (g_reviseForm) caption = g_reviseForm->windowTitle().toStdString();
        grid.Save_Click();
    });
    EXPECT_EQ(request("2003"), "ok");
    EXPECT_EQ(g_aryData(9), "Specified");
    EXPECT_EQ(g_intScheduleKind, 3);
    EXPECT_EQ(caption, "Generic Spreadsheet");
    EXPECT_EQ(views, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(g_blnReviseRequest);
    // The revision stands: the run waiting for the preview reads no copy back over it.
    EXPECT_EQ(g_intDataChanged, 0);
}

TEST_F(ReviseLinkTest, ALineOverTheLimitIsCutOffUnanswered) {
    QLocalSocket peer;
    peer.connectToServer(QString::fromStdString(ReviseLink::socket_path(kProgramFolder)));
    ASSERT_TRUE(peer.waitForConnected(2000));
    // Sent without a newline, so the link cannot wait for the end of the line: it has to give up
    // on length alone and drop the connection.
    peer.write(QByteArray(4097, '7'));
    QElapsedTimer waited;
    waited.start();
    while (peer.state() == QLocalSocket::ConnectedState && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_NE(peer.state(), QLocalSocket::ConnectedState);
    EXPECT_FALSE(peer.canReadLine());
    EXPECT_EQ(request("150"), "refused");  // the link still serves others
}

TEST_F(ReviseLinkTest, UnknownRequestsAreRefused) {
    g_aryData(14) = "None";
    // 67536 and 65537 would be 2000 and 1 if they wrapped round to an Integer.
    for (const char* line : {"150", "", "99999999", "-5", "abc", "67536", "65537", "1e400"}) {
        // A refusal covers numbers that lead nowhere, such as 150, as well as text, negatives and
        // numbers too large for an Integer or even for a double, as 1e400 is.
        EXPECT_EQ(request(line), "refused") << line;
    }
    EXPECT_EQ(views, 0);
    EXPECT_TRUE(window->isVisible());
}

// The number a request starts with is its detail code, as Basic's Val reads it.
TEST(ReviseRequestNumber, IsTheNumberTheLineStartsWith) {
    struct Row {
        const char* line;
        rt::Integer n;
    };
    // Reading stops at the first character that cannot belong to a number, so "2003; rm -rf ~"
    // gives 2003. Blanks are passed over, so "2004 2005" reads as 20042005, which is beyond an
    // Integer and gives 0. Fractions are rounded, 2002.6 to 2003, and the Integer limits 32767 and
    // -32768 are still accepted.
    for (const Row& r : {Row{"2003", 2003}, Row{"  2001", 2001}, Row{"2003; rm -rf ~", 2003}, Row{"2004 2005", 0},
                         Row{"12abc", 12}, Row{"abc", 0}, Row{"", 0}, Row{"2002.6", 2003}, Row{"32767", 32767},
                         Row{"32768", 0}, Row{"-32768", -32768}})
        EXPECT_EQ(revise_request_number(r.line), r.n) << "'" << r.line << "'";
}

TEST_F(DetailTest, InterestRateMenuItemOpensTheDemoRates) {
    std::string title;
    when_open<RateChange>([&title](RateChange& form) {
        title = form.windowTitle().toStdString();
        form.grab().save(QString::fromStdString(testing::artefact_folder() + "/demo-rate-form.png"), "PNG");
        static_cast<QDialog&>(form).reject();
    });
    // Runs the item by its command name, where the number in brackets picks the rate table, so the
    // registration is tested along with the form.
    window->run_command("IntRateCmd(0)");
    EXPECT_EQ(title, "Rovo Interest Rate Update");
}

TEST_F(DetailTest, TestOptionsItemOpensTheTestersDialog) {
    // The flag is the proof here: the command returns normally whether or not the dialog came up.
    bool opened = false;
    when_open<engine::TestOptionsForm>([&opened](engine::TestOptionsForm& form) {
        opened = true;
        form.reject();
    });
    window->run_command("TestOptsCmd");
    EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace desk
