#pragma once
// What the openers of the report window set before they open it, and the run tables that
// the batch and composite ledgers fill for the composite report.
#include <string>

#include "desk/core/comparison_values.h"
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// Report kinds of the report window.
inline constexpr rt::Integer kReportComposite = 1;
inline constexpr rt::Integer kReportComparison = 2;
inline constexpr rt::Integer kReportSummary = 3;

extern rt::Integer g_intReportKind;
// The output goes to the printer; else to a PDF document when g_blnToPdf; else to the preview.
extern bool g_blnToPrinter;
extern bool g_blnToPdf;
// The PDF document's path; empty means illustration.pdf in the user's folder.
extern std::string g_strPdfFileName;
// The comparison objective, 1 to 6.
extern rt::Integer g_intObjective;
// The x positions of a report's columns, 0 to 100.
extern rt::Array<rt::Integer> g_aryColumnX;
// Defined with the ledger viewer, whose caption shows it.
extern std::string g_strDialogTitle;

// The clients of a batch or composite (positions 1 to g_intRunCount, 0 to 350): each one's
// client number; the run tables beside it hold their description lines and the composite's
// sums by policy year (years 1 to 50 are filled).
extern rt::Array<rt::Integer> g_aryRunClients;

void reset_report_state();

}  // namespace desk
