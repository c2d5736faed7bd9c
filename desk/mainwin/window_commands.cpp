#include "desk/mainwin/window_commands.h"

#include <string>

#include "desk/core/client_database.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "desk/dialogs/client_dialog.h"
#include "desk/mainwin/help_topics.h"
#include "desk/support/language_text.h"
#include "engine/framework/core/client_fields.h"
#include "platform/message_box.h"
#include "runtime/strings.h"

namespace desk {

MainWindowHooks g_mainWindowHooks;
bool g_blnEditingDefaults = false;

namespace {

constexpr rt::Integer kActuaryRun = -11;

void run_hook(const std::function<void()>& hook) {
    if (hook) hook();
}

bool actuary_key(const char* refusal) {
    if (!g_blnActuary) {
        plat::MsgBox(refusal, plat::vbCritical);
        return false;
    }
    if (g_mainWindowHooks.calc_policy) g_mainWindowHooks.calc_policy(kActuaryRun);
    return true;
}

std::string save_question() {
    if (g_Language) return TranslateText("Main Menu", 4);
    return "Do you wish to save the current client's changes?";
}

// fault: "Yes" for a client without a name would save nothing while the command that asked
// goes on and replaces the client: the changes the user asked to keep would be lost without
// a word. The name is asked for; without one nothing is saved and the command stops.
bool client_has_name() {
    if (!rt::LTrim(g_aryData(cf::ClientName)).empty()) return true;
    const std::string name = rt::Trim(plat::InputBox(
        "The client has no name. Enter the client's name (Last, First) to save it:", "Save Client"));
    if (name.empty()) return false;
    g_aryData(cf::ClientName) = name;
    return true;
}

void save_client(bool& cancel) {
    run_hook(g_mainWindowHooks.update_dsp);
    if (!client_has_name()) {
        cancel = true;
        return;
    }
    rt::Integer refused = 0;
    SaveClientAndIndex(refused);
    if (refused != 0) cancel = true;
}

// fault: the defaults mode's client is the defaults themselves; saving it as a client would
// add a client named "Global Defaults" and leave the carrier's defaults file unchanged, the
// defaults typed lost. "Yes" saves them as the defaults.
bool editing_defaults() { return g_blnEditingDefaults || rt::Left(g_strClientAction, 3) == "Glo"; }

}  // namespace

bool Form_KeyDown(int key_code, int shift) {
    switch (key_code) {
        case vbKeyF1:
            ShowHelpTopic(7);
            return true;
        case vbKeyF6:
            if (shift != vbShiftMask) return false;
            return actuary_key("Shift F6 functionality not available without Actuary code word.");
        case vbKeyF8:
            run_hook(g_mainWindowHooks.show_premiums);
            return true;
        case vbKeyF12:
            return actuary_key("F12 functionality not available without Actuary code word.");
        default:
            return false;
    }
}

void Ask2Save(bool& cancel) {
    cancel = false;
    if (!g_blnClientChanged) return;
    const int answer = plat::MsgBox(save_question(), plat::vbQuestion + plat::vbYesNoCancel);
    if (answer == plat::vbCancel) {
        cancel = true;
    } else if (answer == plat::vbYes && editing_defaults()) {
        run_hook(g_mainWindowHooks.save_defaults);
    } else if (answer == plat::vbYes) {
        save_client(cancel);
    } else if (answer == plat::vbNo && !editing_defaults()) {
        // fault: a new client whose changes are declined is on no file, yet stayed first in
        // Last Used, which then offered a client that is not there: it leaves the list.
        ForgetUnsavedClient();
    }
}

void reset_window_commands() {
    g_mainWindowHooks = {};
    g_blnEditingDefaults = false;
}

}  // namespace desk
