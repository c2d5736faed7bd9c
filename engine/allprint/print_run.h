#pragma once
// The state of one print run: the output options the set-up derives from the control file
// and the testing options, the case variables the report lists read, and the flags the
// output run and the preview share. Process-wide, as every step of the run reads them.
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/output/text_sections.h"
#include "engine/framework/reports/report_state.h"  // g_intActuaryKeys, g_intAgentCopy
#include "runtime/bounded_array.h"

namespace plat {
class OutputDevice;
}

namespace engine {

using rt::Integer;
using rt::Single;

// Error numbers of the print run; their detail goes to ReportText(rpt::MessageDetail).
inline constexpr Integer kErrReportsSuppressed = 70;
inline constexpr Integer kErrNoReports = 1414;
inline constexpr Integer kErrTestingPath = 1416;
inline constexpr Integer kErrPdfAccess = 1417;

// Output options.
extern Integer g_intPdfOutput;         // -1: the run writes a PDF document, not the printer
extern Integer g_intXmlResult;         // -1: an XML result file follows the PDF (run kind 97)
extern std::string g_strPdfFileName;   // full path of the PDF document
extern Integer g_intCopies;            // at least 1
extern Integer g_intPdfPart;           // above 1: this run appends to a document begun earlier
extern Single g_sngPdfScale;
extern Integer g_intFixedHeadings;     // -1: the preview keeps the headings in their own pane
extern Integer g_intHorizontalScroll;
extern Integer g_intTraceAllowed;

// Flags of the output run and the preview.
extern Integer g_intCancelPrint;       // the user cancelled printing
extern bool g_blnPreviewOpen;
extern rt::Array<Integer> ReportSelected;  // 1 to 25: -1 prints the report

// The system footnote file and its named text sections.
extern std::string SystemFootnotePath;
extern TextSections FootnoteSections;

// The case as the report lists see it, from the case arrays (SetupReportCase).
struct ReportCaseVariables {
    std::string FirstName, SecondName;
    Integer IssueAge = 0;
    // ReportText 183, 5, 4, 7, 6 and 152 as they are, then 8 and 109 right-trimmed.
    std::vector<std::string> Texts;
    Integer FirstClientAge = 0, SecondClientAge = 0;
    Integer Rating = 0;
    std::string PlanPrefix;
    rt::Array<Integer> Integers{0, 10};
    rt::Array<Single> Singles{0, 4};
    Single SinglesTotal = 0;
    Integer Case64 = 0, Case65 = 0, SolveKind = 0;   // CaseValues 64, 65, 66
    Integer Case67 = 0, FirstShownYear = 0, LastShownYear = 0, Case100 = 0;
    Integer Case68 = 0, YearOffset = 0;              // CaseValues 68, 254
    Integer LedgerYears = 0;
};
extern ReportCaseVariables ReportCase;
inline constexpr Long kCaseTextSlots[] = {183, 5, 4, 7, 6, 152};
inline constexpr Long kTrimmedCaseTextSlots[] = {8, 109};

// The ledger column record as the bridge file gave it back, kept beside the one the reports
// use (ColumnTables).
extern rt::Array<Integer> SecondColumnTables;

// Tells the preview window to show or recompose the reports; installed by the window.
extern void (*ShowReportPreview)();
// The print options dialog: false when the user cancelled. Without a dialog every report
// prints.
extern bool (*AskPrintOptions)();
// The printing status window, shown before each report an output run prints (its Cancel
// stops the run) and closed after the run; installed by the window.
extern void (*ShowPrintStatus)();
extern void (*ClosePrintStatus)();
// The desktop's beep before a warning; installed with the windows.
extern void (*WarningBeep)();
// The calculation-data export (xml_export.h) and the XML result file beside a PDF
// (xml_result.h), which only the program with the XML library writes: installed with the
// devices.
extern void (*ExportCalcData)();
extern void (*WriteXmlResultFile)(const std::string& pdf_path, Integer report_count);
// Starts the print windows where the process has a desktop; set by the program that has them.
extern void (*InstallPrintWindows)();
// Ends the Qt application the windows or the devices drawn with Qt started, at the run's end
// while Qt still runs (plat::end_gui_session); installed with them.
extern void (*EndGuiSession)();
// The devices drawn with Qt, installed by the program that links it (install_qt_devices): the
// printer, whether one is installed, and the page in memory that a run to the disk file alone
// lays its pages out on. The print engine without them runs only to PDF and bridge files.
extern bool (*PrinterInstalled)();
extern std::unique_ptr<plat::OutputDevice> (*MakePrinterDevice)(int width, int height);
extern std::unique_ptr<plat::OutputDevice> (*MakeLayoutDevice)(int width, int height);

// True when the process has a desktop to show windows on.
bool desktop_present();

void reset_print_run();

}  // namespace engine
