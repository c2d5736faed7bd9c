/*
 * Plays a page change by covering the old picture piece by piece with the new page's ground
 * colour. The effect number in ItemSize picks the routine and, for paired effects, its direction.
 * The moving effects draw a black line ahead of the filled strip, and the next strip must cover
 * that line, so step, strip width and line position belong together. There are no pauses here: the
 * pace is that of the drawing itself.
 */
#include "presentation/gallery/drawing/page_effects.h"

#include <algorithm>
#include <random>
#include <vector>

#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/page_definitions.h"

namespace gallery {
namespace {

void line(Integer x1, Integer y1, Integer x2, Integer y2) { DrawLineOrBox(x1, y1, x2, y2, 0, 0); }
void strip(Integer x1, Integer y1, Integer x2, Integer y2) { DrawLineOrBox(x1, y1, x2, y2, BackColor1, 2); }
// Positions are worked out in int and cut to the Integer range here, so a step past the edge
// cannot wrap round.
Integer i16(int v) { return static_cast<Integer>(std::clamp(v, -32768, 32767)); }

// Grows in 51 steps of 2 percent, from a point to the full rectangle. The black outline lies one
// pixel outside the fill, so the next, larger fill wipes it out; the last outline stays.
void box_from_centre(Integer x1, Integer y1, Integer x2, Integer y2) {
    const Integer cx = nearest((x1 + x2) * 0.5), cy = nearest((y1 + y2) * 0.5);
    for (int u = 0; u <= 100; u += 2) {
        const double s = u / 100.0;
        const Integer l = nearest(s * (x1 - cx)), t = nearest(s * (y1 - cy));
        const Integer r = nearest(s * (x2 - cx)), b = nearest(s * (y2 - cy));
        DrawLineOrBox(i16(cx + l - 1), i16(cy + t - 1), i16(cx + r + 1), i16(cy + b + 1), 0, 1);
        strip(i16(cx + l), i16(cy + t), i16(cx + r), i16(cy + b));
    }
}

void vertical_wipe(Integer x1, Integer x2, Integer H, bool rightwards) {
    if (rightwards)
        for (int x = x1; x <= x2; x += 6) {
            // The line lies one pixel beyond the strip: from x = 0 it is at 7 while the strip ends
            // at 6, and the next strip, 6 to 12, covers it.
            line(i16(x + 7), 0, i16(x + 7), H);
            strip(i16(x), 0, i16(x + 6), H);
        }
    else
        for (int x = x2; x >= x1; x -= 6) {
            line(i16(x - 7), 0, i16(x - 7), H);
            strip(i16(x), 0, i16(x - 6), H);
        }
}

void horizontal_wipe(Integer y1, Integer y2, Integer W, bool downwards) {
    if (downwards)
        for (int y = y1; y <= y2 - 2; y += 2) {
            line(0, i16(y + 3), W, i16(y + 3));
            strip(0, i16(y), W, i16(y + 2));
        }
    else
        for (int y = y2; y >= y1 + 2; y -= 2) {
            line(0, i16(y - 3), W, i16(y - 3));
            strip(0, i16(y), W, i16(y - 2));
        }
}

void two_vertical_wipes(Integer x1, Integer x2, Integer W, Integer H, bool outwards) {
    // Inwards the strips start at both edges and meet in the middle; outwards the offset of half
    // the width starts them at the middle.
    const Integer half = nearest(W / 2.0), o = outwards ? half : Integer(0);
    for (int i = 0; i <= half; i += 7) {
        const int a = x1 + i + o, b = x2 - i - o;
        // Here the line falls on the strip's own edge, so it must be drawn after the strip.
        strip(i16(a), 0, i16(a + 7), H);
        line(i16(a + 7), 0, i16(a + 7), H);
        strip(i16(b), 0, i16(b - 7), H);
        line(i16(b - 7), 0, i16(b - 7), H);
    }
}

void two_horizontal_wipes(Integer y1, Integer y2, Integer W, Integer H, bool outwards) {
    const Integer half = nearest(H / 2.0), o = outwards ? half : Integer(0);
    for (int i = 0; i <= half; i += 3) {
        const int a = y1 + i + o, b = y2 - i - o;
        strip(0, i16(a), W, i16(a + 3));
        line(0, i16(a + 3), W, i16(a + 3));
        strip(0, i16(b), W, i16(b - 3));
        line(0, i16(b - 3), W, i16(b - 3));
    }
}

// Every tile of the page painted once, in a random order. The tiles not yet painted are
// listed in the shape-code buffer, which a dissolve leaves overwritten.
void dissolve(int columns, int rows) {
    // Adding a half before rounding makes tiles large enough to leave no gaps: 720 / 50 = 14.4
    // becomes 15.
    const int tw = nearest(double(PageSize[0]) / columns + 0.5), th = nearest(double(PageSize[1]) / rows + 0.5);
    // fault: past the 20000 entries of the buffer the list would be written past its end; the
    // tiles past them are left to the page's background, drawn next.
    Long left = std::min<Long>(Long{columns} * rows, 20000);
    for (Long i = 1; i <= left; ++i) ShapeCodes(i) = static_cast<Integer>(i - 1);
    std::mt19937 pick{std::random_device{}()};
    while (left > 0) {
        const Long at = std::uniform_int_distribution<Long>(1, left)(pick);
        const int tile = ShapeCodes(at);
        // The last unpainted tile moves into the freed slot, so the list stays without holes and
        // no tile is drawn twice. With tiles 0, 1, 2 and slot 1 picked, the list becomes 2, 1.
        ShapeCodes(at) = ShapeCodes(left);
        --left;
        const int j = tile % columns, k = tile / columns;
        int y = k * th;
        // A tile hanging over the bottom is moved up to end at the edge: with 20-pixel tiles on
        // 960, row 48 starts at 940 instead of 960.
        if (y + th > PageSize[1]) y = PageSize[1] - th;
        strip(i16(j * tw), i16(y), i16(j * tw + tw), i16(y + th));
    }
}

}  // namespace

void DrawPageEffect(Integer x1, Integer y1, Integer x2, Integer y2) {
    const Integer W = static_cast<Integer>(x2 - x1), H = static_cast<Integer>(y2 - y1);
    // Of each pair the number compared here runs rightwards, downwards or outwards. Dissolves
    // cover the page size, not the given rectangle, and other numbers draw nothing.
    switch (ItemSize) {
        case 1: box_from_centre(x1, y1, x2, y2); break;
        case 2:
        case 3: vertical_wipe(x1, x2, H, ItemSize == 2); break;
        case 4:
        case 5: horizontal_wipe(y1, y2, W, ItemSize == 4); break;
        case 6:
        case 8: two_vertical_wipes(x1, x2, W, H, ItemSize == 8); break;
        case 7:
        case 9: two_horizontal_wipes(y1, y2, W, H, ItemSize == 9); break;
        case 10: dissolve(50, 50); break;
        // One column makes the tiles full-width lines, one row full-height ones; the lower bound
        // of 1 keeps an empty page from dividing by zero.
        case 16: dissolve(1, std::max<int>(PageSize[1], 1)); break;
        case 17: dissolve(std::max<int>(PageSize[0], 1), 1); break;
        default: break;
    }
}

}  // namespace gallery
