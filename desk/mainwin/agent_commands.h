#pragma once
// The Agent menu's commands: new, open, edit, delete and save as.
#include <functional>

namespace desk {

class MainMenu;

// The agent form and the agent save-as form of the maintenance dialogs, shown modally.
extern std::function<void(MainMenu&)> g_showAgentForm;
extern std::function<void(MainMenu&)> g_showAgentSaveAsForm;

void register_agent_commands(MainMenu& window);

void NewAgentCmd(MainMenu& window);
void OpenAgentCmd(MainMenu& window);
void EditAgentCmd(MainMenu& window);
void DeleteAgentCmd(MainMenu& window);
void SaveAsAgentCmd(MainMenu& window);

void reset_agent_commands();

}  // namespace desk
