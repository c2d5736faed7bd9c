/*
 * Puts the finishing marks on a page, a border in one of four styles and then text stamped just
 * outside the page edges, and joins up pencil strokes over the page in the viewer. A stamp
 * measures its text in the font then in force, so the font and size must be set before each one.
 * The pencil remembers its last position in two globals between mouse moves, with -1 standing for
 * no position yet.
 */
#include "presentation/gallery/drawing/border_stamps.h"

#include <string>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/drawing/gdi_canvas.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery {

Integer PencilX = -1, PencilY = -1;

namespace {

enum class Place { left_below, centre_above, right_below };

void stamp(const std::string& s, Place place) {
    GallerySurface& printer = CurrentSurface();
    plat::PainterCanvas& c = printer.canvas();
    const Integer tw = nearest(DeviceTextWidth(printer, s)), th = nearest(DeviceTextHeight(printer));
    Integer x = PageLeft;
    // With page edges 50 and 550 and a text 100 wide, x is 300 - 50 = 250.
    if (place == Place::centre_above) x = nearest((PageLeft + PageRight) / 2 - tw / 2.0);
    if (place == Place::right_below) x = static_cast<Integer>(PageRight - tw);
    c.SetCurrentX(x);
    // DeviceText takes the current position as the top of the text, so a stamp above the page has
    // to start a whole text height over PageTop.
    c.SetCurrentY(place == Place::centre_above ? PageTop - th : PageBottom);
    DeviceText(printer, s);
}

void border(Integer w) {
    const Integer L = PageLeft, R = PageRight, T = PageTop, B = PageBottom;
    plat::PainterCanvas& c = Surface();
    auto outline = [&](Integer inset, Integer width) {
        c.SetDrawWidth(width);
        DrawLineOrBox(static_cast<Integer>(L + inset), static_cast<Integer>(T + inset), static_cast<Integer>(R - inset),
                      static_cast<Integer>(B - inset), 0, 1);
    };
    switch (BorderStyle) {
        case 1: outline(0, w); break;
        case 2: outline(0, static_cast<Integer>(3 * w)); break;
        // With w 6 the inner box lies 18 pixels inside the outer one and is drawn 18 wide.
        case 3:
            outline(0, w);
            outline(static_cast<Integer>(3 * w), static_cast<Integer>(3 * w));
            break;
        // Bands across the page only, with no sides. With w 6 they cover T to T + 6, T + 15 to T +
        // 30, and the last 12 pixels above B.
        case 4:
            DrawLineOrBox(L, T, R, static_cast<Integer>(T + w), 0, 2);
            DrawLineOrBox(L, nearest(T + 2.5 * w), R, static_cast<Integer>(T + 5 * w), 0, 2);
            DrawLineOrBox(L, static_cast<Integer>(B - 2 * w), R, B, 0, 2);
            break;
        default: break;
    }
    ResetDrawWidth();
}

}  // namespace

void PrintBorderAndStamps() {
    plat::PainterCanvas& c = Surface();
    c.SetForeColor(QBColor(0));
    c.SetDrawWidth(1);
    // 14.4 twips is a hundredth of an inch: 1 pixel at 15 twips a pixel, 6 pixels at 2.4.
    if (ShowBorder) border(nearest(14.4 / TwipsPerPixelX));
    // This setting governs the company name and the date as well as the page stamp.
    if (!ShowPageNumber) return;
    SetTextFont(PageFontStyle, 11);
    c.SetForeColor(QBColor(0));
    stamp(CompanyName, Place::centre_above);
    c.SetFontSize(9);
    if (UsePageNum) stamp(PageStamp, Place::right_below);
    stamp(DateTimeText, Place::left_below);
}

void DrawWithPencil(Integer button, double x, double y) {
    // A stroke needs an earlier position to start from; the -1 of a reset fails the test, and so
    // does column 0.
    if (button == 1 && UsePencil && PencilX > 0 && ShowBox) {
        plat::PainterCanvas& c = ShowBox->canvas();
        c.SetDrawWidth(PencilWidth);
        c.Line(PencilX, PencilY, x, y, QBColor(PencilColor));
        c.SetDrawWidth(1);
    }
    // Kept whether or not a line was drawn, so a stroke begins where the mouse was last seen
    // before the button went down.
    PencilX = nearest(x);
    PencilY = nearest(y);
}

void reset_pencil_state() { PencilX = PencilY = -1; }

}  // namespace gallery
