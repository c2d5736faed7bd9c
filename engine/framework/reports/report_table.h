#pragma once
// The reports of a run: AddReport appends one to ReportTable and, for a ledger, finds its
// definition in the report definition file (loaded once per path) and resolves its columns.
#include <string>

#include "engine/framework/reports/report_state.h"

namespace engine {

// Appends a report; success is g_intEngineError staying 0. A ledger whose number the file
// lacks gives 1410 and is dropped again.
void AddReport(Integer Kind, const std::string& Title, Integer Reserved, const std::string& Caption,
               Integer ContinuePrevious, Integer OwnNotes, Integer Uncounted, Single FontSize, Integer FontStyle,
               const std::string& Watermark, Integer ExtraCopies, Integer PrintFlagColumn, Integer FrameTable,
               Integer FrameLeft, const std::string& FrameCaption);

// Loads ReportFilePath into ReportDefinitions unless that path was tried before. Counts and
// column indexes the composer would follow are checked: 957 (or 955 for a cut record),
// with the path in ReportText(rpt::MissingFile).
void LoadReportFile();

// The note lists a new report starts with. The calculation engines' rule is the default;
// the print engine installs its own.
void DefaultReportColumns(ReportEntry& entry);
extern void (*DefaultReportFootnotes)(ReportEntry& entry);

// The report number of a title: the value of its first four characters, 0 when not numeric.
Integer report_number_of(const std::string& title);

}  // namespace engine
