// The drawer classes' worked numbers: dash lengths and periods, arrow heads,
// bevels, rounded corners, shadows, fades, artwork streams and bitmaps, and text
// measures, drawn on a recording PDF document or a picture.
#include <gtest/gtest.h>

#include "platform/output/picture_device.h"
#include "render/frames/cls_artwork.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_shape.h"
#include "render/frames/cls_text.h"
#include "render/frames/generic_module.h"
#include "render/frames/render_test_fixture.h"
#include "runtime/convert.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"

namespace KestBSKObject2 {
namespace {

using Calls = std::vector<std::string>;

class Drawers : public PdfRendering {};

TEST_F(Drawers, DashLengthsAndPeriods) {
    const struct {
        Integer style, thickness;
        Single twips, dash, period;
    } cases[] = {{1, 1, 15, 2, 4},   {1, 5, 15, 2, 6.5f}, {2, 1, 15, 8, 2.5f}, {3, 1, 15, 20, 2},
                 {9, 1, 15, 2, 4},   {3, 1, 20, 15, 2},   {2, 8, 20, 6, 2.5f + 8.0f / 6}};
    for (const auto& c : cases) {
        const DashPattern p = dash_pattern(c.style);
        const Single dash = p.dash * 15 / c.twips;
        const Single period = c.thickness > 3 ? c.thickness / dash + p.period : p.period;
        EXPECT_FLOAT_EQ(dash, c.dash) << "style " << c.style << " twips " << c.twips;
        EXPECT_FLOAT_EQ(period, c.period) << "style " << c.style << " thickness " << c.thickness;
    }
}

TEST_F(Drawers, DashedLinesStepFromTheirLeftEndAndStopAtTheirEnd) {
    DeviceState().SetTwipsX(15);
    clsLine line;
    line.DrawDashedLine(pdf, 0, 100, 20, 100, 0, 5, 1);
    const Calls forward = pdf.with("moveto");
    EXPECT_EQ(forward, (Calls{"moveto 0 620", "moveto 13 620"}));
    EXPECT_EQ(pdf.with("lineto"), (Calls{"lineto 2 620", "lineto 15 620"}));
    pdf.calls.clear();
    line.DrawDashedLine(pdf, 20, 100, 0, 100, 0, 5, 1);
    EXPECT_EQ(pdf.with("moveto"), forward) << "right to left gives the same dashes";
    pdf.calls.clear();
    line.DrawDashedLine(pdf, 50, 0, 50, 9, 0, 1, 1);
    EXPECT_EQ(pdf.with("lineto"), (Calls{"lineto 50 718", "lineto 50 711"})) << "vertical, the last dash cut at the end";
    pdf.calls.clear();
    // Coinciding end points cannot be stepped: 0 by 0, logged and raised, and an arrow
    // with a dash style passes it on.
    rt::Error e = rt::testing::error_of([&] { line.DrawDashedLine(pdf, 40, 40, 40, 40, 0); });
    EXPECT_EQ(e.number, 6);
    EXPECT_EQ(e.source, "KestBSKObject2.clsLine.DrawDashedLine()");
    e = rt::testing::error_of([&] { line.DrawArrow(pdf, 40, 40, 40, 40, 0, 0, 0, 1, 0, 1, 1, 1); });
    EXPECT_EQ(e.number, 6);
    EXPECT_EQ(e.source, "KestBSKObject2.clsLine.DrawArrow()");
}

TEST_F(Drawers, ArrowHeadLengths) {
    const struct {
        Integer thickness, heads;
        Single hundreds_of_twips;
    } cases[] = {{1, 1, 1.6f}, {5, 3, 1.6f}, {6, 1, 2.38f}, {8, 2, 2.38f}, {9, 2, 3.16f}, {1, 4, 2.8f}, {6, 6, 3.85f}};
    for (const auto& c : cases)
        EXPECT_NEAR(arrow_head_length(c.thickness, c.heads), c.hundreds_of_twips, 1e-5)
            << "thickness " << c.thickness << " heads " << c.heads;
}

TEST_F(Drawers, ArrowLineRunsFromTheBaseOfItsHead) {
    DeviceState().SetTwipsX(15);
    DeviceState().SetTwipsY(15);
    clsLine().DrawArrow(pdf, 0, 100, 200, 100, 0, 540, 720, 1, 1);
    // Head: tip (0, 100), corners at 30 degrees 10.67 units back: (9, 95) and (9, 105).
    EXPECT_EQ(pdf.with("moveto"), (Calls{"moveto 9 615", "moveto 9 620"}));
    EXPECT_EQ(pdf.with("lineto"), (Calls{"lineto 0 620", "lineto 9 625", "lineto 200 620"}));
    pdf.calls.clear();
    clsLine().DrawArrow(pdf, 0, 100, 200, 100, 0, 540, 720, 1, 7);
    EXPECT_EQ(pdf.with("lineto"), Calls{"lineto 200 620"}) << "heads 7 draws none";
}

TEST_F(Drawers, BevelWidthsAndColours) {
    const std::vector<Long> colors = sample_color_info().Color;
    const struct {
        const char* name;
        Integer bevel, color;
        Long width;
        bool bw;
        Integer drawn, upper, lower;
    } cases[] = {
        {"width 400", 1, 12, 400, false, 2, 1, 8},   {"double", 2, 12, 400, false, 4, 1, 8},
        {"width 300", 1, 12, 300, false, 0, 1, 8},   {"group of 5", 3, 12, 400, false, 2, 11, 13},
        {"last of group", 3, 15, 400, false, 2, 14, 10}, {"first of group", 3, 11, 400, false, 2, 1, 12},
        {"index 55", 1, 55, 400, false, 2, 1, 10},   {"monochrome", 3, 12, 400, true, 2, 1, 7},
    };
    clsShape shape;
    for (const auto& c : cases) {
        Integer width = -1;
        Long upper = -1, lower = -1;
        shape.SetBevelOptions(c.bevel, c.color, colors, c.width, c.bw, width, upper, lower);
        EXPECT_EQ(width, c.drawn) << c.name;
        EXPECT_EQ(upper, colors[c.upper]) << c.name;
        EXPECT_EQ(lower, colors[c.lower]) << c.name;
    }
}

TEST_F(Drawers, RoundedCornersAndShadowOffsets) {
    EXPECT_EQ(rounded_corner(100, 50), 30);
    EXPECT_EQ(rounded_corner(50, 100), 30);
    EXPECT_EQ(rounded_corner(1, 1), 1);
    Integer sx = 10, sy = 0;
    clsShape().shadow_offsets(pdf, 40, 40, 1, sx, sy);
    EXPECT_EQ(sx, 7);
    EXPECT_EQ(sy, 7);
    sx = 3;
    clsShape().shadow_offsets(pdf, 400, 400, 2, sx, sy);
    EXPECT_EQ(sx, 4);
    EXPECT_EQ(sy, 4);
    EXPECT_EQ(shadow_color(2), 4210752);
    EXPECT_EQ(shadow_color(3), 8355711);
}

TEST_F(Drawers, BoxesWithAndWithoutRoundedCorners) {
    reset_device_state();
    plat::PictureDevice picture(200, 100);
    SetDeviceColor(picture, 0);
    clsShape shape;
    shape.DrawRoundRect(picture, 10, 10, 110, 60, 1, 0x0000FF, 0, 1, 0);
    shape.DrawRoundRect(picture, 120, 10, 190, 60, 1, 0x0000FF, 0, 1, 1);
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixelColor(12, 12), QColor(255, 0, 0)) << "square corner filled";
    EXPECT_EQ(image.pixelColor(122, 12), QColor(255, 255, 255)) << "rounded corner left white";
    EXPECT_EQ(image.pixelColor(155, 35), QColor(255, 0, 0));
}

TEST_F(Drawers, PdfEllipseIsAScaledCircle) {
    clsShape().DrawRoundRect(pdf, 100, 100, 300, 200, 1, 0xFF, 0, 1, 2);
    EXPECT_EQ(pdf.with("translate"), Calls{"translate 200 570"});
    EXPECT_EQ(pdf.with("scale"), Calls{"scale 1 0.5"});
    EXPECT_EQ(pdf.with("arc"), (Calls{"arc 0 0 100 0 360", "arc 0 0 100 0 360"}));
}

// On a picture a fade paints the shape band by band from its colour toward the fade colour:
// four bands from black toward white, the last at three quarters of the way.
TEST_F(Drawers, FadeBandsOnAPicture) {
    reset_device_state();
    EnsureDeviceState().SetOutputType(View);
    plat::PictureDevice picture(100, 100);
    EXPECT_TRUE(clsShape().DrawFade(picture, 0, 0, 100, 100, 1, "", 1, 0x000000, 0xFFFFFF, 4));
    EXPECT_EQ(picture.image().pixelColor(50, 12), QColor(0, 0, 0));
    EXPECT_EQ(picture.image().pixelColor(50, 87), QColor(191, 191, 191));
}

// A fade clips each band through the device context, which the PDF writer does not have.
TEST_F(Drawers, PdfFadeFailsWithoutADeviceContext) {
    const rt::Error e = rt::testing::error_of(
        [&] { clsShape().DrawFade(pdf, 0, 0, 100, 100, 1, "", 1, 0x000000, 0xFFFFFF, 1); });
    EXPECT_EQ(e.number, 438);
    EXPECT_EQ(e.source, "KestBSKObject2.clsShape.DrawFade()");
    EXPECT_TRUE(pdf.with("clip").empty());
}

TEST_F(Drawers, DrawShapeShadowShrinksTheShape) {
    reset_device_state();
    plat::PictureDevice picture(100, 100);
    SetDeviceColor(picture, 0);
    DeviceState().SetTwipsX(15);
    DeviceState().SetTwipsY(15);
    clsShape().DrawShape(picture, 10, 10, 50, 50, 22, "", 1, 0x0000FF, 0x0000FF, 1, 2, 10);
    const QImage& image = picture.image();
    EXPECT_EQ(image.pixelColor(48, 48), QColor(64, 64, 64)) << "the shadow shows at the lower right";
    EXPECT_EQ(image.pixelColor(15, 15), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(12, 48), QColor(255, 255, 255));
}

TEST_F(Drawers, MonochromePatternDigits) {
    const struct {
        Integer code, digit;
    } cases[] = {{0, 7}, {3, 2}, {12, 2}, {52, 0}, {54, 0}, {55, 7}, {56, 7}, {17, 7}};
    for (const auto& c : cases) EXPECT_EQ(artwork_pattern_digit(c.code), c.digit) << "code " << c.code;
}

TEST_F(Drawers, FillImageScalesTheGridOntoTheRectangle) {
    rt::Array<Integer> data(0, 14);
    const Integer stream[] = {0, 250, 0, 0, 180, 0, 180, 180, 0, 180, 253, 0, 0, 0, 0};
    for (int i = 0; i <= 14; ++i) data(i) = stream[i];
    clsArtwork().FillImage(pdf, 100, 100, 280, 460, imgShape, data, 0, 1, 0xFF, 0xFF);
    EXPECT_EQ(pdf.with("lineto"), (Calls{"lineto 280 620", "lineto 280 260", "lineto 100 260"}));
    pdf.calls.clear();
    const Integer arrows[] = {0, 610, 0, 0, 180, 0, 180, 180, 0, 180, 613, 0, 0, 0, 0};
    for (int i = 0; i <= 14; ++i) data(i) = arrows[i];
    clsArtwork().FillImage(pdf, 100, 100, 280, 460, imgArrows, data, 0, 1, 0xFF, 0xFF);
    EXPECT_EQ(pdf.with("lineto"), (Calls{"lineto 280 620", "lineto 280 440", "lineto 100 440"}))
        << "arrows: one grid unit per device unit";
    EXPECT_BASIC_ERROR(9, clsArtwork().FillImage(pdf, 0, 0, 10, 10, 6, data));
    pdf.calls.clear();
    const Integer loose[] = {0, 0, 0, 180, 0, 180, 180, 253, 0, 0, 0, 0};
    data.redim(0, 11);
    for (int i = 0; i <= 11; ++i) data(i) = loose[i];
    clsArtwork().FillImage(pdf, 100, 100, 280, 460, imgShape, data, 0, 1, 0xFF, 0xFF);
    EXPECT_TRUE(pdf.with("moveto").empty()) << "points before any polygon start belong to no polygon";
}

// The stream is read by a 16-bit position: one that ends within it is drawn, a longer one
// overflows the position.
TEST_F(Drawers, FillImageReadsAtMost32767Entries) {
    const struct {
        const char* name;
        Long last;
        bool overflows;
    } cases[] = {{"ends at 32,760", 32760, false}, {"runs on to 32,800", 32800, true}};
    for (const auto& c : cases) {
        // Triangles of 12 entries each: a start at (0, 0), two points, the end of the fill.
        rt::Array<Integer> data(0, c.last);
        for (Long k = 1; k + 11 <= c.last; k += 12) {
            data(k) = 250;
            data(k + 7) = 253;
        }
        pdf.calls.clear();
        SCOPED_TRACE(c.name);
        if (c.overflows) EXPECT_BASIC_ERROR(6, clsArtwork().FillImage(pdf, 0, 0, 10, 10, imgShape, data, 0, 1, 0, 0));
        else EXPECT_TRUE(clsArtwork().FillImage(pdf, 0, 0, 10, 10, imgShape, data, 0, 1, 0, 0)) << c.name;
    }
}

TEST_F(Drawers, BitmapsOpenOncePerDocumentAndOnlyWhenTheyOpen) {
    clsArtwork art;
    pdf.fail_open_image = 0;
    const rt::Error e = rt::testing::error_of([&] { art.DrawBitmap(pdf, "C:\\Art\\Bad.PNG", 0, 0, 10, 10); });
    EXPECT_EQ(e.description, "Unable to open bitmap file: bad.png Bitmap=" + rt::shown_path("C:\\Art\\Bad.PNG"))
        << "the failing file's name as given follows";
    art.DrawBitmap(pdf, "C:\\Art\\Logo.JPG", 0, 0, 10, 10);
    art.DrawBitmap(pdf, "C:\\Art\\Logo.JPG", 20, 20, 40, 40);
    EXPECT_EQ(pdf.with("open_image_file"), (Calls{"open_image_file PNG C:\\Art\\bad.png", "open_image_file JPEG C:\\Art\\logo.jpg"}));
    EXPECT_EQ(DeviceState().GetPDFBitmapIndex("bad.png"), -1);
    EXPECT_EQ(DeviceState().GetPDFBitmapIndex("logo.jpg"), 0) << "the next image keeps the next handle";
    EXPECT_EQ(pdf.with("place_image").size(), 2u);
    EXPECT_EQ(rt::testing::error_of([&] { art.DrawBitmap(pdf, "x.jpeg", 0, 0, 10, 10); }).description,
              "File type not supported in PDF files: x.jpeg Bitmap=x.jpeg");
    EXPECT_EQ(rt::testing::error_of([&] { art.DrawBitmap(pdf, "C:\\Art\\Logo.JPG", 0, 0, 0, 10); }).description,
              "Unable to open bitmap file: logo.jpg Bitmap=" + rt::shown_path("C:\\Art\\Logo.JPG"));
}

TEST_F(Drawers, ArtworkKindsByExtension) {
    clsArtwork art;
    EXPECT_FALSE(art.DrawArtwork(pdf, "picture.bmp", 0, 0, 10, 10)) << "no bitmaps of that kind in a PDF";
    EXPECT_FALSE(art.DrawArtwork(pdf, "missing", 0, 0, 10, 10)) << "no extension: image data, not found";
    rt::mkdir_all("art");
    std::string name;
    art.SetArtworkName(name, "art", "logo", "", 3, "symbol1.int", "nowhere");
    EXPECT_EQ(name, "art\\symbol1.int") << "simple art falls back to the artwork folder";
    rt::write_file("art/Logo.img", "");
    art.SetArtworkName(name, "art", "logo");
    EXPECT_EQ(name, "art\\Logo.img");
    art.SetArtworkName(name, "art", "none");
    EXPECT_EQ(name, "art\\");
}

TEST_F(Drawers, TextMeasures) {
    clsText text;
    EXPECT_FLOAT_EQ(text.GetLeadingFactor(-4), 1.5f);
    EXPECT_FLOAT_EQ(text.GetLeadingFactor(9), 1.12f);
    EXPECT_EQ(text.GetTextLines("one"), 1);
    EXPECT_EQ(text.GetTextLines("one\r\n"), 2);
    Long w = -1, h = -1;
    text.GetTextSize(pdf, "", w, h, 1, 1);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(decode_type_face(768).name(), std::string("Arial"));
    EXPECT_EQ(decode_type_face(-256).name(), std::string("Arial"));
    EXPECT_EQ(text.GetTextWidthAPI("\t", 256), 68);
    EXPECT_EQ(text.GetTextWidthAPI("i\r\nMMM", 256), 3 * text.GetTextWidthAPI("M", 256)) << "the wider line";
}

// The width tables' telling entries, and the table each type face takes: Arial the odd
// (Times) tables, Times New Roman and Arial Narrow the even (Helvetica) ones. Outside the
// telling set, a printable character is its published PDF core-font advance x 0.2446,
// rounded: Helvetica "B" 667 gives 163, Times-Roman "B" 667 the same, Times "z" 444 gives 109.
TEST_F(Drawers, TextWidthTablesByTypeFace) {
    clsText text;
    const char chars[] = "!0AMWaim.";
    const struct {
        const char* name;
        Integer face;
        Long widths[9];
    } rows[] = {
        {"Times New Roman: table 0", 0, {68, 136, 163, 204, 231, 136, 54, 204, 68}},
        {"Arial Narrow italic: table 4", 512 + 2, {68, 136, 163, 204, 231, 136, 54, 204, 68}},
        {"Arial: table 1", 256, {82, 122, 176, 218, 231, 109, 68, 190, 62}},
        {"Times New Roman bold: table 2", 1, {82, 136, 176, 204, 231, 136, 68, 218, 68}},
        {"Times New Roman bold italic: table 6", 3, {82, 136, 176, 204, 231, 136, 68, 218, 68}},
        {"Arial bold: table 3", 256 + 1, {82, 122, 176, 231, 245, 122, 68, 204, 62}},
        {"Arial italic: table 5", 256 + 2, {82, 122, 149, 204, 204, 122, 68, 176, 62}},
        {"Arial bold italic: table 7", 256 + 3, {96, 122, 163, 218, 218, 122, 68, 190, 62}},
    };
    for (const auto& row : rows)
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(text.GetTextWidthAPI(std::string(1, chars[i]), row.face), row.widths[i])
                << row.name << ", \"" << chars[i] << "\"";
    EXPECT_EQ(text.GetTextWidthAPI("\"", 0), 70);
    EXPECT_EQ(text.GetTextWidthAPI("'`", 0), 108);
    EXPECT_EQ(text.GetTextWidthAPI("B", 0), 163);
    EXPECT_EQ(text.GetTextWidthAPI("z", 256), 109);
    EXPECT_EQ(text.GetTextWidthAPI("\x93", 0), 0) << "codes 147 to 160 are 0";
    EXPECT_EQ(text.GetTextWidthAPI("\xEC", 0), 68);
    EXPECT_EQ(text.GetTextWidthAPI("\xEC", 2), 54) << "tables 0 and 4 part at 236";
}

TEST_F(Drawers, FontSizesByOutput) {
    reset_device_state();
    plat::PictureDevice picture(10, 10);
    EnsureDeviceState().SetOutputType(View);
    clsText().SetFontStyle(picture, 0, 3);
    EXPECT_NEAR(picture.FontSize(), 4.9, 1e-9);
    EXPECT_EQ(picture.FontName(), "Times New Roman");
    DeviceState().SetOutputType(Printout);
    clsText().SetFontStyle(picture, 256 + 3, 12);
    EXPECT_NEAR(picture.FontSize(), 11.5, 1e-9);
    EXPECT_TRUE(picture.FontBold());
    EXPECT_TRUE(picture.FontItalic());
}

TEST_F(Drawers, ParagraphLinesSpreadOverTheBox) {
    clsText text;
    text.ShowParagraph(pdf, "a\r\nb\r\nc", 0, 0, 100, 30, 0, 12, 256, 0);
    // Baselines at 720 - (12 x 0.9 + y): lines 9 apart.
    EXPECT_EQ(pdf.with("show_xy"), (Calls{"show_xy a 0 709", "show_xy b 0 700", "show_xy c 0 691"}));
    pdf.calls.clear();
    text.ShowParagraph(pdf, "a\r\nb\r\nc", 0, 0, 100, 30, 0, 20, 256, 0);
    EXPECT_EQ(pdf.with("show_xy"), (Calls{"show_xy a 0 702", "show_xy b 0 682", "show_xy c 0 662"}))
        << "a box too small keeps the line height";
}

TEST_F(Drawers, VariableTextShrinksToItsBox) {
    clsText().ShowVariable(pdf, "a text far too long for its box", 0, 0, 20, 10, 0, 24, 256, 1);
    const Calls sizes = pdf.with("setfont");
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), "setfont 0 7.5") << "never below 8 points";
}

// Zoomed screen text: each line is drawn in a font of its own as high as its box and
// stretched or narrowed to the box's width. The ink's span is measured on the picture.
class ZoomedText : public ::testing::Test {
protected:
    void SetUp() override {
        reset_device_state();
        EnsureDeviceState().SetOutputType(View);
        text.SetFontStyle(picture, 256, 10);
    }
    void TearDown() override { reset_device_state(); }
    // Leftmost and rightmost inked columns between two rows.
    std::pair<int, int> ink(int y1, int y2) {
        const QImage& image = picture.image();
        int left = image.width(), right = -1;
        for (int y = y1; y < y2; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != Qt::white) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return {left, right};
    }
    plat::PictureDevice picture{600, 120};
    clsText text;
};

TEST_F(ZoomedText, ALineFillsTheWidthOfItsBox) {
    // The natural width of "Account Value" 25 pixels high is about 145 pixels.
    const struct {
        const char* name;
        Long right;
    } cases[] = {{"stretched to 300", 320}, {"narrowed to 80", 100}, {"stretched to 160", 180}};
    for (const auto& c : cases) {
        picture.Cls();
        ASSERT_TRUE(text.ShowApiText(picture, "Account Value", 20, 20, c.right, 44, 0, 256, 0));
        const auto [left, right] = ink(15, 60);
        const double box = c.right - 20;
        // The fitting stops once the text is at least 90 % of the box and at most 6 beyond it.
        EXPECT_GE(right - left + 1, 0.9 * box - 3) << c.name;
        EXPECT_LE(right - left + 1, box + 6) << c.name;
        EXPECT_NEAR(left, 20, 3) << c.name;
        EXPECT_DOUBLE_EQ(picture.FontSize(), 9.9) << c.name << ": the device's font is put back";
        EXPECT_EQ(picture.FontWidth(), 0) << c.name;
    }
}

TEST_F(ZoomedText, ALineAlmostAsWideAsItsBoxKeepsItsFont) {
    picture.SetFontSize(picture.FontSize() * 25 / picture.TextHeight("H"));
    const Long natural = rt::CLng(picture.TextWidth("Account Value"));
    picture.SetFontSize(9.9);
    picture.Cls();
    text.ShowApiText(picture, "Account Value", 20, 20, 20 + natural + 5, 44, 0, 256, 0);
    const auto [left, right] = ink(15, 60);
    EXPECT_NEAR(right - left + 1, natural, 3);
    picture.Cls();
    text.ShowApiText(picture, "Account\r\nValue", 20, 20, 400, 44, 0, 256, 0);
    EXPECT_LT(ink(15, 60).second, 250) << "two lines in one box are not stretched to its width of 380";
}

TEST_F(ZoomedText, EveryLineOfAZoomedParagraphIsMeasuredAlike) {
    // Each line's box comes from its width at the paragraph's font times the zoom; a font
    // left at the box's height by the first line would make the second twice too wide.
    ASSERT_TRUE(text.ShowParagraph(picture, "Year\r\nYear", 10, 10, 300, 110, 0, 10, 256, 0, 2, 2));
    const auto first = ink(5, 45), second = ink(60, 115);
    EXPECT_NEAR(second.second - second.first, first.second - first.first, 2);
    EXPECT_GT(first.second - first.first, 20);
}

// The older builds (KestUISKObject, KestBSKObject) set font sizes by what the device is,
// not by the output kind the device state names, always twice, and measure an empty
// text as high as a line; the newer builds answer 0 by 0.
TEST_F(Drawers, OlderBuildsSizeAndMeasureTextByTheDevice) {
    reset_device_state();
    plat::PictureDevice picture(100, 100);
    EnsureDeviceState().SetOutputType(Printout);
    for (const RenderBuild* build : {&kBSKObject2, &kUISKObject, &kBSKObject}) {
        clsText text(*build);
        text.SetFontStyle(picture, 256, 12);
        EXPECT_NEAR(picture.FontSize(), build->newer ? 11.5 : 11.9, 1e-9) << build->library;
        Long w = -1, h = -1;
        text.GetTextSize(picture, "", w, h, 1, 1);
        EXPECT_EQ(w, 0) << build->library;
        EXPECT_EQ(h, build->newer ? 0 : rt::CLng(picture.TextHeight("H") / 1.12)) << build->library;
        EXPECT_GT(rt::CLng(picture.TextHeight("H") / 1.12), 0);
    }
}

// Zoomed text goes through the fitted font on a screen picture in every build, and in the
// older builds on any device whose output the device state does not call a screen.
TEST_F(ZoomedText, OlderBuildsFitZoomedTextOnEveryDevice) {
    DeviceState().SetOutputType(Printout);
    for (const RenderBuild* build : {&kBSKObject2, &kBSKObject}) {
        picture.Cls();
        clsText t(*build);
        t.SetFontStyle(picture, 256, 10);
        t.ShowParagraph(picture, "Year", 10, 10, 300, 110, 0, 10, 256, 0, 2, 2);
        Long w = 0, h = 0;
        t.GetTextSize(picture, "Year", w, h, 1, 1);
        const auto [left, right] = ink(5, 60);
        // Unzoomed, the word is about w wide; fitted into its zoomed box, about twice that.
        EXPECT_NEAR(right - left, build->newer ? w : 2 * w, 0.25 * w) << build->library;
    }
}

}  // namespace
}  // namespace KestBSKObject2
