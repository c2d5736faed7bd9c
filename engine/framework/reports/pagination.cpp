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

// The caption of the page that ends: the current report's, or when it has none the
// nearest one before it in its chain.
std::string page_caption() {
    for (Integer b = CurrentReport; b >= 1; --b) {
        if (!ReportTable(b).Caption.empty()) return ReportTable(b).Caption;
        if (ReportTable(b).ContinuePrevious != 1) break;
    }
    return {};
}

// Every page of the PDF has its outline entry: the heading that opens the page, else its
// report's caption; a further page under the same name numbered, so no two entries read
// alike.
void bookmark_page() {
    const std::string caption = PageHeading.empty() ? page_caption() : PageHeading;
    if (caption.empty()) return;
    const Integer n = ++BookmarkedCaptions[caption];
    OutputDevice->BookMark(n == 1 ? caption : caption + " (page " + std::to_string(n) + ")");
}

}  // namespace

void PaginateReports() {
    CaseValues(cv::PageCount) = 0;
    BookmarkedCaptions.clear();
    PageEndPending = false;
    const Integer remembered = CurrentReport;
    ComposeMode = kComposeCounting;
    LayoutPreview();
    const Integer count = ReportCount;
    for (Integer b = 1; b <= count && g_intEngineError <= 0; ++b) {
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
    // Only the disk file is written: it has no pages. (With a printer beside it the
    // printer still needs its page ends.)
    if (disk_output_on() && g_intOutputKind == -1) return;
    if (PdfOutput == -1) bookmark_page();
    // The next page is begun when the next page starts: after the document's last page (of
    // the last report, of a report printed again, of a run whose last reports are left out)
    // no empty page follows, on paper as in the PDF.
    PageEndPending = true;
}

void BeginPendingPage() {
    if (!PageEndPending) return;
    PageEndPending = false;
    OutputDevice->NewPage();
}

}  // namespace engine
