#pragma once
// The trace page as a report: a field list of one footnote of the product's footnote file,
// which lays out the detail table through the field codes that read it. The layout comes
// with the product's report files; the program knows only the footnote's number.
#include <string>

#include "runtime/basic_types.h"

namespace engine {

inline constexpr rt::Integer kTracePageFootnote = 250;

// Makes the trace page the current report, opening the product's footnote file the first
// time. Returns what kept it from doing so, empty when it is current. The run's error state
// is left as it was: a page that cannot be shown does not fail the projection.
std::string make_trace_report_current();

// Composes the current report on the current device; what went wrong, empty when nothing
// did, the run's error state again left as it was.
std::string compose_trace_page();

// The engines' test reports (TSLedg.rpt in the program folder) listed as the testing display
// lists them, the trace page after them and current. What kept a report from the list, empty
// when none; the run's error state is left as it was.
std::string list_test_reports();

}  // namespace engine
