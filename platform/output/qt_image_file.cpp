#include "platform/output/qt_image_file.h"

#include <QImage>
#include <QString>

namespace plat {

std::optional<PdfImage> read_image_file_with_qt(const std::string& path, const char* format) {
    QImage image;
    if (!image.load(QString::fromStdString(path), format)) return std::nullopt;
    PdfImage out;
    out.alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(out.alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    out.width = pixels.width();
    out.height = pixels.height();
    const std::size_t row = std::size_t(out.width) * (out.alpha ? 4 : 3);
    out.pixels.reserve(row * std::size_t(out.height));
    for (int y = 0; y < out.height; ++y) out.pixels.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), row);
    return out;
}

void use_qt_image_reader() { set_image_file_reader(read_image_file_with_qt); }

}  // namespace plat
