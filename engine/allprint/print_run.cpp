/*
 * Holds the print run's shared options, case variables and hooks, and puts them back to their
 * starting values between runs in one process. The hooks start null, which means that nothing is
 * installed, so callers such as PrintEngineMain test them before calling.
 */
#include "engine/allprint/print_run.h"

#include <cstdlib>

#include "platform/output/output_device.h"

namespace engine {

Integer g_intPdfOutput = 0;
Integer g_intXmlResult = 0;
std::string g_strPdfFileName;
Integer g_intCopies = 1;
Integer g_intPdfPart = 0;
Single g_sngPdfScale = 0;
Integer g_intFixedHeadings = -1;
Integer g_intHorizontalScroll = 0;
Integer g_intTraceAllowed = 0;
Integer g_intCancelPrint = 0;
bool g_blnPreviewOpen = false;
rt::Array<Integer> ReportSelected;
std::string SystemFootnotePath;
TextSections FootnoteSections;
ReportCaseVariables ReportCase;
rt::Array<Integer> SecondColumnTables;
void (*ShowReportPreview)() = nullptr;
bool (*AskPrintOptions)() = nullptr;
void (*ShowPrintStatus)() = nullptr;
void (*ClosePrintStatus)() = nullptr;
void (*InstallPrintWindows)() = nullptr;
void (*EndGuiSession)() = nullptr;
void (*WarningBeep)() = nullptr;
void (*ExportCalcData)() = nullptr;
void (*WriteXmlResultFile)(const std::string&, Integer) = nullptr;
bool (*PrinterInstalled)() = nullptr;
std::unique_ptr<plat::OutputDevice> (*MakePrinterDevice)(int, int) = nullptr;
std::unique_ptr<plat::OutputDevice> (*MakeLayoutDevice)(int, int) = nullptr;

// Looks only at whether a display variable exists; it opens no connection, and a variable set to
// an empty text still counts.
bool desktop_present() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// Leaves the device, export, window-start and session-end hooks installed, so a later run in the
// process can still use them. A new run option needs its starting value both here and in its
// definition above.
void reset_print_run() {
    g_intPdfOutput = g_intXmlResult = 0;
    g_strPdfFileName.clear();
    g_intCopies = 1;
    g_intPdfPart = 0;
    g_sngPdfScale = 0;
    g_intFixedHeadings = -1;
    g_intHorizontalScroll = g_intActuaryKeys = g_intTraceAllowed = 0;
    g_intCancelPrint = 0;
    g_blnPreviewOpen = false;
    g_intAgentCopy = 0;
    ReportSelected.erase();
    SystemFootnotePath.clear();
    FootnoteSections = TextSections{};
    // Assigning a fresh record also restores the bounds of its arrays, 0 to 10 and 0 to 4.
    ReportCase = ReportCaseVariables{};
    SecondColumnTables.erase();
    ShowReportPreview = nullptr;
    AskPrintOptions = nullptr;
    ShowPrintStatus = ClosePrintStatus = nullptr;
    WarningBeep = nullptr;
}

}  // namespace engine
