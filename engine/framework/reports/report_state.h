#pragma once
// The report module's state: the reports of the run in print order, the loaded report
// definitions, the current output device and the page geometry the composer, the page
// services and the output run share. One composition runs at a time.
#include <functional>
#include <map>
#include <string>

#include "engine/framework/reports/report_definition.h"
#include "runtime/bounded_array.h"

namespace plat {
class OutputDevice;
}

namespace engine {

using rt::Long;
using rt::Single;

inline constexpr Integer kMaxReports = 25;
inline constexpr Integer kMaxReportNotes = 20;

// Error numbers of report composition; their detail goes to ReportText(rpt::MessageDetail).
inline constexpr Integer kErrReportNotFound = 1410;
inline constexpr Integer kErrTooManyPrintLines = 1412;
inline constexpr Integer kErrWatermark = 1413;
inline constexpr Integer kErrColorTable = 1422;

// ComposeMode.
inline constexpr Integer kComposePreview = 0;
inline constexpr Integer kComposeOutput = -1;
inline constexpr Integer kComposeCounting = -5;

// The bottom of the preview's one long page, and of a page whose bottom does not count.
inline constexpr rt::Long kUnlimitedBottom = 32000;

// Report kinds.
inline constexpr Integer kTextPage = 1;
inline constexpr Integer kFieldList = 2;
inline constexpr Integer kLedger = 4;

// One report to print.
struct ReportEntry {
    Integer Kind = 0;
    std::string Title;     // its first four characters are the report number
    Integer FirstPage = 0; // pages before the report
    Integer PageCount = 0;
    Integer Uncounted = 0;
    Integer ContinuePrevious = 0;
    Integer ExtraCopies = 0;
    std::string Caption;   // print-options list and PDF bookmark
    Integer Reserved = 0;
    std::string Watermark;
    Integer DefinitionIndex = 0;
    Single FontSize = 0;
    Integer FontStyle = 0;
    Integer PrintFlagColumn = 0;
    Integer LastYear = 0;
    std::string TotalLabel;
    Integer TotalLine = 0;
    Integer RowsPerGroup = 0;
    Integer KeepGroup = 0;
    Integer GroupGap = 0;
    Integer GapBeforeTotal = 0;
    Integer GapAfterTotal = 0;
    Integer FieldListAfterRows = 0;
    Integer FieldListHeight = 0;
    Integer FieldListRow = 0;
    Integer GroupFontStyle = 0;
    Single GroupFontSize = 0;
    Single GapBeforeFactor = 0;
    Integer RuleAboveTotal = 0;
    Integer RuleBelowTotal = 0;
    Single GapAfterFactor = 0;
    Integer OwnNotes = 0;
    // Footnotes of the product footnote file at the top of every page, and with every page.
    Integer HeadNoteCount = 0;
    rt::Array<Integer> HeadNoteNumber{1, kMaxReportNotes};
    Integer HeadNotesOffFirstPage = 0;  // -1: not on the report's first page
    Integer NoteCount = 0;
    rt::Array<Integer> NoteNumber{1, kMaxReportNotes};
    rt::Array<Integer> NoteSpace{1, kMaxReportNotes};
    rt::Byte FieldCount = 0, FirstField = 0, LastField = 0;
    Integer FrameTable = 0;
    Integer FrameLeft = 0;
    std::string FrameCaption;
};

struct LoadedReportFileState {
    bool Attempted = false;  // a load of Path was tried, failed or not
    std::string Path;
    rt::Array<std::string> FieldArgs{0, 75};
    Integer FieldArgCount = 0;  // arguments of the last control line
    bool ColorTableLoaded = false;
};

extern rt::Array<ReportEntry> ReportTable;   // 1 to 25
extern Integer ReportCount;
extern Integer ComposeMode;
extern Integer CurrentReport;
extern Integer CurrentDefinition;
extern Integer CurrentReportNumber;
extern Integer CurrentReportKind;
extern rt::Array<ReportDefinition> ReportDefinitions;
extern std::string ReportFilePath;
extern LoadedReportFileState LoadedReportFile;

// The current drawing device (not owned) and whether it is the PDF writer (-1).
extern plat::OutputDevice* OutputDevice;
// Where the body of the page being composed starts, below its header notes.
extern Long PageBodyTop;
extern Integer PdfOutput;

// The run was started for the actuary keys (-1, run kind -11, set by the print run's set-up);
// it prints agent copies (-1, set by the print options when only part of the reports print).
// The page start reads them for its watermark.
extern Integer g_intActuaryKeys;
extern Integer g_intAgentCopy;

// Page geometry, in device units.
extern Long CurrentPrintY;
extern Long PageBottom;
extern Long PageHeight;          // usable height the output was laid out with
extern Long DeviceScaleWidth;    // usable width
extern Long TableTop;
extern rt::Array<Long> GroupTop;  // 0 to 15
extern rt::Array<Long> ColumnX;   // 0 to 31: right edges; 0 the table's left edge
extern Long TableBottom;
// The column headings of a ledger page as they were drawn: the columns' edges and the
// band the headings take, where the preview keeps them in view and lands column clicks.
struct PreviewColumnHeadings {
    Integer ColumnCount = 0;
    rt::Array<Long> Edge{0, kMaxReportColumns};
    Long HeadingTop = 0;
    Long HeadingLimit = 0;  // their bottom
};
// Told of each page's headings as they are drawn (never while pages are only counted).
extern std::function<void(const PreviewColumnHeadings&)> HeadingsDrawn;
extern Single TwipsPerPixel;
extern Integer CurrentPage;
// A page ended and the next is begun only when something starts on it.
extern bool PageEndPending;
extern bool AfterTable;
extern double FootnoteScaleX;    // device units per footnote grid unit
extern double FootnoteOffsetX;
extern double FootnoteScaleY;
extern Long LastDiskLineY;       // y of the disk file's current line
extern Long ItemHeight;          // height of the last footnote item that is not text

// Set for the case before reports are composed.
extern Integer DefaultLastYear;
extern Integer FirstYearOffset;
extern std::string ProductFootnotePath;

extern rt::Array<Long> ColorTable;  // 0 to 100 once loaded

// The twips per device unit of the run's device: 20 on the PDF writer.
Single device_twips_per_unit();
// Twips to device units, to the nearest unit.
Long twips_to_units(double twips);

// Stores a report text; a ReportText too short for the slot (a case from a bridge file that
// kept fewer texts) grows to take it and keeps what it holds.
void keep_report_text(Long slot, const std::string& text);
// A report text, empty past the end of ReportText.
std::string report_text_or_empty(Long slot);
// A file at fault: the error number, and its path in ReportText(rpt::MissingFile).
void report_file_error(Integer number, const std::string& path);

void reset_report_state();

}  // namespace engine
