/*
 * Runs the Client menu's commands by name on a real window with three demo clients, then checks
 * what they leave in the globals, on disk, in the window and in the message list. A command that
 * opens a dialog does not return until the dialog is answered, so each case queues its dialog
 * handler and message answers before it runs the command. The working client lives in globals
 * shared with the commands: g_aryData for its fields, g_intCurrentClient for its number (0 for a
 * client not on file) and g_blnClientChanged for the mark that leads to the save question. Cases
 * set these directly where the starting state matters.
 */
#include "desk/mainwin/client_commands.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QComboBox>
#include <QRadioButton>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "desk/core/client_defaults.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/startup_files.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/delete_client_form.h"
#include "desk/dialogs/import_form.h"
#include "desk/dialogs/load_client.h"
#include "desk/dialogs/name_form.h"
#include "desk/dialogs/search_form.h"
#include "desk/mainwin/agent_commands.h"
#include "desk/mainwin/window_commands.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/core/client_file.h"
#include "desk/support/language_text.h"
#include "runtime/paths.h"

namespace desk {
namespace {

// Adds the commands' own state to the demo window: the changed mark kept for the defaults mode and
// the dialogs' state outlive a single window, so they are reset both before and after each case.
class ClientCommands : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        reset_client_commands();
        // Set after the reset, so the dialogs have the same help hook that
        // register_client_commands installs.
        g_showDialogHelp = ShowHelpTopic;
    }
    // The reverse order of SetUp: the commands' state is reset before the base fixture takes its
    // own part down.
    void TearDown() override {
        reset_client_commands();
        DemoWindow::TearDown();
    }

    // The name dialog answered by typing `name` and Enter.
    static void type_name(const std::string& name, const std::string& screenshot = {}) {
        // The strings are captured by value because the handler runs only when a later command
        // opens the form, after this function has returned and its reference arguments may be
        // gone.
        testing::when_shown<NameForm>([name, screenshot](NameForm* form) {
            testing::focus(form->ClientName());
            testing::type(name);
            // Taken before Return, while the form is still open with the name in it.
            if (!screenshot.empty()) testing::keep_screenshot(form, screenshot);
            testing::press(Qt::Key_Return);
        });
    }
    std::string title() const { return window->findChild<QLabel*>("InputTitle")->text().toStdString(); }
    // The texts alone, in the order shown; cases that care about the icon and buttons look at the
    // style separately.
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& s : messages->shown()) out.push_back(s.prompt);
        return out;
    }
};

// The typed name is not on file, so the number stays below 1 and Save appends: three clients
// become four, with index entry 4 and the file Prop4.ACD.
TEST_F(ClientCommands, NewClientThenSaveAddsAnIndexEntryAndItsFile) {
    ASSERT_EQ(g_intClientCount, 3);
    type_name("Doe, Jane", "NameForm-NewClient");
    window->run_command("NewClient");
    EXPECT_EQ(g_aryData(1), "Doe, Jane");
    EXPECT_EQ(g_strClientAction, "New Client");
    // A new client counts as changed from the start, so leaving it before the first Save brings up
    // the save question.
    EXPECT_TRUE(g_blnClientChanged);
    EXPECT_EQ(g_aryLastUsed(1), "Doe, Jane");
    window->run_command("SaveCmd");
    EXPECT_FALSE(g_blnClientChanged);
    EXPECT_EQ(g_intClientCount, 4);
    EXPECT_EQ(g_aryClientNames(4), "Doe, Jane");
    EXPECT_TRUE(rt::file_exists(client_folder() + "Prop4.ACD"));
}

TEST_F(ClientCommands, ANewNameOnFileSaysSoAndKeepsThePosition) {
    const rt::Integer position = g_intCurrentClient;
    // Typed in lower case on purpose: the name must still be found as Demo, Brian, so the lookup
    // ignores case.
    type_name("demo, brian");
    window->run_command("NewClient");
    ASSERT_EQ(prompts(), (std::vector<std::string>{"Client already exists"}));
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical + plat::vbOKCancel);
    // The lookup moved the number to the client it found; NewClient puts the earlier one back,
    // since the window still holds that client.
    EXPECT_EQ(g_intCurrentClient, position);
    EXPECT_NE(g_aryData(1), "demo, brian");
}

TEST_F(ClientCommands, SaveAsANameOnFileSaysSoAndClearsThePosition) {
    type_name("Demo, Carla");
    window->run_command("SaveAsCmd");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Client already exists"}));
    // The lookup found Carla, number 3. Save As sets 0 instead of restoring the earlier number, so
    // the window's client is not left pointing at Carla's file.
    EXPECT_EQ(g_intCurrentClient, 0);
    type_name("Copy, Alice");
    // A field other than the name, read before the second try: Save As replaces the name and must
    // carry the rest into the copy.
    const std::string before = g_aryData(2);
    window->run_command("SaveAsCmd");
    EXPECT_EQ(title(), "  Proposal for - Copy, Alice");
    EXPECT_EQ(g_intClientCount, 4);
    EXPECT_EQ(g_aryData(2), before);
}

// Notes typed and not yet copied from the window go into the copy saved under the new name.
TEST_F(ClientCommands, SaveAsKeepsTheNotesTypedSinceTheLastCopy) {
    open_client(1);
    window->findChild<QPlainTextEdit*>("NotesField")->setPlainText("first\nsecond");
    type_name("Copy, Notes");
    window->run_command("SaveAsCmd");
    ASSERT_EQ(g_aryData(1), "Copy, Notes");
    // The fields are emptied and the copy is read back from its file, so the last check sees what
    // was written and not what was still in memory.
    ResetClientFields();
    g_strClientName = "Copy, Notes";
    FindClientIndex();
    rt::Integer mode = 0;
    LoadClientFile(mode);
    // A line break in the notes is held in the field as the three characters /n/, so two typed
    // lines become one string.
    EXPECT_EQ(g_aryData(66), "first/n/second");
}

TEST_F(ClientCommands, FindClientAgeGreaterThanFiftyOpensCarla) {
    testing::when_shown<SearchForm>([](SearchForm* form) {
        testing::focus(form->FindType());
        // One step down in the type and two in the condition give the search the case is named
        // for: age greater than 50, which one of the three demo clients meets.
        testing::press(Qt::Key_Down);
        testing::focus(form->Condition());
        testing::press(Qt::Key_Down);
        testing::press(Qt::Key_Down);
        testing::focus(form->SearchText());
        testing::type("50");
        testing::press(Qt::Key_Return);
        ASSERT_EQ(form->ListBox()->count(), 1);
        EXPECT_EQ(form->ListBox()->item(0)->text(), "  Demo, Carla");
        testing::focus(form->ListBox());
        // Space selects the row. Return in the search text ran the search; Return in the list
        // takes the selected client and closes the form.
        testing::press(Qt::Key_Space);
        testing::keep_screenshot(form, "SearchForm-DemoClients");
        testing::press(Qt::Key_Return);
    });
    window->run_command("SearchCmd");
    EXPECT_EQ(g_aryData(1), "Demo, Carla");
    EXPECT_EQ(g_intCurrentClient, 3);
    EXPECT_EQ(g_strClientAction, "Edit Client");
    EXPECT_FALSE(g_blnClientChanged);
    // The temporary client's code must be back at 0, or later loads and saves would go on using
    // the temporary file.
    EXPECT_EQ(g_intTempClient, 0);
}

// SearchCmd reloads the client from the temporary file and restores its number before it looks at
// whether a name was chosen, so a cancelled search is undone by the same steps as a successful
// one.
TEST_F(ClientCommands, FindThenCancelLeavesTheClientAsItWas) {
    // A copy of the whole array, taken before the search overwrites it.
    const auto fields = g_aryData;
    const rt::Integer number = g_intCurrentClient;
    testing::when_shown<SearchForm>([](SearchForm* form) {
        form->Save_Click();  // reads every client into the arrays
        testing::focus(form->SearchText());
        testing::press(Qt::Key_Escape);
    });
    window->run_command("SearchCmd");
    // Field 247 is the time the client was last loaded, stamped anew by every load.
    for (rt::Long i = 1; i < 999; ++i) {
        if (i == 247) continue;
        ASSERT_EQ(g_aryData(i), fields(i)) << "field " << i;
    }
    EXPECT_EQ(g_intCurrentClient, number);
    EXPECT_EQ(g_intTempClient, 0);
}

TEST_F(ClientCommands, OpenChoosesAClientAndCancellingTheSaveQuestionKeepsTheOldOne) {
    // Queues the answer for one showing of the form, so it is called again before each ListCmd.
    const auto choose = [](const std::string& screenshot) {
        testing::when_shown<LoadClient>([screenshot](LoadClient* form) {
            testing::focus(form->ListBox());
            form->ListBox()->setCurrentRow(1);  // Demo, Brian
            if (!screenshot.empty()) testing::keep_screenshot(form, screenshot);
            testing::press(Qt::Key_Return);
        });
    };
    const std::string before = g_aryData(1);
    // The mark makes the command ask. Cancel returns before the chosen name is looked up, so
    // neither the number nor the fields have moved.
    g_blnClientChanged = true;
    messages->answer_msg_box(plat::vbCancel);
    choose("LoadClient-DemoClients");
    window->run_command("ListCmd");
    EXPECT_EQ(g_aryData(1), before);
    // With the client unchanged, the second opening goes through with no message answer queued.
    g_blnClientChanged = false;
    choose({});
    window->run_command("ListCmd");
    EXPECT_EQ(g_aryData(1), "Demo, Brian");
    EXPECT_EQ(g_aryLastUsed(1), "Demo, Brian");
    EXPECT_FALSE(g_blnClientChanged);
}

TEST_F(ClientCommands, OpeningARefusedClientFileLeavesTheWindowsClientAndNumber) {
    g_intCurrentClient = 1;
    g_aryData(1) = "Demo, Alice";
    const auto fields = g_aryData;
    // Contents the client database refuses. The load throws, load_found_client puts back the
    // fields, the schedules and the number, and the error it throws on must not reach this case.
    rt::write_file(client_file_path(2), "damaged");
    testing::when_shown<LoadClient>([](LoadClient* form) {
        form->ListBox()->setCurrentRow(1);
        form->ListBox()->item(1)->setSelected(true);
        form->Save_Click();
    });
    window->run_command("ListCmd");
    EXPECT_EQ(g_intCurrentClient, 1);
    // Field 247 is compared here too: the fields come back from a copy in memory, not from another
    // load that would stamp the time anew.
    for (rt::Long i = 1; i < 999; ++i) ASSERT_EQ(g_aryData(i), fields(i)) << "field " << i;
    // The refused file is left as it was; nothing from the window has been saved over it.
    EXPECT_EQ(rt::read_file(client_file_path(2)), "damaged");
}

TEST_F(ClientCommands, LastUsedOfADeletedClientSaysSo) {
    g_aryLastUsed(2) = "Gone, Gary";
    window->run_command("LastUsedCmd(2)");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Unable to open 'Gone, Gary'\rClient has been deleted."}));
    EXPECT_EQ(messages->shown()[0].style, plat::vbExclamation);
    // For a name not on file the lookup leaves 0, and this command lets it stand, while Open and
    // Find restore the earlier number.
    EXPECT_EQ(g_intCurrentClient, 0);
    g_aryLastUsed(3) = "Demo, Alice";
    window->run_command("LastUsedCmd(3)");
    EXPECT_EQ(g_aryData(1), "Demo, Alice");
    // Opened from entry 3, the client moves to the head of the list.
    EXPECT_EQ(g_aryLastUsed(1), "Demo, Alice");
}

// The save question has text 4 of the section; the deleted client's lines are the two after it.
TEST_F(ClientCommands, LastUsedOfADeletedClientTakesItsTextsAfterTheSaveQuestion) {
    // The texts of a section are counted from 0 by their line, so T5 is the sixth line after the
    // heading. The line for T3 keeps its place although it says nothing more.
    rt::write_file(ProgDir + g_strCompanyDir + "\\InputScr.spa",
                   "[Main Menu]\r\nT0 Client:\r\nT1 Product:\r\nT2 Global\r\nT3\r\nT4 save?\r\n"
                   "T5 cannot open\r\nT6 deleted\r\n");
    g_Language = true;
    ASSERT_TRUE(ReadLanguageText());
    g_aryLastUsed(2) = "Gone, Gary";
    window->run_command("LastUsedCmd(2)");
    // The flag is global, so it is cleared as soon as the command has run; otherwise later
    // messages would be looked up in this language file too.
    g_Language = false;
    // The command adds the quotes around the name and the closing full stop, which the file's
    // texts do not have.
    EXPECT_EQ(prompts(), (std::vector<std::string>{"T5 cannot open 'Gone, Gary'\rT6 deleted."}));
}

// A new client left unsaved by Exit with No: the next start opens the client used before
// it, with its name and agent, and Last Used offers only clients on file. Leaving a new
// client unsaved for another client takes its name off the list as well.
TEST_F(ClientCommands, ANewClientLeftUnsavedIsNotTheNextStartsClientNorALastUsedOne) {
    // Carla is on file and heads the list before the unsaved clients come, so hers is the name the
    // restart has to fall back to.
    open_client(3);
    g_strClientName = g_aryData(cf::ClientName);
    UpdateLastUsedList("Update");
    type_name("Walk, Unsaved");
    window->run_command("NewClient");
    ASSERT_EQ(g_aryLastUsed(1), "Walk, Unsaved");
    type_name("Walk, Also Unsaved");
    // NewClient asks about the unsaved client before it shows the name form. Message answers and
    // form handlers are queued apart, so the order in which they are set here does not matter.
    messages->answer_msg_box(plat::vbNo);
    window->run_command("NewClient");
    EXPECT_EQ(g_aryLastUsed(1), "Walk, Also Unsaved");
    EXPECT_NE(g_aryLastUsed(2), "Walk, Unsaved") << "a client left unsaved is no last-used client";
    // The second new client is still unsaved; No at the closing question drops it, and the window
    // is started again.
    restart(plat::vbNo);
    EXPECT_EQ(g_aryData(cf::ClientName), "Demo, Carla");
    EXPECT_EQ(g_aryData(cf::AgentName), "Sample Agent");
    EXPECT_EQ(window->agent_name()->currentText().toStdString(), "Sample Agent");
    for (rt::Long i = 1; i <= 5; ++i)
        EXPECT_EQ(g_aryLastUsed(i).rfind("Walk, ", 0), std::string::npos) << "entry " << i << ": " << g_aryLastUsed(i);
    EXPECT_EQ(g_aryLastUsed(1), "Demo, Carla");
    // Messages from the steps before are dropped, so the check below speaks for this one command.
    messages->clear();
    window->run_command("LastUsedCmd(1)");
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    EXPECT_EQ(g_aryData(cf::ClientName), "Demo, Carla");
    EXPECT_EQ(window->agent_name()->currentText().toStdString(), "Sample Agent");
}

// "Yes" for a client without a name: the name is asked for and the client saved under it;
// without a name nothing is saved and the command that asked does not go on.
TEST_F(ClientCommands, YesForAClientWithoutANameAsksForItsName) {
    struct Case {
        const char* name;
        // What the name question gives back: no value for a question left unanswered, as opposed
        // to an answer made of blanks. Both must end in a cancel.
        std::optional<std::string> typed;
        bool cancelled;
    };
    for (const Case& c : {Case{"NamedThenSaved", "Nameless, Now Named", false}, Case{"NoNameGiven", std::nullopt, true},
                          Case{"BlanksGiven", "   ", true}}) {
        open_client(1);
        // The name is emptied in the window's field and not in g_aryData, as a user would do it.
        qobject_cast<QLineEdit*>(window->screens().control_of(cf::ClientName))->setText("");
        g_blnClientChanged = true;
        messages->clear();
        messages->answer_msg_box(plat::vbYes);
        messages->answer_text(c.typed);
        // Counted afresh in each round, since the first case saves a client and may have changed
        // the number of entries.
        const rt::Integer clients = g_intClientCount;
        bool cancel = false;
        Ask2Save(cancel);
        EXPECT_EQ(cancel, c.cancelled) << c.name;
        // Two messages, the save question and then the name question; the assert also guards the
        // access to the second one below.
        ASSERT_EQ(messages->shown().size(), 2u) << c.name;
        EXPECT_EQ(messages->shown()[1].prompt, "The client has no name. Enter the client's name (Last, First) to save it:");
        if (c.cancelled) {
            EXPECT_EQ(g_intClientCount, clients) << c.name;
            continue;
        }
        // Looked up through the current number, so the check holds whether the name went into
        // entry 1 or into a new one.
        EXPECT_EQ(g_aryClientNames(g_intCurrentClient), "Nameless, Now Named") << c.name;
    }
}

TEST_F(ClientCommands, FieldsAShortClientFileLacksAreEmptiedByOpenAndByLastUsed) {
    for (const char* command : {"ListCmd", "LastUsedCmd(1)"}) {
        // Only the name and field 2 are filled, so Brian's file has no agent to offer for field
        // 65.
        rt::Array<std::string> fields(0, 999);
        fields(1) = "Demo, Brian";
        fields(2) = "47";
        rt::write_file(client_file_path(2), engine::client_file_bytes(10, 0, fields, {}));
        g_strClientName = "Demo, Alice";
        FindClientIndex();
        rt::Integer mode = 0;
        LoadClientFile(mode);
        // A value left from the client before: if opening Brian did not empty the field, this
        // agent would pass to him and be saved as his.
        g_aryData(65) = "Kept, Agent";
        g_aryLastUsed(1) = "Demo, Brian";
        // Only the Open command shows this form; a handler queued for Last Used would never be
        // called in that round.
        if (std::string(command) == "ListCmd") {
            testing::when_shown<LoadClient>([](LoadClient* form) {
                testing::focus(form->ListBox());
                form->ListBox()->setCurrentRow(1);  // Demo, Brian
                testing::press(Qt::Key_Return);
            });
        }
        window->run_command(command);
        EXPECT_EQ(g_aryData(1), "Demo, Brian") << command;
        EXPECT_EQ(g_aryData(2), "47") << command;
        // Open resets the fields before it loads, Last Used does not, so in the second round the
        // load itself has to empty the field.
        EXPECT_EQ(g_aryData(65), "") << command;
    }
}

TEST_F(ClientCommands, GlobalDefaultsAreSavedByTheModeNotByTheClientsName) {
    g_intCurrentClient = 0;
    // The name starts with the same three letters the commands look for in g_strClientAction to
    // recognise the defaults mode, so a test on the client's name would take this client for the
    // defaults.
    g_aryData(1) = "Globetrotter, Gil";
    // Puts the globals on the screens. SaveCmd first copies the screens back into g_aryData, so a
    // value set only in the array could be lost.
    window->SetupInput();
    window->run_command("SaveCmd");
    EXPECT_EQ(g_aryClientNames(g_intClientCount), "Globetrotter, Gil");
    const rt::Integer clients = g_intClientCount;
    window->run_command("GlobalCmd");
    EXPECT_EQ(title(), "  Global Defaults");
    EXPECT_FALSE(window->action("FileCmd")->isVisible());
    EXPECT_FALSE(window->calc_area(0)->isVisible());
    // GlobalCmd hides all the buttons and then shows this one again.
    EXPECT_TRUE(window->action_boxes()[2]->isVisible()) << "the toolbar's Save is the way back";
    testing::keep_screenshot(window.get(), "GlobalDefaults");
    g_aryData(6) = "123456";
    window->SetupInput();
    window->run_command("SaveCmd");
    EXPECT_EQ(g_strClientAction, "");
    EXPECT_EQ(g_aryData(1), "Globetrotter, Gil");
    EXPECT_TRUE(window->action("FileCmd")->isVisible());
    // The defaults went to their own file and not into the index as a further client.
    EXPECT_EQ(g_intClientCount, clients);
    const std::string defaults = rt::read_file(user_company_file(g_strCompanyFileName + ".DEF"));
    // The company's defaults file holds the value in quotes, and searching with them keeps a
    // longer number from matching.
    EXPECT_NE(defaults.find("\"123456\""), std::string::npos);
}

// The defaults mode leaves Help alone in the bar and the toolbar's Save; leaving it shows the
// working parts again: the menus (Marketing for the graph or presentation program), the
// buttons the toolbar lays out, and the grid of the view selected.
TEST_F(ClientCommands, TheMenusAndButtonsAfterTheGlobalDefaultsAreShownAgain) {
    // Taken before the mode starts, because which menus and buttons show depends on the installed
    // companion programs and the toolbar's layout.
    const std::vector<std::string> menus = menu_bar_titles();
    const std::vector<std::string> buttons = visible_tips(window->action_boxes());
    const std::vector<std::string> tasks = visible_tips(window->special_tasks());
    window->run_command("GlobalCmd");
    EXPECT_EQ(menu_bar_titles(), (std::vector<std::string>{"&Help"}));
    EXPECT_EQ(visible_tips(window->action_boxes()), (std::vector<std::string>{"Save Client"}));
    window->run_command("SaveCmd");
    EXPECT_EQ(menu_bar_titles(), menus);
    EXPECT_EQ(visible_tips(window->action_boxes()), buttons);
    EXPECT_EQ(visible_tips(window->special_tasks()), tasks);
    // The numbers cross over: radio button 1 is Client History, and its grid is calc_area 0.
    ASSERT_TRUE(window->calc_area_radio(1)->isChecked());
    EXPECT_TRUE(window->calc_area(0)->isVisible());
    EXPECT_FALSE(window->calc_area(1)->isVisible()) << "the summary's grid over Client History's";
}

TEST_F(ClientCommands, ClosingWithYesWhileEditingTheDefaultsSavesThemAsTheDefaults) {
    const std::string working = g_aryData(1);
    const rt::Integer clients = g_intClientCount;
    window->run_command("GlobalCmd");
    g_aryData(6) = "654321";
    window->SetupInput();
    // Set by hand so that closing the window asks the save question; Yes must then store the
    // defaults and bring back the client put aside.
    g_blnClientChanged = true;
    messages->answer_msg_box(plat::vbYes);
    close_window();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(g_intClientCount, clients);
    // GlobalCmd uses this text as the client name, so a Yes that took the ordinary way of saving
    // would leave it in the index.
    for (rt::Integer i = 1; i <= g_intClientCount; ++i) EXPECT_NE(g_aryClientNames(i), "Global Defaults");
    const std::string defaults = rt::read_file(user_company_file(g_strCompanyFileName + ".DEF"));
    EXPECT_NE(defaults.find("\"654321\""), std::string::npos);
    EXPECT_EQ(g_strClientAction, "");
    EXPECT_EQ(g_aryData(1), working);
}

TEST_F(ClientCommands, ImportExportCopiesDemoClientsToAnotherFolderAndLeavesTheUsersFolder) {
    const std::string folder = prog + "/Exported";
    rt::mkdir_all(folder);
    // Copies to compare with afterwards: the form works on another folder, and if either global
    // stayed changed the next save would land there.
    const std::string user = UserDir, company = g_strCompanyDir;
    const std::string working = g_aryData(1);
    testing::when_shown<ImportForm>([folder](ImportForm* form) {
        testing::focus(form->Dir2());
        // Selects the old folder text so that typing replaces it. In the client list below, the
        // same keys select every row.
        testing::press(Qt::Key_A, Qt::ControlModifier);
        testing::type(folder);
        testing::press(Qt::Key_Return);
        testing::focus(form->List1());
        testing::press(Qt::Key_A, Qt::ControlModifier);
        testing::press(Qt::Key_Return);
        EXPECT_EQ(form->List2()->count(), 3);
        testing::keep_screenshot(form, "ImportForm-DemoClients");
        testing::press(Qt::Key_Escape);
    });
    window->run_command("ImportExportCmd");
    EXPECT_EQ(UserDir, user);
    EXPECT_EQ(g_strCompanyDir, company);
    EXPECT_EQ(g_intClientCount, 3);
    EXPECT_EQ(g_aryData(1), working);
    EXPECT_TRUE(rt::file_exists(folder + "/Client.KEY"));
    // Prop3.ACD belongs to the third client, so the copy went through to the end of the list.
    EXPECT_TRUE(rt::file_exists(folder + "/Prop3.ACD"));
}

TEST_F(ClientCommands, RebuildClientMakesTheDefaultClientCurrent) {
    bool hourglass = false;
    // The installed hook is kept and called first by the wrapper, so the pointer is looked at
    // after the hook has set it. An empty text ends the wait and is not judged.
    auto wait = g_clientDatabaseHooks.wait_window;
    g_clientDatabaseHooks.wait_window = [&](const std::string& text) {
        wait(text);
        if (!text.empty()) hourglass = QApplication::overrideCursor() != nullptr;
    };
    window->run_command("RebuildClient");
    EXPECT_EQ(g_intCurrentClient, 0);
    // The rebuilt index holds the same three clients; only the window's client is reset.
    EXPECT_EQ(g_intClientCount, 3);
    EXPECT_TRUE(hourglass) << "the pointer shows the rebuild working";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and is the normal pointer afterwards";
}

}  // namespace
}  // namespace desk

namespace desk {
namespace {

TEST_F(ClientCommands, DeletingTheCurrentClientClearsTheWindowAndAnotherOneRenumbersIt) {
    g_strClientName = "Demo, Carla";
    FindClientIndex();
    rt::Integer mode = 0;
    LoadClientFile(mode);
    testing::when_shown<DeleteClientForm>([this](DeleteClientForm* form) {
        // Carla, number 3, is in the window. Deleting number 1 moves the last client into the gap,
        // so she becomes number 1 and the command has to find her again by name.
        form->ListBox()->item(0)->setSelected(true);  // Demo, Alice
        messages->answer_msg_box(plat::vbYes);
        form->DeleteCmd_Click();
        testing::keep_screenshot(form, "DeleteClientForm-DemoClients");
        testing::press(Qt::Key_Escape, Qt::NoModifier, {}, form);
    });
    window->run_command("DeleteClientCmd");
    EXPECT_EQ(g_aryData(1), "Demo, Carla");
    // Deleting renumbers the clients: the window's client keeps the number its name has now.
    ASSERT_GE(g_intCurrentClient, 1);
    EXPECT_EQ(g_aryClientNames(g_intCurrentClient), "Demo, Carla");
    // The file moves along with the number, so the next Save writes to Carla's own file.
    EXPECT_TRUE(rt::file_exists(client_file_path(g_intCurrentClient)));
    testing::when_shown<DeleteClientForm>([this](DeleteClientForm* form) {
        // The rows do not follow the client numbers: Carla now has number 1 but stands in the
        // second row.
        form->ListBox()->item(1)->setSelected(true);  // Demo, Carla
        messages->answer_msg_box(plat::vbYes);
        form->DeleteCmd_Click();
        form->reject();
    });
    window->run_command("DeleteClientCmd");
    // This time the window's own client is gone, so the command empties the fields and sets 0
    // instead of searching for the name.
    EXPECT_EQ(g_intCurrentClient, 0);
    EXPECT_NE(g_aryData(1), "Demo, Carla");
    EXPECT_EQ(g_intClientCount, 1);
}

}  // namespace
}  // namespace desk
