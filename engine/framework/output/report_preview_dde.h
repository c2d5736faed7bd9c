#pragma once
// The preview's link to the revise topic of its own installation's workbench
// (plat::revise_link_path, where the window listens): a local socket in the user's runtime
// folder, which only the user can reach. One command a line, answered "ok" or "refused".
#include <string>

#include "platform/qt/link_peer.h"
#include "runtime/basic_types.h"

namespace engine {

using rt::Integer;

// DDE errors the link maps its failures to.
inline constexpr rt::Long kDdeNoAnswer = plat::qt::kLinkNoAnswer;
inline constexpr rt::Long kDdeRefused = plat::qt::kLinkRefused;

// Sends one command. 0 when the peer took it; 282 when no peer of this user answers; 285
// when it refused the command or gave no answer within `timeout_ms`.
rt::Long dde_execute(const std::string& socket_path, const std::string& command, int timeout_ms);

// Sends command `Act` to the workbench and waits for its answer without limit (-1 sends
// nothing and only checks); ReDisplay becomes -1 when the bridge file changed meanwhile.
void DataWindowDDELink(rt::Long Act, Integer& ReDisplay, const std::string& bridge_path);

}  // namespace engine
