#include "platform/output/font_library.h"

#include <gtest/gtest.h>

#include <QRawFont>
#include <QString>

#include "platform/output/gui_session.h"
#include "runtime/cp1252.h"

namespace plat {
namespace {

// The figures read from the font files are the ones the painters' font engine (FreeType
// through Qt) gives for the same file at 1000 pixels to the em, for every face and every
// Windows-1252 byte.
TEST(FontLibrary, MetricsAreTheFontEnginesOwn) {
    ensure_gui_session();
    const char* families[] = {"sans", "serif", "mono"};
    for (int family = 0; family < 3; ++family)
        for (int style = 0; style < 4; ++style) {
            const FontFace face{static_cast<FontFamily>(family), (style & 1) != 0, (style & 2) != 0};
            const FontMetrics& m = font_metrics(face);
            const QRawFont raw(QString::fromStdString(m.path()), 1000);
            const std::string which = std::string(families[family]) + " style " + std::to_string(style);
            ASSERT_TRUE(raw.isValid()) << which;
            EXPECT_DOUBLE_EQ(m.ascent(), raw.ascent()) << which;
            EXPECT_DOUBLE_EQ(m.descent(), raw.descent()) << which;
            EXPECT_DOUBLE_EQ(m.cap_height(), raw.capHeight()) << which;
            EXPECT_DOUBLE_EQ(m.underline_position(), raw.underlinePosition()) << which;
            EXPECT_DOUBLE_EQ(m.underline_thickness(), raw.lineThickness()) << which;
            for (int c = 0; c < 256; ++c) {
                const QList<quint32> g = raw.glyphIndexesForString(
                    QString(QChar(static_cast<char16_t>(rt::cp1252_to_unicode(static_cast<unsigned char>(c))))));
                ASSERT_EQ(g.size(), 1);
                EXPECT_EQ(m.glyph(static_cast<unsigned char>(c)), g.first()) << which << " byte " << c;
                const QList<QPointF> adv = raw.advancesForGlyphIndexes(g, QRawFont::UseDesignMetrics);
                EXPECT_EQ(m.width(static_cast<unsigned char>(c)), std::lround(adv.first().x())) << which << " byte " << c;
            }
        }
}

// Character widths from the published Adobe Core 14 font metrics (AFM files), in
// 1/1000 em. The stand-in faces must give the same widths within rounding.
TEST(FontLibrary, WidthsMatchTheCoreFontMetrics) {
    struct Case {
        const char* font;
        char c;
        int afm;
    } cases[] = {
        {"Helvetica", 'a', 556},        {"Helvetica", 'W', 944},        {"Helvetica", 'i', 222},
        {"Helvetica", 'm', 833},        {"Helvetica", ' ', 278},        {"Helvetica", '0', 556},
        {"Helvetica", 'A', 667},        {"Helvetica", ',', 278},        {"Helvetica", '$', 556},
        {"Helvetica-Bold", 'a', 556},   {"Helvetica-Bold", 'W', 944},   {"Helvetica-Bold", 'i', 278},
        {"Helvetica-Bold", 'm', 889},   {"Helvetica-Oblique", 'a', 556}, {"Helvetica-BoldOblique", 'W', 944},
        {"Times-Roman", 'a', 444},      {"Times-Roman", 'W', 944},      {"Times-Roman", 'm', 778},
        {"Times-Roman", ' ', 250},      {"Times-Roman", '0', 500},      {"Times-Roman", 'A', 722},
        {"Times-Bold", 'a', 500},       {"Times-Bold", 'W', 1000},      {"Times-Bold", 'm', 833},
        {"Times-Italic", 'a', 500},     {"Times-Italic", 'm', 722},     {"Times-Italic", 'A', 611},
        {"Times-BoldItalic", 'a', 500}, {"Times-BoldItalic", 'm', 778}, {"Courier", 'i', 600},
        {"Courier", 'W', 600},          {"Courier-Bold", ' ', 600},     {"Courier-BoldOblique", 'm', 600},
        {"Arial", 'W', 944},            {"Times New Roman", 'a', 444},  {"Arial Bold Italic", 'm', 889},
    };
    for (const Case& c : cases) {
        const std::optional<FontFace> face = pdf_font_face(c.font);
        ASSERT_TRUE(face) << c.font;
        EXPECT_NEAR(font_metrics(*face).width(static_cast<unsigned char>(c.c)), c.afm, 1)
            << c.font << " '" << c.c << "'";
    }
}

TEST(FontLibrary, StringWidthIsTheSumAtTheSize) {
    const FontMetrics& helvetica = font_metrics(*pdf_font_face("Helvetica"));
    // H e l l o , space W o r l d from the Helvetica metrics.
    const int afm = 722 + 556 + 222 + 222 + 556 + 278 + 278 + 944 + 556 + 333 + 222 + 556;
    EXPECT_NEAR(helvetica.string_width("Hello, World", 12), afm * 12 / 1000.0, 12 * 2 / 1000.0);
    EXPECT_EQ(helvetica.string_width("", 12), 0);
}

// The average character width that a font of a given width is stretched to: the figures
// the faces it stands in for publish (Arial 904, Times New Roman 821, Courier New 1229,
// per 2048 units of the em).
TEST(FontLibrary, AverageWidthsAreThoseOfTheFacesStoodInFor) {
    EXPECT_NEAR(font_metrics(*pdf_font_face("Arial")).average_width(), 904 * 1000.0 / 2048, 2);
    EXPECT_NEAR(font_metrics(*pdf_font_face("Times New Roman")).average_width(), 821 * 1000.0 / 2048, 2);
    EXPECT_NEAR(font_metrics(*pdf_font_face("Courier")).average_width(), 1229 * 1000.0 / 2048, 2);
}

TEST(FontLibrary, WindowsCodePageCharactersHaveWidths) {
    const FontMetrics& times = font_metrics(*pdf_font_face("Times-Roman"));
    EXPECT_NEAR(times.width(0xE9), 444, 1);  // e acute
    EXPECT_NEAR(times.width(0x80), 500, 1);  // euro sign
}

TEST(FontLibrary, FaceNames) {
    struct Case {
        const char* family;
        FontFamily expected;
    } cases[] = {{"Arial", FontFamily::sans},          {"Helv", FontFamily::sans},
                 {"MS Sans Serif", FontFamily::sans},  {"Times New Roman", FontFamily::serif},
                 {"Times", FontFamily::serif},         {"Courier New", FontFamily::mono},
                 {"Courier", FontFamily::mono},        {"Lucida Console", FontFamily::mono}};
    for (const Case& c : cases) EXPECT_EQ(canvas_font_face(c.family, false, false).family, c.expected) << c.family;
    EXPECT_FALSE(pdf_font_face("Wingdings"));
    EXPECT_EQ(*pdf_font_face("Times New Roman Bold Italic"), (FontFace{FontFamily::serif, true, true}));
}

TEST(FontLibrary, CapHeightsOfTheCoreFonts) {
    EXPECT_DOUBLE_EQ(pdf_cap_height("Helvetica"), 0.718);
    EXPECT_DOUBLE_EQ(pdf_cap_height("Times-Roman"), 0.662);
    EXPECT_DOUBLE_EQ(pdf_cap_height("Courier"), 0.562);
    EXPECT_NEAR(pdf_cap_height("Arial"), 0.7, 0.05);  // the face's own
}

}  // namespace
}  // namespace plat
