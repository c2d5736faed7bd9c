#pragma once
// PDFModule: the rendering library's drawing primitives for a PDF document
// (colour, font, lines and boxes, polygons, rings, the diagonal watermark). The
// line, box and polygon routines also draw on a printer or picture, so graph and
// frame code call one routine for every device. Callers work with y downward from
// the top of the drawing area; the PDF routines turn it upward (DeviceHeight - y)
// as each point is emitted. Every setting comes from the shared device state.
//
// Every routine returns true or raises; a failure is logged with its routine
// name ("KestBSKObject2.PDFModule.SetPDFFont()") and raised again.
#include <span>
#include <string>
#include <string_view>

#include "render/core/cls_device.h"

namespace plat {
class OutputDevice;
class PdfDocument;
}  // namespace plat

namespace KestBSKObject2 {

struct PointL {
    Long x = 0;
    Long y = 0;
};

// The device a routine is handed: a PDF document, or a printer or picture. A
// canvas device reaches its PDF document (if it has one) through GetPDFObj.
class DeviceRef {
public:
    DeviceRef(plat::PdfDocument& pdf) : pdf_(&pdf) {}
    DeviceRef(plat::OutputDevice& device) : device_(&device) {}
    // The PDF document; raises 438 for a device that has none.
    plat::PdfDocument& document() const;
    // The printer or picture; raises 438 for a bare PDF document.
    plat::OutputDevice& canvas() const;

private:
    plat::PdfDocument* pdf_ = nullptr;
    plat::OutputDevice* device_ = nullptr;
};

// Error number of the library's own failures.
inline constexpr Long kRenderError = 50001;

bool SetPDFColor(plat::PdfDocument& pdf, Long color, Integer pattern);
bool GetWebColor(Long color, Single& red, Single& green, Single& blue, std::string& text, bool web);
bool SetPDFFont(plat::PdfDocument& pdf, Integer point_size, Integer face, Integer bold, Integer italic);
bool DrawPDFLine(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Long color, Single width, bool box,
                 bool fill);
bool DrawBox(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer fill, Long color);
// `points` holds point 1 first; `count` says how many to use.
bool FillSimpleRegionPDF(plat::PdfDocument& pdf, Long count, std::span<const PointL> points, Long fill_color,
                         Long line_color, Integer fill_mode, Integer pattern);
bool FillSimpleRegion(DeviceRef device, Long count, std::span<const PointL> points, Long fill_color,
                      Long line_color, Integer fill_mode, Integer pattern);
// The rings one after another in `points`; ring_sizes holds ring 1 first.
bool FillComplexRegionPDF(plat::PdfDocument& pdf, Integer ring_count, Integer total_points,
                          std::span<const PointL> points, std::span<const Long> ring_sizes, Integer fill_mode,
                          Long line_color, Long fill_color, Integer pattern);
bool ShowWatermarkPDF(plat::PdfDocument& pdf, std::string_view text);

}  // namespace KestBSKObject2
