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
bool SetOutlineWidth(DeviceRef device, Integer width, Single zoom);
bool SetDeviceFontName(plat::OutputDevice& device, std::string_view name);
// The picture as a page-wide square, centred vertically; False when the file is missing.
bool ShowWatermark(DeviceRef device, const std::string& path);
// Image data of a whole artwork file (index 0) or of symbol `index` of a symbol
// file. A missing file is logged as 55555 and answered False with data (0 To 0).
bool LoadSkyloomImage(const std::string& path, rt::Array<Integer>& data, Integer index);

bool SearchKeywords(std::string_view name, std::string& value, const BridgeValueTable& table);
// Never reports: True on any error.
bool ClientInfoPositional(const BridgeValueTable& table);
bool GetBridgeRows(Integer& rows, const BridgeValueTable& table);
Integer SetClientAge(const BridgeValueTable& table);

std::string FormatNumber(double value, Integer decimals, Integer zero_style);
bool GetFileExtension(std::string_view path, std::string& extension);
bool GetDirAndFile(std::string_view path, std::string& folder, std::string& file, std::string& extension);
// Never reports.
bool FileExists(std::string_view path);

// Error number of a missing artwork file, which is only logged.
inline constexpr Long kArtworkMissing = 55555;

}  // namespace KestBSKObject2
