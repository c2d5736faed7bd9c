/*
 * Holds the one set of variables that report composition shares, with the helpers that convert
 * lengths, store message texts and reset it all. The variables are plain globals, so one
 * composition must be over before reset_report_state prepares the next. Lengths in twips go
 * through twips_to_units, which divides by TwipsPerPixel as it stands, so that value must match
 * the device before anything is converted. Failures travel as a number in g_intEngineError with
 * their detail in ReportText.
 */
#include "engine/framework/reports/report_state.h"

#include <algorithm>

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/report_text_slots.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"

namespace engine {

rt::Array<ReportEntry> ReportTable{1, kMaxReports};
Integer ReportCount = 0;
Integer ComposeMode = kComposePreview;
Integer CurrentReport = 0;
Integer CurrentDefinition = 0;
Integer CurrentReportNumber = 0;
Integer CurrentReportKind = 0;
rt::Array<ReportDefinition> ReportDefinitions;
std::string ReportFilePath;
LoadedReportFileState LoadedReportFile;

plat::OutputDevice* OutputDevice = nullptr;
Long PageBodyTop = 0;
Integer PdfOutput = 0;
Integer g_intActuaryKeys = 0;
Integer g_intAgentCopy = 0;

Long CurrentPrintY = 0;
Long PageBottom = 0;
Long PageHeight = 0;
Long DeviceScaleWidth = 0;
Long TableTop = 0;
rt::Array<Long> GroupTop{0, kMaxColumnGroups};
rt::Array<Long> ColumnX{0, kMaxReportColumns + 1};
Long TableBottom = 0;
std::function<void(const PreviewColumnHeadings&)> HeadingsDrawn;
Single TwipsPerPixel = 15;
bool PageEndPending = false;
Integer CurrentPage = 0;
bool AfterTable = false;
double FootnoteScaleX = 0;
double FootnoteOffsetX = 0;
double FootnoteScaleY = 0;
Long LastDiskLineY = -1;
Long ItemHeight = 0;

Integer DefaultLastYear = 0;
Integer FirstYearOffset = 0;
std::string ProductFootnotePath;

rt::Array<Long> ColorTable;

// Asks the device only when it is a picture or a printer. The 20 is one point, as 1440 twips and
// 72 points both make an inch. The result is returned, not stored in TwipsPerPixel.
Single device_twips_per_unit() {
    // The PDF writer and the disk file work in points.
    if (PdfOutput == -1 || OutputDevice == nullptr) return 20;
    const plat::DeviceKind kind = OutputDevice->kind();
    if (kind != plat::DeviceKind::picture && kind != plat::DeviceKind::printer) return 20;
    return Single(OutputDevice->TwipsPerPixelY());
}

// At 15 twips a unit, 2500 twips give 166.67 and so 167; at 20 they give 125.
Long twips_to_units(double twips) { return rt::CLng(twips / TwipsPerPixel); }

void keep_report_text(Long slot, const std::string& text) {
    // The first text allocates at least the slots up to kReportTextLast, so a slot in that range
    // needs no growth later.
    if (!ReportText.allocated()) ReportText.redim(0, std::max<Long>(slot, kReportTextLast));
    if (slot > ReportText.ubound()) ReportText.redim_preserve(ReportText.lbound(), slot);
    ReportText(slot) = text;
}

std::string report_text_or_empty(Long slot) {
    // The allocation test comes first because an unallocated array has no bounds to compare.
    return ReportText.allocated() && slot >= ReportText.lbound() && slot <= ReportText.ubound() ? ReportText(slot)
                                                                                                : std::string();
}

void report_file_error(Integer number, const std::string& path) {
    keep_report_text(rpt::MissingFile, shown_path(path));
    g_intEngineError = number;
}

void reset_report_state() {
    ReportTable.redim(1, kMaxReports);
    ReportCount = 0;
    ComposeMode = kComposePreview;
    CurrentReport = CurrentDefinition = CurrentReportNumber = CurrentReportKind = 0;
    ReportDefinitions.erase();
    ReportFilePath.clear();
    // Forgetting the tried path lets the same file be loaded again.
    LoadedReportFile = LoadedReportFileState{};
    // The device is only let go here, since this module does not own it.
    OutputDevice = nullptr;
    PageBodyTop = 0;
    PdfOutput = 0;
    g_intActuaryKeys = g_intAgentCopy = 0;
    CurrentPrintY = PageBottom = PageHeight = DeviceScaleWidth = TableTop = TableBottom = 0;
    GroupTop.clear();
    ColumnX.clear();
    HeadingsDrawn = nullptr;
    TwipsPerPixel = 15;
    CurrentPage = 0;
    PageEndPending = false;
    AfterTable = false;
    FootnoteScaleX = FootnoteOffsetX = FootnoteScaleY = 0;
    LastDiskLineY = -1;
    ItemHeight = 0;
    DefaultLastYear = FirstYearOffset = 0;
    ProductFootnotePath.clear();
    ColorTable.erase();
}

}  // namespace engine
