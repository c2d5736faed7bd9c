#include "desk/mainwin/automation_window.h"

#include "desk/core/automation_server.h"
#include "desk/core/batch_run.h"
#include "desk/core/cls_alma.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/window_commands.h"
#include "desk/screens/form_utilities.h"

namespace desk {

void drive_window_from_automation(MainMenu& window, AutomationServer& server) {
    g_almaHooks.update_dsp = [&window] { window.UpdateDSP(); };
    g_almaHooks.keep_window_client = [] {
        bool cancel = false;
        Ask2Save(cancel);
        return cancel;
    };
    g_almaHooks.show_client_data = [&window] { window.SetupInput(); };
    g_almaHooks.hide_window = [&window] { window.hide(); };
    g_almaHooks.show_window = [&window] { CenterAndShowForm(&window, 0); };
    // Unloading asks to save the client; Cancel keeps the window and the program.
    g_almaHooks.end_client = [&window] {
        if (window.close()) EndAutomationServer(0);
    };
    g_batchHooks.hide_main_window = [&window] { window.hide(); };
    // A window its caller hid and left behind could never be closed by anyone.
    server.caller_gone = [&window] {
        if (!window.isVisible()) EndAutomationServer(0);
    };
}

void release_window_from_automation(AutomationServer& server) {
    reset_cls_alma();
    g_batchHooks.hide_main_window = nullptr;
    server.caller_gone = [] { EndAutomationServer(0); };
}

}  // namespace desk
