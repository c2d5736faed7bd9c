#pragma once
// The main window's conversation with the presentation viewer ("Skyloom|Form1"), held open
// between its commands as the hidden text box BridgeFile holds a manual DDE link.
#include "runtime/basic_types.h"

namespace desk {

// True while the conversation with the viewer is open.
extern bool g_blnViewerLinkOpen;

inline constexpr rt::Integer kViewerLinkOnly = 0;       // open the conversation, send nothing
inline constexpr rt::Integer kViewerLinkOpenGraph = 1;  // the graph job file, then "{Open Graph}"
inline constexpr rt::Integer kViewerLinkClose = 99;     // close the conversation

// Opens the conversation when it is not open (a viewer that does not answer leaves it closed
// and is sent nothing), then the command's step. 0, or the link's error (282 no viewer, 285
// the command refused); the window shows none of them.
rt::Long LinkPresentationViewer(rt::Integer command);

// BridgeFile's link event, run when the viewer ends the conversation: while it is marked open
// it is marked closed and opened again.
void BridgeFile_LinkClose();

// How long a command waits for the viewer's answer, in ms (the link has no time-out of its own).
extern int ViewerWaitMs;

void reset_viewer_link();

}  // namespace desk
