/*
 * Sends text commands to the program named in DataWin.txt and answers the commands it sends on the
 * viewer's own topic. An outgoing command waits for the caller's answer; ReviseDataItem depends on
 * that, since it reads the bridge file right after and then redraws the page. Incoming lines and
 * the hang-up reach the form handlers through the server's two callbacks, which record in
 * LinkedByCaller whether the caller owns the viewer.
 */
#include "presentation/gallery/viewer/caller_link.h"

#include <QCoreApplication>
#include <memory>

#include "platform/message_box.h"
#include "platform/qt/link_peer.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/page_display.h"
#include "presentation/gallery/viewer/view_form.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/strings.h"

namespace gallery {

int CallerWaitMs = 10 * 60 * 1000;

namespace {

// The holder is never destroyed, so no server is torn down by static destruction.
std::unique_ptr<plat::qt::LinkServer>& viewer_topic() {
    static auto* server = new std::unique_ptr<plat::qt::LinkServer>;
    return *server;
}

void pump() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

std::string command_text(Integer item) {
    if (item == -1) return "CloseSkyloom";
    if (item == -2) return "HideCallingProgram";
    // The sum is made in Long, so the highest Integer does not overflow; item 0 becomes "1".
    return rt::Format(rt::Long{item} + 1);
}

// The caller's socket, named in DataWin.txt; a caller with names that are not plain names
// does not answer.
std::string caller_socket() {
    return plat::qt::link_topic_path(rt::RTrim(DataWinApplication), rt::RTrim(DataWinTopic));
}

}  // namespace

void SendDDECommand(Integer& item) {
    set_busy(true);
    pump();
    const std::string text = command_text(item);
    if (item != 99 && !text.empty()) {
        const rt::Long error = plat::qt::link_execute(caller_socket(), text, CallerWaitMs);
        // A caller that is gone or refuses is passed over in silence; the message is kept for
        // other errors.
        if (error != 0 && error != plat::qt::kLinkNoAnswer && error != plat::qt::kLinkRefused)
            plat::MsgBox("DDE error number" + rt::Str(error) + " occurred.", plat::vbExclamation);
    }
    if (item == 99) pump();
    set_busy(false);
}

void ReviseDataItem(Integer& item) {
    if (rt::LCase(DataWinApplication) == "weftwork") {
        Integer hide = -2;
        SendDDECommand(hide);
    }
    SendDDECommand(item);
    set_busy(true);
    ReadBridgeData();
    GoToPage(-1);
    set_busy(false);
}

void ReviseButton() {
    if (DataWinCount <= 0) {
        // A count of -2 becomes item 2, which goes out as "3".
        Integer item = static_cast<Integer>(-DataWinCount);
        ReviseDataItem(item);
        return;
    }
    pop_up_data_window_menu();
}

void Form_LinkExecute(const std::string& command, Integer& Cancel) {
    Cancel = 0;
    if (command != "{Select}") {
        Cancel = -1;
        return;
    }
    LinkedByCaller = -1;
    if (!viewer_visible()) RunJob();
}

void Form_LinkClose() {
    // Cleared before ExitViewer, which only hides a viewer the caller owns and would not end it.
    LinkedByCaller = 0;
    ExitViewer(0);
}

bool listen_for_caller() {
    auto& server = viewer_topic();
    server = std::make_unique<plat::qt::LinkServer>(
        [](const std::string& line) {
            Integer cancel = -1;
            guarded([&] { Form_LinkExecute(line, cancel); });
            return cancel == 0;
        },
        [] { guarded(Form_LinkClose); });
    return server->listen(plat::qt::link_topic_path(kLinkApplication, kViewerTopic));
}

void stop_listening_for_caller() {
    // The end may come from one of the topic's own events (the caller hanging up): the
    // server goes once that event is over.
    if (plat::qt::LinkServer* server = viewer_topic().release()) server->deleteLater();
}

}  // namespace gallery
