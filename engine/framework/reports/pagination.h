#pragma once
// Page numbers before the first page is drawn: a counting pass over every report stores
// each one's first page and page count, and leaves the illustration's page total in
// CaseValues(cv::PageCount). EndPage closes a page and puts the PDF bookmark of a report's first page.
// Output that starts a document clears a page end left pending by another (PaginateReports).
#include "engine/framework/reports/report_state.h"

namespace engine {

// Leaves ComposeMode at counting; the caller sets the mode it needs next. Stops at the first
// report that sets an engine error.
void PaginateReports();

// The page is complete; the next page start begins a new one (BeginPendingPage).
void EndPage();
// Begins the page that the last EndPage left to follow; nothing when none is pending.
void BeginPendingPage();

}  // namespace engine
