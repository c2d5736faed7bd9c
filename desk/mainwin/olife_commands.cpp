/*
 * Ties the OLifE link to the main window through one command, which opens a party, and two hooks
 * that update the input. The command first offers to save and stops on cancel, before the party or
 * the calculated lines are touched. All three callbacks hold the window by reference, so it must
 * outlive them.
 */
#include "desk/mainwin/olife_commands.h"

#include <QComboBox>
#include <QTableWidget>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/window_commands.h"
#include "desk/support/olife_link.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/strings.h"

namespace desk {

void select_field_entries(MainMenu& window, int field) {
    const std::string value = rt::UCase(rt::Trim(g_aryData(field)));
    for (const BoundControl& c : window.screens().controls()) {
        auto* list = qobject_cast<QComboBox*>(c.widget);
        if (!list || c.item.field != field || list->count() == 0) continue;
        // Index 0 stands when no text matches; empty lists were skipped above, so that entry
        // exists.
        int found = 0;
        for (int i = 0; i < list->count(); ++i)
            if (rt::UCase(rt::Trim(plat::qt::from_q(list->itemText(i)))) == value) {
                found = i;
                break;
            }
        list->setCurrentIndex(found);
    }
}

void register_olife_commands(MainMenu& window) {
    window.set_command("OLifeOpenCmd", [&window] {
        bool cancel = false;
        Ask2Save(cancel);
        if (cancel) return;
        OpenOLifeParty();
        window.activateWindow();
        // The lines calculated belong to the clients of the folder left behind.
        window.calc_area(0)->setRowCount(0);
        g_intCalcLine = 0;
        window.SetupInput();
        // Cleared after SetupInput, so the party just opened counts as unchanged.
        g_blnClientChanged = false;
    });
    g_olifeHooks.show_field = [&window](rt::Integer field) { select_field_entries(window, field); };
    g_olifeHooks.setup_input = [&window] { window.SetupInput(); };
}

}  // namespace desk
