/*
 * Carries out the main window's agent commands by borrowing the client dialogs. Such a dialog runs
 * in agent mode and leaves the chosen name in g_strClientName, where empty means nothing was
 * chosen. The name then goes into field 65 for OpenAgentRecord, and g_strAgentFile tells whether
 * the agent was found: empty means no. Commands that can change the set of agents refill the
 * window's agent list afterwards.
 */
#include "desk/mainwin/agent_commands.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "desk/core/agent_database.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/agent_form.h"
#include "desk/dialogs/client_dialog.h"
#include "desk/dialogs/delete_client_form.h"
#include "desk/dialogs/load_client.h"
#include "desk/dialogs/name_form.h"
#include "desk/dialogs/save_as_form.h"
#include "desk/mainwin/main_window.h"
#include "desk/screens/form_utilities.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/agent_fields.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "platform/qt/qt_message_handler.h"

namespace desk {

namespace {

// The client dialogs serve agents for the length of one dialog.
class AgentMode {
public:
    // The mode is switched off at the end, not put back to an earlier value, so these objects must
    // not be nested.
    AgentMode() { g_blnAgentMode = true; }
    ~AgentMode() { g_blnAgentMode = false; }
    // A copy would switch the mode off when it died, while the dialog still needed it.
    AgentMode(const AgentMode&) = delete;
    AgentMode& operator=(const AgentMode&) = delete;
};

template <class Form>
void show_agent_dialog(MainMenu& window, const std::string& action) {
    // An empty action leaves g_strClientAction as it was, as when deleting.
    if (!action.empty()) g_strClientAction = action;
    // Declared before the form, so the mode is on while the form is built and goes off only after
    // it is destroyed.
    AgentMode mode;
    Form form(&window);
    CenterAndShowForm(&form, 1);
}

std::string agent_box_text(MainMenu& window) { return plat::qt::from_q(window.agent_name()->currentText()); }

// Field 65 names the agent looked up; the agent box's text is kept to be put back.
std::string look_up_agent(MainMenu& window, const std::string& name) {
    const std::string kept = agent_box_text(window);
    g_aryData(cf::AgentName) = name;
    OpenAgentRecord();
    return kept;
}

}  // namespace

void ShowAgentForm(MainMenu& window) {
    AgentForm form(&window);
    CenterAndShowForm(&form, 1);
}

void NewAgentCmd(MainMenu& window) {
    show_agent_dialog<NameForm>(window, "New Agent");
    if (g_strClientName.empty()) return;
    const std::string kept = look_up_agent(window, g_strClientName);
    // A file found here means the name is taken, and the new agent is refused.
    if (!g_strAgentFile.empty()) {
        plat::MsgBox(g_Language ? TranslateText("New Agent", 2) : "Agent already exists",
                     plat::vbCritical + plat::vbOKCancel);
        return;
    }
    // Keeps the agent box from sending signals until the function ends, the refilling of the list
    // included.
    const QSignalBlocker quiet(window.agent_name());
    // Fields count from 1. Clearing them keeps the values of an agent read earlier out of the new
    // one.
    for (rt::Long i = 1; i <= kAgentFieldCount; ++i) g_aryAgentData(i).clear();
    g_aryAgentData(af::Name) = g_strClientName;
    ShowAgentForm(window);
    g_aryData(cf::AgentName) = kept;
    window.fill_agent_list();
}

void OpenAgentCmd(MainMenu& window) {
    show_agent_dialog<LoadClient>(window, "Open Agent");
    if (g_strClientName.empty()) return;
    const std::string kept = look_up_agent(window, g_strClientName);
    // A name that is not found opens no form and shows no message; field 65 gets the box's text
    // back either way.
    if (!g_strAgentFile.empty()) {
        ReadAgentFile();
        ShowAgentForm(window);
    }
    g_aryData(cf::AgentName) = kept;
}

void EditAgentCmd(MainMenu& window) {
    // No dialog asks for a name here: after this call the lookup goes by what field 65 holds.
    window.UpdateDSP();
    OpenAgentRecord();
    if (g_strAgentFile.empty()) {
        plat::MsgBox("Current agent not found in agent database");
        return;
    }
    ReadAgentFile();
    ShowAgentForm(window);
}

void DeleteAgentCmd(MainMenu& window) {
    show_agent_dialog<DeleteClientForm>(window, {});
    window.fill_agent_list();
}

void SaveAsAgentCmd(MainMenu& window) {
    // An empty agent box offers nothing to save under another name.
    if (window.agent_name()->count() == 0) return;
    g_aryData(cf::AgentName) = agent_box_text(window);
    show_agent_dialog<SaveAsForm>(window, "Save Agent As");
    window.fill_agent_list();
}

// The commands keep a plain pointer to the window, so they may run only while it exists.
void register_agent_commands(MainMenu& window) {
    MainMenu* w = &window;
    window.set_command("NewAgentCmd", [w] { NewAgentCmd(*w); });
    window.set_command("OpenAgentCmd", [w] { OpenAgentCmd(*w); });
    window.set_command("EditAgentCmd", [w] { EditAgentCmd(*w); });
    window.set_command("DeleteAgentCmd", [w] { DeleteAgentCmd(*w); });
    window.set_command("SaveAsAgentCmd", [w] { SaveAsAgentCmd(*w); });
}

}  // namespace desk
