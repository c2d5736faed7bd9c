#pragma once
// The projection's detail trace for the home office: in a testing run each traced policy
// year records its months and the year's totals, rates, premiums, charges, loans and
// withdrawals into the detail table (the page composer's tables that the field codes T and
// U read), shows the trace page and waits for a testing key.
#include <string>

#include "runtime/basic_types.h"

namespace engine::ux {

using rt::Integer;
using rt::Single;

// What the month step keeps in its own variables and the trace reads.
struct MonthTrace {
    Integer Month = 0;        // the month just ended; 13 after the twelfth
    Single SegmentRate = 0;   // the segment rate the cost-of-insurance lookup returned last
    std::string Marker = " "; // "*" when the option-3 factor raised the death benefit
};

// The window the trace page is shown in: shown (created when there is none), its device
// cleared and the page composed on it, the message loop turned while the trace waits, and
// unloaded. The window calls TestInKey for its keys and trace_page_unloaded when it closes.
class TracePage {
public:
    virtual ~TracePage() = default;
    virtual void show() = 0;
    virtual void compose() = 0;
    virtual void process_events() = 0;
    virtual void unload() = 0;
};
// No page is bound in a process without a window: the trace records and goes on.
void bind_trace_page(TracePage* page);

// The month's row of the detail table; the first month of the year clears the table.
void RecordMonthDetail(const MonthTrace& m);
// The year's rows, then the page and the wait for a key; RestartCode tells the year step
// what the key asked for (see trace_outcome).
void ShowYearDetail(const MonthTrace& m);

// What the year step does after the trace: "B", and "P" in the first policy year, restart
// the projection; "E" ends it; any other key goes on with the next year.
enum class TraceOutcome { next_year, restart, end };
TraceOutcome trace_outcome();

// Key codes the trace knows.
inline constexpr Integer kKeyRestart = 66;   // B
inline constexpr Integer kKeyEnd = 69;       // E
inline constexpr Integer kKeyFirstYear = 80; // P
inline constexpr Integer kKeyStep = 83;      // S
inline constexpr Integer kKeyEnter = 13;
inline constexpr Integer kKeyEscape = 27;

// The window's key handler: a testing key ends the wait with its code; Esc also ends the
// trace (the window unloads). Other keys are ignored. True when the key was a testing key.
bool TestInKey(Integer key_code);
// The window's unload (its cancel command or closing it) while the trace waits ends the
// wait as Esc does, keeping a key code already left.
void trace_page_unloaded();

}  // namespace engine::ux
