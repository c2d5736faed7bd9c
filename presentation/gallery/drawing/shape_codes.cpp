#include "presentation/gallery/drawing/shape_codes.h"

#include <algorithm>
#include <cmath>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery {
namespace {

using rt::Integer;
using rt::Long;

struct Grid {
    double gx, gy;
    Integer marker;
};

Grid grid_of(Integer kind) {
    switch (kind) {
        case 1: return {2000, 2000, 5000};
        case 2: return {600, 400, 610};
        case 5: return {1, 1, 610};
        default: return {180, 180, 250};
    }
}

// Grey shade of a colour code on a monochrome device.
Integer shade_of_code(Integer b) {
    Integer c = b;
    if (b == 52 || b == 53 || b == 54) c = 9;
    else if (b == 55 || b == 56) c = 0;
    else if (b > 9) c = static_cast<Integer>(((c - 10) % 7) + 1);
    static const char digits[] = "7752316400";
    // fault: a negative colour code gives a digit before the table's start, a read out of bounds.
    return static_cast<Integer>(digits[std::clamp<Integer>(c, 0, 9)] - '0');
}

// fault: a colour code outside the map (0 to 150) reads past it, an error that stops the page;
// it takes the nearest entry.
Integer colour_index(Integer code) { return ColorCodeMap(std::clamp<Integer>(code, 0, 150)); }

class Interpreter {
public:
    Interpreter(Integer kind, Integer count) : kind_(kind), count_(count), grid_(grid_of(kind)) {}

    void run() {
        const Integer M = grid_.marker;
        prepare();
        Long i = 1;
        while (i < count_) {
            const Integer a = code(i), b = code(i + 1);
            i += 2;
            if (a == M) {
                start_polygon(b, code(i));
                ++i;
            } else if (a == M + 1) {
                if (FillShapes == 0) flush();
                FillShapes = static_cast<Integer>((FillShapes + 1) % 2);
                if (kind_ == 1) {
                    set_outline(b);
                    ++i;
                } else {
                    --i;
                }
            } else if (a == M + 2) {
                if (FillShapes == 0 && n_ > 0) flush();
                set_colour(b);
            } else if (a == M + 3) {
                end_group(i);
                i += kind_ == 1 ? 6 : 3;
                flush();
            } else if (add_point(a, b)) {
                ++n_;
            }
        }
        if (FillShapes == 0) flush();
        Surface().SetFillStyle(1);
    }

private:
    // fault: a stream whose last record runs past the 20000 codes would read past the buffer;
    // a code past it reads as 0.
    Integer code(Long i) const { return i >= 1 && i <= 20000 ? ShapeCodes(i) : Integer(0); }

    void prepare() {
        plat::PainterCanvas& s = Surface();
        s.SetDrawMode(13);
        s.SetDrawStyle(0);
        if (Printing) {
            s.SetCurrentY(0);
            s.Print(" ");
        }
        if (kind_ == 5) {
            sx_ = sy_ = 10000;
            OutlineColor = DrawColor;
        } else {
            sx_ = static_cast<Long>(std::nearbyint((ItemX2 - ItemX1) / grid_.gx * 10000));
            sy_ = static_cast<Long>(std::nearbyint((ItemY2 - ItemY1) / grid_.gy * 10000));
        }
        PolygonCount = 0;
        PolygonSizes(0) = 0;
    }

    // fault: a stream past the 3000 points of the buffer would write past it; the stream is cut
    // there (false), and the polygon counts only the points it holds.
    bool add_point(Integer x, Integer y) {
        if (total_ >= 3000) return false;
        ++total_;
        // fault: a point placed far outside the box overflows the 16 bits it is stored in, an
        // error that stops the page; it stays far outside, held to 16 bits.
        auto place = [](Integer start, Integer v, Long scale) {
            const long long p = start + (static_cast<long long>(v) * scale) / 10000;
            return static_cast<Long>(std::clamp<long long>(p, -32768, 32767));
        };
        PolygonPoints(total_) = {place(ItemX1, x, sx_), place(ItemY1, y, sy_)};
        return true;
    }

    void start_polygon(Integer x, Integer y) {
        if (PolygonCount >= 1) PolygonSizes(PolygonCount) = n_;
        // fault: past the 1000 polygon sizes the count would write past its table; the points
        // of later polygons join the last one.
        if (PolygonCount < 1000) ++PolygonCount;
        n_ = add_point(x, y) ? 1 : 0;
    }

    void flush() {
        if (PolygonCount >= 1) PolygonSizes(PolygonCount) = n_;
        if (PolygonCount >= 1) DrawPolygonSet();
        n_ = 0;
        PolygonCount = 0;
        total_ = 0;
    }

    void set_outline(Integer mode) {
        if (ColorDevice != -1) mode = 1;
        OutlineColor = mode == 0 ? DeviceColor(style_colour_) : mode == 2 ? ColorTable(1) : ColorTable(10);
    }

    void set_colour(Integer b) {
        ItemColor = colour_index(b);
        DrawColor = ColorTable(ItemColor);
        OutlineColor = DeviceColor(ItemColor);
        if (ColorDevice != -1) {
            DrawColor = GreyLevels(shade_of_code(b));
            OutlineColor = ColorTable(10);
        }
    }

    void end_group(Long i) {
        if (kind_ == 1) {
            style_colour_ = colour_index(code(i + 2));
            DrawColor = ColorTable(style_colour_);
            const Integer shade = static_cast<Integer>(code(i + 3) - 1);
            set_outline(code(i + 4));
            // fault: a shade outside the eight grey levels reads past their table; it takes the
            // nearest.
            if (!ColorDevice) DrawColor = GreyLevels(std::clamp<Integer>(shade, 0, 7));
            return;
        }
        if (kind_ == 2 || kind_ == 4) OutlineColor = ColorTable(10);
        if (ColorDevice != -1) OutlineColor = ColorTable(10);
    }

    Integer kind_;
    Long count_;
    Grid grid_;
    Long sx_ = 0, sy_ = 0;
    Long n_ = 0, total_ = 0;
    Integer style_colour_ = 0;
};

}  // namespace

void DrawShapeCodes(Integer& kind, Integer& count, Integer& /*fill*/) { Interpreter(kind, count).run(); }

}  // namespace gallery
