#pragma once
// The link with the calling program named in DataWin.txt: the number of a data item the
// user asks it to revise (after "HideCallingProgram" for the sales program), and
// "CloseSkyloom" when the viewer ends; and the viewer's own topic "Form1", on which the
// caller takes the viewer over with "{Select}".
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

// The viewer's name and topic, as callers address them: the workbench's viewer link is
// "Skyloom|Form1", the name of the viewer this program is.
inline constexpr const char* kLinkApplication = "Skyloom";
inline constexpr const char* kViewerTopic = "Form1";

// How long a command waits for the caller's acknowledgement, in ms.
extern int CallerWaitMs;

// -1 "CloseSkyloom", -2 "HideCallingProgram", 99 only closes the link, n the text n + 1.
void SendDDECommand(Integer& item);
// Asks the caller to revise data item `item` (from 0), then reads the bridge file again and
// shows the page anew.
void ReviseDataItem(Integer& item);
// The toolbar's Revise: the one enabled item at once, or the DataWindow menu.
void ReviseButton();
// A command on the viewer's topic; Cancel -1 refuses it.
void Form_LinkExecute(const std::string& command, Integer& Cancel);
// The caller closed its conversation with the viewer.
void Form_LinkClose();
// Opens the viewer's topic for callers; false when the link folder cannot be used.
bool listen_for_caller();
void stop_listening_for_caller();

}  // namespace gallery
