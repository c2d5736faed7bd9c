#pragma once
// The trace window's testing keys: the preview's own key handling, read against an engine's
// testing state and left in it.
#include "engine/framework/core/trace_page.h"
#include "runtime/basic_types.h"

namespace engine {

// The engine's globals the keys read and leave.
struct TraceKeyTargets {
    rt::Integer* detail;       // the trace shows this year: cleared by Esc and scenario moves
    rt::Integer* key;          // the key code left for the projection
    rt::Integer* pressed;      // -1 once a key ends the wait
    rt::Integer midpoint = -1; // the midpoint scenario's kind; -1 for none
};

// Applies a key (its character or key code) while the trace waits: B, S and Enter end the
// wait with their code; the scenario keys move the testing scenario first (a move to an
// earlier one leaves E); Esc ends the trace and unloads `page`. False for other keys.
bool ApplyTraceKey(rt::Integer key_code, TracePage& page, const TraceKeyTargets& targets);

// Ends the wait with `key_code` as the key left, the testing state otherwise unchanged.
void LeaveTraceKey(rt::Integer key_code, const TraceKeyTargets& targets);

}  // namespace engine
