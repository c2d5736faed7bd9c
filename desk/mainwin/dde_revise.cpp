/*
 * Lets another process ask for one schedule of the current client to be revised. The link server
 * passes each received line to Form_LinkExecute, which turns it into a detail number, hides the
 * main window and opens that detail's editor, then runs "ViewCmd" if the schedule was accepted.
 * Globals carry the state between these steps, so they are reset on the normal and the exception
 * path.
 */
#include "desk/mainwin/dde_revise.h"

#include <QLabel>
#include <utility>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_preparation.h"
#include "desk/mainwin/detail_buttons.h"
#include "desk/mainwin/input_tab.h"
#include "desk/mainwin/main_window.h"
#include "desk/mainwin/revise_request.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/screens/form_utilities.h"
#include "engine/framework/core/client_fields.h"
#include "platform/qt/link_peer.h"

namespace desk {

namespace {

// Revising a schedule switches it on first.
void switch_schedule_on(rt::Integer n) {
    // Numbers without a case, such as 2002, change no field.
    switch (n) {
    case 2001: g_aryData(cf::FaceOptionSchedule) = "Yes"; break;
    case 2003: g_aryData(cf::PremiumType) = "Specified"; break;
    case 2004: g_aryData(cf::LoansAndWithdrawals) = "Yes"; break;
    case 2005: g_aryData(cf::InterestBasis) = "Specified"; break;
    default: break;
    }
}

void revise(MainMenu& window, rt::Integer n) {
    switch_schedule_on(n);
    window.SetupInput();
    // The revision is the case now: the request waiting for the preview must not read the
    // engine's copy back over it when it ends.
    g_intDataChanged = 0;
    QLabel form("Revise Ledger");
    form.setObjectName("DDEReviseForm");
    form.setAlignment(Qt::AlignCenter);
    form.resize(220, 60);
    CenterAndShowForm(&form, 0);
    g_reviseForm = &form;
    // Set before the click, which is not given n itself.
    g_intCurrentScreen = n;
    ButtonCmd_Click(window, 0);
    // The label dies with this function, so the pointer must not outlast it.
    g_reviseForm = nullptr;
}

}  // namespace

bool Form_LinkExecute(MainMenu& window, const std::string& command) {
    if (g_aryData(cf::Solve) != "None") {
        rt::Integer mode = 5;
        LoadClientFile(mode);
        // Set after the load, which could otherwise bring a solve back from the file.
        g_aryData(cf::Solve) = "None";
    }
    window.hide();
    const rt::Integer n = revise_request_number(command);
    g_blnReviseRequest = true;
    // Cleared first, so that an earlier acceptance cannot trigger "ViewCmd" for this request.
    g_blnScheduleAccepted = false;
    const bool accepted = revisable_detail(n);
    try {
        if (accepted) revise(window, n);
        if (g_blnScheduleAccepted) window.run_command("ViewCmd");
    } catch (...) {
        // An exception skips the reset in revise() and has already destroyed the label.
        g_reviseForm = nullptr;
        g_blnReviseRequest = false;
        window.show();
        throw;
    }
    window.show();
    g_blnReviseRequest = false;
    // Tells whether the detail can be revised, not whether the user accepted a change.
    return accepted;
}

ReviseLink::ReviseLink(MainMenu& window, std::string program_folder)
    : window_(window), program_folder_(std::move(program_folder)) {}

ReviseLink::~ReviseLink() = default;

std::string ReviseLink::socket_path(const std::string& program_folder) {
    return plat::revise_link_path(program_folder);
}

bool ReviseLink::listen() {
    // The callback holds this object's address, so the object must stay in place while the server
    // runs.
    server_ = std::make_unique<plat::qt::LinkServer>([this](const std::string& line) {
        return Form_LinkExecute(window_, line);
    });
    return server_->listen(socket_path(program_folder_));
}

}  // namespace desk
