#include "engine/allprint/preview_pages.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/allprint/report_generation.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/output/cls_pdf_file.h"
#include "engine/framework/reports/pagination.h"
#include "engine/framework/reports/preview_setup.h"
#include "engine/framework/reports/report_state.h"
#include "platform/output/pdf_pictures.h"

namespace engine {
namespace {

// What composing the preview's pages borrows and gives back: the device, the modes, the
// current report, and the disk file (the preview writes none of its lines).
class BorrowedState {
public:
    BorrowedState()
        : device_(OutputDevice), pdf_(PdfOutput), mode_(ComposeMode), run_kind_(g_intRunKind),
          report_(CurrentReport), output_kind_(g_intOutputKind), disk_(std::move(DiskOutputFile)) {
        g_intOutputKind = 0;
    }
    ~BorrowedState() {
        OutputDevice = device_;
        PdfOutput = pdf_;
        ComposeMode = mode_;
        g_intRunKind = run_kind_;
        CurrentReport = report_;
        g_intOutputKind = output_kind_;
        DiskOutputFile = std::move(disk_);
        HeadingsDrawn = nullptr;
    }
    BorrowedState(const BorrowedState&) = delete;
    BorrowedState& operator=(const BorrowedState&) = delete;

private:
    plat::OutputDevice* device_;
    Integer pdf_, mode_, run_kind_, report_, output_kind_;
    std::unique_ptr<rt::SeqOutput> disk_;
};

// Points of the page to pixels of its picture.
rt::Long to_pixels(double points, double dpi) { return std::lround(points * dpi / 72.0); }

PreviewColumns columns_in_pixels(const PreviewColumnHeadings& h, double dpi) {
    PreviewColumns c;
    for (Integer k = 0; k <= h.ColumnCount; ++k) c.Edge.push_back(to_pixels(h.Edge(k), dpi));
    c.Command.assign(c.Edge.size(), 0);
    c.HeadingTop = to_pixels(h.HeadingTop, dpi);
    c.HeadingLimit = to_pixels(h.HeadingLimit, dpi);
    return c;
}

}  // namespace

std::vector<PreviewPage> ComposePreviewPages(double dpi) {
    const auto pictures = std::make_shared<plat::PagePictures>(dpi);
    std::map<int, PreviewColumns> headings;  // by page, from 0
    std::vector<int> first_page(std::size_t(ReportCount) + 2, -1);
    {
        BorrowedState borrowed;
        clsPdfFile document(std::make_unique<plat::PdfPictures>(pictures));
        document.CreateDocument("", false, 612, 792, false);
        const auto page_now = [&document] { return document.GetPDFObj().page_count() - 1; };
        HeadingsDrawn = [&](const PreviewColumnHeadings& h) {
            if (!headings.contains(page_now())) headings[page_now()] = columns_in_pixels(h, dpi);
        };
        OutputDevice = &document;
        PdfOutput = -1;
        ComposeMode = kComposeOutput;
        g_intRunKind = 2;
        PaginateReports();
        if (ClientData.allocated()) ClientData(cf::SignatureEntries) = "";
        for (Integer r = 1; r <= ReportCount && g_intEngineError <= 0; ++r) {
            if (ReportTable(r).ContinuePrevious != 0) continue;
            // The page the last report ended on is begun afresh only when the next one starts.
            first_page[std::size_t(r)] = page_now() + (PageEndPending ? 1 : 0);
            CurrentReport = r;
            LayoutPreview();
            PrintReportRange();
        }
        document.EndDoc();
    }
    std::vector<PreviewPage> pages(pictures->pages.size());
    Integer report = 0;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        for (Integer r = report + 1; r <= ReportCount; ++r)
            if (first_page[std::size_t(r)] == int(k)) report = r;
        pages[k].Picture = pictures->pages[k];
        pages[k].Title = pictures->titles[k];
        // A page without an outline entry of its own is listed under the entry it falls under.
        if (pages[k].Title.empty() && k > 0) pages[k].Title = pages[k - 1].Title;
        pages[k].Report = report;
        if (headings.contains(int(k))) pages[k].Columns = headings[int(k)];
    }
    return pages;
}

}  // namespace engine
