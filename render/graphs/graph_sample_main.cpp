// graph_sample: draws the demo carrier's report graph (Report1.gra) for a sample
// case the way a report page does, once into a PDF document and once on a
// preview picture of the same page.
//
//   graph_sample <Report1.gra> <file.pdf> <picture.png>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/output/gui_session.h"
#include "platform/output/pdf_document.h"
#include "platform/output/picture_device.h"
#include "render/frames/cls_control.h"
#include "render/frames/report_items.h"
#include "render/graphs/graph_class.h"

namespace {

using namespace KestBSKObject2;

// The page: US letter in points; the graph's rectangle on it.
constexpr Long kPageWidth = 612, kPageHeight = 792;
constexpr Long kLeft = 54, kTop = 120, kRight = 558, kBottom = 480;

// A case aged 45 shown for 40 years, in the series the demo graph draws: the guaranteed
// account value building up at 2%, the current one at 4.5% and a level death benefit; the
// policy lapses on current assumptions in year 40 (key value 18, the graph's last year).
BridgeValueTable sample_case() {
    BridgeValueTable t = keyed_value_table({{"clientage", "45"}, {"bridgerows", "40"}}, 4, 40);
    double guaranteed = 0, account = 0;
    for (int year = 1; year <= 40; ++year) {
        guaranteed = (guaranteed + 3000) * 1.02;
        account = (account + 3000) * 1.045;
        t.ColValue(1, year) = std::round(guaranteed);
        t.ColValue(2, year) = std::round(account);
        t.ColValue(3, year) = 250000;
    }
    rt::Array<std::string> keys(0, 20);
    for (Long k = t.KeyValue.lbound(); k <= t.KeyValue.ubound(); ++k) keys(k) = t.KeyValue(k);
    keys(18) = "40";
    t.KeyValue = keys;
    return t;
}

FootnoteGraph graph_item(const std::string& file, double k) {
    FootnoteGraph g;
    g.x1 = static_cast<Long>(kLeft * k);
    g.y1 = static_cast<Long>(kTop * k);
    g.x2 = static_cast<Long>(kRight * k);
    g.y2 = static_cast<Long>(kBottom * k);
    g.graph_file = file;
    g.item_text = "Values";
    g.item_index = 1;
    return g;
}

// A PDF run's device: the report hands the rendering library its PDF document.
class PdfRun : public plat::PictureDevice {
public:
    explicit PdfRun(plat::PdfDocument& pdf) : plat::PictureDevice(1, 1), pdf_(pdf) {}
    plat::PdfDocument& GetPDFObj() override { return pdf_; }
    rt::Integer PageWidth() const override { return kPageWidth; }
    rt::Integer PageHeight() const override { return kPageHeight; }

private:
    plat::PdfDocument& pdf_;
};

int report(const ReportItemResult& r) {
    if (r.error == 0) return 0;
    std::fprintf(stderr, "graph_sample: error %d %s\n", r.error, r.detail.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: graph_sample <Report1.gra> <file.pdf> <picture.png>\n");
        return 2;
    }
    try {
        plat::ensure_gui_session();
        register_graph_class(kBSKObject2);
        const BridgeValueTable values = sample_case();
        plat::PdfDocument pdf;
        if (pdf.open_file(argv[2]) != 1) throw std::runtime_error(std::string("cannot write ") + argv[2]);
        pdf.begin_page(kPageWidth, kPageHeight);
        PdfRun run(pdf);
        if (report(DrawFootnoteGraph({run, true}, graph_item(argv[1], 1), values)) != 0) return 1;
        pdf.end_page();
        pdf.close();
        plat::PictureDevice picture(kPageWidth * 4 / 3, kPageHeight * 4 / 3, 96);
        clsControl().SetDeviceInformation(picture);
        if (report(DrawFootnoteGraph({picture, false}, graph_item(argv[1], 4.0 / 3), values)) != 0) return 1;
        if (!picture.save_png(argv[3])) throw std::runtime_error(std::string("cannot write ") + argv[3]);
        return 0;
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "graph_sample: %d %s (%s)\n", e.number, e.description.c_str(), e.source.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "graph_sample: %s\n", e.what());
    }
    return 1;
}
