// The drawing primitives and the shape-code interpreter on a page picture.
#include "presentation/gallery/drawing/primitives.h"

#include "presentation/gallery/drawing/drawing_test_fixture.h"
#include "presentation/gallery/drawing/page_background.h"
#include "presentation/gallery/drawing/shape_codes.h"

namespace gallery::testing {
namespace {

struct WidthCase {
    const char* name;
    bool printing;
    rt::Single twips_per_pixel, zoom;
    Integer code, pixels;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }
class PenWidths : public DrawingTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(PenWidths, FromAPageWidthCode) {
    Printing = GetParam().printing ? -1 : 0;
    TwipsPerPixelX = GetParam().twips_per_pixel;
    ZoomX = GetParam().zoom;
    EXPECT_EQ(device_pen_width(GetParam().code), GetParam().pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PenWidths,
    ::testing::Values(WidthCase{"code_3_at_600_dpi_is_36_twips", true, 2.4f, 1, 3, 15},
                      WidthCase{"code_1_at_600_dpi_is_10_twips", true, 2.4f, 1, 1, 4},
                      WidthCase{"code_0_printed_is_one_pixel", true, 2.4f, 1, 0, 1},
                      WidthCase{"code_0_on_the_viewer_is_one_pixel", false, 15, 1, 0, 1},
                      WidthCase{"small_zoom_still_one_pixel", false, 15, 0.4f, 1, 1},
                      WidthCase{"zoom_two_doubles", false, 15, 2, 3, 6},
                      // (w + 9) x w past 16 bits: 209 x 200 twips.
                      WidthCase{"code_200_past_a_16_bit_product", true, 2.4f, 1, 200, 17417}),
    [](const auto& info) { return std::string(info.param.name); });

// The default pen is 10 twips on paper, never less than a pixel.
TEST_F(DrawingTest, TheDefaultPenIsTenTwipsAndAtLeastAPixel) {
    PrinterCanvas = ShowBox;  // the page picture stands in for the printer
    Printing = -1;
    for (const auto& [twips, pixels] : {std::pair{2.4f, 4}, std::pair{15.0f, 1}, std::pair{25.0f, 1}}) {
        TwipsPerPixelX = twips;
        ResetDrawWidth();
        EXPECT_EQ(Surface().DrawWidth(), pixels) << twips << " twips a pixel";
    }
    Printing = 0;
    PrinterCanvas = nullptr;
}

TEST_F(DrawingTest, RoundedCornersOfAStyle21Box) {
    EXPECT_EQ(rounded_corner(100, 40), 24);
    EXPECT_EQ(rounded_corner(40, 100), 24);
    EXPECT_EQ(rounded_corner(2, 2), 1);
}

TEST_F(DrawingTest, EllipsesOutlineInTenOnAMonochromeDeviceAndATinyBoxStillDraws) {
    item(100, 100, 200, 160, 1, 14, 14, 1, 0);
    FillShapes = 0;
    DrawColor = ColorTable(14);
    OutlineColor = ColorTable(18);
    ColorDevice = 0;
    DrawOvalShape();
    EXPECT_EQ(at(100, 130), rgb(ColorTable(10))) << "the outline in colour index 10, not the one held";
    EXPECT_EQ(at(150, 130), QColor(Qt::white)) << "not filled";
    EXPECT_EQ(Surface().FillStyle(), 1);
    ColorDevice = -1;
    OutlineColor = ColorTable(18);
    item(300, 300, 301, 301, 1, 14, 14, 1, 0);
    DrawOvalShape();
    EXPECT_GT(count(rgb(ColorTable(18)), 298, 298, 304, 304), 0) << "a 1 x 1 box draws a 2 x 2 ellipse";
}

TEST_F(DrawingTest, ThreeCodePairsMakeAClosedPolygonOfFourPoints) {
    const Integer codes[] = {10, 10, 110, 10, 60, 90};
    for (Integer i = 0; i < 6; ++i) ShapeCodes(i + 1) = codes[i];
    ItemColor = 14;
    DrawColor = ColorTable(14);
    Integer n = 6;
    FillCodePolygon(n);
    EXPECT_EQ(PolygonSizes(1), 4);
    EXPECT_EQ(PolygonPoints(4).x, 10);
    EXPECT_EQ(PolygonPoints(4).y, 10);
    EXPECT_EQ(at(60, 40), rgb(ColorTable(14))) << "filled inside";
    EXPECT_EQ(at(5, 5), QColor(Qt::white));
}

TEST_F(DrawingTest, LinesAndBoxesByMode) {
    DrawLineOrBox(10, 10, 100, 100, ColorTable(18), 3);
    EXPECT_EQ(at(50, 50), QColor(Qt::white)) << "mode 3 draws nothing";
    DrawLineOrBox(10, 10, 100, 100, ColorTable(18), 1);
    EXPECT_EQ(at(10, 50), rgb(ColorTable(18)));
    EXPECT_EQ(at(50, 50), QColor(Qt::white)) << "an outline leaves the inside";
    DrawLineOrBox(200, 10, 300, 100, ColorTable(14), 2);
    EXPECT_EQ(at(250, 50), rgb(ColorTable(14)));
    EXPECT_EQ(Surface().FillStyle(), 1);
}

TEST_F(DrawingTest, DeviceColoursByDevice) {
    EXPECT_EQ(DeviceColor(18), QBColor(ColorQBNumber(18))) << "the viewer shows the 16-colour equivalent";
    Printing = -1;
    EXPECT_EQ(DeviceColor(18), ColorTable(18));
}

TEST_F(DrawingTest, ShapeGridPointsLandInTheBox) {
    // A kind-3 stream in a 90 x 90 box: the grid's 180 is the box's 90.
    const Integer codes[] = {250, 1, 1, 180, 180, 1, 180, 253, 0, 0, 0, 0};
    for (Integer i = 0; i < 12; ++i) ShapeCodes(i + 1) = codes[i];
    item(100, 100, 190, 190, 1, 14, 14, 3, 0);
    FillShapes = 1;
    DrawColor = ColorTable(14);
    Integer kind = 3, count = 12;
    DrawShapeCodes(kind, count, FillShapes);
    EXPECT_EQ(PolygonPoints(1).x, 100) << "(1, 1) lands on the corner";
    EXPECT_EQ(PolygonPoints(2).x, 190);
    EXPECT_EQ(PolygonPoints(2).y, 190);
    EXPECT_EQ(at(110, 180), rgb(ColorTable(14)));
}

TEST_F(DrawingTest, APointFarBelowATallBoxStaysBelowIt) {
    // A kind-2 stream in a box 32000 pixels tall: y 30000 of the 400-unit grid lies 2.4 million
    // pixels down, past what 32 bits of its product hold.
    const Integer codes[] = {610, 0, 0, 600, 30000, 0, 400, 613, 0, 0, 0, 0};
    for (Integer i = 0; i < 12; ++i) ShapeCodes(i + 1) = codes[i];
    item(0, 0, 600, 32000, 1, 14, 14, 3, 0);
    FillShapes = 1;
    Integer kind = 2, count = 12;
    DrawShapeCodes(kind, count, FillShapes);
    EXPECT_EQ(PolygonPoints(2).x, 600);
    EXPECT_EQ(PolygonPoints(2).y, 32767);
    EXPECT_EQ(PolygonPoints(3).y, 32000) << "the grid's 400 is the box's bottom";
}

TEST_F(DrawingTest, ShapeCodeRecordsOutlinesTogglesGreysAndMirrors) {
    auto run = [](std::initializer_list<Integer> codes, Integer kind) {
        Integer i = 1;
        for (Integer c : codes) ShapeCodes(i++) = c;
        Integer count = static_cast<Integer>(codes.size());
        DrawShapeCodes(kind, count, FillShapes);
    };
    // An outlined group needs no end record: it is drawn when the codes run out.
    item(0, 0, 180, 180, 0, 14, 14, 3, 0);
    FillShapes = 0;
    OutlineColor = ColorTable(14);
    run({250, 10, 10, 170, 10, 170, 170, 10, 170}, 3);
    EXPECT_EQ(at(90, 10), rgb(ColorTable(14)));
    EXPECT_EQ(at(90, 90), QColor(Qt::white));

    // A start record and one point, count 6: a polygon of two points, code 6 never read.
    FillShapes = 0;
    run({250, 1, 1, 20, 20, 999}, 3);
    EXPECT_EQ(PolygonSizes(1), 2);

    // Outside kind 1 the fill toggle is one code long: the code after it starts the next record.
    FillShapes = 0;
    item(200, 0, 380, 180, 0, 14, 14, 3, 0);
    DrawColor = ColorTable(14);
    run({251, 250, 0, 0, 180, 0, 180, 180, 0, 180, 253, 0, 0, 0}, 3);
    EXPECT_EQ(FillShapes, 1);
    EXPECT_EQ(at(290, 90), rgb(ColorTable(14))) << "filled, drawn by its group end";

    // On a monochrome device colour code 3 fills with shade 2, codes 55 and 56 with shade 7.
    ColorDevice = 0;
    const struct {
        Integer code, shade;
    } greys[] = {{3, 2}, {55, 7}, {56, 7}};
    for (const auto& g : greys) {
        page->Cls();
        FillShapes = 1;
        item(0, 200, 180, 380, 0, 14, 14, 3, 0);
        run({252, g.code, 250, 0, 0, 180, 0, 180, 180, 0, 180, 253, 0, 0, 0}, 3);
        EXPECT_EQ(at(90, 290), rgb(GreyLevels(g.shade))) << "colour code " << g.code;
        EXPECT_EQ(OutlineColor, ColorTable(10));
    }
    ColorDevice = -1;

    // A box whose right edge lies left of its left edge mirrors the picture.
    FillShapes = 1;
    item(500, 400, 410, 490, 0, 14, 14, 3, 0);
    run({250, 180, 180, 0, 0, 253, 0, 0, 0}, 3);
    EXPECT_EQ(PolygonPoints(1).x, 410) << "grid 180 lands 90 to the left";
    EXPECT_EQ(PolygonPoints(2).x, 500);
}

TEST_F(DrawingTest, AGroupPastThePointBuffersRoomIsCutThere) {
    // One outlined polygon of 3100 points: the buffer holds 3000 of them.
    Integer i = 1;
    ShapeCodes(i++) = 250, ShapeCodes(i++) = 0, ShapeCodes(i++) = 0;
    for (Integer k = 1; k < 3100; ++k) ShapeCodes(i++) = static_cast<Integer>(k % 180), ShapeCodes(i++) = 90;
    item(0, 0, 180, 180, 0, 14, 14, 3, 0);
    FillShapes = 0;
    Integer kind = 3, count = static_cast<Integer>(i - 1);
    EXPECT_NO_THROW(DrawShapeCodes(kind, count, FillShapes));
    EXPECT_EQ(PolygonSizes(1), 3000);
}

TEST_F(DrawingTest, AFilledGroupWithoutItsEndIsNotDrawn) {
    const Integer codes[] = {250, 0, 0, 180, 0, 180, 180, 0, 180};
    for (Integer i = 0; i < 9; ++i) ShapeCodes(i + 1) = codes[i];
    item(0, 0, 180, 180, 1, 14, 14, 3, 0);
    FillShapes = 1;
    Integer kind = 3, count = 9;
    DrawShapeCodes(kind, count, FillShapes);
    EXPECT_EQ(at(90, 90), QColor(Qt::white));
}

struct BandCase {
    const char* name;
    Integer extent, width;
    double steps;
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }
class BackgroundBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(BackgroundBands, ThirtyStepsOrFourPixelBands) {
    const Bands b = background_bands(GetParam().extent);
    EXPECT_EQ(b.width, GetParam().width);
    EXPECT_DOUBLE_EQ(b.steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Pages, BackgroundBands,
                         ::testing::Values(BandCase{"page_300_high", 300, 10, 30}, BandCase{"page_90_high", 90, 4, 22.5},
                                           BandCase{"page_960_high", 960, 32, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, BandsDownThePageRunFromTheFirstColourTowardsTheSecond) {
    picture(200, 300);
    Integer effect = 1;
    DrawPageBackground(effect, 0x0000FF, 0xFF0000);
    EXPECT_EQ(at(100, 2), QColor(255, 0, 0)) << "the first band in the first colour";
    EXPECT_EQ(at(100, 292).red(), 8) << "the last band 29 steps on: 255 - 29 x 8.5, halves to even";
    effect = 7;
    DrawPageBackground(effect, 0x00FF00, 0);
    EXPECT_EQ(effect, 0);
    EXPECT_EQ(at(100, 150), QColor(0, 255, 0)) << "an unknown effect paints plainly";
}

TEST_F(DrawingTest, EqualColoursGiveAUniformPageAndEffectFourRunsOnTowardsColourTwentyThree) {
    picture(200, 300);
    for (Integer e = 1; e <= 3; ++e) {
        page->Cls();
        Integer effect = e;
        DrawPageBackground(effect, 0x00A0A0, 0x00A0A0);
        EXPECT_EQ(count(QColor(0xA0, 0xA0, 0), 0, 0, 200, 300), 200 * 300) << "effect " << e;
    }
    // Effect 4: the upper half runs from the first colour to the second, the lower half from
    // the second towards colour index 23, whatever the first colour was, with the steps of
    // the whole page's height: its last band, 15 steps on, is half way there.
    Integer effect = 4;
    DrawPageBackground(effect, 0x0000FF, 0x000000);
    EXPECT_EQ(at(100, 2), QColor(255, 0, 0));
    EXPECT_EQ(at(100, 152), QColor(0, 0, 0)) << "the lower half starts in the second colour";
    const QColor far = rgb(ColorTable(23)), last = at(100, 296);
    EXPECT_NEAR(last.red(), far.red() / 2.0, 1);
    EXPECT_NEAR(last.green(), far.green() / 2.0, 1);
    EXPECT_NEAR(last.blue(), far.blue() / 2.0, 1);
}

}  // namespace
}  // namespace gallery::testing
