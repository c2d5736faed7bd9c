#include "engine/framework/core/lookup_trace.h"

#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/testing_options.h"
#include "runtime/seq_file.h"

namespace engine {

bool g_blnPrintRun = false;

namespace {
// The lines of the lookup being traced; written out when the lookup ends.
bool trace_open = false;
std::string trace_text;
bool line_pending = false;
}  // namespace

bool trace_begin(rt::Integer section) {
    const rt::Integer traced = TestingOptions.TraceSection();
    trace_open = g_blnPrintRun && TestingOptions.TraceLookup() != 0 && (traced == 0 || traced == section);
    trace_text.clear();
    line_pending = false;
    return trace_open;
}

bool trace_active() { return trace_open; }

void trace_end_line() {
    if (!trace_open || !line_pending) return;
    trace_text += "\r\n";
    line_pending = false;
}

void trace_line(const std::string& text) {
    if (!trace_open) return;
    trace_end_line();
    trace_text += text + "\r\n";
}

void trace_part(const std::string& text) {
    if (!trace_open) return;
    trace_text += text;
    line_pending = true;
}

void trace_end() {
    if (!trace_open) return;
    trace_end_line();
    rt::SeqOutput file(UserDir + "\\tracefi.txt", rt::SeqMode::append);
    file.raw(trace_text);
    file.close();
    trace_open = false;
    trace_text.clear();
}

void reset_lookup_trace() {
    g_blnPrintRun = false;
    trace_open = line_pending = false;
    trace_text.clear();
}

}  // namespace engine
