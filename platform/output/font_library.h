#pragma once
// The fonts every device draws with. The Liberation families stand in for Arial
// (and Helvetica), Times New Roman (and Times) and Courier New (and Courier):
// they are metric twins, so widths and line breaks come out as on the original
// systems. Their files are read directly (no font configuration is consulted), so
// measuring text and writing a PDF need no windowing session; the files are the
// program folder's own (platform/report_fonts.h).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class TrueTypeFont;

enum class FontFamily { sans, serif, mono };

struct FontFace {
    FontFamily family = FontFamily::serif;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// The face of a PDF font name: the core fonts ("Helvetica-BoldOblique") and the
// host names the reports use ("Times New Roman Bold Italic"); nothing for others.
std::optional<FontFace> pdf_font_face(std::string_view name);

// The face of a canvas font family name; every name finds one of the three families.
FontFace canvas_font_face(std::string_view family, bool bold, bool italic);

// Widths and heights of one font file, in 1/1000 em as font metric files give them,
// exactly as the painters' font engine gives them at 1000 pixels to the em.
class FontMetrics {
public:
    // The metrics of the TrueType file at `path`; raises 53 naming it when it cannot be read.
    explicit FontMetrics(const std::string& path);
    ~FontMetrics();

    // Advance of a Windows-1252 byte, rounded to whole units.
    int width(unsigned char c) const { return widths_[c]; }
    // Width of a Windows-1252 text at a size (points or pixels, the caller's unit).
    double string_width(std::string_view text, double size) const;
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    double cap_height() const { return cap_height_; }
    // The face's average character width, lower-case letters and the blank weighted.
    double average_width() const { return average_width_; }
    // Distance of the underline below the baseline.
    double underline_position() const { return underline_pos_; }
    double underline_thickness() const { return underline_thickness_; }
    // The glyph of a Windows-1252 byte in the file (0 when it has none).
    std::uint16_t glyph(unsigned char c) const { return glyphs_[c]; }
    // The advance of any glyph of the file, rounded as `width` rounds.
    int glyph_width(std::uint16_t glyph) const;
    const std::string& path() const { return path_; }
    const TrueTypeFont& file() const { return *file_; }

private:
    std::string path_;
    std::unique_ptr<const TrueTypeFont> file_;
    std::array<int, 256> widths_{};
    std::array<std::uint16_t, 256> glyphs_{};
    double ascent_ = 0, descent_ = 0, cap_height_ = 0, average_width_ = 0;
    double underline_pos_ = 0, underline_thickness_ = 0;
};

// The metrics of a face, loaded once per process. A font that cannot be found
// raises 53 naming the file.
const FontMetrics& font_metrics(const FontFace& face);

// Cap height of a PDF font name as the core font metrics publish it (Helvetica
// 718/1000 ...), so text lands where it did; the face's own for host names.
double pdf_cap_height(std::string_view name);

}  // namespace plat
