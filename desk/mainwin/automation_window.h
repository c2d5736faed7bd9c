#pragma once
// The window of a workbench that serves an outside caller: the Alma class shows, hides and
// ends it, copies its input and lays it out for the client handed in; a web session's batch
// hides it.
namespace desk {

class AutomationServer;
class MainMenu;

void drive_window_from_automation(MainMenu& window, AutomationServer& server);

// Forgets the window (before it goes).
void release_window_from_automation(AutomationServer& server);

}  // namespace desk
