#pragma once
// The detail trace's window with the UX projection's testing keys (B restarts, E ends, S and
// Enter go on, the scenario keys move the testing scenario, Esc ends the trace) and its
// closing, which ends the wait as Esc does.
#include "engine/allprint/trace/trace_window.h"

namespace engine::ux {

class DetailTraceWindow : public TraceWindow {
public:
    DetailTraceWindow();
};

}  // namespace engine::ux
