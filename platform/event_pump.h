#pragma once
// DoEvents: lets the calling program's message loop run once, so that its windows keep
// painting while a library works through a long conversion or waits on the network. A
// program with a message loop installs its pump; without one a turn does nothing.
#include <functional>

namespace plat {

// Installs the pump (an empty function removes it).
void set_event_pump(std::function<void()> pump);
// One turn of the installed pump.
void DoEvents();

}  // namespace plat
