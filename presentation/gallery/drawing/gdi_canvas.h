#pragma once
// What the program draws beyond the platform canvas's own calls, on the canvas's painter
// and with its pen, fill and font settings: boxes with rounded corners, sets of polygons
// filled by the winding rule, an 8x8 fill pattern, and text in the three faces (Arial
// Narrow included) printed or stretched to fill a box. Units are device pixels.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/output/output_device.h"

namespace plat {
class FontMetrics;
}

namespace gallery {

class GallerySurface;

// The metrics of a face name ("Arial", "Times New Roman", "Arial Narrow").
const plat::FontMetrics& face_metrics(const std::string& face, bool bold, bool italic);

// An 8x8 monochrome fill for what follows: set bits take the fill colour, clear bits white.
void SetFillPattern(std::optional<std::array<std::uint8_t, 8>> rows);

void RoundRect(GallerySurface& s, double x1, double y1, double x2, double y2, double corner_w, double corner_h);
void PolyPolygon(GallerySurface& s, std::span<const plat::Point> points, std::span<const int> counts);
void PolyPolyline(GallerySurface& s, std::span<const plat::Point> points, std::span<const int> counts);

// The canvas's font as the program sets it (face name, bold, italic, underline and size).
double DeviceTextWidth(GallerySurface& s, std::string_view text);
double DeviceTextHeight(GallerySurface& s);
// Prints at the canvas's current position in its ForeColor, unfilled behind.
void DeviceText(GallerySurface& s, std::string_view text);

// A line in the face whose cell (ascent and descent) is `cell_height` pixels, stretched to
// `char_width` pixels a character on average (0 as designed).
double FittedTextWidth(std::string_view text, const std::string& face, bool bold, bool italic, double cell_height,
                       double char_width);
void DrawStretchedText(GallerySurface& s, std::string_view text, const std::string& face, bool bold, bool italic,
                       bool underline, double cell_height, double char_width, double x1, double y1, double x2,
                       int alignment, plat::Color color);

}  // namespace gallery
