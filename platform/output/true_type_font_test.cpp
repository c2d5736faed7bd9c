// The font file reader and the subsets it writes, against FreeType (through QRawFont) reading
// the same bytes.
#include "platform/output/true_type_font.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QPainterPath>
#include <QRawFont>
#include <cstdio>
#include <vector>

#include "platform/output/font_library.h"
#include "platform/output/gui_session.h"
#include "runtime/expect_error.h"

namespace plat {
namespace {

const std::string& sans_file() { return font_metrics({FontFamily::sans, false, false}).path(); }

std::string bytes_of(const std::string& path) {
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    char buf[65536];
    for (std::size_t n; f && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    if (f) std::fclose(f);
    return bytes;
}

// Where the table directory puts a table (0 when it has none).
std::size_t table_offset(const std::string& font, std::string_view tag) {
    auto u32 = [&](std::size_t at) {
        std::size_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(font[at + k]);
        return v;
    };
    const std::size_t tables = (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
    for (std::size_t i = 0; i < tables; ++i)
        if (font.compare(12 + 16 * i, 4, tag) == 0) return u32(12 + 16 * i + 8);
    return 0;
}

// Outlines without hinting: a subset keeps no hinting instructions.
QRawFont engine_font(const QByteArray& bytes) {
    ensure_gui_session();
    return QRawFont(bytes, 1000, QFont::PreferNoHinting);
}

class TrueTypeSubset : public ::testing::Test {
protected:
    const TrueTypeFont font = TrueTypeFont::from_file(sans_file());
    const QRawFont original = engine_font(QByteArray::fromStdString(bytes_of(sans_file())));
};

// The glyphs asked for, and the parts of the composite ones among them, keep their outlines
// and advances; the others are empty and the numbering ends with the last glyph kept.
TEST_F(TrueTypeSubset, KeepsTheOutlinesAndAdvancesOfItsGlyphs) {
    const std::uint16_t a = font.glyph(U'a'), e_acute = font.glyph(U'\u00E9'), euro = font.glyph(U'\u20AC');
    const std::uint16_t z = font.glyph(U'z');
    ASSERT_TRUE(a && e_acute && euro && z);
    const std::vector<std::uint16_t> kept = {a, e_acute, euro};
    const std::string subset = font.subset(kept);
    const QRawFont sub = engine_font(QByteArray::fromStdString(subset));
    ASSERT_TRUE(sub.isValid());
    for (std::uint16_t g : kept) {
        EXPECT_FALSE(sub.pathForGlyph(g).isEmpty()) << g;
        EXPECT_EQ(sub.pathForGlyph(g), original.pathForGlyph(g)) << g;
        const QList<quint32> one = {g};
        EXPECT_EQ(sub.advancesForGlyphIndexes(one), original.advancesForGlyphIndexes(one)) << g;
    }
    EXPECT_FALSE(original.pathForGlyph(z).isEmpty());
    ASSERT_LT(z, std::max({a, e_acute, euro}));
    EXPECT_TRUE(sub.pathForGlyph(z).isEmpty());
    const TrueTypeFont read_back(subset, "subset");
    EXPECT_EQ(read_back.glyph_count(), std::max({a, e_acute, euro}) + 1);
    EXPECT_EQ(read_back.units_per_em(), font.units_per_em());
    EXPECT_EQ(read_back.advance(euro), font.advance(euro));
    EXPECT_LT(subset.size(), bytes_of(sans_file()).size() / 10);
}

// A file too short for its tables, not a font at all, or with a glyph count its location
// table cannot hold is refused with error 53, never read past its end.
TEST(TrueTypeFont, DamagedFilesAreRefused) {
    const std::string whole = bytes_of(sans_file());
    // The glyph count of the maximum profile table made larger than the file holds.
    std::string many_glyphs = whole;
    const std::size_t maxp = table_offset(whole, "maxp");
    ASSERT_GT(maxp, 0u);
    many_glyphs[maxp + 4] = many_glyphs[maxp + 5] = '\xFF';
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "this is not a font file at all"},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"cut after its directory", whole.substr(0, 200)},
        {"more glyphs than its tables hold", many_glyphs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_BASIC_ERROR(53, TrueTypeFont(c.bytes, c.what));
    }
    EXPECT_BASIC_ERROR(53, TrueTypeFont::from_file("/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace plat
