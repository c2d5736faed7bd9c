// frame_sample: draws frame 1 of the demo presentation kit with every kind of
// item, the fades a frame cannot ask for, and the testing watermark, once into
// a PDF document and once on a preview picture of the same size.
//
//   frame_sample <concept folder> <program folder> <file.pdf> <picture.png>
#include <cstdio>
#include <string>

#include "platform/output/qt_image_file.h"
#include "platform/output/gui_session.h"
#include "platform/output/pdf_document.h"
#include "platform/output/picture_device.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_shape.h"
#include "render/frames/sample_color_tables.h"

namespace {

using namespace KestBSKObject2;

// The page size is in PDF points, 72 to the inch, so the page is 7.5 by 10 inches.
constexpr Long kWidth = 540, kHeight = 720;

// The keys are written in lower case because SearchKeywords lowers the name it looks for but not
// the stored one. The amount in column 1, year 10 comes out on the page as "12,345.67".
BridgeValueTable sample_values() {
    BridgeValueTable t = keyed_value_table({{"clientname", "Demo, Alice"}, {"clientage", "45"}, {"bridgerows", "30"}}, 3, 30);
    t.ColValue(1, 10) = 12345.67;
    return t;
}

DrawFrameOptions frame_options(const std::string& concepts, const std::string& prog, Long w, Long h) {
    DrawFrameOptions o;
    o.p_strProgramDir = prog;
    o.p_strArtDir = concepts;
    o.p_strGraphDir = concepts;
    o.p_lngFrameWidth = w;
    o.p_lngFrameHeight = h;
    return o;
}

// FinishPDFDocument runs after the frame is drawn but while the page is still open; end_page and
// close follow in that order.
void draw_pdf(const std::string& concepts, const std::string& prog, const std::string& file) {
    plat::PdfDocument pdf;
    // Only 1 means the file was opened; the exception ends in main as exit code 1.
    if (pdf.open_file(file) != 1) throw std::runtime_error("cannot write " + file);
    pdf.begin_page(kWidth, kHeight);
    clsControl control;
    DrawFrameOptions o = frame_options(concepts, prog, kWidth, kHeight);
    o.p_strWebOutputType = "PDF";
    o.p_intDeviceColorBits = 24;
    // For the PDF this member carries the watermark's wording itself, not a path; the picture gets
    // its watermark from a metafile instead.
    o.p_strWatermarkFile = "For Testing Use Only";
    control.DrawFrame(pdf, concepts + "/Frames.pik", 1, sample_values(), o);
    control.FinishPDFDocument(pdf);
    pdf.end_page();
    pdf.close();
}

void draw_picture(const std::string& concepts, const std::string& prog, const std::string& file) {
    // The sizes turn points into pixels at 96 dots per inch: 540 * 4 / 3 = 720 and 720 * 4 / 3 =
    // 960. The multiplication has to come first, since 4 / 3 alone is 1 in whole numbers.
    plat::PictureDevice picture(kWidth * 4 / 3, kHeight * 4 / 3, 96);
    clsControl control;
    control.DrawFrame(picture, concepts + "/Frames.pik", 1, sample_values(), frame_options(concepts, prog, 0, 0));
    // Drawn after the frame, so the watermark lies over the items.
    control.DisplayWatermark(picture, prog + "/Testingonly.wmf");
    if (!picture.save_png(file)) throw std::runtime_error("cannot write " + file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: frame_sample <concept folder> <program folder> <file.pdf> <picture.png>\n");
        return 2;
    }
    try {
        // All three set-up calls come before any drawing, because both pages depend on the readers
        // they install.
        plat::ensure_gui_session();
        plat::use_qt_image_reader();
        install_sample_readers();
        draw_pdf(argv[1], argv[2], argv[3]);
        draw_picture(argv[1], argv[2], argv[4]);
        return 0;
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "frame_sample: %d %s (%s)\n", e.number, e.description.c_str(), e.source.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frame_sample: %s\n", e.what());
    }
    return 1;
}
