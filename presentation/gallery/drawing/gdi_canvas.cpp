/*
 * Draws rounded boxes, groups of polygons and lines, and text straight on the surface's painter,
 * taking colours, pen width, fill and font from the canvas at the moment of the call. Shapes pass
 * through one helper that sets up the pen and brush and restores the painter afterwards. Text is
 * placed from font metrics in thousandths of the font size: device text uses the canvas's own
 * font, while stretched text is given its face and cell size by the caller. The fill pattern is
 * shared by all surfaces and stays in force until it is replaced or cleared.
 */
#include "presentation/gallery/drawing/gdi_canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/output/font_library.h"
#include "platform/output/glyph_text.h"
#include "platform/output/painter_canvas.h"
#include "platform/report_fonts.h"
#include "presentation/gallery/drawing/surface.h"
#include "runtime/strings.h"

namespace gallery {
namespace {


std::optional<std::array<std::uint8_t, 8>> g_fill_pattern;

// Arial Narrow's twin is not among the platform's families: its faces are loaded here, once,
// and kept to the end of the process (a font must not outlive the application it belongs to).
const plat::FontMetrics* narrow_metrics(bool bold, bool italic) {
    static auto* loaded = new std::map<int, plat::FontMetrics*>;
    const int key = (bold ? 1 : 0) + (italic ? 2 : 0);
    // A load that fails leaves a null entry, so the next request for that style tries the file
    // again.
    plat::FontMetrics*& m = (*loaded)[key];
    if (!m) {
        const char* style = bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular");
        try {
            m = new plat::FontMetrics(plat::report_font_file(std::string("LiberationSansNarrow-") + style + ".ttf"));
        } catch (const rt::Error&) {
            return nullptr;
        }
    }
    return m;
}

// The mean of the space and the 26 small letters, in thousandths of the font size; stretch_of
// compares the wanted character width with it.
double average_width(const plat::FontMetrics& m) {
    double sum = m.width(' ');
    for (unsigned char c = 'a'; c <= 'z'; ++c) sum += m.width(c);
    return sum / 27.0;
}

QBrush fill_brush(const plat::PainterCanvas& c) {
    // Any fill style but 0 means no fill at all, even when a pattern is set.
    if (c.FillStyle() != 0) return Qt::NoBrush;
    const QColor colour = plat::to_qcolor(c.FillColor());
    if (!g_fill_pattern) return QBrush(colour);
    QImage tile(8, 8, QImage::Format_RGB32);
    // The first byte is the top row and its highest bit the leftmost pixel, so a row of 0x81
    // colours only the two end pixels. Clear bits paint white over what lies beneath.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, ((*g_fill_pattern)[std::size_t(y)] >> (7 - x)) & 1 ? colour.rgb() : qRgb(255, 255, 255));
    return QBrush(tile);
}

// Draws with the canvas's pen and fill, without smoothing, as the devices always drew.
template <class F>
void with_pen_and_fill(GallerySurface& s, bool filled, F&& draw) {
    plat::PainterCanvas& c = s.canvas();
    QPainter& p = s.qpainter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // The width is kept at 1 or more because Qt takes 0 as a cosmetic pen, which ignores the
    // painter's scaling.
    p.setPen(QPen(plat::to_qcolor(c.ForeColor()), std::max<int>(1, c.DrawWidth()), Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    p.setBrush(filled ? fill_brush(c) : QBrush(Qt::NoBrush));
    draw(p);
    p.restore();
}

// Points to pixels: 15 twips a pixel is 96 pixels an inch, so 12 points become 16 pixels.
double font_pixels(GallerySurface& s) {
    plat::PainterCanvas& c = s.canvas();
    return c.FontSize() * (1440.0 / c.TwipsPerPixelY()) / 72.0;
}

const plat::FontMetrics& canvas_metrics(GallerySurface& s) {
    plat::PainterCanvas& c = s.canvas();
    return face_metrics(c.FontName(), c.FontBold(), c.FontItalic());
}

// The factor from natural to wanted average width. With an average of 500 thousandths at size 20 a
// character is 10 pixels wide, so a char_width of 12 gives 1.2.
double stretch_of(const plat::FontMetrics& m, double size, double char_width) {
    return char_width > 0 ? char_width * 1000.0 / (average_width(m) * size) : 1.0;
}

// Finds the font size whose ascent and descent together fill the cell: with 900 and 200
// thousandths, a cell of 22 pixels needs size 20.
double cell_size(const plat::FontMetrics& m, double cell_height) {
    return cell_height * 1000.0 / (m.ascent() + m.descent());
}

}  // namespace

const plat::FontMetrics& face_metrics(const std::string& face, bool bold, bool italic) {
    // When the narrow face cannot be loaded, the request goes on to the platform's own choice for
    // that name.
    if (rt::LCase(face) == "arial narrow")
        if (const plat::FontMetrics* m = narrow_metrics(bold, italic)) return *m;
    return plat::font_metrics(plat::canvas_font_face(face, bold, italic));
}

void SetFillPattern(std::optional<std::array<std::uint8_t, 8>> rows) { g_fill_pattern = rows; }

void RoundRect(GallerySurface& s, double x1, double y1, double x2, double y2, double corner_w, double corner_h) {
    with_pen_and_fill(s, true, [&](QPainter& p) {
        // The corner sizes are whole widths and heights of the corner ellipse, while Qt wants
        // radii, hence the halves. Normalizing lets the two corners come in either order.
        p.drawRoundedRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized(), corner_w / 2, corner_h / 2,
                          Qt::AbsoluteSize);
    });
}

// `counts` cuts `points` into consecutive polygons. All go into one path, so the winding rule
// works across them: one lying inside another leaves a hole if it runs the opposite way round. If
// the points run out early, the remaining polygons are short or empty.
void PolyPolygon(GallerySurface& s, std::span<const plat::Point> points, std::span<const int> counts) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    std::size_t at = 0;
    for (int n : counts) {
        QPolygonF polygon;
        for (int i = 0; i < n && at < points.size(); ++i, ++at) polygon << QPointF(points[at].x, points[at].y);
        if (polygon.isEmpty()) continue;
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    with_pen_and_fill(s, true, [&](QPainter& p) { p.drawPath(path); });
}

// Cuts up the points as PolyPolygon does, but leaves each line open and unfilled.
void PolyPolyline(GallerySurface& s, std::span<const plat::Point> points, std::span<const int> counts) {
    with_pen_and_fill(s, false, [&](QPainter& p) {
        std::size_t at = 0;
        for (int n : counts) {
            QPolygonF line;
            for (int i = 0; i < n && at < points.size(); ++i, ++at) line << QPointF(points[at].x, points[at].y);
            p.drawPolyline(line);
        }
    });
}

double DeviceTextWidth(GallerySurface& s, std::string_view text) {
    return canvas_metrics(s).string_width(text, font_pixels(s));
}

double DeviceTextHeight(GallerySurface& s) {
    const plat::FontMetrics& m = canvas_metrics(s);
    return (m.ascent() + m.descent()) * font_pixels(s) / 1000.0;
}

void DeviceText(GallerySurface& s, std::string_view text) {
    plat::PainterCanvas& c = s.canvas();
    const plat::FontMetrics& m = canvas_metrics(s);
    const double px = font_pixels(s), width = m.string_width(text, px);
    // The glyphs are drawn from their baseline, which lies one ascent below the current position.
    const QPointF baseline(c.CurrentX(), c.CurrentY() + m.ascent() * px / 1000.0);
    QPainter& p = s.qpainter();
    p.save();
    p.setPen(plat::to_qcolor(c.ForeColor()));
    plat::draw_glyph_text(p, m, px, baseline, text, false);
    if (c.FontUnderline()) {
        // The underline is a filled bar centred on the font's underline position and at least one
        // pixel thick, so it survives at small sizes.
        const double t = std::max(1.0, m.underline_thickness() * px / 1000.0);
        p.fillRect(QRectF(baseline.x(), baseline.y() + m.underline_position() * px / 1000.0 - t / 2, width, t),
                   plat::to_qcolor(c.ForeColor()));
    }
    p.restore();
    // Only x moves on, so a following call continues on the same line.
    c.SetCurrentX(c.CurrentX() + width);
}

// Uses the same size and stretch as DrawStretchedText, so the width found here is the width drawn
// there; change the two together.
double FittedTextWidth(std::string_view text, const std::string& face, bool bold, bool italic, double cell_height,
                       double char_width) {
    const plat::FontMetrics& m = face_metrics(face, bold, italic);
    const double size = cell_size(m, cell_height);
    return m.string_width(text, size) * stretch_of(m, size, char_width);
}

void DrawStretchedText(GallerySurface& s, std::string_view text, const std::string& face, bool bold, bool italic,
                       bool underline, double cell_height, double char_width, double x1, double y1, double x2,
                       int alignment, plat::Color color) {
    const plat::FontMetrics& m = face_metrics(face, bold, italic);
    const double size = cell_size(m, cell_height), stretch = stretch_of(m, size, char_width);
    const double width = m.string_width(text, size) * stretch;
    double x = x1;
    // Alignment 1 centres and 2 sets to the right; anything else starts at x1 and ignores x2.
    // Between 10 and 210 a width of 120 centres at 50.
    if (alignment == 1) x = (x1 + x2 - width) / 2;
    if (alignment == 2) x = x2 - width;
    QPainter& p = s.qpainter();
    p.save();
    p.setPen(plat::to_qcolor(color));
    // Moving comes before scaling, so the stretch widens the glyphs without shifting where the
    // line starts.
    p.translate(x, y1 + m.ascent() * size / 1000.0);
    p.scale(stretch, 1.0);
    plat::draw_glyph_text(p, m, size, QPointF(0, 0), text, false);
    if (underline) {
        const double t = std::max(1.0, m.underline_thickness() * size / 1000.0);
        // The painter multiplies this width by the stretch, so it is divided out first: 120 pixels
        // at 1.2 is given as 100.
        p.fillRect(QRectF(0, m.underline_position() * size / 1000.0 - t / 2, width / stretch, t),
                   plat::to_qcolor(color));
    }
    p.restore();
}

}  // namespace gallery
