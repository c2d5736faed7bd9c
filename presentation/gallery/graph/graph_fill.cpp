/*
 * Draws a graph's polygons, texts and point symbols on the current surface. Corners are first
 * collected in a shared buffer through set_polygon or add_polygon_point, and the caller sets
 * DrawColor for a solid fill. FillGraphPolygon then consumes the buffer as an outline, a solid
 * fill or a pattern, depending on FillShapes, ColorDevice and the pattern index. Since buffer,
 * count and colour are shared state, nothing else may collect corners between filling the buffer
 * and drawing it.
 */
#include "presentation/gallery/graph/graph_fill.h"

#include <algorithm>
#include <vector>

#include "platform/output/painter_canvas.h"
#include "presentation/components/read/graph_markers.h"
#include "presentation/gallery/drawing/gdi_canvas.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/graph/graph_state.h"

namespace gallery {

Integer PolygonPointCount = 0;

namespace {

// The seven fills as they are drawn, X black and . white, top row first.
constexpr const char* kPatterns[7][8] = {
    {".X...X..", "........", "...X...X", "........", ".X...X..", "........", "...X...X", "........"},
    {"X.X.X.X.", ".X...X..", "X.X.X.X.", "...X...X", "X.X.X.X.", ".X...X..", "X.X.X.X.", "...X...X"},
    {"X.......", "........", "........", "........", "....X...", "........", "........", "........"},
    {"XXX..XXX", "XX....XX", "X..XX..X", "..XXXX..", "..XXXX..", "X..XX..X", "XX....XX", "XXX..XXX"},
    {"........", "........", "...X....", "..XXX...", "...X....", "........", "........", "........"},
    {"..XX....", "..XX....", "XX..XX..", "XX..XX..", "..XX....", "..XX....", "........", "........"},
    {"XXXX....", "XXXX....", "..XX....", "..XX....", "....XX..", "....XX..", "....XXXX", "....XXXX"},
};

// Each X sets the bit 0x80 shifted right by its column, so the row ".X...X.." becomes 0x40 | 0x04
// = 0x44.
std::array<std::array<std::uint8_t, 8>, 7> pattern_bits() {
    std::array<std::array<std::uint8_t, 8>, 7> bits{};
    for (std::size_t n = 0; n < 7; ++n)
        for (std::size_t row = 0; row < 8; ++row)
            for (std::size_t x = 0; x < 8; ++x)
                if (kPatterns[n][row][x] == 'X') bits[n][row] = static_cast<std::uint8_t>(bits[n][row] | (0x80 >> x));
    return bits;
}

// Limits before narrowing: a corner at 40000 becomes 32767 instead of wrapping to a negative
// coordinate.
Integer clamp16(Long v) { return static_cast<Integer>(std::clamp<Long>(v, -32768, 32767)); }

void draw_polygon(GallerySurface& s) {
    // The count is a global that others can set directly, so it is held to the buffer's 3000
    // corners here again. The buffer counts from 1, the vector from 0.
    const Integer n = std::clamp<Integer>(PolygonPointCount, 0, 3000);
    std::vector<plat::Point> points;
    points.reserve(std::size_t(n));
    for (Integer k = 1; k <= n; ++k) points.push_back({double(PolygonPoints(k).x), double(PolygonPoints(k).y)});
    const int counts[1] = {n};
    PolyPolygon(s, points, counts);
}

void solid_fill() {
    GallerySurface& s = CurrentSurface();
    plat::PainterCanvas& c = s.canvas();
    if (Printing) {
        PreparePrinterPage();
        c.SetForeColor(0);
    } else {
        c.SetForeColor(GraphTextColor);
    }
    // FillShapes 1 gives style 0, the same style pattern_fill sets for its brush; an even value
    // would give 1.
    c.SetFillStyle(static_cast<Integer>((FillShapes + 1) % 2));
    c.SetFillColor(DrawColor);
    draw_polygon(s);
}

// The pattern brush: black where the pattern is set, white between, drawn with the pen the
// device has; the fill it replaces is put back.
void pattern_fill(Integer n) {
    GallerySurface& s = CurrentSurface();
    plat::PainterCanvas& c = s.canvas();
    const Long colour = c.FillColor();
    const Integer style = c.FillStyle();
    SetFillPattern(fill_pattern(n));
    c.SetFillColor(0);
    c.SetFillStyle(0);
    draw_polygon(s);
    // The pattern is removed before the saved colour and style return, so that it does not carry
    // over into later fills.
    SetFillPattern(std::nullopt);
    c.SetFillColor(colour);
    c.SetFillStyle(style);
}

}  // namespace

const std::array<std::uint8_t, 8>& fill_pattern(Integer n) {
    // Built on the first call and kept, so the returned reference stays valid afterwards.
    static const auto bits = pattern_bits();
    // Slots past the seven take the last pattern, as their colours take the last slot.
    return bits[std::size_t(std::clamp<Integer>(n, 1, 7) - 1)];
}

void set_polygon(std::initializer_list<PolyPoint> corners) {
    PolygonPointCount = 0;
    for (const PolyPoint& p : corners) add_polygon_point(p.x, p.y);
}

void add_polygon_point(Long x, Long y) {
    // Corners past the 3000th are dropped silently, and the polygon is drawn from those already
    // stored.
    if (PolygonPointCount >= 3000) return;
    ++PolygonPointCount;
    PolygonPoints(PolygonPointCount) = {x, y};
}

void FillGraphPolygon(Integer patternIndex) {
    if (FillShapes == 0)
        DrawPolygonOutline();
    else if (ColorDevice == -1 || patternIndex < 1)
        solid_fill();
    else
        pattern_fill(patternIndex);
    // An outline request lasts for one polygon: a caller that wants another outline must set
    // FillShapes to 0 again.
    FillShapes = 1;
}

// Overwrites DrawColor with the text colour, so a caller that needs its own colour afterwards must
// set it again.
void DrawPolygonOutline() {
    DrawColor = GraphTextColor;
    const Integer n = std::clamp<Integer>(PolygonPointCount, 0, 3000);
    auto line = [](const PolyPoint& a, const PolyPoint& b) {
        DrawLineOrBox(clamp16(a.x), clamp16(a.y), clamp16(b.x), clamp16(b.y), DrawColor, 0);
    };
    for (Integer k = 1; k < n; ++k) line(PolygonPoints(k), PolygonPoints(k + 1));
    if (n < 2) return;
    // The closing edge is drawn only if the last corner differs from the first, so a polygon that
    // already repeats its first corner gets no zero-length line.
    const PolyPoint first = PolygonPoints(1), last = PolygonPoints(n);
    if (last.x != first.x || last.y != first.y) line(last, first);
}

void MeasureText(const std::string& text, Integer& width) {
    width = text.empty() ? Integer(0) : nearest(DeviceTextWidth(CurrentSurface(), text));
}

void PrintGraphText(const std::string& text, Integer y, Integer x) {
    // A text height of 0 is how SetupGraphFonts says that the graph has no texts. Note that y
    // comes before x in the parameters.
    if (text.empty() || GraphTextHeight == 0) return;
    GallerySurface& s = CurrentSurface();
    plat::PainterCanvas& c = s.canvas();
    c.SetForeColor(Printing ? 0 : GraphTextColor);
    c.SetCurrentX(x);
    c.SetCurrentY(y);
    DeviceText(s, text);
}

void DrawSeriesSymbol(Integer slot, Integer x, Integer y) {
    if (ColorDevice == -1 || slot < 1 || slot > 7) return;
    DrawColor = QBColor(15);
    // The marker shapes scale with the graph: at a width of 1000, one marker unit is 4 device
    // units.
    const double s = GraphWidth * 0.004;
    PolygonPointCount = 0;
    for (const KestBSKRead::MarkerPoint& u : KestBSKRead::kLineMarkers[slot - 1]) add_polygon_point(nearest(x + u.x * s), nearest(y + u.y * s));
    // An index below 1 selects the solid fill even without colour, so the symbol is filled with
    // the white set above.
    FillGraphPolygon(-1);
}

}  // namespace gallery
