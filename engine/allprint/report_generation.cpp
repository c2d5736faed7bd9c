#include "engine/allprint/report_generation.h"

#include "engine/allprint/output_run.h"
#include "engine/allprint/print_run.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/reports/field_lists.h"
#include "engine/framework/reports/footnote_file.h"
#include "engine/framework/reports/page_composer.h"
#include "engine/framework/reports/pagination.h"
#include "engine/framework/reports/preview_setup.h"
#include "runtime/strings.h"

namespace engine {

void (*BuildReports)() = nullptr;

namespace {

bool failed() { return g_intEngineError > 0; }

// Runs that hand the case to a companion program compose nothing.
bool companion_run(Integer run_kind) {
    switch (run_kind) {
    case 3: case 10: case 12: case 14: case 15: case 99: return true;
    default: return run_kind >= 18 && run_kind <= 30;
    }
}

void open_footnote_files() {
    SystemFootnotePath = ProgDir + "\\SYFOOTW.ITF";
    CheckEngineKind();
    if (failed()) return;
    OpenFootnoteFile(SystemFootnotePath, kSystemFootnotes);
    if (failed()) return;
    CheckFileHeader(SystemFootnotePath, 0, 0);
}

void open_product_footnotes() {
    if (rt::Len(ProductFootnotePath) >= 3) ProductFootnotePath = rt::Left(ProductFootnotePath, rt::Len(ProductFootnotePath) - 3) + "ITF";
    OpenFootnoteFile(ProductFootnotePath, kProductFootnotes);
    if (failed()) return;
    CheckFileHeader(ProductFootnotePath, 0, 0);
}

void print_now() {
    g_intRunKind = 2;
    RunOutput();
    if (g_intCancelPrint == 0) return;
    ControlText(ctl_text::BatchPosition) = "-1";
    WriteControlFile(session_file(".txt"));
}

void preview() {
    g_intRunKind = 1;
    if (ShowReportPreview) ShowReportPreview();
}

}  // namespace

void GenerateReports() {
    RatesDir = ProgDir + "\\Rates\\";
    g_intEngineError = 0;
    open_footnote_files();
    if (failed()) return;
    if (BuildReports) BuildReports();
    if (failed()) return;
    open_product_footnotes();
    if (failed()) return;
    if (companion_run(g_intRunKind)) return;
    if (ReportCount == 0) {
        g_intEngineError = kErrNoReports;
        set_report_text(rpt::MessageDetail, "No Reports generated");
        return;
    }
    if (ComposeMode != kComposePreview) print_now();
    else preview();
}

void PrintReportRange() {
    if (g_intRunKind == 1) {
        ComposeMode = kComposePreview;
        LayoutPreview();
    } else if (g_intRunKind == 2) {
        ComposeMode = kComposeOutput;
    }
    // The composer numbers each report's pages from its first page itself.
    const Integer first = CurrentReport;
    for (;;) {
        ComposeLedgerPages();
        if (failed() || ComposeMode == kComposePreview || CurrentReport >= ReportCount ||
            ReportTable(CurrentReport + 1).ContinuePrevious != 1)
            break;
        ++CurrentReport;
    }
    // The page end puts the bookmark of the chain's caption; it reads the chain's last report.
    if (!failed() && g_intRunKind == 2) EndPage();
    CurrentReport = first;
}

}  // namespace engine
