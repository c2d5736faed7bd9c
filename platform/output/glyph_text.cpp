#include "platform/output/glyph_text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include "platform/output/font_library.h"

namespace plat {

void draw_glyph_text(QPainter& painter, const FontMetrics& metrics, double size,
                     QPointF origin, std::string_view text, bool y_up) {
    if (text.empty() || size <= 0) return;
    QRawFont raw = metrics.raw();
    raw.setPixelSize(size);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(static_cast<qsizetype>(text.size()));
    positions.reserve(static_cast<qsizetype>(text.size()));
    long units = 0;
    for (unsigned char c : text) {
        glyphs.append(metrics.glyph(c));
        positions.append(QPointF(static_cast<double>(units) * size / 1000.0, 0.0));
        units += metrics.width(c);
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.save();
    painter.translate(origin);
    if (y_up) painter.scale(1.0, -1.0);
    painter.drawGlyphRun(QPointF(0, 0), run);
    painter.restore();
}

}  // namespace plat
