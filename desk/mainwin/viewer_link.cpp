/*
 * Keeps one conversation with the presentation viewer and sends the window's commands over it.
 * LinkPresentationViewer opens the link on demand and then runs the command's step; the link's
 * callback leads to BridgeFile_LinkClose, which opens it again through the same function. Both go
 * by the open flag, which is set only once an open has returned 0.
 */
#include "desk/mainwin/viewer_link.h"

#include "desk/core/desk_globals.h"
#include "platform/qt/link_peer.h"
#include "runtime/paths.h"

namespace desk {

bool g_blnViewerLinkOpen = false;
int ViewerWaitMs = 10 * 60 * 1000;

namespace {

constexpr const char* kViewerApplication = "Skyloom";
constexpr const char* kViewerTopic = "Form1";

plat::qt::LinkConversation& bridge_file() {
    static auto* link = new plat::qt::LinkConversation([] { BridgeFile_LinkClose(); });
    return *link;
}

// The graph job for the viewer, in the graph folder: the library's graphs on the client's
// presentation bridge file.
void write_graph_job() {
    rt::mkdir_all(rt::resolve_path(GraphUserDir));
    rt::replace_file(GraphUserDir + "\\Grprint.txt", "3,1,\"\",-30,\"Library\",\"Bridge.\"\r\n");
}

}  // namespace

rt::Long LinkPresentationViewer(rt::Integer command) {
    if (!g_blnViewerLinkOpen) {
        const rt::Long opened = bridge_file().open(plat::qt::link_topic_path(kViewerApplication, kViewerTopic));
        if (opened != 0) return opened;
        g_blnViewerLinkOpen = true;
    }
    if (command == kViewerLinkOpenGraph) {
        write_graph_job();
        return bridge_file().execute("{Open Graph}", ViewerWaitMs);
    }
    if (command == kViewerLinkClose) {
        bridge_file().close();
        g_blnViewerLinkOpen = false;
    }
    return 0;
}

void BridgeFile_LinkClose() {
    if (!g_blnViewerLinkOpen) return;
    // Cleared before the call, because LinkPresentationViewer opens the conversation only while
    // the flag is false; left true, it would return 0 without opening anything.
    g_blnViewerLinkOpen = false;
    LinkPresentationViewer(kViewerLinkOnly);
}

void reset_viewer_link() {
    bridge_file().close();
    g_blnViewerLinkOpen = false;
    ViewerWaitMs = 10 * 60 * 1000;
}

}  // namespace desk
