#include "platform/output/font_library.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/output/true_type_font.h"
#include "platform/report_fonts.h"
#include "runtime/cp1252.h"
#include "runtime/strings.h"

namespace plat {
namespace {

struct NamedFace {
    const char* name;
    FontFace face;
    int cap_height;  // 1/1000 em from the core font metrics; 0 = the face's own
};

constexpr FontFamily S = FontFamily::sans, R = FontFamily::serif, M = FontFamily::mono;

const NamedFace kPdfFaces[] = {
    {"Courier", {M, false, false}, 562},
    {"Courier-Bold", {M, true, false}, 562},
    {"Courier-Oblique", {M, false, true}, 562},
    {"Courier-BoldOblique", {M, true, true}, 562},
    {"Helvetica", {S, false, false}, 718},
    {"Helvetica-Bold", {S, true, false}, 718},
    {"Helvetica-Oblique", {S, false, true}, 718},
    {"Helvetica-BoldOblique", {S, true, true}, 718},
    {"Times", {R, false, false}, 662},
    {"Times-Roman", {R, false, false}, 662},
    {"Times-Bold", {R, true, false}, 676},
    {"Times-Italic", {R, false, true}, 653},
    {"Times-BoldItalic", {R, true, true}, 669},
    // No metric twin exists for these two; they keep a readable stand-in.
    {"Symbol", {R, false, false}, 0},
    {"ZapfDingbats", {S, false, false}, 0},
    {"Arial", {S, false, false}, 0},
    {"Arial Bold", {S, true, false}, 0},
    {"Arial Italic", {S, false, true}, 0},
    {"Arial Bold Italic", {S, true, true}, 0},
    {"Times New Roman", {R, false, false}, 0},
    {"Times New Roman Bold", {R, true, false}, 0},
    {"Times New Roman Italic", {R, false, true}, 0},
    {"Times New Roman Bold Italic", {R, true, true}, 0},
    {"Courier New", {M, false, false}, 0},
    {"Courier New Bold", {M, true, false}, 0},
    {"Courier New Italic", {M, false, true}, 0},
    {"Courier New Bold Italic", {M, true, true}, 0},
};

const NamedFace* find_pdf_face(std::string_view name) {
    for (const NamedFace& f : kPdfFaces)
        if (name == f.name) return &f;
    return nullptr;
}

std::string file_of(const FontFace& face) {
    static const char* family[] = {"LiberationSans", "LiberationSerif", "LiberationMono"};
    const char* style = face.bold ? (face.italic ? "BoldItalic" : "Bold") : (face.italic ? "Italic" : "Regular");
    return report_font_file(std::string(family[static_cast<int>(face.family)]) + "-" + style + ".ttf");
}

// The average character width as the classic font tables give it: the lower-case letters
// and the blank weighted by how often English text uses them. (The twins' own tables
// average every glyph, which comes out a third wider.)
double weighted_average_width(const std::array<int, 256>& widths) {
    static constexpr int weights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                        56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    double sum = 166.0 * widths[' '];
    for (int k = 0; k < 26; ++k) sum += weights[k] * widths[static_cast<std::size_t>('a' + k)];
    return sum / 1000.0;
}

// Font units at 1000 pixels to the em in 26.6 fixed point, rounded as the font engine
// rounds them (half away from zero), so every figure is the one the painters measure.
class PixelScale {
public:
    explicit PixelScale(int units_per_em)
        : scale_(((std::int64_t{64000} << 16) + units_per_em / 2) / units_per_em) {}
    std::int64_t fixed(std::int64_t units) const {
        const std::int64_t magnitude = (std::llabs(units) * scale_ + 0x8000) >> 16;
        return units < 0 ? -magnitude : magnitude;
    }
    double em(std::int64_t units) const { return fixed(units) / 64.0; }
    // An advance as the engine's design metrics keep it: scaled to 16.16, then cut to 26.6.
    std::int64_t advance(std::int64_t units) const { return (units * scale_ + 32) / 64 >> 10; }

private:
    std::int64_t scale_;
};

}  // namespace

std::optional<FontFace> pdf_font_face(std::string_view name) {
    if (const NamedFace* f = find_pdf_face(name)) return f->face;
    return std::nullopt;
}

FontFace canvas_font_face(std::string_view family, bool bold, bool italic) {
    const std::string n = rt::LCase(family);
    FontFace face{FontFamily::sans, bold, italic};
    if (n.find("courier") != std::string::npos || n.find("mono") != std::string::npos ||
        n.find("fixed") != std::string::npos || n.find("lucida console") != std::string::npos)
        face.family = FontFamily::mono;
    else if ((n.find("times") != std::string::npos || n.find("roman") != std::string::npos ||
              n.find("serif") != std::string::npos || n.find("georgia") != std::string::npos) &&
             n.find("sans") == std::string::npos)
        face.family = FontFamily::serif;
    return face;
}

FontMetrics::FontMetrics(const std::string& path)
    : path_(path), file_(std::make_unique<const TrueTypeFont>(TrueTypeFont::from_file(path))) {
    const TrueTypeFont& f = *file_;
    const PixelScale px(f.units_per_em());
    for (int c = 0; c < 256; ++c) {
        // A tab is shown and measured as a blank, as the painters' engine does.
        glyphs_[c] = f.glyph(c == '\t' ? U' ' : rt::cp1252_to_unicode(static_cast<unsigned char>(c)));
        widths_[c] = glyph_width(glyphs_[c]);
    }
    ascent_ = px.em(f.ascent());
    descent_ = px.em(-f.descent());
    cap_height_ = px.em(f.cap_height());
    average_width_ = weighted_average_width(widths_);
    // The file gives the underline's top edge; the engine measures to its middle.
    const std::int64_t thickness = px.fixed(f.underline_thickness());
    underline_thickness_ = thickness / 64.0;
    underline_pos_ = (-px.fixed(f.underline_position() - f.underline_thickness() / 2) - thickness / 2) / 64.0;
}

FontMetrics::~FontMetrics() = default;

int FontMetrics::glyph_width(std::uint16_t glyph) const {
    return static_cast<int>(std::lround(PixelScale(file_->units_per_em()).advance(file_->advance(glyph)) / 64.0));
}

double FontMetrics::string_width(std::string_view text, double size) const {
    long units = 0;
    for (unsigned char c : text) units += widths_[c];
    return static_cast<double>(units) * size / 1000.0;
}

const FontMetrics& font_metrics(const FontFace& face) {
    static auto* cache = new std::map<int, std::unique_ptr<FontMetrics>>();
    const int key = static_cast<int>(face.family) * 4 + (face.bold ? 1 : 0) + (face.italic ? 2 : 0);
    auto it = cache->find(key);
    if (it == cache->end()) it = cache->emplace(key, std::make_unique<FontMetrics>(file_of(face))).first;
    return *it->second;
}

double pdf_cap_height(std::string_view name) {
    const NamedFace* f = find_pdf_face(name);
    if (f == nullptr) return 0;
    if (f->cap_height > 0) return f->cap_height / 1000.0;
    return font_metrics(f->face).cap_height() / 1000.0;
}

}  // namespace plat
