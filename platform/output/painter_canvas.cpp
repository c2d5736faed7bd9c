/*
 * Carries out the drawing vocabulary on a QPainter. Coordinates arrive in scale units, are
 * multiplied by the pixels per unit of their axis and drawn in pixels; measurements are divided by
 * the same factor on the way back. Measuring and printing text share metrics(), font_pixels() and
 * stretch(), so a text advances by the width TextWidth reports. Pen and brush stay set on the
 * painter between calls, so a member sets the ones it depends on before it draws.
 */
#include "platform/output/painter_canvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "platform/output/font_library.h"
#include "platform/output/glyph_text.h"
#include "runtime/paths.h"

namespace plat {

// Red sits in the low byte: 0xC08040 gives red 64, green 128, blue 192. Bits above the low 24 are
// ignored.
QColor to_qcolor(Color color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The inverse of to_qcolor; the alpha of the colour is lost.
Color from_qcolor(const QColor& color) {
    return static_cast<Color>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

namespace {

// Pixels per scale unit at `dpi` for the scale modes a canvas knows.
double unit_pixels(rt::Integer mode, double dpi) {
    // Dots per inch divided by units per inch: at 600 dpi a twip is 600 / 1440 = 0.417 pixels and
    // a point 8.33.
    switch (mode) {
        case 1: return dpi / 1440.0;  // twips
        case 2: return dpi / 72.0;    // points
        case 3: return 1.0;           // pixels
        case 5: return dpi;           // inches
        case 6: return dpi / 25.4;    // millimetres
        case 7: return dpi / 2.54;    // centimetres
        // Not 0, because callers divide by this factor.
        default: return 1.0;
    }
}

}  // namespace

// Mode 4 is refused because unit_pixels has no size for it. Only the mode changes: a font width
// set earlier keeps its number and is read in the new unit from then on.
void PainterCanvas::SetScaleMode(rt::Integer mode) {
    if (mode < 1 || mode == 4 || mode > 7) rt::raise(380, std::string(class_name()), "Invalid property value");
    scale_mode_ = mode;
}

double PainterCanvas::px_per_unit_x() const { return unit_pixels(scale_mode_, dpi_x()); }
double PainterCanvas::px_per_unit_y() const { return unit_pixels(scale_mode_, dpi_y()); }
// A width of 5100 pixels at 600 dpi is 5100 / (600 / 1440) = 12240 twips.
double PainterCanvas::ScaleWidth() const { return pixel_width() / px_per_unit_x(); }
double PainterCanvas::ScaleHeight() const { return pixel_height() / px_per_unit_y(); }

void PainterCanvas::SetFontSize(double points) {
    if (points <= 0) rt::raise(380, std::string(class_name()), "Invalid property value");
    DeviceSettings::SetFontSize(points);
}

// The width is in device pixels, whatever the scale mode. Zero is refused: Line would hand it to
// Qt as a hairline pen, and PSet would fill an empty square.
void PainterCanvas::SetDrawWidth(rt::Integer width) {
    if (width < 1) rt::raise(380, std::string(class_name()), "Invalid property value");
    draw_width_ = width;
}

// A point is 1/72 inch, so 12 points at 600 dpi are 100 pixels.
double PainterCanvas::font_pixels() const { return FontSize() * dpi_y() / 72.0; }

// Looked up anew on each call, so a change of name, bold or italic holds from the next measurement
// or print.
const FontMetrics& PainterCanvas::metrics() const {
    return font_metrics(canvas_font_face(FontName(), FontBold(), FontItalic()));
}

void PainterCanvas::SetFontWidth(double width) {
    if (width < 0) rt::raise(380, std::string(class_name()), "Invalid property value");
    font_width_ = width;
}

// Wanted average width over natural one. With an average of 500/1000 em at 100 pixels the natural
// width is 50; a font width of 180 twips at 600 dpi is 75 pixels, giving 1.5. The test of
// `natural` prevents a division by zero.
double PainterCanvas::stretch() const {
    const double natural = metrics().average_width() * font_pixels() / 1000.0;
    return font_width_ > 0 && natural > 0 ? font_width_ * px_per_unit_x() / natural : 1.0;
}

double PainterCanvas::TextWidth(std::string_view text) {
    return metrics().string_width(text, font_pixels()) * stretch() / px_per_unit_x();
}

// The height of one line, whatever the text holds, even when it is empty; the sideways stretch has
// no part in it.
double PainterCanvas::TextHeight(std::string_view) {
    const FontMetrics& m = metrics();
    return (m.ascent() + m.descent()) * font_pixels() / 1000.0 / px_per_unit_y();
}

void PainterCanvas::Print(std::string_view text) {
    const FontMetrics& m = metrics();
    const double px = font_pixels();
    const double sx = stretch();
    const double width = m.string_width(text, px) * sx;
    const QPointF top_left(CurrentX() * px_per_unit_x(), CurrentY() * px_per_unit_y());
    QPainter& p = painter();
    // The background goes down before the glyphs, which it would otherwise cover.
    if (!font_transparent_)
        p.fillRect(QRectF(top_left, QSizeF(width, (m.ascent() + m.descent()) * px / 1000.0)), Qt::white);
    // The current position is the top-left corner of the text, while glyphs are placed from the
    // baseline, one ascent lower.
    const QPointF baseline = top_left + QPointF(0, m.ascent() * px / 1000.0);
    p.setPen(to_qcolor(ForeColor()));
    p.save();
    // Moving before scaling keeps the start of the text fixed; in the other order the x offset
    // would be stretched as well.
    p.translate(baseline);
    p.scale(sx, 1.0);
    draw_glyph_text(p, m, px, QPointF(0, 0), text, false);
    p.restore();
    // Drawn after restore(), since `width` already contains the stretch. The bar is centred on the
    // underline position and at least one pixel thick, so it stays visible at small sizes.
    if (FontUnderline()) {
        const double y = baseline.y() + m.underline_position() * px / 1000.0;
        const double t = std::max(1.0, m.underline_thickness() * px / 1000.0);
        p.fillRect(QRectF(baseline.x(), y - t / 2, width, t), to_qcolor(ForeColor()));
    }
    SetCurrentX(CurrentX() + width / px_per_unit_x());
}

void PainterCanvas::Line(double x1, double y1, double x2, double y2, Color color, LineShape shape) {
    QPainter& p = painter();
    const QPointF a(x1 * px_per_unit_x(), y1 * px_per_unit_y());
    const QPointF b(x2 * px_per_unit_x(), y2 * px_per_unit_y());
    // Styles 0 and 6 draw solid, the others all as the same dashes.
    QPen pen(to_qcolor(color), draw_width_, draw_style_ == 0 || draw_style_ == 6 ? Qt::SolidLine : Qt::DashLine,
             Qt::SquareCap, Qt::MiterJoin);
    p.setPen(pen);
    if (shape == LineShape::line) {
        p.drawLine(a, b);
    } else {
        // Normalized so that the corners may come in either order.
        const QRectF box = QRectF(a, b).normalized();
        // A filled box takes the line's colour; an outlined one takes the fill colour, and only
        // when the fill style is 0. Filling comes first so the outline stays on top.
        if (shape == LineShape::filled_box) p.fillRect(box, to_qcolor(color));
        else if (fill_style_ == 0) p.fillRect(box, to_qcolor(fill_color_));
        // Without this, drawRect would fill the box again with a brush left by an earlier polygon.
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    }
    SetCurrentX(x2);
    SetCurrentY(y2);
}

void PainterCanvas::PSet(double x, double y, Color color) {
    const double w = draw_width_;
    // A square of the draw width centred on the pixel: width 3 at x = 10 covers pixels 9 to 11,
    // width 1 just pixel 10.
    painter().fillRect(QRectF(x * px_per_unit_x() - (w - 1) / 2, y * px_per_unit_y() - (w - 1) / 2, w, w),
                       to_qcolor(color));
    SetCurrentX(x);
    SetCurrentY(y);
}

// A clip box still in force limits the clearing too.
void PainterCanvas::Cls() {
    painter().fillRect(QRectF(0, 0, pixel_width(), pixel_height()), Qt::white);
    home();
}

void PainterCanvas::Arc(double cx, double cy, double radius, double from_deg, double to_deg) {
    // A negative sweep is brought round past zero: 350 to 10 gives -340, then 20 degrees. Equal
    // angles give an empty arc, not a circle.
    double sweep = to_deg - from_deg;
    while (sweep < 0) sweep += 360.0;
    const double rx = radius * px_per_unit_x(), ry = radius * px_per_unit_y();
    const QRectF rect(cx * px_per_unit_x() - rx, cy * px_per_unit_y() - ry, 2 * rx, 2 * ry);
    QPainter& p = painter();
    p.setPen(QPen(to_qcolor(ForeColor()), draw_width_));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, so 90 becomes 1440.
    p.drawArc(rect, static_cast<int>(std::lround(from_deg * 16)), static_cast<int>(std::lround(sweep * 16)));
}

bool PainterCanvas::PaintPicture(std::string_view file, double x1, double y1, double x2, double y2) {
    // A depth of 24 is above the limit of 8, so the picture keeps its colours.
    return PaintPictureInColours(file, x1, y1, x2, y2, 24);
}

namespace {

// Bits per pixel of a picture: 1, 4 or 8 with a palette, 24 in true colour.
int picture_bits(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB: return 1;
        // An indexed picture is judged by its palette size: 16 entries count as 4 bits, 17 as 8.
        case QImage::Format_Indexed8: return image.colorCount() <= 2 ? 1 : image.colorCount() <= 16 ? 4 : 8;
        case QImage::Format_Grayscale8: return 8;
        default: return 24;
    }
}

// The 16 standard colours of a 16-colour screen.
QList<QRgb> standard_colours() {
    static const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                   {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                                   {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                   {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    QList<QRgb> table;
    for (const auto& c : rgb) table.push_back(qRgb(c[0], c[1], c[2]));
    return table;
}

}  // namespace

bool PainterCanvas::PaintPictureInColours(std::string_view file, double x1, double y1, double x2, double y2,
                                          int device_bits) {
    if (file.empty()) return false;
    QImage image(QString::fromStdString(rt::resolve_path(file)));
    if (image.isNull()) return false;
    // A 24-bit picture on an 8-bit device is reduced, a 4-bit one there is not, and above 8 device
    // bits none is.
    if (device_bits <= 8 && picture_bits(image) > device_bits) {
        const QImage reduced =
            device_bits < 8 ? image.convertToFormat(QImage::Format_Indexed8, standard_colours(), Qt::ThresholdDither)
                            : image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        // If the conversion fails, the picture is drawn unreduced.
        if (!reduced.isNull()) image = reduced;
    }
    const QRectF box = QRectF(QPointF(x1 * px_per_unit_x(), y1 * px_per_unit_y()),
                              QPointF(x2 * px_per_unit_x(), y2 * px_per_unit_y())).normalized();
    painter().drawImage(box, image);
    return true;
}

void PainterCanvas::Polygon(std::span<const Point> points) {
    QPolygonF poly;
    for (const Point& pt : points) poly << QPointF(pt.x * px_per_unit_x(), pt.y * px_per_unit_y());
    QPainter& p = painter();
    p.setPen(QPen(to_qcolor(ForeColor()), draw_width_));
    p.setBrush(fill_style_ == 0 ? QBrush(to_qcolor(fill_color_)) : QBrush(Qt::NoBrush));
    // Odd-even filling leaves areas the outline encloses twice empty, such as the middle of a
    // five-pointed star.
    p.drawPolygon(poly, Qt::OddEvenFill);
}

void PainterCanvas::PolyPolygon(std::span<const std::vector<Point>> rings) {
    // One path for all rings, so that their windings add up: an inner ring turning against the
    // outer gives 1 - 1 = 0, a hole; turning with it gives 2, filled.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const std::vector<Point>& ring : rings) {
        QPolygonF poly;
        for (const Point& pt : ring) poly << QPointF(pt.x * px_per_unit_x(), pt.y * px_per_unit_y());
        path.addPolygon(poly);
        // addPolygon leaves the ring open; closing it draws the edge from last point to first.
        path.closeSubpath();
    }
    QPainter& p = painter();
    p.setPen(QPen(to_qcolor(ForeColor()), draw_width_));
    p.setBrush(fill_style_ == 0 ? QBrush(to_qcolor(fill_color_)) : QBrush(Qt::NoBrush));
    p.drawPath(path);
}

void PainterCanvas::SetClipBox(double x1, double y1, double x2, double y2) {
    // Replaces the previous box instead of intersecting with it, and is fixed in pixels: a later
    // scale mode does not move it.
    painter().setClipRect(QRectF(QPointF(x1 * px_per_unit_x(), y1 * px_per_unit_y()),
                                 QPointF(x2 * px_per_unit_x(), y2 * px_per_unit_y())).normalized());
}

void PainterCanvas::ClearClip() { painter().setClipping(false); }

}  // namespace plat
