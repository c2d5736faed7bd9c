// FolioOneTrace: FolioOne with the detail trace's window, for runs with the actuary keys;
// FolioOne starts it in its own place for such a run.
#include "engine/framework/core/engine_startup.h"
#include "engine/ux/detail_trace.h"
#include "engine/ux/trace/detail_trace_window.h"
#include "engine/ux/ux_module.h"

int main(int argc, char** argv) {
    engine::ux::DetailTraceWindow window;
    engine::ux::bind_trace_page(&window);
    engine::UXCmpw module;
    return engine::RunEngine(argc, argv, module);
}
