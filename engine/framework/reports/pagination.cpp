#include "engine/framework/reports/pagination.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/page_composer.h"
#include "engine/framework/reports/preview_setup.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"

namespace engine {
namespace {

// The first report of the current report's chain of continuations.
Integer chain_first_report() {
    Integer b = CurrentReport;
    while (b > 1 && ReportTable(b).ContinuePrevious == 1) --b;
    return b;
}

}  // namespace

void PaginateReports() {
    CaseValues(cv::PageCount) = 0;
    PageEndPending = false;
    const Integer remembered = CurrentReport;
    ComposeMode = kComposeCounting;
    LayoutPreview();
    const Integer count = ReportCount;
    for (Integer b = 1; b <= count; ++b) {
        CurrentReport = b;
        const Integer before = rt::CInt(CaseValues(cv::PageCount));
        ComposeLedgerPages();
        ReportEntry& e = ReportTable(b);
        e.FirstPage = before;
        e.PageCount = rt::CInt(CaseValues(cv::PageCount) - before);
        if (e.Uncounted != 0) {
            CaseValues(cv::PageCount) = before;
            e.FirstPage = 0;
        }
    }
    CurrentReport = remembered;
}

void EndPage() {
    // fault: a disk file beside the printer leaves the printer its page ends (without them
    // every page of the run would print on one sheet); only the disk file alone has no pages.
    if (disk_output_on() && g_intOutputKind == -1) return;
    if (PdfOutput != -1) {
        OutputDevice->NewPage();
        return;
    }
    const ReportEntry& e = ReportTable(CurrentReport);
    const Integer first_page = ReportTable(chain_first_report()).FirstPage;
    if (!e.Caption.empty() && CaseValues(cv::CurrentPage) == first_page + 1) OutputDevice->BookMark(e.Caption);
    // fault: the PDF's new page is begun by the next page start, not here. The last page is
    // told by the running page count, which also holds at the end of every copy but the last
    // (the next copy would be drawn over that page) and never for reports that count no pages
    // (the document would end on an empty page).
    PageEndPending = true;
}

void BeginPendingPage() {
    if (!PageEndPending) return;
    PageEndPending = false;
    OutputDevice->NewPage();
}

}  // namespace engine
