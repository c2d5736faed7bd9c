#pragma once
// From a set-up case to output: the footnote files, the report list, then the output run
// (printer, PDF) or the preview.
#include "runtime/basic_types.h"

namespace engine {

// Result in g_intEngineError; 1414 when the list is empty (not for the companion runs).
void GenerateReports();
// Composes CurrentReport and, when printing, the reports that continue it.
void PrintReportRange();

// The report-list builder of the engine: the print engine installs BuildReportList.
extern void (*BuildReports)();

}  // namespace engine
