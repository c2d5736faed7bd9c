#pragma once
// Page numbers before the first page is drawn: a counting pass over every report stores
// each one's first page and page count, and leaves the illustration's page total in
// CaseValues(23). EndPage closes a page and puts the PDF bookmark of a report's first page.
#include "engine/framework/reports/report_state.h"

namespace engine {

// Leaves ComposeMode at counting; the caller sets the mode it needs next. Stops at the first
// report that sets an engine error.
void PaginateReports();

// The page is complete: a new page follows, except after the PDF's last page.
void EndPage();

}  // namespace engine
