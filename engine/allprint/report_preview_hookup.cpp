#include "engine/allprint/report_preview_hookup.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QThread>
#include <QTimer>

#include "engine/allprint/output_run.h"
#include "engine/allprint/preview_pages.h"
#include "engine/allprint/print_run.h"
#include "engine/allprint/print_run_setup.h"
#include "engine/allprint/report_generation.h"
#include "engine/allprint/test_reports.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/output/companion_programs.h"
#include "engine/framework/output/default_printer.h"
#include "engine/framework/output/form_utilities.h"
#include "engine/framework/output/print_options_dialog.h"
#include "engine/framework/output/printing_status.h"
#include "libs/desktop/email/cls_email.h"
#include "engine/framework/output/testing_option_fields.h"
#include "engine/framework/output/testing_options_dialog.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/pagination.h"
#include "engine/framework/reports/preview_setup.h"
#include "platform/qt/qt_message_handler.h"
#include "platform/output/gui_session.h"
#include "platform/output/picture_device.h"
#include "platform/output/printer_device.h"

namespace engine {

std::function<std::unique_ptr<plat::PrinterDevice>()> MakePreviewPrinter = [] {
    return std::make_unique<plat::PrinterDevice>();
};

namespace {

WinReport* g_preview = nullptr;

// A report whose columns carry workbench commands.
bool links_to_workbench(const ReportEntry& e) {
    const rt::Array<ReportDefinition>& defs = ReportDefinitions;
    if (e.Kind != kLedger || !defs.allocated() || e.DefinitionIndex < defs.lbound() || e.DefinitionIndex > defs.ubound())
        return false;
    const ReportDefinition& def = ReportDefinitions(e.DefinitionIndex);
    for (Integer c = 1; c <= def.ColumnCount; ++c)
        if (def.ColumnClickCommand(c) != 0) return true;
    return false;
}

// The workbench command of each column of a report's ledger; none when it does not link.
std::vector<rt::Long> column_commands(Integer report) {
    if (report < 1 || report > ReportCount || !links_to_workbench(ReportTable(report))) return {};
    const ReportDefinition& def = ReportDefinitions(ReportTable(report).DefinitionIndex);
    std::vector<rt::Long> commands(std::size_t(def.ColumnCount) + 1, 0);
    for (Integer c = 1; c <= def.ColumnCount; ++c) commands[std::size_t(c)] = def.ColumnClickCommand(c);
    return commands;
}

// The window's side of the print run.
class EnginePreview : public PreviewEngine {
public:
    ~EnginePreview() override {
        if (PreviewWindow == &window_) PreviewWindow = nullptr;
        if (OutputDevice == &picture_) OutputDevice = nullptr;
    }
    std::vector<PreviewReport> reports() override {
        std::vector<PreviewReport> out;
        for (Integer r = 1; r <= ReportCount; ++r) {
            const ReportEntry& e = ReportTable(r);
            const Integer link = links_to_workbench(e) ? -1 : 0;
            out.push_back({e.Caption, e.ExtraCopies, e.ContinuePrevious, link});
        }
        return out;
    }
    Integer current_report() override { return CurrentReport; }
    void set_current_report(Integer report) override { CurrentReport = report; }
    bool printing() override { return ComposeMode != kComposePreview; }
    // The window's load hands its page picture to the report module.
    void loaded() override {
        window_.ScrollArea = &picture_;
        InitPreview(window_);
    }
    std::vector<PreviewPage> compose_pages(double dpi) override {
        std::vector<PreviewPage> pages = ComposePreviewPages(dpi);
        for (PreviewPage& page : pages) {
            const std::vector<rt::Long> commands = column_commands(page.Report);
            if (commands.size() == page.Columns.Edge.size()) page.Columns.Command = commands;
        }
        return pages;
    }
    bool fixed_headings() override { return g_intFixedHeadings != 0; }
    void print_all() override { RunOutput(); }
    void print_current() override;
    bool companion_available(Integer run_kind) override {
        const Integer kept = g_intRunKind;
        g_intRunKind = run_kind;
        std::string folder, file, library, display, link;
        const bool available = GetLinkTarget(folder, file, library, display, link);
        g_intRunKind = kept;
        return available;
    }
    void start_companion(Integer run_kind) override {
        g_intRunKind = run_kind;
        product_module().CreateLinkFile();
        g_intRunKind = 1;
    }
    std::vector<std::string> footnote_texts(Integer list) override {
        std::vector<std::string> out;
        if (const FootnoteEntry* note = find_footnote(kProductFootnotes, list))
            for (const FootnoteItem& item : note->Items) out.push_back(item.Text);
        return out;
    }
    void show_testing_options() override {
        ShowTestingOptions();
        SetOutputOptions();
    }
    std::string pdf_file_name() override { return g_strPdfFileName; }
    void set_pdf_file_name(const std::string& path) override { g_strPdfFileName = path; }
    bool write_pdf() override {
        const Integer pdf = g_intPdfOutput, testing = g_intTestingFlag;
        g_intTestingFlag = 0;
        g_intPdfOutput = -1;
        RunOutput();
        const bool written = g_intEngineError == 0;
        g_intPdfOutput = pdf;
        g_intTestingFlag = testing;
        return written;
    }
    bool build_test_reports() override { return RunTestReports(); }
    void regenerate() override {
        PrintModeSetup();
        if (g_intEngineError == 0) GenerateReports();
    }
    void set_preview_open(bool open) override { g_blnPreviewOpen = open; }
    void closed() override {
        OutputDevice = nullptr;
        PreviewWindow = nullptr;
        g_preview = nullptr;
    }

private:
    // The page picture: a letter page at the screen's 96 pixels an inch.
    plat::PictureDevice picture_{816, 1056};
    PreviewWindowParts window_;
};

void EnginePreview::print_current() {
    const std::unique_ptr<plat::PrinterDevice> printer = MakePreviewPrinter();
    plat::OutputDevice* const shown = OutputDevice;
    OutputDevice = printer.get();
    ComposeMode = kComposeOutput;
    if (CaseValues(cv::PageCount) == 0) PaginateReports();
    PageEndPending = false;  // the printer's document starts here
    const Integer remembered = CurrentReport;
    while (CurrentReport > 1 && ReportTable(CurrentReport).ContinuePrevious != 0) --CurrentReport;
    g_intRunKind = 2;
    LayoutPreview();
    PrintReportRange();
    g_intRunKind = 1;
    ComposeMode = kComposePreview;
    OutputDevice = shown;
    printer->EndDoc();
    CurrentReport = remembered;
}

// The preview of a preview run: shown, then waited on until it closes. The printer that
// was the default when it opened is the default again afterwards.
void show_report_preview() {
    if (g_preview != nullptr) {  // generated again while it is open
        g_preview->reload();
        return;
    }
    const std::string default_printer = QPrinterInfo::defaultPrinterName().toStdString();
    EnginePreview engine;
    {
        WinReport window(engine);
        // A window that printed the test reports as it loaded is never shown.
        if (!window.unloaded()) {
            g_preview = &window;
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.show();
            window.ReportControl();
            // The preview takes the keyboard: its keys and commands are the run's from here on.
            if (g_intEngineError == 0) {
                window.raise();
                window.activateWindow();
            }
            // The wait sleeps until an event comes; the tick wakes it to look at the flags again.
            // (A time limit on processEvents would make it ignore WaitForMoreEvents and spin.)
            QTimer tick;
            tick.start(50);
            while (g_blnPreviewOpen && g_intEngineError == 0 && window.isVisible())
                QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            g_preview = nullptr;
        }
    }
    RestoreDefaultPrinter(default_printer);
}

bool ask_print_options() {
    PrintChoice run;
    for (Integer r = 1; r <= ReportCount; ++r) {
        const ReportEntry& e = ReportTable(r);
        run.Reports.push_back({e.Caption, e.ContinuePrevious, e.ExtraCopies});
    }
    run.Selected.assign(ReportCount + 1, -1);
    run.CurrentReport = CurrentReport;
    run.Copies = g_intCopies;
    run.PdfPart = g_intPdfPart;
    run.OutputKind = g_intOutputKind;
    run.DiskFile = ControlText(ctl_text::OutputFile);
    run.Sections = &FootnoteSections;
    PrintOptionsForm dialog(run);
    CenterAndShow(dialog, 1);
    g_intCancelPrint = run.CancelFlag;
    g_intCopies = run.Copies;
    g_intAgentCopy = run.AgentCopy;
    for (Integer r = 1; r <= ReportCount; ++r) ReportSelected(r) = run.Selected[r];
    return g_intCancelPrint == 0;
}

// Before each report the output run prints: the status window, whose Cancel stops the run.
void show_printing_status() {
    PrintingStatusRun run;
    run.PdfOutput = g_intPdfOutput != 0;
    run.OutputKind = g_intOutputKind;
    run.DiskFile = testing_text(TestingOptions, testing_field::DiskFileName);
    run.Copies = g_intCopies;
    run.CancelFlag = &g_intCancelPrint;
    run.Sections = &FootnoteSections;
    ShowPrintingStatus(run);
}

void close_printing_status() { ClosePrintingStatus(); }

}  // namespace

void install_print_window_hooks() {
    // What the run tells the user (a PDF written, a failure) shows in a message box on the
    // desktop, not on a terminal nobody watches.
    plat::qt::install_qt_message_handler();
    ShowReportPreview = show_report_preview;
    AskPrintOptions = ask_print_options;
    ShowPrintStatus = show_printing_status;
    ClosePrintStatus = close_printing_status;
    WarningBeep = [] { QApplication::beep(); };
    EndGuiSession = plat::end_gui_session;
    ::KestUIDMSEmail::RegisterClasses();
}

void install_print_windows() {
    if (!desktop_present() || QCoreApplication::instance() != nullptr) return;
    static int argc = 1;
    static char name[] = "FolioFive";
    static char* argv[] = {name, nullptr};
    // Ended with the run, before the process's exit handlers (RunPrintEngine).
    plat::adopt_gui_session(new QApplication(argc, argv));
    install_print_window_hooks();
}

WinReport* report_preview_window() { return g_preview; }

}  // namespace engine
