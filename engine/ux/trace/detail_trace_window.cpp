/*
 * Sets up the shared trace window with the UX key handler and unload callback.
 */
#include "engine/ux/trace/detail_trace_window.h"

#include "engine/ux/detail_trace.h"
#include "engine/ux/trace/trace_keys.h"

namespace engine::ux {

DetailTraceWindow::DetailTraceWindow() : TraceWindow(TraceTestInKey, trace_page_unloaded, "FolioOne") {}

}  // namespace engine::ux
