#include "engine/framework/output/report_preview_dde.h"

#include <QApplication>

#include "engine/framework/output/report_preview.h"
#include "platform/message_box.h"
#include "platform/qt/link_peer.h"
#include "runtime/paths.h"

namespace engine {

namespace {

// The workbench handles a command before it answers, however long its revise dialog stays
// open; a workbench that ends drops the link, which ends the wait.
constexpr int kWaitWithoutLimit = -1;

void pump() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

double bridge_time(const std::string& bridge_path) {
    return rt::file_exists(bridge_path) ? rt::file_datetime(bridge_path) : 0;
}

}  // namespace

rt::Long dde_execute(const std::string& socket_path, const std::string& command, int timeout_ms) {
    return plat::qt::link_execute(socket_path, command, timeout_ms);
}

void DataWindowDDELink(rt::Long Act, Integer& ReDisplay, const std::string& bridge_path) {
    HourGlass busy;
    pump();
    const double before = bridge_time(bridge_path);
    auto check = [&] {
        ReDisplay = bridge_time(bridge_path) != before ? -1 : 0;
        pump();
    };
    if (Act == -1) return check();
    const rt::Long error = dde_execute(plat::revise_link_path(rt::app_path()), std::to_string(Act), kWaitWithoutLimit);
    if (error != 0 && error != kDdeNoAnswer && error != kDdeRefused)
        plat::MsgBox("DDE error number " + std::to_string(error) + " occurred.", plat::vbExclamation);
    // fault: checked only after a failure, a command the workbench took and revised the case
    // by would leave the window on the reports of the case as it was before; the bridge file
    // is checked after every command.
    check();
}

}  // namespace engine
