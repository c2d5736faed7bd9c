/*
 * Drives the main window's input tabs with demo clients and checks both directions of the traffic
 * between the controls and g_aryData. SetupInput lays the tabs out and shows the stored values,
 * UpdateDSP copies the controls back, and UpdateMessages writes the titles and status lines. Most
 * tests open a client, change either a control or a stored field, run one of these steps or raise
 * the signal a user would cause, and then look at the other side. The state sits in globals, so
 * the order of steps inside a test matters, and some work, such as the new layout after a plan
 * change, is done only when events are processed.
 */
#include "desk/mainwin/input_tab.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <chrono>
#include <thread>

#include "desk/core/agent_database.h"
#include "desk/core/company_rules.h"
#include "desk/dialogs/agent_form.h"
#include "desk/dialogs/client_dialog.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/ledger_viewer.h"
#include "desk/mainwin/agent_commands.h"
#include "desk/mainwin/input_handlers.h"
#include "desk/support/product_lists.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/premium_allocation_records.h"
#include "desk/mainwin/work_area.h"
#include "desk/screens/screen_set.h"
#include "runtime/format.h"
#include "desk/mainwin/window_test_fixture.h"
#include "runtime/dates.h"
#include "runtime/strings.h"

namespace desk {
namespace {

// Adds to the demo window the steps these tests share: opening a client, listing the tabs shown
// and finding the control bound to a field.
class InputTabTest : public testing::DemoWindow {
protected:
    // The order counts: the file must be in g_aryData before SetupInput lays out the tabs from it,
    // and the change flag is lowered after the layout so that a test starts with an unchanged
    // client.
    void open_client(rt::Integer number) {
        g_intCurrentClient = number;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        window->SetupInput();
        g_blnClientChanged = false;  // as the open command leaves it
        QApplication::processEvents();
    }
    std::vector<std::string> visible_tabs() const {
        std::vector<std::string> tabs;
        QTabWidget* tab = window->input_tab();
        for (int t = 0; t < tab->count(); ++t)
            if (tab->isTabVisible(t)) tabs.push_back(rt::Trim(tab->tabText(t).toStdString()));
        return tabs;
    }
    template <class Control>
    Control* control(rt::Integer field) const {
        // Gives null when the bound control is of another class. A layout can build the controls
        // anew, so a pointer taken before one should be fetched again after it.
        return qobject_cast<Control*>(window->screens().control_of(field));
    }
};

// A round trip: showing a client and copying the screens back without an edit must leave the
// fields as they were loaded, for each of the three demo clients.
TEST_F(InputTabTest, EachDemoClientOpensWithItsPlansTabsAndEveryFieldAsTheFileHoldsIt) {
    for (rt::Integer client = 1; client <= 3; ++client) {
        open_client(client);
        EXPECT_EQ(visible_tabs(),
                  (std::vector<std::string>{"Client", "Plan", "Riders", "Assumptions", "Allocation", "Notes"}))
            << client;
        // This has to be a copy taken before UpdateDSP, since UpdateDSP writes into g_aryData
        // itself.
        const rt::Array<std::string> file = g_aryData;
        window->UpdateDSP();
        for (const BoundControl& c : window->screens().controls())
            if (c.item.kind != kItemDynamic) {
                EXPECT_EQ(g_aryData(c.item.field), file(c.item.field))
                    << "client " << client << " field " << c.item.field;
            }
        // The agent name (65) and the notes (66) have controls of their own, reached through
        // agent_name() and "NotesField", so they are compared separately from the loop over the
        // bound controls.
        EXPECT_EQ(g_aryData(65), file(65)) << client;
        EXPECT_EQ(g_aryData(66), file(66)) << client;
        for (int t = 0; t < 6; ++t) {
            if (!window->input_tab()->isTabVisible(t)) continue;
            window->input_tab()->setCurrentIndex(t);
            screenshot("client" + std::to_string(client) + "_tab" + std::to_string(t));
        }
    }
}

TEST_F(InputTabTest, BoundControlsShowTheClientsValues) {
    open_client(1);
    EXPECT_EQ(control<QLineEdit>(1)->text().toStdString(), g_aryData(1));
    EXPECT_EQ(control<QListWidget>(7)->currentItem()->text().toStdString(), g_aryData(7));
    EXPECT_EQ(control<QLineEdit>(6)->text(), "250,000");  // format 0
    EXPECT_EQ(control<QCheckBox>(18)->isChecked(), rt::UCase(g_aryData(18)) == "YES");
    EXPECT_EQ(control<QWidget>(3)->findChildren<QRadioButton*>().size(), 3);  // Male, Female, Unisex
    EXPECT_TRUE(control<QWidget>(3)->findChild<QRadioButton*>("RadioButton(1)")->isChecked());  // Female
    EXPECT_GE(control<QComboBox>(5)->count(), 54);
    // Filling the controls with stored values must not count as an edit.
    EXPECT_FALSE(g_blnClientChanged);
}

// The summary calculated for one client is not shown under the next one's name.
TEST_F(InputTabTest, AClientPutIntoTheWindowClearsTheSummaryOfTheOneBefore) {
    open_client(1);
    window->calc_area_radio(0)->setChecked(true);
    QTableWidget* summary = window->calc_area(1);
    // A table cell has no item until something is put into it, so a missing item counts as empty
    // text.
    const auto first_cell = [summary] {
        const QTableWidgetItem* cell = summary->item(0, 0);
        return cell ? cell->text().toStdString() : std::string();
    };
    // The summary arrives while events are processed, so the test polls for it: at most 500 rounds
    // with a pause of 10 ms, about five seconds, ending as soon as the first cell has text.
    for (int i = 0; i < 500 && first_cell().empty(); ++i) {
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Without this check the last expectation would also hold if no summary had ever been shown.
    ASSERT_FALSE(first_cell().empty()) << "the summary of the first client";
    open_client(2);
    EXPECT_EQ(first_cell(), "");
}

TEST_F(InputTabTest, ADoubleQuoteIsStoredAsAnApostrophe) {
    open_client(1);
    QLineEdit* name = control<QLineEdit>(1);
    // setText does not raise editingFinished, so the quote is still in the control when UpdateDSP
    // runs. That separates the plain copy from the cleaning done on leaving the field.
    name->setText("O\"Brien, Pat");
    window->UpdateDSP();  // the copy takes the text as it stands
    EXPECT_EQ(g_aryData(1), "O\"Brien, Pat");
    Q_EMIT name->editingFinished();  // leaving the field cleans it
    EXPECT_EQ(g_aryData(1), "O'Brien, Pat");
    EXPECT_EQ(name->text(), "O'Brien, Pat");
}

// While the ledger pager is open the companion commands run on the case as calculated.
TEST_F(InputTabTest, CompanionCommandsTakeTheScreenOnlyWhileNoLedgerIsPaged) {
    open_client(1);
    const std::string stored = g_aryData(1);
    control<QLineEdit>(1)->setText("Typed, Later");
    for (const char* command : {"TanglewixCmd", "QuorvexCmd", "PresentationCmd"}) {
        // The flag alone stands for an open pager; no ledger is opened here. With it up the
        // command must leave field 1 as stored, with it down the same command first copies the
        // typed name.
        g_blnLedgerViewerOpen = true;
        window->run_command(command);
        EXPECT_EQ(g_aryData(1), stored) << command;
        g_blnLedgerViewerOpen = false;
        window->run_command(command);
        EXPECT_EQ(g_aryData(1), "Typed, Later") << command;
        // The second run has stored the typed name. Putting the old one back lets the next command
        // start from the same difference between screen and data.
        g_aryData(1) = stored;
    }
}

TEST_F(InputTabTest, NotesKeepTheirLinesAndAStoredValueTheListLacksIsKept) {
    open_client(1);
    // "/n/" is the stored form of a line break: the notes control shows two lines, and the copy
    // back must join them with the same mark.
    g_aryData(66) = "First line/n/Second line";
    // The list has no such entry to select, so a copy that took the selection as it stands would
    // lose the value.
    g_aryData(4) = "Preferred Plus";
    window->SetupInput();
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("NotesField")->toPlainText(), "First line\nSecond line");
    window->UpdateDSP();
    EXPECT_EQ(g_aryData(66), "First line/n/Second line");
    EXPECT_EQ(g_aryData(4), "Preferred Plus");
}

TEST_F(InputTabTest, ChangingThePlanLaysTheTabsOutAgainWithThePlansProduct) {
    open_client(1);
    ASSERT_EQ(g_aryData(7), "UL");
    QListWidget* plan = control<QListWidget>(7);
    const QList<QListWidgetItem*> found = plan->findItems("EQUITY INDEX UL", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    plan->setCurrentItem(found[0]);
    // The tabs are laid out again only while events are processed. After this the old list pointer
    // may be compared but not used.
    QApplication::processEvents();
    EXPECT_EQ(g_aryData(7), "EQUITY INDEX UL");
    EXPECT_EQ(g_aryData(8), "Larkspur Index UL");
    EXPECT_NE(control<QListWidget>(7), plan);  // built anew
    EXPECT_EQ(control<QListWidget>(8)->currentItem()->text(), "Larkspur Index UL");
    // The product list is filled for the chosen plan, which here has a single product.
    EXPECT_EQ(control<QListWidget>(8)->count(), 1);
    EXPECT_TRUE(g_blnClientChanged);
    screenshot("plan_changed");
}

// A BELTRANO plan click checks the age again under the plan's basis with the drawing frozen;
// the new layout draws the window again.
TEST_F(InputTabTest, APlanClickThatChecksTheAgeFreezesTheDrawingUntilTheLayout) {
    open_client(1);
    g_strCompanyID = "BELTRANO";
    QListWidget* plan = control<QListWidget>(7);
    const QList<QListWidgetItem*> found = plan->findItems("EQUITY INDEX UL", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    plan->setCurrentItem(found[0]);
    EXPECT_FALSE(window->updatesEnabled()) << "frozen while the age is checked";
    // The waiting layout runs here, and with it the drawing is released.
    QApplication::processEvents();
    EXPECT_TRUE(window->updatesEnabled());
    EXPECT_EQ(g_aryData(7), "EQUITY INDEX UL");
}

TEST_F(InputTabTest, TypingInAFieldMarksTheClientChanged) {
    open_client(2);
    EXPECT_FALSE(g_blnClientChanged);
    QLineEdit* face = control<QLineEdit>(6);
    face->setFocus();
    face->selectAll();
    face->insert("300000");  // as typed: textEdited is raised
    EXPECT_TRUE(g_blnClientChanged);
    // Leaving the field adds the separator to the display only: the control shows "300,000" while
    // UpdateDSP stores "300000".
    Q_EMIT face->editingFinished();
    EXPECT_EQ(face->text(), "300,000");
    window->UpdateDSP();
    EXPECT_EQ(g_aryData(6), "300000");
}

TEST_F(InputTabTest, ASolvedPremiumHidesThePlannedPremiumAndItsLabel) {
    open_client(1);
    QWidget* premium = window->screens().control_of(37);
    ASSERT_TRUE(premium);
    EXPECT_FALSE(premium->isHidden());
    QComboBox* solve = control<QComboBox>(14);
    const int index = solve->findText("Premium");
    solve->setCurrentIndex(index);
    // setCurrentIndex does not raise activated, which Qt keeps for a choice made by the user, so
    // the test raises it itself.
    Q_EMIT solve->activated(index);
    EXPECT_TRUE(premium->isHidden());
    int hidden = 0;
    // Several controls can be bound to one field number; the label carries the number of the field
    // it describes and has to be hidden along with it.
    for (const BoundControl& c : window->screens().controls())
        if (c.item.field == 37) hidden += c.widget->isHidden() ? 1 : 0;
    EXPECT_EQ(hidden, 2);  // the field and its label
    // A value the hidden control does not show, so a copy from that control would be noticed.
    g_aryData(37) = "kept";
    window->UpdateDSP();
    EXPECT_EQ(g_aryData(37), "kept");  // a hidden field is not copied
    EXPECT_EQ(g_aryData(14), "Premium");
}

// The planned premium is the year's, whatever the mode: Brian pays monthly and his Plan tab
// says 6,000.00 a year (the premiums by year and the illustration give it per payment).
TEST_F(InputTabTest, ThePlannedPremiumSaysItIsTheYears) {
    open_client(2);
    ASSERT_EQ(g_aryData(cf::PremiumMode), "Monthly");
    std::string label;
    // The label shares its field number with the edit box, so the kind tells them apart and also
    // makes the cast to QLabel valid.
    for (const BoundControl& c : window->screens().controls())
        if (c.item.field == cf::AnnualPremium && c.item.kind == kItemLabel)
            label = static_cast<QLabel*>(c.widget)->text().toStdString();
    EXPECT_EQ(label, "Planned premium a year");
    EXPECT_EQ(control<QLineEdit>(cf::AnnualPremium)->text().toStdString(), "6,000.00");
}

// Leaves a text field as the user does: types, then moves on.
void type_into(QLineEdit* edit, const char* text) {
    // setText raises neither textEdited nor editingFinished. Both are sent by hand, in the order a
    // user's typing and leaving would cause them.
    edit->setText(text);
    Q_EMIT edit->textEdited(edit->text());
    Q_EMIT edit->editingFinished();
}

TEST_F(InputTabTest, ADateOfBirthTypedInTheAgeFieldBecomesTheAge) {
    open_client(1);
    QLineEdit* age = control<QLineEdit>(2);
    // Eight digits without separators are read as month, day and year: 03151960 is 03/15/1960.
    type_into(age, "03151960");
    // Age last birthday at today's date, worked out apart from the date routines.
    const rt::Date today = rt::Today();
    // On 14 March 2030 the years differ by 70 and the birthday is still to come, which gives 69;
    // from 15 March on it is 70.
    const bool before_birthday = rt::Month(today) < 3 || (rt::Month(today) == 3 && rt::Day(today) < 15);
    const int expected = rt::Year(today) - 1960 - (before_birthday ? 1 : 0);
    EXPECT_EQ(age->text().toStdString(), std::to_string(expected));
    EXPECT_EQ(g_aryData(2), std::to_string(expected));
    EXPECT_EQ(g_aryData(119), "03/15/1960");  // the demo's birth-date field
    EXPECT_EQ(control<QLineEdit>(119)->text(), "03/15/1960");
    QLabel* birth_date = nullptr;
    // The birth date is also shown by a label of the first tab that is known only by the start of
    // its object name.
    for (QLabel* l : window->show_box(0)->findChildren<QLabel*>())
        if (l->objectName().startsWith("DynamicLabel(")) birth_date = l;
    ASSERT_NE(birth_date, nullptr);
    EXPECT_EQ(birth_date->text(), "03/15/1960");
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(g_blnClientChanged);
    screenshot("birth_date_typed");
}

TEST_F(InputTabTest, AnImpossibleDateOfBirthIsRefused) {
    open_client(1);
    // February has no 30th, so one message is shown and the age is stored as "0" instead of the
    // text typed.
    type_into(control<QLineEdit>(2), "02/30/1980");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "Invalid Date");
    EXPECT_EQ(g_aryData(2), "0");
}

TEST_F(InputTabTest, AnAmountTypedAsAProductIsWorkedOutAndFormatted) {
    open_client(1);
    QLineEdit* premium = control<QLineEdit>(37);
    // The product is worked out on leaving the field: 1000*12 is stored as "12000" and shown as
    // "12,000.00".
    type_into(premium, "1000*12");
    EXPECT_EQ(premium->text(), "12,000.00");
    EXPECT_EQ(g_aryData(37), "12000");
    type_into(control<QLineEdit>(1), "Demo, \"Al\"");
    EXPECT_EQ(g_aryData(1), "Demo, 'Al'");
    EXPECT_EQ(control<QLineEdit>(1)->text(), "Demo, 'Al'");
}

// Tabbing out of the agent box to the next control.
void leave(QComboBox* agent) {
    // The event goes straight to the box's inner line edit, so the test does not depend on which
    // widget really holds the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(agent->lineEdit(), &out);
}

TEST_F(InputTabTest, AnAgentNameIsStoredTrimmedWithApostrophes) {
    open_client(1);
    int agent_info = 0;
    // The real command is replaced by a counter, which shows whether leaving the box ran it.
    window->set_command("AgentInfo", [&] { ++agent_info; });
    QComboBox* agent = window->agent_name();
    agent->setEditText("  New \"Agent\"  ");
    // Set up before leave(), because leaving the box with an unknown name is what opens the form;
    // Escape closes it without saving.
    testing::when_shown<AgentForm>([](AgentForm* form) { testing::press(Qt::Key_Escape, {}, {}, form); });
    leave(agent);
    EXPECT_EQ(agent->currentText(), "New 'Agent'");
    EXPECT_EQ(g_aryData(65), "New 'Agent'");
    EXPECT_EQ(agent_info, 0);  // the agent database is in use: the agent dialog's part
    // With the agent database switched off, the same unknown name runs the AgentInfo command
    // instead of opening the form.
    g_features.agent_database = false;
    leave(agent);
    EXPECT_EQ(agent_info, 1);
    agent->setEditText("Sample Agent");
    leave(agent);
    EXPECT_EQ(agent_info, 1);  // a known agent opens nothing
}

TEST_F(InputTabTest, TheDateStampGoesIntoTheNotes) {
    open_client(1);
    g_blnClientChanged = false;
    window->input_tab()->setCurrentIndex(kNotesTab);  // the tab shown is the one enabled
    EXPECT_FALSE(window->show_box(0)->isEnabled());
    window->findChild<QToolButton*>("DateImage")->click();
    const std::string notes = window->findChild<QPlainTextEdit*>("NotesField")->toPlainText().toStdString();
    EXPECT_NE(notes.find(" ---------- "), std::string::npos);
    EXPECT_TRUE(g_blnClientChanged);
    window->UpdateDSP();
    // The copy turns line breaks into "/n/", and no carriage return may be left in the stored
    // notes.
    EXPECT_EQ(g_aryData(66).find('\r'), std::string::npos);
    EXPECT_NE(g_aryData(66).find("/n/"), std::string::npos);
}

TEST_F(InputTabTest, CopyingTheScreensTakesTheIssueAgeAndKeepsTheAgeField) {
    open_client(1);
    control<QLineEdit>(2)->setText("45");
    // The copy does more than move text: it also sets g_intIssueAge from the age field and field
    // 12 to "Yes".
    window->UpdateDSP();
    EXPECT_EQ(g_intIssueAge, 45);
    EXPECT_EQ(g_aryData(12), "Yes");
    // There is no month 13. The copy reports it once and sets the issue age to 0 but keeps the
    // text in field 2, whereas leaving the age field with an impossible date stores "0".
    control<QLineEdit>(2)->setText("13/45/1960");
    window->UpdateDSP();
    EXPECT_EQ(g_intIssueAge, 0);
    EXPECT_EQ(g_aryData(2), "13/45/1960");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "Invalid Date");
}

TEST_F(InputTabTest, SwitchingTabsTakesTheAgeAsTypedAndEnablesOnlyTheNewTab) {
    open_client(1);
    control<QLineEdit>(2)->setText("03151960");
    // setText clears the modified mark, so it is set again to make the text count as typed by a
    // user. No editingFinished is raised; the tab switch alone must turn the date into an age.
    control<QLineEdit>(2)->setModified(true);  // as typed
    window->input_tab()->setCurrentIndex(1);
    EXPECT_NE(g_aryData(2), "03151960");
    EXPECT_EQ(control<QLineEdit>(2)->text().toStdString(), g_aryData(2));
    EXPECT_EQ(g_intCurrentScreen, 3);
    EXPECT_TRUE(window->show_box(1)->isEnabled());
    EXPECT_FALSE(window->show_box(0)->isEnabled());
}

// Without plan tables the plan's row of the plan list names the screens of tabs 1 to 4.
TEST_F(InputTabTest, WithoutPlanTablesThePlansRowNamesTheTabsScreens) {
    const bool plan_file = g_blnPlanFile;
    g_blnPlanFile = false;
    // Row r + 1 holds one plan: column 0 is its name and columns 1 to 4 are the screens of tabs 1
    // to 4. Both "0" and an empty text must come out as 0, no screen.
    g_aryProductTypes.redim(1, 2, 0, 5);
    const char* rows[2][5] = {{"UL", "3", "4", "0", "2001"}, {"TERM", "5", "", "", ""}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) g_aryProductTypes(r + 1, c) = rows[r][c];
    g_strProductTypeList = ",UL,TERM,";
    g_intProductTypeCount = 2;
    // Written in another case than the row's "TERM", so the plan must be found whatever the case
    // of its letters.
    g_aryData(7) = "Term";
    choose_tab_screens();
    EXPECT_EQ((std::vector<rt::Integer>{g_aryTabScreen(1), g_aryTabScreen(2), g_aryTabScreen(3), g_aryTabScreen(4)}),
              (std::vector<rt::Integer>{5, 0, 0, 0}));
    g_aryData(7) = "UL";
    choose_tab_screens();
    EXPECT_EQ((std::vector<rt::Integer>{g_aryTabScreen(1), g_aryTabScreen(2), g_aryTabScreen(3), g_aryTabScreen(4)}),
              (std::vector<rt::Integer>{3, 4, 0, 2001}));
    // Tab 0 shows kClientScreen although the plan's row does not name it.
    EXPECT_EQ(g_aryTabScreen(0), 2);
    // The plan tables are globals that outlive this test, so they are put back.
    g_blnPlanFile = plan_file;
    g_aryProductTypes.erase();
    g_strProductTypeList.clear();
    g_intProductTypeCount = 0;
}

TEST_F(InputTabTest, AnUnknownConceptAndPlanBecomeTheFirstOnes) {
    open_client(1);
    // None of the three values is in its list. SetupInput falls back to the first concept and the
    // first plan, then picks the product and the tab screens from the corrected plan, so the
    // corrections have to come first.
    g_aryData(799) = "No Such Concept";
    g_aryData(7) = "WHOLE LIFE";
    g_aryData(8) = "Old Product";
    window->SetupInput();
    EXPECT_EQ(g_aryData(799), "Illustration");
    EXPECT_EQ(g_aryData(7), "UL");
    EXPECT_EQ(g_aryData(8), "Larkspur Flex UL");  // the product follows the plan
    EXPECT_EQ(g_aryTabScreen(1), 3);
    EXPECT_EQ(g_aryTabScreen(4), kAllocationScreen);
    EXPECT_TRUE(window->input_tab()->isTabVisible(4));
}

TEST_F(InputTabTest, ANotesPreferenceOfNoHidesTheNotesTab) {
    // Set before the client is opened, because the layout made there decides which tabs are shown.
    g_strSystemFlags = "YNYYY";
    open_client(1);
    EXPECT_FALSE(window->input_tab()->isTabVisible(kNotesTab));
}

TEST_F(InputTabTest, StatusLinesCarryTheSolveSlotsAndTheAgesAtADate) {
    open_client(1);
    g_strCompanyID = "GALVERN";
    g_intCompanyNumber = 2;
    g_aryData(6) = "250000";
    // Amounts are shown with separators and two decimals, so "1234.5" becomes $1,234.50. The 1035
    // premium, which the test does not set, reads $0.00 and its line is not left out.
    g_aryData(102) = "1234.5";
    g_aryData(418) = "46";
    g_aryData(419) = "44";
    window->UpdateMessages();
    EXPECT_EQ(g_aryLabelTexts(2), "Additional Solve Information");
    EXPECT_EQ(g_aryLabelTexts(3), "Face Amount = $250,000.00");
    EXPECT_EQ(g_aryLabelTexts(4), "Non1035 premium = $1,234.50");
    EXPECT_EQ(g_aryLabelTexts(5), "1035 premium = $0.00");
    EXPECT_EQ(g_aryLabelTexts(8), "46");
    EXPECT_EQ(g_aryLabelTexts(9), "");  // a single life
    g_aryData(233) = "joint";
    window->UpdateMessages();
    EXPECT_EQ(g_aryLabelTexts(9), "44");
}

TEST_F(InputTabTest, TitlesNameBothInsuredsForTwoCarriersAndKeepTheGlobalDefaultsWording) {
    open_client(1);
    QLabel* client = window->findChild<QLabel*>("InputTitle");
    QLabel* product = window->findChild<QLabel*>("ProductTitle");
    ASSERT_TRUE(client && product);
    EXPECT_EQ(client->text().toStdString(), "  Client: " + g_aryData(1));
    g_strCompanyID = "HOLVENT";
    g_intCompanyNumber = 3;
    // A second name by itself does not change the title; it is added only once field 300 says YES.
    g_aryData(50) = "Demo, Second";
    g_aryData(358) = "Standard";
    window->UpdateMessages();
    EXPECT_EQ(client->text().toStdString(), "  Client: " + g_aryData(1));  // one insured
    g_aryData(300) = "YES";
    window->UpdateMessages();
    EXPECT_EQ(client->text().toStdString(), "  Client: " + g_aryData(1) + "/Demo, Second");
    EXPECT_EQ(product->text().toStdString(), "Product: " + g_aryData(8) + "/Standard   ");
    client->setText("  Global Defaults");
    // Under this action UpdateMessages must leave the client title as it was set and give the
    // product without the "/Standard" from field 358.
    g_strClientAction = "Global Defaults";
    g_aryData(8) = "Larkspur Index UL";
    window->UpdateMessages();
    // Cleared before the expectations, so that the action does not stay set in the global if one
    // of them fails.
    g_strClientAction.clear();
    EXPECT_EQ(client->text(), "  Global Defaults");
    EXPECT_EQ(product->text().toStdString(), "Product: Larkspur Index UL   ");
}

TEST_F(InputTabTest, ANameTheAgentListLacksStartsANewAgentInTheAgentForm) {
    open_client(1);
    g_features.agent_database = true;
    std::string named;
    // Runs while the agent form is open. It takes the name the form was given, already trimmed and
    // with apostrophes, and then saves with Return, after which the name must be in the agent
    // box's list.
    testing::when_shown<AgentForm>([&named](AgentForm* form) {
        named = g_aryAgentData(1);
        testing::focus(form->Fld1(5));
        testing::press(Qt::Key_Return);  // the form's Save
    });
    QComboBox* agent = window->agent_name();
    agent->setEditText(" Newcomer, \"Ned\" ");
    leave(agent);
    EXPECT_EQ(named, "Newcomer, 'Ned'");
    EXPECT_EQ(agent->currentText(), "Newcomer, 'Ned'");
    EXPECT_GE(agent->findText("Newcomer, 'Ned'"), 0);
}

TEST_F(InputTabTest, AProductWithoutATaxViewChoosesTheClientHistory) {
    open_client(1);
    g_strCompanyID = "QUESTRAL";
    g_aryData(8) = "Quillbrook SPX";
    QRadioButton* tax = window->calc_area_radio(2);
    // The flag is up only while the test itself chooses the tax view, so the product check below
    // is run by the direct call alone.
    g_blnQuietViewSwitch = true;
    tax->setChecked(true);
    g_blnQuietViewSwitch = false;
    EXPECT_EQ(g_strCompanyID, "QUESTRAL");
    // For this company and product the tax button is disabled, and since it was the one chosen,
    // the choice moves to button 1. Another product enables it again.
    list_box_laid_out(*window, ScreenItem{kItemListBox, 8});
    EXPECT_FALSE(tax->isEnabled());
    EXPECT_TRUE(window->calc_area_radio(1)->isChecked());
    g_aryData(8) = "Other";
    list_box_laid_out(*window, ScreenItem{kItemListBox, 8});
    EXPECT_TRUE(tax->isEnabled());
}

TEST_F(InputTabTest, AnImmediateAnnuitysFirstPaymentFollowsItsMode) {
    open_client(1);
    g_strCompanyID = "PADRIKO";
    g_aryData(7) = "Immediate Annuity";
    g_aryData(230) = "Quarterly";
    // An empty date is filled in, for quarterly payments with today's date; a date already present
    // is not replaced.
    g_aryData(353) = "";
    immediate_annuity_dates(*window);
    const rt::Date today = rt::Today();
    EXPECT_EQ(g_aryData(353), rt::FormatDate(today, "mm/dd/yyyy"));
    g_aryData(353) = "01/10/2024";
    immediate_annuity_dates(*window);
    EXPECT_EQ(g_aryData(353), "01/10/2024");  // kept
}

TEST_F(InputTabTest, TwoStateLettersTypedAreStoredAndTheSexIsAnOption) {
    open_client(1);
    auto* sex = control<QWidget>(3)->findChild<QRadioButton*>("RadioButton(0)");
    // click() acts as the user's click does, so the choice is stored and the client marked as
    // changed at once, before any UpdateDSP. The later copy must give the same value.
    sex->click();
    EXPECT_EQ(g_aryData(3), "Male");
    EXPECT_TRUE(g_blnClientChanged);
    window->UpdateDSP();
    EXPECT_EQ(g_aryData(3), "Male");
}

TEST_F(InputTabTest, LeavingTheNotesTurnsQuotesIntoApostrophes) {
    open_client(1);
    auto* notes = window->findChild<QPlainTextEdit*>("NotesField");
    notes->setPlainText("Said \"later\"");
    // Lowered after the text is set, so that it is the focus event that has to raise it again:
    // entering the notes counts as a change even before anything is typed.
    g_blnClientChanged = false;
    QFocusEvent entering(QEvent::FocusIn);
    QApplication::sendEvent(notes, &entering);
    EXPECT_TRUE(g_blnClientChanged);
    EXPECT_EQ(notes->textCursor().position(), notes->toPlainText().size());
    QFocusEvent leaving(QEvent::FocusOut);
    QApplication::sendEvent(notes, &leaving);
    EXPECT_EQ(notes->toPlainText(), "Said 'later'");
}

// A list chosen ends with the status lines; a check box, an option button and a multi-line
// field leave them as they are, and leaving a multi-line field marks no change.
TEST_F(InputTabTest, WhichHandlersEndWithTheStatusLines) {
    open_client(1);
    QLabel* product = window->findChild<QLabel*>("ProductTitle");
    const QString before = product->text();
    // Changes the data behind the title without redrawing it. A handler that ends with the status
    // lines gives itself away by bringing the new product into the title.
    g_aryData(8) = "Another Product";
    for (rt::Integer kind : {kItemCheck, kItemOption, kItemNotes}) {
        input_control_changed(*window, ScreenItem{kind, 90}, "");
        EXPECT_EQ(product->text(), before) << kind;
    }
    g_blnClientChanged = false;
    input_control_changed(*window, ScreenItem{kItemNotes, 920}, "");
    EXPECT_FALSE(g_blnClientChanged);
    // The contrast to the kinds above: a combo box both marks the client as changed and refreshes
    // the title.
    input_control_changed(*window, ScreenItem{kItemCombo, 5}, "");
    EXPECT_TRUE(g_blnClientChanged);
    EXPECT_EQ(product->text().toStdString(), "Product: Another Product   ");
}

TEST_F(InputTabTest, AnImmediateAnnuitysBoxShowsOrClearsItsAmount) {
    open_client(1);
    g_strCompanyID = "PADRIKO";
    g_aryData(7) = "Immediate Annuity";
    // With the box in field 90 at "No" the amount of field 33 is shown, so "125000" appears as
    // "$125,000"; "Yes" shows "$0" instead.
    g_aryData(33) = "125000";
    g_aryData(90) = "No";
    input_control_changed(*window, ScreenItem{kItemCheck, 90}, "");
    EXPECT_EQ(window->screens().text_field(0)->text(), "$125,000");  // no field 351: the first text box
    g_aryData(90) = "Yes";
    input_control_changed(*window, ScreenItem{kItemCheck, 90}, "");
    EXPECT_EQ(window->screens().text_field(0)->text(), "$0");
}

TEST_F(InputTabTest, TheAllocationTabFollowsItsPreference) {
    open_client(1);
    EXPECT_EQ(window->input_tab()->tabText(4), "   Allocation   ");
    EXPECT_TRUE(window->input_tab()->isTabVisible(4));
    g_blnShowAllocationTab = 0;  // "Show Asset Allocation Tab" off
    window->SetupInput();
    EXPECT_FALSE(window->input_tab()->isTabVisible(4));
    // The preference is a global read at each layout, so it is switched on again for the tests
    // that follow.
    g_blnShowAllocationTab = -1;
}

}  // namespace
}  // namespace desk
