// presentation_demo SOURCE_DIR CONCEPT_DIR PROGRAM_DIR: builds the demo presentation
// kit from its readable sources: the Frames file and the artwork files into the
// concept folder, the picture artwork and the two report watermark pictures into
// the program folder. The pictures are PNG content; the watermarks keep the names
// the print engine looks for.
#include <QImage>
#include <QPainter>
#include <iostream>

#include "platform/output/font_library.h"
#include "platform/output/glyph_text.h"
#include "platform/output/gui_session.h"
#include "runtime/paths.h"
#include "tools/artwork_source.h"
#include "tools/frames_source.h"

namespace {

// A page-wide square with the text across its diagonal in light grey, on a
// transparent ground so the page shows through.
void write_watermark(const std::string& path, const std::string& text) {
    QImage image(800, 800, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const plat::FontMetrics& m = plat::font_metrics({plat::FontFamily::sans, true, false});
    const double size = 72;
    const double width = m.string_width(text, size);
    p.translate(400, 400);
    p.rotate(45);
    p.setPen(QColor(200, 200, 200));
    plat::draw_glyph_text(p, m, size, QPointF(-width / 2, size * 0.35), text, false);
    p.end();
    if (!image.save(QString::fromStdString(path), "PNG")) throw std::runtime_error("cannot write " + path);
}

// The picture artwork the frames place: a framed emblem.
void write_logo(const std::string& path) {
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(QColor(30, 70, 140));
    QPainter p(&image);
    p.fillRect(30, 30, 180, 100, QColor(240, 200, 40));
    p.fillRect(60, 55, 120, 50, QColor(30, 70, 140));
    p.end();
    if (!image.save(QString::fromStdString(path), "PNG")) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: presentation_demo SOURCE_DIR CONCEPT_DIR PROGRAM_DIR\n";
        return 2;
    }
    const std::string src = argv[1], concepts = argv[2], prog = argv[3];
    try {
        plat::ensure_gui_session();
        rt::mkdir_all(concepts);
        rt::replace_file(concepts + "/Frames.pik", tools::compile_frames_source(rt::read_file(src + "/frames.txt")));
        for (const auto& [name, bytes] : tools::compile_artwork_source(rt::read_file(src + "/artwork.txt")))
            rt::replace_file(concepts + "/" + name, bytes);
        write_logo(concepts + "/emblem.png");
        write_watermark(prog + "/Agentonly.wmf", "For Agent Use Only");
        write_watermark(prog + "/Testingonly.wmf", "For Testing Use Only");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "presentation_demo: " << e.what() << "\n";
    }
    return 1;
}
