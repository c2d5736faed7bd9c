#pragma once
// What an illustration consists of, by product line: the reports, their order, report
// codes, titles and fields, and the page header and footer footnotes of each.
#include "engine/framework/reports/report_state.h"

namespace engine {

// Fills the report table and the field list for the case; 70 when the case suppresses
// its reports.
void BuildReportList();
// The list of the two hearthward plans of one carrier.
void BuildHearthwardReportList();
// The sections of the supplemental footnotes report, as fields of the report just added.
void AddSupplementalFields();
// The print engine's page header and footer footnote lists of a new report.
void PrintEngineReportFootnotes(ReportEntry& report);

// Makes the report generation use these lists.
void install_report_lists();

}  // namespace engine
