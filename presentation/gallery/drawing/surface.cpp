/*
 * Holds the device measurements and drawing state that the drawing routines share, with their
 * starting values. Printing picks the target: CurrentSurface returns PrinterCanvas while it is set
 * and ShowBox otherwise, and Surface goes on to that surface's canvas, so the matching pointer has
 * to be set before anything is drawn. reset_surface_state restores the values but leaves both
 * surface pointers as they are.
 */
#include "presentation/gallery/drawing/surface.h"

#include <algorithm>
#include <cmath>

namespace gallery {

Integer Printing = 0;
Integer PageSize[2] = {0, 0};
Integer PageLeft = 0, PageTop = 0, PageRight = 0, PageBottom = 0;
Single TwipsPerPixelX = 15, TwipsPerPixelY = 15;
Single PixelAspect = 1;
Single ZoomX = 1, ZoomY = 1;
Integer ColorDevice = -1;
Integer DeviceColors = 256;
PrinterSheet Printer;
GallerySurface* ShowBox = nullptr;
GallerySurface* PrinterCanvas = nullptr;
Long DrawColor = 0;
Long OutlineColor = 0;
Integer FillShapes = 0;
rt::Array<Integer> ShapeCodes(0, 20000);
rt::Array<PolyPoint> PolygonPoints(0, 3000);
rt::Array<Long> PolygonSizes(0, 1000);
Integer PolygonCount = 0;

GallerySurface& CurrentSurface() {
    GallerySurface* s = Printing ? PrinterCanvas : ShowBox;
    // Drawing without its surface is a fault of the caller, reported as the runtime reports one.
    if (!s) rt::raise(91, "Gallery", "Object variable or With block variable not set");
    return *s;
}

plat::PainterCanvas& Surface() { return CurrentSurface().canvas(); }

// Rounding comes before the clamp, so the cast stays in range: 2.5 gives 2, 3.5 gives 4 and 40000
// gives 32767.
Integer nearest(double v) { return static_cast<Integer>(std::clamp(std::nearbyint(v), -32768.0, 32767.0)); }

void reset_surface_state() {
    Printing = 0;
    PageSize[0] = PageSize[1] = 0;
    PageLeft = PageTop = PageRight = PageBottom = 0;
    TwipsPerPixelX = TwipsPerPixelY = 15;
    PixelAspect = 1;
    ZoomX = ZoomY = 1;
    ColorDevice = -1;
    DeviceColors = 256;
    Printer = PrinterSheet{};
    DrawColor = OutlineColor = 0;
    FillShapes = 0;
    ShapeCodes.clear();
    PolygonPoints.clear();
    PolygonSizes.clear();
    PolygonCount = 0;
}

}  // namespace gallery
