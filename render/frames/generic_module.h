#pragma once
// GenericModule: the rendering library's shared services. Questions about the
// device (colour, colour depth, twips, printer or not), line widths and font
// names, the bitmap watermark on a printer or picture, the presentation's binary
// artwork data, facts and keywords of the value table, number formats and file
// names. Failures are logged as "KestBSKObject2.GenericModule.<routine>()" and
// raised again, except where a routine says it never reports.
#include <string>
#include <string_view>

#include "render/core/pdf_module.h"
#include "render/frames/render_build.h"
#include "render/frames/value_table.h"
#include "runtime/bounded_array.h"

namespace KestBSKObject2 {

// Colour of the process-wide device state (raises 91 when there is none).
bool GetCurrentDeviceColor();
// A device that is not a printer shows colour; a printer by its colour depth and name.
bool GetDeviceColor(DeviceRef device);
// Never reports: 8 on any error.
Integer GetCurrentDeviceColorBits();
Integer GetDeviceColorBits(DeviceRef device);
// Creates and fills the device state when there is none; an existing one stays as it is.
bool SetDeviceColor(DeviceRef device, Integer bits);
// The colour members of a screen or printer device state: asked of the device
// when `bits` is 0 or less, else taken from `bits`.
void fill_device_color(clsDevice& state, DeviceRef device, Integer bits);
// Twips per pixel of the device; 0 counts as 1.
bool GetDeviceTwips(DeviceRef device, Single& twips_x, Single& twips_y);
// Never reports: True when the device answers the printer members.
bool IsPrinterDevice(DeviceRef device);
bool PrepareToFill(DeviceRef device);
// The pen width of a line `width` wide at `zoom`. The newer builds read from the device
// state whether the output is printed, with its twips, and set a PDF document's line width;
// the older ones ask the device whether it is a printer, divide by the printer's own twips
// and always set DrawWidth.
bool SetOutlineWidth(DeviceRef device, Integer width, Single zoom, const RenderBuild& build = kBSKObject2);
// The same width, unlogged: for a class that computes it as its own member.
bool outline_width(DeviceRef device, Integer width, Single zoom, const RenderBuild& build = kBSKObject2);
// Twips per device unit: the newer builds read them from the device state, the older ones
// from the device itself.
void DrawingTwips(DeviceRef device, const RenderBuild& build, Single& twips_x, Single& twips_y);
// The older builds' polygon of the line and shape drawers: outlined point to point with the
// device's lines, closed back to the first point, then (fill mode not 0) filled over it
// through the device's own polygon.
void OutlineAndFillPolygon(DeviceRef device, std::span<const PointL> points, Long fill_color, Long outline_color,
                           Integer fill_mode);
bool SetDeviceFontName(plat::OutputDevice& device, std::string_view name);
// The picture as a page-wide square, centred vertically; False when the file is missing.
// The newer builds refuse a PDF device; the older ones draw only on a printer or while
// their PDF text list is collected, and answer False elsewhere.
bool ShowWatermark(DeviceRef device, const std::string& path, const RenderBuild& build = kBSKObject2);
// A picture on a screen or picture of 8 colour bits or fewer, when the picture has more, is
// drawn reduced to 256 colours (16 below 8 bits); otherwise as it is. False when the file
// cannot be read as a picture.
bool PaintPictureInColours(plat::OutputDevice& device, const std::string& path, double x1, double y1, double x2,
                           double y2, Integer device_bits);
// Image data of a whole artwork file (index 0) or of symbol `index` of a symbol
// file. A missing file is answered False with data (0 To 0); the newer builds log it
// as 55555 besides.
bool LoadSkyloomImage(const std::string& path, rt::Array<Integer>& data, Integer index,
                      const RenderBuild& build = kBSKObject2);

bool SearchKeywords(std::string_view name, std::string& value, const BridgeValueTable& table);
// A table that carries its facts by position: the newer builds know one by its blank key
// identifiers and answer True on any error; the older ones by a key order without keys,
// and raise their errors.
bool ClientInfoPositional(const BridgeValueTable& table, const RenderBuild& build = kBSKObject2);
bool GetBridgeRows(Integer& rows, const BridgeValueTable& table, const RenderBuild& build = kBSKObject2);
Integer SetClientAge(const BridgeValueTable& table, const RenderBuild& build = kBSKObject2);

std::string FormatNumber(double value, Integer decimals, Integer zero_style);
bool GetFileExtension(std::string_view path, std::string& extension);
bool GetDirAndFile(std::string_view path, std::string& folder, std::string& file, std::string& extension);
// Never reports.
bool FileExists(std::string_view path);

// Error number of a missing artwork file, which is only logged.
inline constexpr Long kArtworkMissing = 55555;

}  // namespace KestBSKObject2
