#pragma once
// Page numbers before the first page is drawn: a counting pass over every report stores
// each one's first page and page count, and leaves the illustration's page total in
// CaseValues(cv::PageCount). EndPage closes a page and puts the PDF bookmark of a report's first page.
// Output that starts a document clears a page end left pending by another (PaginateReports).
#include "engine/framework/reports/report_state.h"

namespace engine {

// Leaves ComposeMode at counting; the caller sets the mode it needs next, and tests the
// engine error afterwards.
void PaginateReports();

// The page is complete: a new page on the device, and on the PDF writer the bookmark of the
// first page of a report's chain; after the illustration's last PDF page the new page is
// left to the next page start (BeginPendingPage).
void EndPage();
// Begins the page that the last EndPage left to follow; nothing when none is pending.
void BeginPendingPage();

}  // namespace engine
