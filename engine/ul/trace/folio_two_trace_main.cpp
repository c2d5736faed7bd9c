// FolioTwoTrace: FolioTwo with the detail page's window, for runs with the actuary keys;
// FolioTwo starts it in its own place for such a run.
#include "engine/framework/core/engine_startup.h"
#include "engine/ul/projection_detail.h"
#include "engine/ul/trace/detail_trace_window.h"
#include "engine/ul/ul_module.h"

int main(int argc, char** argv) {
    engine::ul::DetailTraceWindow window;
    engine::ul::bind_trace_page(&window);
    engine::ULCmpw module;
    return engine::RunEngine(argc, argv, module);
}
