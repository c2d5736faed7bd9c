/*
 * Binds the shared trace window to this projection's key handler and page-close handler.
 */
#include "engine/ul/trace/detail_trace_window.h"

#include "engine/allprint/trace/trace_keys.h"
#include "engine/ul/projection_detail.h"
#include "engine/ul/ul_globals.h"

namespace engine::ul {

namespace {

// The globals go by address, so a key acts on them directly.
bool detail_test_in_key(Integer key_code, TracePage& page) {
    return ApplyTraceKey(key_code, page, {&g_blnDetail, &g_intTestKey, &g_blnTestKeyPressed});
}

}  // namespace

DetailTraceWindow::DetailTraceWindow() : TraceWindow(detail_test_in_key, detail_page_unloaded, "FolioTwo") {}

}  // namespace engine::ul
