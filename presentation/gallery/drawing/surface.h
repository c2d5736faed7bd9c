#pragma once
// The device description every drawing routine reads: which surface is drawn on, the
// page's place and size on it in device pixels, and how that device measures.
#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;
using rt::Single;

extern Integer Printing;  // True while drawing goes to the printer
extern Integer PageSize[2];  // width, height
extern Integer PageLeft, PageTop, PageRight, PageBottom;
extern Single TwipsPerPixelX, TwipsPerPixelY;
extern Single PixelAspect;
extern Single ZoomX, ZoomY;
extern Integer ColorDevice;
extern Integer DeviceColors;

// The printer's sheet as the page mapping measures it, in twips: the whole sheet and the
// printable part of it, and the printer's twips per pixel. The print run fills it.
struct PrinterSheet {
    double width_twips = 12240, height_twips = 15840;
    double scale_width_twips = 11520, scale_height_twips = 15120;
    Single twips_per_pixel_x = 2.4f, twips_per_pixel_y = 2.4f;
};
extern PrinterSheet Printer;

void reset_surface_state();

}  // namespace gallery
