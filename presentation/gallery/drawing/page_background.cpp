/*
 * Paints the page's ground before anything lies on it, either in one colour or as bands whose
 * colour moves a step at a time. A graded ground starts with the whole page in the end colour, so
 * strips the bands leave open still have a colour. The grade carries its running colour from band
 * to band, so the bands must be drawn in order. Pen width and style are shared with later drawing
 * and are set back at the end.
 */
#include "presentation/gallery/drawing/page_background.h"

#include <algorithm>
#include <cmath>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery {
namespace {

using rt::Integer;
using rt::Long;

// The running colour of the bands and its step per band.
struct Grade {
    double r, g, b, dr, dg, db;
    Integer band;

    // Splits the colours into red in the low byte, then green and blue, and divides the way
    // between them by the number of steps.
    Grade(Long from, Long to, Integer extent) {
        const Bands bands = background_bands(extent);
        band = bands.width;
        r = from & 0xFF;
        g = (from >> 8) & 0xFF;
        b = (from >> 16) & 0xFF;
        dr = ((to & 0xFF) - r) / bands.steps;
        dg = (((to >> 8) & 0xFF) - g) / bands.steps;
        db = (((to >> 16) & 0xFF) - b) / bands.steps;
    }
    Long colour() const { return Long{nearest(r)} + 256 * Long{nearest(g)} + 65536 * Long{nearest(b)}; }
    void step() {
        // Bands can run past the last step; a component below 0 would borrow from the next one
        // when colour() adds them up.
        r = std::max(0.0, r + dr);
        g = std::max(0.0, g + dg);
        b = std::max(0.0, b + db);
    }
};

void thick_bands(const Grade& grade) {
    plat::PainterCanvas& s = Surface();
    s.SetDrawWidth(std::max<Integer>(1, grade.band));
    s.SetDrawStyle(6);
}

// Horizontal bands of `grade` from y0 while y <= y_end, each a line of the band's width.
void bands_down(Grade& grade, Long y0, Long y_end, Integer left) {
    // The band is at least 4 pixels wide, so the loop ends.
    for (Long y = y0; y <= y_end; y += grade.band) {
        Surface().Line(left, y, left + PageSize[0], y, grade.colour());
        grade.step();
    }
}

}  // namespace

Bands background_bands(Integer extent) {
    // 800 pixels give 26.67, so 27-pixel bands in 30 steps; 100 pixels would give 3, so they take
    // 4-pixel bands in 25 steps.
    Integer width = nearest(extent / 30.0);
    if (width < 4) return {4, extent / 4.0};
    return {width, 30};
}

void DrawPageBackground(Integer& effect, Long back1, Long back2) {
    // An unknown effect becomes the plain one in the caller's variable as well.
    if (effect < 0 || effect > 4) effect = 0;
    if (effect == 0) {
        DrawLineOrBox(PageLeft, PageTop, PageLeft + PageSize[0], PageTop + PageSize[1], back1, 2);
        return;
    }
    const Integer extent = effect == 2 ? PageSize[0] : effect == 3 ? nearest(0.4 * PageSize[0]) : PageSize[1];
    Grade grade(back1, back2, extent);
    if (effect != 3) thick_bands(grade);
    DrawLineOrBox(PageLeft, PageTop, PageLeft + PageSize[0], PageTop + PageSize[1], back2, 2);
    // The pen is set again so that the bands do not depend on what the fill left behind.
    if (effect != 3) thick_bands(grade);
    plat::PainterCanvas& s = Surface();
    switch (effect) {
        case 1: bands_down(grade, PageTop, Long{PageSize[1]} + PageTop - grade.band, PageLeft); break;
        case 2:
            // A wide pen reaches to both sides of its line, so the first band would spill over the
            // page's left edge.
            s.SetClipBox(PageLeft, PageTop, PageLeft + PageSize[0], PageTop + PageSize[1]);
            for (Long x = PageLeft; x <= Long{PageSize[0]} + PageLeft - grade.band; x += grade.band) {
                s.Line(x, PageTop, x, PageTop + PageSize[1], grade.colour());
                grade.step();
            }
            s.ClearClip();
            break;
        case 3: {
            // Boxes shrink in the page's proportions, outermost first, as the later ones cover the
            // middle. On 600 by 800 the band is 240 / 30 = 8 and dy 11, so the second box is 584
            // by 778.
            const Integer dy = nearest(double(grade.band) / PageSize[0] * PageSize[1]);
            Long y = PageTop, w = PageSize[0], h = PageSize[1];
            for (Long x = PageLeft; x <= nearest(0.4 * PageSize[0] + PageLeft); x += grade.band) {
                s.SetFillColor(grade.colour());
                s.SetFillStyle(0);
                s.Line(x, y, x + w, y + h, grade.colour(), plat::LineShape::filled_box);
                s.SetFillStyle(1);
                grade.step();
                y += dy;
                w -= 2 * grade.band;
                h -= 2 * dy;
            }
            break;
        }
        case 4: {
            bands_down(grade, 0, PageSize[1] / 2, 0);
            Grade lower(back2, ColorTable(23), extent);
            thick_bands(lower);
            bands_down(lower, PageSize[1] / 2, Long{PageSize[1]} + lower.band / 2, 0);
            break;
        }
        default: break;
    }
    s.SetDrawStyle(0);
    ResetDrawWidth();
}

}  // namespace gallery
