#include "engine/framework/reports/pagination.h"

#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/reports/drawing_primitives.h"
#include "engine/framework/reports/page_composer.h"
#include "engine/framework/reports/preview_setup.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"

namespace engine {
namespace {

// The first report of the chain the current report continues.
Integer chain_start() {
    Integer b = CurrentReport;
    while (b > 1 && ReportTable(b).ContinuePrevious == 1) --b;
    return b;
}

}  // namespace

void PaginateReports() {
    CaseValues(23) = 0;
    const Integer remembered = CurrentReport;
    ComposeMode = kComposeCounting;
    LayoutPreview();
    const Integer count = ReportCount;
    for (Integer b = 1; b <= count && g_intEngineError <= 0; ++b) {
        CurrentReport = b;
        const Integer before = rt::CInt(CaseValues(23));
        ComposeLedgerPages();
        ReportEntry& e = ReportTable(b);
        e.FirstPage = before;
        e.PageCount = rt::CInt(CaseValues(23) - before);
        if (e.Uncounted != 0) {
            CaseValues(23) = before;
            e.FirstPage = 0;
        }
    }
    CurrentReport = remembered;
}

void EndPage() {
    // Only the disk file is written: it has no pages. (With a printer beside it the
    // printer still needs its page ends.)
    if (disk_output_on() && g_intOutputKind == -1) return;
    if (PdfOutput != -1) {
        OutputDevice->NewPage();
        return;
    }
    const ReportEntry& e = ReportTable(CurrentReport);
    const Integer first_page = ReportTable(chain_start()).FirstPage;
    if (!e.Caption.empty() && CaseValues(22) == first_page + 1) OutputDevice->BookMark(e.Caption);
    if (CurrentReport >= ReportCount && CaseValues(23) == CaseValues(22)) return;
    OutputDevice->NewPage();
}

}  // namespace engine
