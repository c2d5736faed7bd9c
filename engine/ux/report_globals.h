#pragma once
// The UX module's state of the report side: the clock the report texts are stamped with,
// and the testing state the detail trace of a projection waits on.
#include "runtime/basic_types.h"
#include "runtime/dates.h"

namespace engine::ux {

using rt::Integer;

// The time the report texts print; a test sets its own so the texts are known.
extern rt::Date (*ReportClock)();

// Testing state, shared by the projection, the trace page and its window's keys; the
// core's g_blnTesting says the run was started for the actuary keys.
extern Integer DetailFlag;      // the trace records and shows this year; Esc clears it
extern Integer TestKeyPressed;  // -1 once a key (or closing the window) ends the wait
extern Integer RestartCode;     // the key's code: 66 "B", 80 "P", 69 "E", 27 Esc
extern Integer TraceShowing;    // -1 while the trace page waits for a key

// The premiums of the traced months of the year.
extern double TracePremiumTotal;

// What the month step keeps in its own variables and the trace reads.
struct MonthTrace {
    Integer Month = 0;       // the month the year's months ended at; 13 after the twelfth
    rt::Single SegmentRate = 0;  // the segment rate the year's cost-of-insurance lookup returned
    char Marker = ' ';       // '*' when the option-3 factor lowered the last month's death benefit
};
extern MonthTrace TraceMonth;

void reset_report_globals();

}  // namespace engine::ux
