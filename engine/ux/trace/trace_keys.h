#pragma once
// The trace window's testing keys: the preview's own key handling, read against the
// projection's testing state.
#include "engine/ux/detail_trace.h"

namespace engine::ux {

// Applies a key (its character or key code) while the trace waits: B, S, Enter and E end the
// wait with their code; the scenario keys move the testing scenario first (a move to an
// earlier one leaves E); Esc ends the trace and unloads `page`. False for other keys.
bool TraceTestInKey(Integer key_code, TracePage& page);

}  // namespace engine::ux
