/*
 * Runs the Agent menu's commands in a demo window and checks the agent file, the agent box and the
 * globals they leave behind. The forms are modal, so a test first queues its answer with
 * when_shown, then runs the command, then reads what the answer noted. Field 65 of g_aryData is
 * the client's agent and also names the record to read or save; g_aryAgentData is the record in
 * memory, with the name in 1 and the phone in 6. To see what was stored, a test sets field 65,
 * then calls OpenAgentRecord and ReadAgentFile in that order.
 */
#include "desk/mainwin/agent_commands.h"

#include <algorithm>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "desk/core/agent_database.h"
#include "desk/dialogs/agent_form.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/dialogs/load_client.h"
#include "desk/dialogs/name_form.h"
#include "desk/dialogs/save_as_form.h"
#include "desk/mainwin/client_commands.h"
#include "desk/mainwin/window_test_fixture.h"
#include "runtime/strings.h"

namespace desk {
namespace {

class AgentCommands : public testing::DemoWindow {
protected:
    // The agent index is rebuilt before the agent box is filled from it, so the box starts out
    // with the agents on file.
    void SetUp() override {
        DemoWindow::SetUp();
        reset_client_commands();
        std::string which = "AGENT";
        RebuildClientIndex(which);
        window->fill_agent_list();
    }
    // The agent form answered with `key`; the agent it showed is noted.
    void answer_agent_form(Qt::Key key, const std::string& phone = {}, const std::string& screenshot = {}) {
        // Everything but the fixture is captured by value, because the answer runs long after this
        // function has returned.
        testing::when_shown<AgentForm>([this, key, phone, screenshot](AgentForm* form) {
            // Both notes are taken before the key is pressed, while the globals still stand as the
            // form found them.
            shown.push_back(g_aryAgentData(1));
            agent_mode_in_form = g_blnAgentMode;
            // Fld1 counts from 0 and the record from 1, so what is typed in box 5 comes back as
            // g_aryAgentData(6).
            testing::focus(form->Fld1(5));
            if (!phone.empty()) testing::type(phone);
            if (!screenshot.empty()) testing::keep_screenshot(form, screenshot);
            testing::press(key);
        });
    }
    std::vector<std::string> shown;
    // Starts true, so a false afterwards shows that the form did open and saw agent mode off.
    bool agent_mode_in_form = true;
};

// Two runs of the command: a free name leads on to the agent form and adds one agent, a name on
// file ends in a message.
TEST_F(AgentCommands, NewAgentShowsTheAgentFormForANewNameAndRefusesOneOnFile) {
    ASSERT_GE(g_intAgentCount, 1);
    const rt::Integer agents = g_intAgentCount;
    const std::string agent = g_aryData(65);
    testing::when_shown<NameForm>([](NameForm* form) {
        EXPECT_EQ(form->windowTitle(), "New Agent");
        testing::focus(form->ClientName());
        testing::type("New, Nora");
        testing::press(Qt::Key_Return);
    });
    // One command shows the name form and then the agent form, so both answers must be waiting
    // before it runs.
    answer_agent_form(Qt::Key_Return, "555-0142", "AgentForm-NewAgent");
    window->run_command("NewAgentCmd");
    EXPECT_EQ(shown, (std::vector<std::string>{"New, Nora"}));
    EXPECT_FALSE(agent_mode_in_form);
    // Making an agent must not hand the client over to it: field 65 still holds the name from
    // before.
    EXPECT_EQ(g_aryData(65), agent);
    EXPECT_FALSE(g_blnAgentMode);
    EXPECT_EQ(g_intAgentCount, agents + 1);
    EXPECT_GE(window->agent_name()->findText("New, Nora"), 0);
    // Field 65 is borrowed to name the record to read, and is given the client's agent again
    // before the second run.
    g_aryData(65) = "New, Nora";
    OpenAgentRecord();
    ReadAgentFile();
    EXPECT_EQ(g_aryAgentData(6), "555-0142");
    g_aryData(65) = agent;
    testing::when_shown<NameForm>([](NameForm* form) {
        testing::focus(form->ClientName());
        testing::type("Sample Agent");
        testing::press(Qt::Key_Return);
    });
    window->run_command("NewAgentCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Agent already exists");
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical + plat::vbOKCancel);
    EXPECT_EQ(g_aryData(65), "Sample Agent");
}

TEST_F(AgentCommands, OpenAgentReadsTheChosenAgentAndKeepsTheClientsAgent) {
    // A name that differs from the agent opened below, so the last check can tell which of the two
    // field 65 ends up with.
    window->agent_name()->setEditText("Somebody Else");
    testing::when_shown<LoadClient>([](LoadClient* form) {
        EXPECT_EQ(form->windowTitle(), "Open Agent");
        testing::focus(form->ListBox());
        // Space picks the entry in the list; Return then accepts the form with it.
        testing::press(Qt::Key_Space);
        testing::keep_screenshot(form, "LoadClient-Agents");
        testing::press(Qt::Key_Return);
    });
    answer_agent_form(Qt::Key_Escape);
    window->run_command("OpenAgentCmd");
    EXPECT_EQ(shown, (std::vector<std::string>{"Sample Agent"}));
    EXPECT_EQ(g_aryData(65), "Somebody Else");
}

TEST_F(AgentCommands, EditAgentOfAnUnknownAgentSaysSo) {
    // The field and the box both get the unknown name, so they agree on who the current agent is.
    g_aryData(65) = "Nobody";
    window->agent_name()->setEditText("Nobody");
    window->run_command("EditAgentCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Current agent not found in agent database");
    EXPECT_TRUE(shown.empty());
}

TEST_F(AgentCommands, SaveAgentAsWithAnEmptyAgentListDoesNothing) {
    // Takes the agent mode seen inside the form, so true proves two things: the form was shown,
    // and the mode was on.
    bool called = false;
    const auto answer = [&called] {
        testing::when_shown<SaveAsForm>([&called](SaveAsForm* form) {
            called = g_blnAgentMode;
            EXPECT_EQ(form->windowTitle(), "Save Agent As");
            testing::focus(form->ClientName());
            testing::type("Copy, Cal");
            testing::press(Qt::Key_Return);
        });
    };
    window->agent_name()->clear();
    window->run_command("SaveAsAgentCmd");
    EXPECT_FALSE(called);
    // Fills the box again after the empty run, so there is an agent to copy; the count taken next
    // is the base for the one added.
    window->fill_agent_list();
    const rt::Integer agents = g_intAgentCount;
    answer();
    window->run_command("SaveAsAgentCmd");
    EXPECT_TRUE(called);
    EXPECT_FALSE(g_blnAgentMode);
    EXPECT_EQ(g_intAgentCount, agents + 1);
    EXPECT_GE(window->agent_name()->findText("Copy, Cal"), 0);
}

TEST_F(AgentCommands, EditAgentSavesTheClientsAgent) {
    ASSERT_FALSE(g_aryData(65).empty());
    const std::string agent = g_aryData(65);
    answer_agent_form(Qt::Key_Return, "555-0177");
    window->run_command("EditAgentCmd");
    EXPECT_EQ(shown, (std::vector<std::string>{agent}));
    // Reads the record back from the file, so the check does not rest on what the form left in
    // memory.
    OpenAgentRecord();
    ReadAgentFile();
    EXPECT_EQ(g_aryAgentData(6), "555-0177");
}

TEST_F(AgentCommands, TheDemoClientsAgentFormCarriesTheAgentsName) {
    std::string caption;
    testing::when_shown<AgentForm>([&caption](AgentForm* form) {
        caption = form->windowTitle().toStdString();
        testing::keep_screenshot(form, "AgentForm-SampleAgent");
        // No box was focused here, so the key is sent to the form itself.
        testing::press(Qt::Key_Escape, Qt::NoModifier, {}, form);
    });
    window->run_command("EditAgentCmd");
    EXPECT_EQ(caption, "Agent Information: Sample Agent");
}

// The agent box lists its agents sorted, case ignored, with the client's agent chosen; an
// entry picked marks the client changed.
TEST_F(AgentCommands, TheAgentBoxIsSortedAndAPickMarksAChange) {
    // Saved out of order and in mixed case on purpose: a sort that minds case would put "Sample
    // Agent" before "mid, Mo", one that ignores it puts it after.
    for (const char* name : {"zeta, Zed", "Alpha, Al", "mid, Mo"}) {
        g_aryData(65) = name;
        g_aryAgentData(1) = name;
        SaveAgent();
    }
    // The index is loaded again first, so that the box is filled with the agents just saved; field
    // 65 decides which one it shows.
    LoadAgentIndex();
    g_aryData(65) = "mid, Mo";
    window->fill_agent_list();
    QComboBox* box = window->agent_name();
    std::vector<std::string> listed;
    for (int i = 0; i < box->count(); ++i) listed.push_back(box->itemText(i).toStdString());
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(),
                               [](const std::string& a, const std::string& b) { return rt::UCase(a) < rt::UCase(b); }))
        << rt::Join(listed, "|");
    EXPECT_EQ(box->currentText().toStdString(), "mid, Mo");
    g_blnClientChanged = false;
    box->setEditText("typed by a program");
    EXPECT_FALSE(g_blnClientChanged) << "only a key or a click is a change";
    // Qt sends activated only for a user's choice, not for text set by code, so the signal is
    // emitted by hand to stand for a pick.
    Q_EMIT box->activated(0);
    EXPECT_TRUE(g_blnClientChanged);
}

// Save as onto a name on file replaces that agent, without a question.
TEST_F(AgentCommands, SaveAgentAsOverAnAgentOnFileReplacesIt) {
    // Puts an agent on file whose phone marks the old record; the copy is later made from "Sample
    // Agent", chosen in the box.
    g_aryData(65) = "Other, Olga";
    g_aryAgentData(1) = "Other, Olga";
    g_aryAgentData(6) = "555-0101";
    SaveAgent();
    LoadAgentIndex();
    window->fill_agent_list();
    window->agent_name()->setCurrentText("Sample Agent");
    bool stayed_open = false;
    testing::when_shown<SaveAsForm>([&stayed_open](SaveAsForm* form) {
        testing::focus(form->ClientName());
        // Typed in lower case, so the name must be matched with the agent on file whatever its
        // case.
        testing::type("other, olga");
        testing::press(Qt::Key_Return);
        // Still visible after Return means the form did not take the name. Escape then closes it,
        // as run_command would otherwise wait on the modal form.
        stayed_open = form->isVisible();
        if (stayed_open) testing::press(Qt::Key_Escape, Qt::NoModifier, {}, form);
    });
    window->run_command("SaveAsAgentCmd");
    EXPECT_FALSE(stayed_open);
    EXPECT_TRUE(messages->shown().empty());
    g_aryData(65) = "Other, Olga";
    OpenAgentRecord();
    ReadAgentFile();
    // The old phone being gone is enough to show that the record was overwritten.
    EXPECT_NE(g_aryAgentData(6), "555-0101");
}

}  // namespace
}  // namespace desk
