// presentation_compile SOURCE_DIR PROGRAM_DIR: builds the presentation program's kit from its
// readable sources into the program folder and its concept library, and draws the kit's
// logo picture into the artwork folder.
#include <QImage>
#include <QPainter>
#include <iostream>

#include "platform/output/gui_session.h"
#include "runtime/paths.h"
#include "tools/presentation_kit.h"

namespace {

// The carrier's logo the bridge names: a gold emblem on the carrier's blue.
void write_logo(const std::string& path) {
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(QColor(20, 60, 130));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(235, 190, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(60, 60), 40, 40);
    p.fillRect(120, 35, 160, 14, QColor(235, 190, 40));
    p.fillRect(120, 60, 120, 10, QColor(200, 210, 230));
    p.fillRect(120, 80, 140, 10, QColor(200, 210, 230));
    p.end();
    if (!image.save(QString::fromStdString(path), "BMP")) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: presentation_compile SOURCE_DIR PROGRAM_DIR\n";
        return 2;
    }
    const std::string src = argv[1], prog = argv[2];
    try {
        plat::ensure_gui_session();
        for (const auto& [name, bytes] : tools::compile_presentation_kit(src)) {
            rt::mkdir_all(rt::parent_path(prog + "/" + name));
            rt::replace_file(prog + "/" + name, bytes);
        }
        rt::mkdir_all(prog + "/artwork");
        write_logo(prog + "/artwork/Qrnlogo.bmp");
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "presentation_compile: " << e.what() << "\n";
    }
    return 1;
}
