#pragma once
// Text drawn glyph by glyph at the positions the face's rounded widths give, so
// a text ends exactly where its measured width says it does, on every device.
#include <QPointF>
#include <string_view>

class QPainter;

namespace plat {

class FontMetrics;

// Draws a Windows-1252 text at `size` (in the painter's units) with its baseline
// starting at `origin`, in the font file the metrics were read from. With `y_up` the
// painter's y axis points upward, and the glyphs are turned upright.
void draw_glyph_text(QPainter& painter, const FontMetrics& metrics, double size,
                     QPointF origin, std::string_view text, bool y_up);

}  // namespace plat
