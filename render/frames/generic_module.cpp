/*
 * Answers questions about the output device and the value table, and carries out small drawing
 * steps such as pen width, polygon, fallback font and bitmap watermark. Many routines run their
 * body through guarded, which ties a failure to the build's error object and the routine's name; a
 * few catch everything and return a fixed answer instead. The older builds ask the device itself,
 * mostly through IsPrinterDevice, while the newer ones take printing, twips and colour depth from
 * the process-wide device state, which must then exist already. Rows and age are read from a fixed
 * slot in a positional table and through SearchKeywords otherwise.
 */
#include "render/frames/generic_module.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "platform/output/output_device.h"
#include "render/core/guarded.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/skyloom_image.h"
#include "presentation/components/read/bridge_file.h"
#include "platform/output/pdf_document.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

// One module error object per build, as each build is a library of its own.
KestError::clsError& module_error(const RenderBuild& build) {
    // The map keeps only a view of the library name, so that text must outlive it. An error object
    // is built on the first request for its library, and later insertions leave references already
    // handed out valid.
    static std::map<std::string_view, KestError::clsError> errors;
    return errors.try_emplace(build.library, KestError::Version::one, build.steps).first->second;
}

// Every build logs the module's errors under its own library name.
std::string source(std::string_view routine, const RenderBuild& build = kBSKObject2) {
    return build.source("GenericModule", routine);
}

// Returns whatever the body returns. Routines that take no build leave the default, so their
// failures are logged under kBSKObject2.
template <class Body>
auto guarded(std::string_view routine, Body&& body, const RenderBuild& build = kBSKObject2) -> decltype(body()) {
    return run_guarded(module_error(build), source(routine, build), std::forward<Body>(body));
}

Integer round_integer(double v) { return rt::CInt(v); }

// here: the library runs in programs without a display (the print engine), so there is no
// screen to ask; a screen of 96 dots per inch, the resolution the programs make their
// pictures at, stands in for it.
double screen_twips(bool) { return 15.0; }


}  // namespace

bool GetCurrentDeviceColor() {
    return guarded("GetDeviceColor", [] { return DeviceState().DeviceColor(); });
}

// A failure while asking counts as "not a printer", so callers then take their screen branch.
bool IsPrinterDevice(DeviceRef device) {
    try {
        return device.canvas().answers_printer_members();
    } catch (...) {
        return false;
    }
}

bool GetDeviceColor(DeviceRef device) {
    return guarded("GetDeviceColor", [&] {
        if (!IsPrinterDevice(device)) return true;
        plat::OutputDevice& printer = device.canvas();
        const int bits = printer.ColorBits();
        const int colors = bits > 8 ? -1 : 1 << bits;
        const int planes = 1;
        // The name alone is not enough: with 1 bit there are 2 colours and the answer is False
        // even for a printer called "color". With 4 bits there are 16, and the second test passes
        // whatever the name.
        return planes > 1 || (rt::InStr(rt::LCase(printer.DeviceName()), "color") > 0 && colors > 2) ||
               (bits > 2 && colors > 4);
    });
}

Integer GetCurrentDeviceColorBits() {
    try {
        return DeviceState().DeviceColorBits();
    } catch (...) {
        return 8;
    }
}

Integer GetDeviceColorBits(DeviceRef device) {
    try {
        // A printer is given 24 bits without being asked for its own depth, unlike in
        // GetDeviceColor.
        if (IsPrinterDevice(device)) return 24;
        return device.canvas().ColorBits();
    } catch (...) {
        return 8;
    }
}

bool SetDeviceColor(DeviceRef device, Integer bits) {
    return guarded("SetDeviceColor", [&] {
        // The first call wins: after a call with 1 bit, a call with 16 still leaves 1. A new depth
        // takes effect only once the state has been reset.
        if (!g_objDevice) fill_device_color(EnsureDeviceState(), device, bits);
        return true;
    });
}

void fill_device_color(clsDevice& state, DeviceRef device, Integer bits) {
    if (bits <= 0) {
        state.SetDeviceColor(GetDeviceColor(device));
        state.SetDeviceColorBits(GetDeviceColorBits(device));
        state.SetBitmapColorBits(state.DeviceColorBits());
    } else {
        state.SetDeviceColor(bits > 1);
        state.SetDeviceColorBits(bits);
        // The bitmap depth still comes from the device when the caller fixes the colour bits: with
        // bits 1 on a 24-bit picture the state holds no colour, 1 device bit and 24 bitmap bits.
        state.SetBitmapColorBits(GetDeviceColorBits(device));
    }
}

bool GetDeviceTwips(DeviceRef device, Single& twips_x, Single& twips_y) {
    try {
        // Fetched before the printer question, so that a failure here reaches the handler below
        // instead of being taken for "not a printer".
        plat::OutputDevice& d = device.canvas();
        // A printer's own resolution; a picture or window is measured by the screen's.
        const bool printer = IsPrinterDevice(device);
        twips_x = static_cast<Single>(printer ? d.TwipsPerPixelX() : screen_twips(true));
        twips_y = static_cast<Single>(printer ? d.TwipsPerPixelY() : screen_twips(false));
        if (twips_x == 0) twips_x = 1;
        if (twips_y == 0) twips_y = 1;
        return true;
    } catch (...) {
        // Both results are set before the error is raised again, so a caller that catches it still
        // has values it can divide by.
        twips_x = twips_y = 1;
        KestError::log_and_raise_current(module_error(kBSKObject2), source("GetDeviceTwips"));
    }
}

// Does nothing on a screen or picture. On a printer it prints a blank and overwrites the position,
// draw mode, draw style and fill colour, so callers must set their own fill colour afterwards.
bool PrepareToFill(DeviceRef device) {
    return guarded("PrepareToFill", [&] {
        if (!IsPrinterDevice(device)) return true;
        plat::OutputDevice& printer = device.canvas();
        printer.SetCurrentY(0);
        printer.Print(" ");
        printer.SetDrawMode(13);
        printer.SetDrawStyle(0);
        printer.SetFillColor(128);
        return true;
    });
}

// Printed widths grow faster than the nominal one and ignore zoom: width 2 at 2.4 twips gives (2 +
// 9) * 2 / 2.4 = 9.17, so 9. On a screen the width is only multiplied by zoom, so 3 at zoom 2
// gives 6.
bool outline_width(DeviceRef device, Integer width, Single zoom, const RenderBuild& build) {
    if (!build.newer) {
        Integer w;
        if (IsPrinterDevice(device)) {
            const Integer product = rt::to_integer(static_cast<Long>(width + 9) * width);
            w = round_integer(product / device.canvas().TwipsPerPixelX());
        } else {
            w = round_integer(static_cast<double>(width) * zoom);
        }
        device.canvas().SetDrawWidth(std::max<Integer>(w, 1));
        return true;
    }
    const clsDevice& state = DeviceState();
    Integer w;
    // PDF output counts as printing here, so width 3 at 2.4 twips sets a line width of 36 / 2.4 =
    // 15 in the document.
    if (state.Printing()) {
        const Integer product = rt::to_integer(static_cast<Long>(width + 9) * width);
        w = round_integer(product / static_cast<double>(state.TwipsX()));
    } else {
        w = round_integer(static_cast<double>(width) * zoom);
    }
    // Zero width or zero zoom would otherwise give a pen of width 0.
    if (w < 1) w = 1;
    if (state.PDFOutput()) device.document().setlinewidth(w);
    else device.canvas().SetDrawWidth(w);
    return true;
}

bool SetOutlineWidth(DeviceRef device, Integer width, Single zoom, const RenderBuild& build) {
    // All newer builds log this routine under kBSKObject2; the older ones use their own library
    // name.
    return guarded("SetOutlineWidth", [&] { return outline_width(device, width, zoom, build); }, build.newer ? kBSKObject2 : build);
}

void DrawingTwips(DeviceRef device, const RenderBuild& build, Single& twips_x, Single& twips_y) {
    if (!build.newer) {
        GetDeviceTwips(device, twips_x, twips_y);
        return;
    }
    // The device is not touched on this path, so a missing device state raises an error here.
    twips_x = DeviceState().TwipsX();
    twips_y = DeviceState().TwipsY();
}

void OutlineAndFillPolygon(DeviceRef device, std::span<const PointL> points, Long fill_color, Long outline_color,
                           Integer fill_mode) {
    plat::OutputDevice& canvas = device.canvas();
    const std::size_t n = points.size();
    for (std::size_t i = 1; i < n; ++i)
        canvas.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, outline_color);
    // Closes the outline only when the points do not do so themselves: three distinct points get
    // two lines above and one here, while a fourth equal to the first gets none here.
    if (n > 1 && (points[n - 1].x != points[0].x || points[n - 1].y != points[0].y))
        canvas.Line(points[n - 1].x, points[n - 1].y, points[0].x, points[0].y, outline_color);
    if (fill_mode == 0) return;
    // Must come before the colours are set, as on a printer it puts its own fill colour in place.
    PrepareToFill(device);
    canvas.SetForeColor(outline_color);
    canvas.SetFillStyle(fill_mode % 2 != 0 ? 0 : 1);
    canvas.SetFillColor(fill_color);
    std::vector<plat::Point> polygon;
    for (const PointL& p : points) polygon.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    canvas.Polygon(polygon);
}

bool SetDeviceFontName(plat::OutputDevice& device, std::string_view name) {
    return guarded("SetDeviceFontName", [&] {
        try {
            device.SetFontName(name);
        } catch (const rt::Error&) {
            // Reached when the device refuses the name: "Times New Roman" becomes "Times" and a
            // name without "Time" becomes "Helv". An error from this second attempt is no longer
            // caught here and goes to guarded.
            device.SetFontName(rt::InStr(name, "Time") > 0 ? "Times" : "Helv");
        }
        return true;
    });
}

bool ShowWatermark(DeviceRef device, const std::string& path, const RenderBuild& build) {
    return guarded("ShowWatermark", [&] {
        if (!build.newer && !IsPrinterDevice(device) && !g_objPDFInfo) return false;
        if (build.newer && DeviceState().PDFOutput()) rt::raise(kRenderError, "", "Unable to use with PDF files.");
        plat::OutputDevice& d = device.canvas();
        PrepareToFill(device);
        d.SetScaleMode(1);
        d.SetFontSize(11);
        d.Print(" ");
        d.SetCurrentY(1440);
        // The scale mode has to be set before the width and height are read, since the placement
        // below is worked out in those units.
        d.SetScaleMode(3);
        // A missing file is found only now, so even a False answer leaves the font size and scale
        // mode changed.
        if (!FileExists(path)) return false;
        const double w = d.ScaleWidth();
        // On a page 720 wide and 960 high the square runs from 120 to 840. On a page wider than
        // high the difference is negative and the top stays at 0.
        const double top = std::max(0.0, std::trunc((d.ScaleHeight() - w) / 2));
        const bool printer = IsPrinterDevice(device);
        if (build.newer && printer) d.Print(" ");
        const bool drawn = build.newer && !printer
                               ? PaintPictureInColours(d, path, 0, top, w, top + w, DeviceState().DeviceColorBits())
                               : d.PaintPicture(path, 0, top, w, top + w);
        // A file that exists but cannot be drawn is an error, whereas a missing one was merely
        // answered False.
        if (!drawn)
            rt::raise(kRenderError, "", "Unable to open bitmap file '" + rt::shown_path(path) + "'.");
        return true;
    }, build);
}

bool PaintPictureInColours(plat::OutputDevice& device, const std::string& path, double x1, double y1, double x2,
                           double y2, Integer device_bits) {
    return device.PaintPictureInColours(path, x1, y1, x2, y2, device_bits);
}

bool LoadSkyloomImage(const std::string& path, rt::Array<Integer>& data, Integer index, const RenderBuild& build) {
    return guarded("LoadSkyloomImage", [&] {
        if (!FileExists(path)) {
            const std::string routine = source("LoadSkyloomImage", build);
            if (build.newer)
                KestError::log_only(module_error(build), routine,
                                    rt::Error(kArtworkMissing, routine, "Artwork file not found: " + rt::shown_path(path)));
            // Leaves the caller an array with valid bounds, and drops data from an earlier load.
            data.redim(0, 0);
            return false;
        }
        read_skyloom_image(rt::read_file(path), data, index);
        return true;
    }, build);
}

// Binary search through KeyOrder, whose element 0 is the count and whose others are positions in
// KeyID and KeyValue. Keys clientage, zeta, alpha, empty have the order 3, 1, 4, 2, so "clientage"
// is met at once at mid 2. The order must have been sorted by CompareKeyNames, or existing keys
// are missed.
bool SearchKeywords(std::string_view name, std::string& value, const BridgeValueTable& table) {
    return guarded("SearchKeywords", [&] {
        const std::string s = rt::LCase(rt::Trim(name));
        value.clear();
        if (s.empty()) return false;
        // Raises the subscript error for a table without a key order, even when a date is asked
        // for, because the fallback below comes later.
        Long high = table.KeyOrder.ubound();
        const Integer count = table.KeyOrder(0);
        // A count of 0, or one not below the upper bound, means the whole order is searched.
        if (count > 0 && count < high) high = count;
        Long low = 1;
        while (high >= low) {
            const Long mid = (low + high) / 2;
            const Integer at = table.KeyOrder(mid);
            const int cmp = KestBSKRead::CompareKeyNames(s, table.KeyID(at));
            if (cmp == 0) {
                value = table.KeyValue(at);
                break;
            }
            if (cmp > 0) low = mid + 1;
            else high = mid - 1;
        }
        // A date in the table wins; today's date steps in only when the key is absent or its value
        // empty.
        if (value.empty() && (s == "datetime" || s == "date" || s == "datelong"))
            value = rt::FormatDate(rt::Int(rt::Now()), "mmm d, yyyy");
        return !value.empty();
    });
}

bool ClientInfoPositional(const BridgeValueTable& table, const RenderBuild& build) {
    if (!build.newer) return guarded("ClientInfoPositional", [&] { return table.KeyOrder.ubound() < 1; }, build);
    try {
        Long n = table.KeyOrder.allocated() ? table.KeyOrder.ubound() : 0;
        // Looks only at the slots in use when the count is smaller than the array, so leftovers
        // behind them do not matter.
        if (n > 0 && table.KeyOrder(0) > 0 && table.KeyOrder(0) < n) n = table.KeyOrder(0);
        for (Long i = 1; i <= n; ++i)
            if (!rt::Trim(table.KeyID(i)).empty()) return false;
        return true;
    } catch (...) {
        return true;
    }
}

bool GetBridgeRows(Integer& rows, const BridgeValueTable& table, const RenderBuild& build) {
    return guarded("GetBridgeRows", [&] {
        // Stays at 100 when a keyed table has no such entry or when reading fails. Values found
        // are clamped: "150" gives 120 and "-3" gives 0.
        rows = 100;
        std::string value;
        if (ClientInfoPositional(table, build)) rows = rt::CInt(rt::Val(table.KeyValue(3)));
        else if (SearchKeywords("bridgerows", value, table)) rows = rt::CInt(rt::Val(value));
        if (rows < 1) rows = 0;
        if (rows > 120) rows = 120;
        return true;
    }, build);
}

Integer SetClientAge(const BridgeValueTable& table, const RenderBuild& build) {
    return guarded("SetClientAge", [&] {
        Integer age = 1;
        std::string value;
        if (ClientInfoPositional(table, build)) age = rt::CInt(rt::Val(table.KeyValue(5)));
        else if (SearchKeywords("ClientAge", value, table) && rt::Val(value) > 0) age = rt::CInt(rt::Val(value));
        // Unlike the rows, an age outside 1 to 120 is not clamped but replaced by 1, so 121 gives
        // 1 rather than 120.
        if (age <= 0 || age > 120) age = 1;
        return age;
    }, build);
}

std::string FormatNumber(double value, Integer decimals, Integer zero_style) {
    // The zero styles apply to an exact 0 only: 0.001 with two decimals still goes through the
    // mask and shows "0.00".
    if (value == 0 && zero_style > 0) return zero_style == 1 ? "" : zero_style == 2 ? "0*" : "0";
    const char* mask = decimals == 1 ? "#,###,###,##0.0" : decimals == 2 ? "#,###,###,##0.00" : "#,###,###,##0";
    return rt::Format(value, mask);
}

bool GetFileExtension(std::string_view path, std::string& extension) {
    const Long dot = rt::InStrRev(path, ".");
    // The extension keeps its dot and is lowered, ".jpg" for "Logo.JPG"; GetDirAndFile returns
    // "JPG" for the same name.
    extension = dot > 0 ? rt::LCase(rt::Mid(path, dot)) : std::string();
    return true;
}

bool GetDirAndFile(std::string_view path, std::string& folder, std::string& file, std::string& extension) {
    // The outputs are cleared before the path is read, so path must not be a view of one of them.
    // Only a backslash separates the folder, which is returned without it; with none, the whole
    // path is the file.
    folder.clear();
    extension.clear();
    file = std::string(path);
    if (const Long slash = rt::InStrRev(path, "\\"); slash > 0) {
        folder = rt::Left(path, slash - 1);
        file = rt::Mid(path, slash + 1);
    }
    if (const Long dot = rt::InStrRev(path, "."); dot > 0) extension = rt::Mid(path, dot + 1);
    return true;
}

bool FileExists(std::string_view path) {
    try {
        return !path.empty() && rt::file_exists(path);
    } catch (...) {
        return false;
    }
}

}  // namespace KestBSKObject2
