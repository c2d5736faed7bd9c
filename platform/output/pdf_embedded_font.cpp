#include "platform/output/pdf_embedded_font.h"

#include <cstdint>
#include <map>
#include <vector>

#include "platform/output/font_library.h"
#include "platform/output/pdf_file_objects.h"
#include "platform/output/true_type_font.h"
#include "runtime/cp1252.h"

namespace plat {
namespace {

// Six capitals that name the subset, the same for the same glyphs.
std::string subset_tag(const std::map<std::uint16_t, char32_t>& glyphs) {
    std::uint32_t h = 2166136261u;
    for (const auto& [g, c] : glyphs) h = (h ^ g) * 16777619u;
    std::string tag;
    for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
    return tag;
}

// The widths of the glyphs in runs of consecutive numbers: "3 [278 556] 9 [500]".
std::string widths(const FontMetrics& m, const std::map<std::uint16_t, char32_t>& glyphs) {
    std::string out = "[";
    int next = -2;
    for (const auto& [g, c] : glyphs) {
        if (g != next) {
            if (next >= 0) out += "] ";
            out += std::to_string(g) + " [";
        } else {
            out += ' ';
        }
        out += std::to_string(m.glyph_width(g));
        next = g + 1;
    }
    return out + "]]";
}

std::string to_unicode(const std::map<std::uint16_t, char32_t>& glyphs) {
    std::string out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<std::pair<std::uint16_t, char32_t>> mapped;
    for (const auto& entry : glyphs)
        if (entry.first != 0) mapped.push_back(entry);
    // At most a hundred entries a block.
    for (std::size_t i = 0; i < mapped.size(); i += 100) {
        const std::size_t n = std::min<std::size_t>(100, mapped.size() - i);
        out += std::to_string(n) + " beginbfchar\n";
        for (std::size_t k = i; k < i + n; ++k) {
            out += '<';
            append_pdf_hex4(out, mapped[k].first);
            out += "> <";
            append_pdf_hex4(out, static_cast<unsigned>(mapped[k].second));
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    return out + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string units(const TrueTypeFont& f, int value) { return pdf_number(value * 1000.0 / f.units_per_em(), 6); }

}  // namespace

// Two bytes a glyph in a literal string: half the hexadecimal form's bytes, which the page's
// compression then has half as many of to pack. A reader takes a lone carriage return in a
// literal string for a line feed, so it is written as \r.
void PdfEmbeddedFont::append_codes(std::string& out, std::string_view text) {
    out += '(';
    for (unsigned char c : text) {
        const unsigned glyph = metrics_->glyph(c);
        for (const unsigned char byte : {static_cast<unsigned char>(glyph >> 8), static_cast<unsigned char>(glyph & 0xFF)}) {
            if (byte == '(' || byte == ')' || byte == '\\') out += '\\';
            if (byte == '\r') out += "\\r";
            else out += static_cast<char>(byte);
        }
        shown_[c] = true;
    }
    out += ')';
}

void PdfEmbeddedFont::write(PdfObjectFile& file) const {
    // Each glyph shown, with the first character that showed it.
    std::map<std::uint16_t, char32_t> glyphs{{0, 0}};
    for (int c = 255; c >= 0; --c)
        if (shown_[c]) glyphs[metrics_->glyph(static_cast<unsigned char>(c))] = rt::cp1252_to_unicode(static_cast<unsigned char>(c));
    std::vector<std::uint16_t> numbers;
    for (const auto& entry : glyphs) numbers.push_back(entry.first);
    const TrueTypeFont& f = metrics_->file();
    const std::string name = "/" + subset_tag(glyphs) + "+" + f.postscript_name();
    const int cid_font = file.reserve(), descriptor = file.reserve(), program = file.reserve(), cmap = file.reserve();

    file.write_object(object_, "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                                   " /Encoding /Identity-H /DescendantFonts [" + pdf_ref(cid_font) + "] /ToUnicode " +
                                   pdf_ref(cmap) + " >>");
    file.write_object(cid_font, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name +
                                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                                    " /FontDescriptor " + pdf_ref(descriptor) + " /CIDToGIDMap /Identity /W " +
                                    widths(*metrics_, glyphs) + " >>");
    const TrueTypeFont::Box box = f.bounding_box();
    // Symbolic: the glyphs are named by number, not by a standard character set.
    const int flags = 4 | (f.fixed_pitch() ? 1 : 0) | (f.italic() ? 64 : 0);
    file.write_object(descriptor,
                      "<< /Type /FontDescriptor /FontName " + name + " /Flags " + std::to_string(flags) +
                          " /FontBBox [" + units(f, box.x_min) + " " + units(f, box.y_min) + " " + units(f, box.x_max) +
                          " " + units(f, box.y_max) + "] /ItalicAngle " + pdf_number(f.italic_angle()) +
                          " /Ascent " + units(f, f.ascent()) + " /Descent " + units(f, f.descent()) +
                          " /CapHeight " + units(f, f.cap_height()) +
                          // The stem width means nothing to a TrueType renderer; a figure by weight.
                          " /StemV " + std::to_string(f.weight_class() / 5) + " /FontFile2 " + pdf_ref(program) + " >>");
    // Packed at the fastest level, a subset's glyph outlines keep three quarters of their bytes,
    // and packing them cost a print run a tenth of its instructions: the program goes in as it is.
    const std::string subset = f.subset(numbers);
    file.write_plain_stream(program, "/Length1 " + std::to_string(subset.size()), subset);
    file.write_stream(cmap, "", to_unicode(glyphs));
}

}  // namespace plat
