#include "engine/allprint/report_generation.h"

#include "engine/allprint/output_run.h"
#include "engine/allprint/print_run.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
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
    const bool printing = ComposeMode != kComposePreview;
    const Integer first = CurrentReport;
    // The page count the last report of the chain was composed with.
    double composed_at = CaseValues(cv::PageCount);
    for (;;) {
        const double before = CaseValues(cv::PageCount);
        // A report that counts no pages is composed with its own first page as the count.
        if (printing && ReportTable(CurrentReport).Uncounted != 0)
            CaseValues(cv::PageCount) = ReportTable(CurrentReport).FirstPage;
        composed_at = CaseValues(cv::PageCount);
        ComposeLedgerPages();
        CaseValues(cv::PageCount) = before;
        if (failed()) break;
        if (!printing || CurrentReport >= ReportCount || ReportTable(CurrentReport + 1).ContinuePrevious != 1) break;
        ++CurrentReport;
    }
    // conflict: the page end's account of a chain on one page has the continuing report
    // current when the page ends; this routine puts the chain's first report back before it
    // ends the page, and as the routine's own order that holds: the bookmark of a chain whose
    // last page is its first is the first report's caption.
    CurrentReport = first;
    if (!failed() && g_intRunKind == 2) {
        const double after = CaseValues(cv::PageCount);
        CaseValues(cv::PageCount) = composed_at;
        EndPage();
        CaseValues(cv::PageCount) = after;
    }
}

}  // namespace engine
