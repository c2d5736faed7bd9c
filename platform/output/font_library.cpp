#include "platform/output/font_library.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <cmath>
#include <map>
#include <memory>

#include "platform/output/gui_session.h"
#include "runtime/basic_types.h"
#include "runtime/cp1252.h"
#include "runtime/strings.h"

namespace plat {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/liberation2/";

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

const char* const kFamilies[] = {"Liberation Sans", "Liberation Serif", "Liberation Mono"};

QString file_of(const FontFace& face) {
    static const char* family[] = {"LiberationSans", "LiberationSerif", "LiberationMono"};
    const char* style = face.bold ? (face.italic ? "BoldItalic" : "Bold")
                                  : (face.italic ? "Italic" : "Regular");
    return QString("%1%2-%3.ttf").arg(kFontFolder, family[static_cast<int>(face.family)], style);
}

// Through the font database, so the face keeps its file and PDF output can embed
// it as a font (a face loaded from bytes would be drawn as outlines).
QRawFont from_database(const FontFace& face) {
    QFont f(kFamilies[static_cast<int>(face.family)]);
    f.setBold(face.bold);
    f.setItalic(face.italic);
    f.setPixelSize(1000);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(f);
    if (!raw.isValid() || raw.familyName() != f.family()) return QRawFont();
    return raw;
}

QRawFont load_raw(const FontFace& face) {
    ensure_gui_session();
    QRawFont raw = from_database(face);
    if (!raw.isValid()) {
        // The font configuration does not know the family: add the files ourselves.
        static bool added = false;
        if (!added) {
            added = true;
            for (const FontFamily family : {FontFamily::sans, FontFamily::serif, FontFamily::mono})
                for (int style = 0; style < 4; ++style)
                    QFontDatabase::addApplicationFont(file_of(FontFace{family, (style & 1) != 0, (style & 2) != 0}));
        }
        raw = from_database(face);
    }
    if (!raw.isValid())
        rt::raise(rt::err::file_not_found, "FontLibrary", "Font file not found: " + file_of(face).toStdString());
    raw.setPixelSize(1000.0);
    return raw;
}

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

namespace {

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

}  // namespace

FontMetrics::FontMetrics(const QRawFont& raw) : raw_(raw) {
    const double em = raw_.pixelSize();
    for (int c = 0; c < 256; ++c) {
        const QString s = QString(QChar(static_cast<char16_t>(rt::cp1252_to_unicode(static_cast<unsigned char>(c)))));
        QList<quint32> g = raw_.glyphIndexesForString(s);
        if (g.isEmpty()) continue;
        glyphs_[c] = g.first();
        QList<QPointF> adv = raw_.advancesForGlyphIndexes(g, QRawFont::UseDesignMetrics);
        widths_[c] = adv.isEmpty() ? 0 : static_cast<int>(std::lround(adv.first().x() * 1000.0 / em));
    }
    ascent_ = raw_.ascent() * 1000.0 / em;
    descent_ = raw_.descent() * 1000.0 / em;
    cap_height_ = raw_.capHeight() * 1000.0 / em;
    average_width_ = weighted_average_width(widths_);
    underline_pos_ = raw_.underlinePosition() * 1000.0 / em;
    underline_thickness_ = raw_.lineThickness() * 1000.0 / em;
}

double FontMetrics::string_width(std::string_view text, double size) const {
    long units = 0;
    for (unsigned char c : text) units += widths_[c];
    return static_cast<double>(units) * size / 1000.0;
}

namespace {

// Fonts belong to the GUI session: they go with it, never after it.
std::map<int, std::unique_ptr<FontMetrics>>& metrics_cache() {
    static auto* cache = new std::map<int, std::unique_ptr<FontMetrics>>();
    return *cache;
}

void drop_metrics() { metrics_cache().clear(); }

}  // namespace

const FontMetrics& font_metrics(const FontFace& face) {
    auto& cache = metrics_cache();
    const int key = static_cast<int>(face.family) * 4 + (face.bold ? 1 : 0) + (face.italic ? 2 : 0);
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.empty()) qAddPostRoutine(drop_metrics);
        it = cache.emplace(key, std::make_unique<FontMetrics>(load_raw(face))).first;
    }
    return *it->second;
}

double pdf_cap_height(std::string_view name) {
    const NamedFace* f = find_pdf_face(name);
    if (f == nullptr) return 0;
    if (f->cap_height > 0) return f->cap_height / 1000.0;
    return font_metrics(f->face).cap_height() / 1000.0;
}

}  // namespace plat
