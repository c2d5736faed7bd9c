#pragma once
// The UL projection's detail page in the trace window: the preview's testing keys (Enter, B
// and S go on with their code, the scenario keys move the testing scenario, Esc ends the
// testing mode) and closing the window, which counts as Esc while the projection waits.
#include "engine/allprint/trace/trace_window.h"

namespace engine::ul {

class DetailTraceWindow : public TraceWindow {
public:
    DetailTraceWindow();
};

}  // namespace engine::ul
