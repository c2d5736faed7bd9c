/*
 * Turns text and signature strings into unpadded RGB pictures held in memory. A signature that
 * does not decode to an image is passed to text_image, so both kinds of input end in rgb_of. The
 * GUI session is started before fonts and painting are touched.
 */
#include "libs/pdf/merge/stamp_images.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QString>

#include "platform/output/gui_session.h"
#include "runtime/cp1252.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBMSMergePDF {
namespace {

StampImage rgb_of(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    StampImage image;
    image.width = rgb.width();
    image.height = rgb.height();
    image.rgb.reserve(std::size_t(image.width) * image.height * 3);
    // QImage pads its scan lines to 4-byte boundaries, so the rows are copied one by one without
    // the padding: a picture 50 pixels wide has 150 bytes of data in a 152-byte line.
    for (int y = 0; y < rgb.height(); ++y)
        image.rgb.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), std::size_t(image.width) * 3);
    return image;
}

QFont font_for(const std::string& font_file, bool fixed_pitch) {
    QFont font(fixed_pitch ? "Liberation Mono" : "Liberation Sans");
    font.setStyleHint(fixed_pitch ? QFont::Monospace : QFont::SansSerif);
    if (rt::Trim(font_file).empty() || !rt::file_exists(font_file)) return font;
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(rt::resolve_path(font_file)));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) font.setFamily(families.front());
    return font;
}

}  // namespace

StampImage text_image(const std::string& text, int width, int height, int size, int baseline,
                      const std::string& font_file, bool fixed_pitch) {
    plat::ensure_gui_session();
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font = font_for(font_file, fixed_pitch);
    // Points become pixels at 96 to the inch in whole numbers: 9 points give 12 pixels, 10 give
    // 13.
    font.setPixelSize(size * 96 / 72);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, baseline, QString::fromStdString(rt::cp1252_to_utf8(text)));
    painter.end();
    return rgb_of(picture);
}

StampImage SignaturePad::SignatureImage(const std::string& signature) const {
    plat::ensure_gui_session();
    const QByteArray text = QByteArray::fromStdString(rt::Replace(rt::Replace(signature, "\r", ""), "\n", ""));
    const QByteArray::FromBase64Result bytes = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    QImage picture;
    // Plain text can happen to be valid Base64, so the decoded bytes must also load as an image
    // before they count as the signature's picture.
    if (bytes && !bytes.decoded.isEmpty() && picture.loadFromData(bytes.decoded) && !picture.isNull())
        return rgb_of(picture);
    return text_image(signature, 500, 100, 24, 64, {}, false);
}

}  // namespace KestBMSMergePDF
