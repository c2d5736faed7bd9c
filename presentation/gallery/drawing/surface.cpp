#include "presentation/gallery/drawing/surface.h"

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
}

}  // namespace gallery
