/*
 * Places a printed frame on the paper from the printer's sizes alone, keeping no state.
 */
#include "presentation/components/viewer/printer_margins.h"

#include "runtime/convert.h"

namespace skyloom {

FramePlacement PlaceFrame(const PrinterGeometry& g) {
    // Letter paper with 360 twips unprintable gives 11880 - 12240 + 1440 = 1080, which is 540
    // pixels at 2 twips each, halved to 270.
    const double across = g.printable_width - g.paper_width + 1440;
    const double down = 1440 - (g.paper_height - g.printable_height);
    FramePlacement p;
    p.width = rt::CLng((g.printable_width - across) / g.twips_per_pixel_x);
    p.height = rt::CLng((g.printable_height - down) / g.twips_per_pixel_y);
    p.left = rt::CLng(across / g.twips_per_pixel_x) / 2;
    p.top = rt::CLng(down / g.twips_per_pixel_y) / 2;
    return p;
}

}  // namespace skyloom
