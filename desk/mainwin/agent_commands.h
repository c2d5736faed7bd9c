#pragma once
// The Agent menu's commands: new, open, edit, delete and save as.
namespace desk {

class MainMenu;

void register_agent_commands(MainMenu& window);

void NewAgentCmd(MainMenu& window);
void OpenAgentCmd(MainMenu& window);
void EditAgentCmd(MainMenu& window);
void DeleteAgentCmd(MainMenu& window);
void SaveAsAgentCmd(MainMenu& window);

// The agent form on the agent now in g_aryAgentData, shown modally.
void ShowAgentForm(MainMenu& window);

}  // namespace desk
