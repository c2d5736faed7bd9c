#pragma once
// The Client menu's commands (new, open, last used, find, save, save as, delete, rebuild)
// and the global-defaults mode, registered in the window's command table.

namespace desk {

class MainMenu;

void register_client_commands(MainMenu& window);

// Shows or hides the working parts of the window together (menus, buttons, work area).
void ShowMainMenus(MainMenu& window, bool visible);

void NewClient(MainMenu& window);
void ListCmd_Click(MainMenu& window);
void LastUsedCmd_Click(MainMenu& window, int index);
void SearchCmd(MainMenu& window);
void SaveCmd(MainMenu& window);
void SaveAsCmd(MainMenu& window);
void DeleteClientCmd(MainMenu& window);
void ImportExportCmd(MainMenu& window);
void RebuildClient(MainMenu& window);
void RebuildAgent(MainMenu& window);
void GlobalCmd(MainMenu& window);

void reset_client_commands();

}  // namespace desk
