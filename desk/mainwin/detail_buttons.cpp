#include "desk/mainwin/detail_buttons.h"

#include <QApplication>
#include <QTabWidget>
#include <algorithm>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/dialogs/class_pickers.h"
#include "desk/funds/prem_all_form.h"
#include "desk/mainwin/companion_commands.h"
#include "desk/mainwin/input_tab.h"
#include "desk/mainwin/interest_rate_form.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/occupation_lookup.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/mainwin/sub_screen.h"
#include "desk/mainwin/window_commands.h"
#include "desk/screens/form_utilities.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/output/testing_options_dialog.h"
#include "platform/message_box.h"
#include "runtime/paths.h"

namespace desk {

bool g_blnReviseRequest = false;
QWidget* g_reviseForm = nullptr;
std::function<void()> g_runDetailCalculation;

namespace {

bool detail_busy = false;
constexpr rt::Integer kCalculateCode = 5;
constexpr rt::Integer kViewCode = 7;

void run_calculation() {
    rt::Integer action = kCalculateCode, failed = 0, save_mode = kCalculateCode;
    RunIllustration(action, failed, save_mode, 0, 0, 0);
}

}  // namespace

bool detail_list_file_present(rt::Integer code) {
    struct ListFile { rt::Integer code; std::string file, what, cannot; };
    const ListFile files[] = {
        {2080, g_strCompanyDir + "\\Premal.ali", "Premium allocation file '", "Premum allocations can not be shown."},
        {2081, "\\Occupat.Eng", "Occupation file '", "Occupational list can not be shown."},
        {2082, "\\Occeng.txt", "Occupation file '", "Occupational list cannot be shown."},
        {2083, "\\Occeng.txt", "Occupation file '", "Occupational list cannot be shown."},
        {2086, "\\Indeng.txt", "Industry file '", "Industry list cannot be shown."}};
    for (const ListFile& f : files) {
        if (f.code != code) continue;
        const std::string path = ProgDir + f.file;
        if (rt::file_exists(path)) return true;
        plat::MsgBox(f.what + shown_path(path) + "', does not exist.\r" + f.cannot, plat::vbInformation, "Message");
        return false;
    }
    return false;
}

namespace {

void refresh_changed_fields(MainMenu& window) {
    for (rt::Integer slot = 1; slot <= g_aryChangedFields(0); ++slot)
        window.screens().RefreshFieldControls(g_aryChangedFields(slot));
}

void open_sub_screen(MainMenu& window, rt::Integer code) {
    const bool calculate = code > 3000;
    const rt::Integer screen = calculate ? code - 3000 : code > 2500 ? code - 2500 : code;
    SubwindowForm form(screen, &window);
    CenterAndShowForm(&form, 1);
    if (calculate && !form.l_blnCancelled && g_runDetailCalculation) {
        g_runDetailCalculation();
        // The edits changed the case: the input shows it as they left it.
        if (g_intDataChanged != 0) window.SetupInput();
        g_intDataChanged = 0;
    }
    refresh_changed_fields(window);
    if (form.l_blnCancelled) return;
    // Back on the input tab: its page is the current screen again, and its rules run unseen.
    g_intCurrentScreen = g_aryTabScreen(std::min(window.input_tab()->currentIndex(), 8));
    FreezeWindowUpdate(&window, 0);
    window.screens().RunScreenRules();
    FreezeWindowUpdate(&window, 1);
}

// The lookup over the occupation file (2081) or the class table (2082); the input tab then
// shows the class picked.
void show_occupation_list(MainMenu& window, rt::Integer code) {
    if (code == 2081) {
        OccupatForm form(&window);
        CenterAndShowForm(&form, 1);
    } else {
        OccClass form(&window);
        CenterAndShowForm(&form, 1);
    }
    refresh_changed_fields(window);
}

// fault: a save rewrites the entry mode and the whole pair table, which the input tab's
// controls still show as before: the next copy of the screens (any calculation) would store
// them back over the save. The input tab shows the save.
void show_premium_allocation(MainMenu& window) {
    PremAllForm form(&window);
    CenterAndShowForm(&form, 1);
    if (form.saved()) window.ShowAllocationFields();
}

// True when the code's window was shown and the messages are to follow it; the schedule
// grid, the premium allocation, a missing list file, the view and a code of nothing skip
// them.
bool handle_code(MainMenu& window, rt::Integer code) {
    if (code >= 2000 && code <= 2049) {
        set_schedule_context(code - 2000);
        show_schedule_grid(&window, g_blnReviseRequest ? g_reviseForm : nullptr);
        return false;
    }
    if (code == 2080) {
        if (detail_list_file_present(code)) show_premium_allocation(window);
        return false;
    }
    if (code == 2081 || code == 2082) {
        if (!detail_list_file_present(code)) return false;
        show_occupation_list(window, code);
        return true;
    }
    if (code == 2083) {
        g_aryData(cf::DetailReport) = "YES";
        if (g_mainWindowHooks.calc_policy) g_mainWindowHooks.calc_policy(kViewCode);
        g_aryData(cf::DetailReport) = "NO";
        return false;
    }
    if ((code >= 1 && code <= 200) || (code >= 2501 && code <= 2999) || code > 3000) {
        open_sub_screen(window, code);
        return true;
    }
    return false;
}

}  // namespace

void ButtonCmd_Click(MainMenu& window, rt::Integer code) {
    if (g_blnSettingUpScreen || detail_busy) return;
    detail_busy = true;
    g_blnClientChanged = true;
    g_blnGraphsOutOfDate = true;
    window.UpdateDSP();
    if (!g_blnReviseRequest) g_intCurrentScreen = code;
    bool messages_due = false;
    try {
        messages_due = handle_code(window, g_intCurrentScreen);
    } catch (...) {
        detail_busy = false;
        throw;
    }
    if (messages_due) {
        window.UpdateMessages();
        QApplication::processEvents();
    }
    detail_busy = false;
}

void register_detail_commands(MainMenu& window) {
    for (int table = 0; table <= 6; ++table)
        window.set_command("IntRateCmd(" + std::to_string(table) + ")",
                           [&window, table] { show_rate_form(table, &window); });
    window.set_command("TestOptsCmd", [] { engine::ShowTestingOptions(); });
    window.screens().on_button = [&window](rt::Integer code) { ButtonCmd_Click(window, code); };
    g_runDetailCalculation = run_calculation;
}

void reset_detail_buttons() {
    g_blnReviseRequest = false;
    g_reviseForm = nullptr;
    detail_busy = false;
    g_runDetailCalculation = run_calculation;
    g_aryChangedFields.clear();
}

}  // namespace desk
