#pragma once
// The projection's detail trace for the home office: in a testing run each traced policy
// year records its months and the year's totals, rates, premiums, charges, loans and
// withdrawals into the detail table (the page composer's tables that the field codes T and
// U read), shows the trace page and waits for a testing key.
#include "engine/framework/core/trace_page.h"
#include "engine/ux/report_globals.h"
#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// The window the trace page is shown in (see TracePage). The window's key handler leaves
// RestartCode and TestKeyPressed, and the window calls trace_page_unloaded when it closes.
// No page is bound in a process without a window: the trace records and goes on.
void bind_trace_page(TracePage* page);

// The first traced year after year 1, which nothing sets: every year from 1 to 120 is traced.
extern Integer TestFromYear;

// The month step's switch at the start of each policy year: a testing run traces year 1 and
// the years from TestFromYear to 120 of the testing scenario's kind, except in the
// rate-adjusted run of a two-run kind.
void switch_detail_trace();
// The month's row of the detail table; the first month of the year clears the table.
void RecordMonthDetail(Integer month);
// The year's rows, then the page and the wait for a key; RestartCode tells the year step
// what the key asked for (see trace_outcome).
void ShowYearDetail();

// What the year step does after the trace: "B", and "P" in the first policy year, restart
// the projection; "E" ends it; any other key goes on with the next year.
enum class TraceOutcome { next_year, restart, end };
TraceOutcome trace_outcome();

// Key codes the projection acts on.
inline constexpr Integer kKeyRestart = 66;   // B
inline constexpr Integer kKeyEnd = 69;       // E, also left when the testing scenario moves back
inline constexpr Integer kKeyFirstYear = 80; // P
inline constexpr Integer kKeyEscape = 27;

// The window's unload (its cancel command or closing it) while the trace waits ends the
// wait as Esc does, keeping a key code already left.
void trace_page_unloaded();

}  // namespace engine::ux
