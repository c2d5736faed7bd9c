#pragma once
// One font file as a document uses it: the texts name its glyphs by number (Identity-H),
// and when the document is closed the file goes in with only the outlines of the glyphs
// shown, the widths the metrics give them, and a map from each glyph back to its character
// so the text can be searched and copied.
#include <array>
#include <string>
#include <string_view>

namespace plat {

class FontMetrics;
class PdfObjectFile;

class PdfEmbeddedFont {
public:
    // `object` is the font's number in the file.
    PdfEmbeddedFont(const FontMetrics& metrics, int object) : metrics_(&metrics), object_(object) {}
    int object() const { return object_; }
    // Appends a Windows-1252 text as a string of glyph codes, two bytes each.
    void append_codes(std::string& out, std::string_view text);
    // Writes the font and its parts; the font goes under its own number.
    void write(PdfObjectFile& file) const;

private:
    const FontMetrics* metrics_;
    int object_;
    std::array<bool, 256> shown_{};
};

}  // namespace plat
