#pragma once
// The detail output of the UL projection in the engine's testing mode: monthly rows and a
// yearly block in the composer's detail tables (DetailText, DetailValue), then a testing
// key that goes on, starts the projection again or ends it.
#include "engine/framework/core/trace_page.h"
#include "engine/ul/projection_state.h"

namespace engine::ul {

inline constexpr Integer kKeyRestart = 66;      // "B"
inline constexpr Integer kKeyRestartAtIssue = 80;  // "P", at the issue row only
inline constexpr Integer kKeyEnd = 69;          // "E"
inline constexpr Integer kKeyEscape = 27;

void decide_detail_output(const ProjectionState& p);
void record_monthly_detail(ProjectionState& p, Integer month, Single net_premium, Single cost, Single interest,
                           Single loan_credit);
// The yearly block, the page shown in the bound window and the wait for its testing key;
// sets p.restart or p.end_now as the key asks.
void record_yearly_detail(ProjectionState& p);

// The window the detail page is shown in; none in a process without a window.
void bind_trace_page(TracePage* page);
// The window's unload while the projection waits for a key ends the wait as Esc does.
void detail_page_unloaded();

}  // namespace engine::ul
