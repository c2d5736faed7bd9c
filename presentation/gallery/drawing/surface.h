#pragma once
// The device description every drawing routine reads (which surface is drawn on, the
// page's place and size on it in device pixels, how that device measures) and the drawing
// state the item kinds and the graph engine share.
#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

class QPainter;

namespace plat {
class PainterCanvas;
}

namespace gallery {

using rt::Integer;
using rt::Long;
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

// A surface the program draws on: a canvas of the platform (the page picture or the
// printer) whose painter the program's own polygon, rounded-box and fitted-text calls use.
class GallerySurface {
public:
    virtual ~GallerySurface() = default;
    virtual plat::PainterCanvas& canvas() = 0;
    virtual QPainter& qpainter() = 0;
};

// A platform device as a surface: Device is a canvas with a protected painter().
template <class Device>
class SurfaceOf : public Device, public GallerySurface {
public:
    using Device::Device;
    plat::PainterCanvas& canvas() override { return *this; }
    QPainter& qpainter() override { return this->painter(); }
};

// The two surfaces: the viewer's page picture and the printer. The viewer and the print
// run set them; drawing goes to the printer while Printing is True.
extern GallerySurface* ShowBox;
extern GallerySurface* PrinterCanvas;
GallerySurface& CurrentSurface();
plat::PainterCanvas& Surface();

struct PolyPoint {
    Long x = 0, y = 0;
};

extern Long DrawColor;
extern Long OutlineColor;
extern Integer FillShapes;
extern rt::Array<Integer> ShapeCodes;       // 0..20000, from 1
extern rt::Array<PolyPoint> PolygonPoints;  // 0..3000, from 1
extern rt::Array<Long> PolygonSizes;        // 0..1000
extern Integer PolygonCount;

// A device measure rounded to the nearest whole pixel, halves to even, held to 16 bits.
Integer nearest(double v);

void reset_surface_state();

}  // namespace gallery
