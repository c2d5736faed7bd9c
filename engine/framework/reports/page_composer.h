#pragma once
// Composes the report ReportTable(CurrentReport) on OutputDevice in ComposeMode: drawn in
// the preview (one long page) or on real output (pages, furniture, frames), or only counted
// (CaseValues(cv::PageCount) rises by the report's pages). Errors are left in g_intEngineError.
#include "engine/framework/reports/report_state.h"

namespace engine {

void ComposeLedgerPages();

}  // namespace engine
