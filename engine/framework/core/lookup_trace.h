#pragma once
// The lookup trace: while a print run traces a section (the testing options' "Trace Lookup
// table" switch and its "Section # (0=all)"), every lookup of it appends the key built from
// the case and every row tested to <UserDir>\tracefi.txt.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

extern bool g_blnPrintRun;  // set by the print run's set-up

// Opens the trace for one lookup of `section` when tracing applies; true when it did.
bool trace_begin(rt::Integer section);
bool trace_active();
// A whole line (ends a pending partial line first).
void trace_line(const std::string& text);
// Text added to the current line.
void trace_part(const std::string& text);
// Ends the current line when one is pending.
void trace_end_line();
// Appends what was traced to the trace file and closes the trace.
void trace_end();

void reset_lookup_trace();

}  // namespace engine
