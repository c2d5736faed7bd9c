#include "presentation/gallery/drawing/primitives.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/gdi_canvas.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery {
namespace {

constexpr Long kQBColors[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
                                0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Starts the printer's page before anything is drawn on it: a blank printed at the top.
void begin_printer_page() {
    plat::PainterCanvas& s = Surface();
    s.SetCurrentY(0);
    s.Print(" ");
}

}  // namespace

Long QBColor(Integer n) { return kQBColors[std::clamp<Integer>(n, 0, 15)]; }

void PreparePrinterPage() {
    if (!Printing) return;
    try {
        begin_printer_page();
        plat::PainterCanvas& s = Surface();
        s.SetDrawMode(13);
        s.SetDrawStyle(0);
        s.SetFillColor(QBColor(4));
    } catch (const rt::Error&) {
        // The page is begun by the next drawing call as well.
    }
}

Long DeviceColor(Integer index) {
    // An index outside the tables takes the colour of index 1, as shape items do.
    if (index < 0 || index > 150) index = 1;
    if (Printing || DeviceColors > 256) return ColorTable(index);
    return QBColor(ColorQBNumber(index));
}

void DrawLineOrBox(Integer x1, Integer y1, Integer x2, Integer y2, Long colour, Integer mode) {
    if (mode < 0 || mode > 2) return;
    if (mode == 2) PreparePrinterPage();
    plat::PainterCanvas& s = Surface();
    if (mode == 0) {
        s.Line(x1, y1, x2, y2, colour);
        return;
    }
    if (mode == 1) {
        s.SetFillStyle(1);
        s.Line(x1, y1, x2, y2, colour, plat::LineShape::box);
        return;
    }
    s.SetFillColor(colour);
    s.SetFillStyle(0);
    s.Line(x1, y1, x2, y2, colour, plat::LineShape::filled_box);
    s.SetFillStyle(1);
}

// fault: (w + 9) x w is taken in 32 bits: in 16 bits a width code above 176 overflows, an
// error that stops the page.
Integer device_pen_width(Integer w) {
    if (Printing) return std::max<Integer>(1, nearest(double((Long{w} + 9) * w) / TwipsPerPixelX));
    return std::max<Integer>(1, nearest(ZoomX * w));
}

void SetDrawWidth(Integer w) { Surface().SetDrawWidth(device_pen_width(w)); }

// fault: past 20 twips a pixel 10 twips round to a pen of 0, which the device refuses with an
// error that stops the page; the pen is at least a pixel.
void ResetDrawWidth() { Surface().SetDrawWidth(Printing ? std::max<Integer>(1, nearest(10 / TwipsPerPixelX)) : 1); }

Integer rounded_corner(Integer w, Integer h) {
    const double lo = std::min(w, h), hi = std::max(w, h);
    return std::max<Integer>(1, nearest(0.6 * lo - 0.1 * hi / lo));
}

void DrawOvalShape() {
    const Integer w = std::max<Integer>(2, static_cast<Integer>(std::abs(ItemX2 - ItemX1)));
    const Integer h = std::max<Integer>(2, static_cast<Integer>(std::abs(ItemY2 - ItemY1)));
    const Integer corner = ItemStyle == 21 ? rounded_corner(w, h) : 0;
    plat::PainterCanvas& s = Surface();
    if (Printing) begin_printer_page();
    s.SetDrawMode(13);
    s.SetDrawStyle(0);
    const Integer fill_style = static_cast<Integer>((FillShapes + 1) % 2);
    if (ColorDevice != -1) OutlineColor = ColorTable(10);
    PreparePrinterPage();
    s.SetForeColor(OutlineColor);
    s.SetFillColor(DrawColor);
    s.SetFillStyle(fill_style == 0 ? 0 : 1);
    // A degenerate item box still draws its 2 x 2 shape.
    const Integer x2 = ItemX1 + (ItemX2 >= ItemX1 ? w : -w), y2 = ItemY1 + (ItemY2 >= ItemY1 ? h : -h);
    RoundRect(CurrentSurface(), ItemX1, ItemY1, x2, y2, corner ? corner : w, corner ? corner : h);
    s.SetFillStyle(1);
}

void DrawPolygonSet() {
    std::vector<plat::Point> points;
    std::vector<int> counts;
    Long at = 1;
    for (Integer k = 1; k <= PolygonCount; ++k) {
        counts.push_back(static_cast<int>(PolygonSizes(k)));
        for (Long i = 0; i < PolygonSizes(k); ++i, ++at)
            points.push_back({double(PolygonPoints(at).x), double(PolygonPoints(at).y)});
    }
    plat::PainterCanvas& s = Surface();
    if ((FillShapes + 1) % 2 == 1) {
        s.SetForeColor(OutlineColor);
        PolyPolyline(CurrentSurface(), points, counts);
        return;
    }
    PreparePrinterPage();
    s.SetForeColor(OutlineColor);
    s.SetFillColor(DrawColor);
    s.SetFillStyle(0);
    PolyPolygon(CurrentSurface(), points, counts);
    s.SetFillStyle(1);
}

void FillCodePolygon(Integer& n) {
    plat::PainterCanvas& s = Surface();
    if (Printing) begin_printer_page();
    s.SetDrawMode(13);
    s.SetDrawStyle(0);
    OutlineColor = DeviceColor(ItemColor);
    if (ColorDevice != -1) OutlineColor = ColorTable(10);
    Long k = 0;
    for (Integer j = 1; j <= n; j = static_cast<Integer>(j + 2)) PolygonPoints(++k) = {ShapeCodes(j), ShapeCodes(j + 1)};
    PolygonPoints(++k) = {ShapeCodes(1), ShapeCodes(2)};
    PolygonSizes(1) = k;
    FillShapes = 1;
    PolygonCount = 1;
    DrawPolygonSet();
    s.SetFillStyle(1);
}

}  // namespace gallery
