// Page items on the viewer's page picture: lines, shapes, boxes, text and the dispatch.
#include "presentation/gallery/drawing/drawing_test_fixture.h"
#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/drawing/gdi_canvas.h"
#include "presentation/gallery/drawing/line_shape_items.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/text_items.h"
#include "presentation/gallery/shell/start_up.h"

namespace gallery::testing {
namespace {

// Checks the item routines by drawing onto a page picture and reading back pixels, or by asking
// the helpers for their numbers directly. A test fills the working fields through item(), calls
// one routine and then looks at chosen points, at the count of a colour in an area, or at the
// fields the routine left changed. Device, zoom, printer and font settings are globals, so a test
// sets what it depends on before it draws. Tables of cases cover dashes, box outlines and line
// spacing, and the frame tests near the end run the whole dispatch over a small loaded page.
struct DashCase {
    const char* name;
    Integer special, size;
    rt::Single twips_per_pixel;
    // The length of the first dash and the distance from its start to the next one's, both in
    // pixels.
    Integer dash, every;
};
// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const DashCase& c, std::ostream* os) { *os << c.name; }
class Dashes : public DrawingTest, public ::testing::WithParamInterface<DashCase> {};

TEST_P(Dashes, LengthAndRepeat) {
    TwipsPerPixelX = GetParam().twips_per_pixel;
    // A level line, so the dash length shows unchanged in x and the expected numbers need no
    // slope.
    const auto d = dashes_of_line(0, 100, 2000, 100, GetParam().special, GetParam().size);
    ASSERT_GE(d.size(), 2u);
    EXPECT_EQ(d[0].x2 - d[0].x1, GetParam().dash);
    EXPECT_EQ(d[1].x1 - d[0].x1, GetParam().every);
    EXPECT_EQ(d.back().x2 <= 2000, true) << "the last dash is cut at the end";
}

// At 2.4 twips a pixel a dotted line has dashes of 2 * 15 / 2.4, so 12 pixels, repeated every 4 *
// 12 = 48. Pen size 6 adds 6 / 12 of a dash to the spacing, giving 4.5 * 12 = 54.
INSTANTIATE_TEST_SUITE_P(
    Styles, Dashes,
    ::testing::Values(DashCase{"dotted_at_600_dpi", 1, 1, 2.4f, 12, 48}, DashCase{"long_dashes_at_600_dpi", 3, 1, 2.4f, 125, 250},
                      DashCase{"dashed_at_600_dpi", 2, 1, 2.4f, 50, 125},
                      DashCase{"dotted_on_a_96_dpi_screen", 1, 1, 15, 2, 8},
                      DashCase{"thick_pens_space_their_dashes", 1, 6, 2.4f, 12, 54}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, ALineWhoseEndsCoincideDrawsNothing) {
    EXPECT_TRUE(dashes_of_line(50, 50, 50, 50, 1, 1).empty());
    // Special 1 sends the line through the dashes; a solid line would go straight to the line
    // routine and not test the empty list.
    item(50, 50, 50, 50, 0, 18, 1, 0, 1);
    Integer colour = ItemColor;
    DrawLineItem(colour, 2);
    EXPECT_EQ(at(50, 50), QColor(Qt::white));
}

// Size 65 is bevel 1 and shadow 1. The offset is 600 * 0.008 = 4.8, so 5; in the 20-pixel box 20 /
// 5 = 4 is less than that, so 20 / 6 gives 3. The bevel is 600 * 0.0047 = 2.82, so 3.
TEST_F(DrawingTest, ShadowsAndBevelsOfASixHundredPixelPage) {
    item(100, 100, 300, 200, 1, 14, 10, 22, 65);
    Integer t = 0, ty = 0;
    shadow_offsets(t, ty);
    EXPECT_EQ(t, 5);
    EXPECT_EQ(ty, 5);
    item(100, 100, 120, 120, 1, 14, 10, 22, 65);
    shadow_offsets(t, ty);
    EXPECT_EQ(t, 3) << "a 20-pixel box: a sixth of it";
    EXPECT_EQ(bevel_width(1), 3);
    EXPECT_EQ(bevel_width(2), 6);
}

// With an offset of 5 the face covers 100 to 295 by 100 to 195 and the shadow 105 to 300 by 105 to
// 200. Point 298, 198 is therefore shadow alone, and 102, 198 lies left of the shadow and below
// the face.
TEST_F(DrawingTest, AShadowedShapeSitsUpAndLeftOfItsShadow) {
    item(100, 100, 300, 200, 1, 14, 10, 22, 1, 0);
    DrawShapeItem();
    EXPECT_EQ(at(200, 150), rgb(ColorTable(14))) << "the shape";
    EXPECT_EQ(at(298, 198), rgb(ColorTable(10))) << "its shadow at the lower right";
    EXPECT_EQ(at(102, 198), QColor(Qt::white)) << "nothing below its lower left";
}

TEST_F(DrawingTest, AShapeOfColourZeroIsFilledInColourOne) {
    item(100, 100, 200, 200, 1, 0, 10, 1, 0, 1);
    DrawShapeItem();
    // The replaced colour stays in the working field after the drawing, so code that runs later
    // sees 1 and not 0.
    EXPECT_EQ(ItemColor, 1);
}

// A colour index past the table (0 to 150), or a shade past the eight greys, takes the
// nearest entry and the page is drawn.
TEST_F(DrawingTest, ColoursPastTheirTablesTakeTheNearest) {
    // The 200 stands in the outline colour here, while the fill keeps a valid 14. The point 100,
    // 150 is the leftmost one of the oval, where its outline passes.
    item(100, 100, 300, 200, 1, 14, 200, 1, 0, 1);
    DrawShapeItem();
    EXPECT_EQ(at(200, 150), rgb(ColorTable(14)));
    EXPECT_EQ(at(100, 150), rgb(ColorTable(150))) << "an outline of colour 200";
    item(100, 300, 300, 400, 1, 200, 0, 0, 0);
    DrawBoxItem();
    EXPECT_EQ(at(200, 350), rgb(ColorTable(150))) << "a box of colour 200";
    ColorDevice = 0;
    // Fill 19 is odd, so the box is filled, and its shade is 19 / 2 = 9, past the last level 7.
    item(100, 450, 300, 550, 19, 14, 0, 0, 0);
    DrawBoxItem();
    EXPECT_EQ(at(200, 500), rgb(GreyLevels(7))) << "a box of shade 9 on a monochrome device";
}

// The change from 1 to 10 happens in the working field itself, so both the field and the outline
// are checked.
TEST_F(DrawingTest, AnUnfilledBoxOfColourOneIsOutlinedInTen) {
    item(100, 100, 200, 200, 0, 1, 0, 0, 0);
    DrawBoxItem();
    EXPECT_EQ(ItemColor, 10);
    EXPECT_EQ(at(100, 150), rgb(ColorTable(10)));
    EXPECT_EQ(at(150, 150), QColor(Qt::white));
}

struct BoxCase {
    const char* name;
    bool printing, colour_device;
    Integer fill, colour;
    Integer inside, edge;  // colour indexes; -1 white, 100 + shade a grey level
    double dpi;
    int edge_pixels;  // -1: the fill has the outline's colour
    // The pen width in pixels that must be set on the surface once the box is drawn.
    int left_pen = 1;
    double zoom = 1;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
class Boxes : public DrawingTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(Boxes, FillOutlineAndPenOnEachDevice) {
    const BoxCase& c = GetParam();
    PagePicture sheet(600, 800, c.dpi);
    if (c.printing) {
        PrinterCanvas = &sheet;
        Printing = -1;
        // An inch has 1440 twips, so 600 dpi gives 2.4 twips a pixel and 1200 dpi gives 1.2.
        TwipsPerPixelX = TwipsPerPixelY = static_cast<rt::Single>(1440 / c.dpi);
    }
    ColorDevice = c.colour_device ? -1 : 0;
    ZoomX = ZoomY = c.zoom;
    item(100, 100, 500, 700, c.fill, c.colour, 0, 0, 0);
    DrawBoxItem();
    // When printing, the box must land on the sheet and not on the viewer's page, so the picture
    // to read is chosen by the case.
    const QImage& image = c.printing ? sheet.image() : page->image();
    auto expected = [](Integer index) {
        if (index < 0) return QColor(Qt::white);
        return rgb(index >= 100 ? GreyLevels(static_cast<Integer>(index - 100)) : ColorTable(index));
    };
    EXPECT_EQ(image.pixelColor(300, 400), expected(c.inside));
    EXPECT_EQ(image.pixelColor(100, 400), expected(c.edge));
    int pen = 0;
    // Counts the edge colour along one row up to x = 200, which takes in the left outline at 100
    // but not the right one at 500. This works only where fill and outline differ, hence the -1
    // cases.
    for (int x = 0; x < 200; ++x) pen += image.pixelColor(x, 400) == expected(c.edge);
    if (c.edge_pixels >= 0)
        EXPECT_NEAR(pen, c.edge_pixels, 1) << "the outline's pen: about 1/150 inch, at least a pixel";
    EXPECT_EQ(Surface().DrawWidth(), c.left_pen) << "the pen is left at width code 1";
    // The sheet is a local of this test, so the global pointer to it must be cleared before it
    // goes out of scope.
    Printing = 0;
    PrinterCanvas = nullptr;
}

// Fill 5 is odd, so filled, with shade 5 / 2 = 2: the monochrome printer shows it as grey level 2,
// written 102 here, while the colour printer uses colour 14.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Boxes,
    // The outline is 1/150 inch: 4 pixels on a 600-dpi printer, 8 at 1200 dpi (not width codes
    // 4 and 8, 22 and 113 pixels); the pen is left at width code 1, 10 twips: 4 and 8 pixels.
    ::testing::Values(BoxCase{"unfilled_colour_1_outlined_in_10", false, true, 0, 1, -1, 10, 96, 1},
                      BoxCase{"filled_colour_1_on_the_viewer", false, true, 1, 1, 1, 1, 96, -1},
                      BoxCase{"zoomed_viewer_leaves_a_pen_of_code_1", false, true, 0, 1, -1, 10, 96, 1, 2, 2},
                      BoxCase{"filled_colour_1_printed_outlined_in_10", true, true, 1, 1, 1, 10, 600, 4, 4},
                      BoxCase{"fill_5_on_a_monochrome_printer_is_grey_2", true, false, 5, 14, 102, 10, 600, 4, 4},
                      BoxCase{"fill_5_on_a_colour_printer", true, true, 5, 14, 14, 10, 600, 4, 4},
                      BoxCase{"a_1200_dpi_printer_doubles_the_pixels", true, true, 1, 14, 14, 10, 1200, 8, 8}),
    [](const auto& info) { return std::string(info.param.name); });

// The starts lie 102 apart because the two gaps of 6 leave (300 - 12) / 3 = 96 for each box, and
// 96 + 6 = 102.
TEST_F(DrawingTest, BoxSeriesSideBySideAndStacked) {
    const BoxSeries across = box_series(0, 300, 3, 6);
    EXPECT_EQ(across.starts, (std::vector<Integer>{0, 102, 204}));
    EXPECT_EQ(across.size, 94);
    const BoxSeries stacked = box_series(0, 100, 3, 4);
    EXPECT_EQ(stacked.starts.size(), 3u);
    EXPECT_TRUE(box_series(0, 100, 0, 6).starts.empty()) << "no count: one box";
    // Style 50 with size 0 asks for a series without a count; the item must still appear as a
    // single box and not vanish.
    item(100, 100, 400, 200, 1, 14, 0, 50, 0);
    DrawBoxItem();
    EXPECT_EQ(at(250, 150), rgb(ColorTable(14))) << "a series of no boxes draws the item's box";
}

TEST_F(DrawingTest, LinesOfATextSpreadDownTheirBox) {
    // The first line keeps its height and the rest share what remains: (100 - 20) / 2 = 40. In a
    // box of 30 that would be 5, less than half of 20, so the lines keep their height of 20.
    EXPECT_EQ(line_pitch(3, 100, 20), 40);
    EXPECT_EQ(line_pitch(3, 30, 20), 20) << "a pitch below half a line keeps the line's height";
    EXPECT_EQ(line_pitch(1, 100, 20), 20);
}

struct SpacingCase {
    const char* name;
    Integer code;
    float factor;
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }
class LineSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(LineSpacing, ByItsCode) { EXPECT_FLOAT_EQ(LineSpacingFactor(GetParam().code), GetParam().factor); }

// A negative code counts by its size, so -4 spaces as 4 does. The smallest Integer, -32768, has no
// positive counterpart in 16 bits, so it needs a case of its own.
INSTANTIATE_TEST_SUITE_P(
    Codes, LineSpacing,
    ::testing::Values(SpacingCase{"code_0", 0, 1.12f}, SpacingCase{"single", 1, 1.0f}, SpacingCase{"double", 6, 2.0f},
                      SpacingCase{"code_8", 8, 0.9f}, SpacingCase{"negative_takes_its_size", -4, 1.5f},
                      SpacingCase{"above_8_counts_as_0", 9, 1.12f}, SpacingCase{"print_black_fill_257", 257, 1.12f},
                      SpacingCase{"most_negative_fill", -32768, 1.12f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, ArialNarrowWithoutItsFontIsBoldTimesAndWarnsOnce) {
    FontsInstalled(3) = 0;
    FontWarning = 10;
    // Two calls with different sizes both meet the missing font, yet one message may appear, so
    // the second call shows that the warning is not repeated.
    SetTextFont(513, 10);
    SetTextFont(513, 12);
    EXPECT_EQ(Surface().FontName(), "Times New Roman");
    EXPECT_TRUE(Surface().FontBold());
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(last_message().find("The TrueType font Arial Narrow has not been found"), std::string::npos);
    // With the font marked as present, the same face must be used under its own name.
    FontsInstalled(3) = -1;
    SetTextFont(512, 10);
    EXPECT_EQ(Surface().FontName(), "Arial Narrow");
    // Both widths are taken at size 10 from the same words, so the face alone makes the
    // difference.
    const double narrow = DeviceTextWidth(CurrentSurface(), "Narrow text");
    SetTextFont(256, 10);
    const double arial = DeviceTextWidth(CurrentSurface(), "Narrow text");
    EXPECT_LT(narrow, arial * 0.9) << "Arial Narrow is measured with its own, narrower twin";
}

TEST_F(DrawingTest, SizesOfTheFontsOnEachDevice) {
    SetTextFont(0, 3);
    EXPECT_FLOAT_EQ(static_cast<float>(Surface().FontSize()), 4.9f);
    // The face is the code divided by 256: 770 = 3 * 256 + 2.
    SetTextFont(770, 10);
    EXPECT_EQ(Surface().FontName(), "Arial") << "face 3 is Arial";
}

TEST_F(DrawingTest, WidthTablesMeasureTheWidestLine) {
    EXPECT_EQ(width_table(257), 1);
    EXPECT_EQ(width_table(2), 6);
    // A line break separates the measured lines, so the result is the larger of the two widths and
    // not their sum.
    EXPECT_EQ(TableTextWidth("AB\r\nC", 256), std::max(TableTextWidth("AB", 256), TableTextWidth("C", 256)));
    EXPECT_EQ(TableTextWidth(" ", 0), 68);
    // The accented letter is a single byte here, as in the Windows Western character set, and not
    // a UTF-8 sequence.
    EXPECT_EQ(TableTextWidth("\xE9", 256), TableTextWidth("e", 256)) << "an accented letter measures as its letter";
}

TEST_F(DrawingTest, AFittedLineFillsItsBox) {
    UseTypefaceWidths = -1;
    SetTextFont(256, 12);
    // The box is 450 - 50 = 400 pixels wide, which is the width the fitted line should reach.
    item(50, 100, 450, 130, 0, 10, 0, 256, 12);
    DrawFittedText("A line of text", 50, 100, 450, 130, 0, 256);
    // Each unit of average character width moves a 14-letter line by about 14 pixels.
    EXPECT_NEAR(static_cast<double>(TextExtent[0]), 400, 20);
}

TEST_F(DrawingTest, TextLinesAtTheLeftEdgeAsARuleAndWithAShadow) {
    Integer black = 0, kind = 8;
    SetTextFont(256, 12);
    item(50, 100, 450, 130, 0, 1, 0, 256, 12);
    std::string text = "Left";
    DrawTextLines(text, 50, 450, -1, 256, 12, black, kind);
    EXPECT_EQ(ItemX1, 50) << "alignment -1 keeps the line at the box's left edge";

    // Fitted text whose line is under 6 pixels high is a rule through the middle of its box.
    UseTypefaceWidths = -1;
    // A low vertical zoom makes the line too small to read, which leads to the rule instead of
    // letters.
    ZoomY = 0.3f;
    Integer w = 0, lineH = 0;
    MeasureDeviceText("H", w, lineH);
    // Stops the test if the line is not under 6 pixels, since the checks below would then look at
    // ordinary text.
    ASSERT_LT(lineH, 6);
    item(50, 300, 450, 320, 0, 14, 0, 256, 12);
    text = "Ruled";
    DrawTextLines(text, 50, 450, 0, 256, 12, black, kind);
    // The box is read after the drawing because the routine may have moved it.
    const int middle = (ItemY1 + ItemY2) / 2;
    EXPECT_EQ(at(ItemX1 + 2, middle), rgb(DeviceColor(14)));
    EXPECT_EQ(at(ItemX1 + 2, ItemY1 - 3), QColor(Qt::white));
    UseTypefaceWidths = 0;
    // Zoom and fitting must be back to normal before the shadow is tested, or the large text would
    // be drawn as a rule too.
    ZoomY = 1;

    // Style 8: a shadow in colour index 8 on a colour device, none on a monochrome one.
    const QColor shadow = rgb(DeviceColor(8));
    // 264 is 256 + 8: the same face as above with style 8 added.
    SetTextFont(264, 36);
    item(50, 500, 550, 560, 0, 14, 0, 264, 36);
    text = "Shadow";
    DrawTextLines(text, 50, 550, 0, 264, 36, black, kind);
    EXPECT_GT(count(shadow, 50, 500, 560, 580), 20);
    // The page is cleared so that the shadow of the first text is not counted for the second.
    page->Cls();
    ColorDevice = 0;
    item(50, 500, 550, 560, 0, 14, 0, 264, 36);
    DrawTextLines(text, 50, 550, 0, 264, 36, black, kind);
    EXPECT_LT(count(shadow, 50, 500, 560, 580), 10) << "no shadow: at most a smoothed edge pixel of that grey";
    EXPECT_EQ(ItemColor, 10) << "a monochrome device draws the text in colour index 10";
}

TEST_F(DrawingTest, AFittedOneLineTextThatFitsKeepsTheFontsOwnWidth) {
    SetTextFont(256, 12);
    ItemColor = 1;
    const double natural = FittedTextWidth("Just fits", "Arial", false, false, 31, 0);
    // The box is 3 pixels wider than the text's natural width, close enough that no stretching
    // should be asked for.
    const Integer right = static_cast<Integer>(50 + std::lround(natural) + 3);
    DrawFittedText("Just fits", 50, 100, right, 130, 0, 256);
    // In a Windows font description a width of 0 leaves the character width to the font itself.
    EXPECT_EQ(FittedLogFont.lfWidth, 0);
    DrawFittedText("Just fits", 50, 100, static_cast<Integer>(right + 100), 130, 0, 256);
    EXPECT_GT(FittedLogFont.lfWidth, 0) << "a box 100 pixels wider stretches it";
}

TEST_F(DrawingTest, APrintedTextItemFilledWithItsFieldsKeepsItsCentreAndPrintsInTen) {
    BridgeFile = dir + "/Bridge.";
    put(BridgeFile, "keyword\r\nname=Alexandra Montgomery\r\n[VALUES]\r\n0 0\r\n");
    // The field values must be read from the file before the item is drawn, or the name would have
    // nothing to be filled with.
    ReadBridgeData();
    PagePicture sheet(1200, 1600, 600);
    PrinterCanvas = &sheet;
    Printing = -1;
    // 1440 / 600 = 2.4 twips a pixel, matching the resolution the sheet was made with.
    TwipsPerPixelX = TwipsPerPixelY = 2.4f;
    PageSize[0] = 1200, PageSize[1] = 1600;
    ShowVariable = -1;
    UseTypefaceWidths = -1;
    // The box runs from 400 to 800, so its centre is 600 and its width 400. Fill 257 is above 255,
    // which calls for colour 10 in print whatever the item's own 14.
    item(400, 200, 800, 260, 257, 14, 1, 256, 12);
    DrawTextItem("<name>");
    EXPECT_NEAR((ItemX1 + ItemX2) / 2.0, 600, 1.5) << "the box is refitted around its old centre";
    EXPECT_GT(ItemX2 - ItemX1, 400) << "to the filled text's width";
    EXPECT_EQ(ItemColor, 10) << "a fill above 255 prints in colour index 10";
    // The printer must be detached here, as the sheet does not outlive the test.
    Printing = 0;
    PrinterCanvas = nullptr;
    ShowVariable = 0;
    UseTypefaceWidths = 0;
}

// A frame of four items held as the loader holds them: a graph (kind 5), a box stored after
// it (kind 6), a variable item (kind 7) and a text item (kind 8).
void load_four_items() {
    KindCount = 9;
    // The items of a kind run from its start up to the start of the next kind. Kinds 1 to 4 all
    // start at 1 and are empty, kinds 5 to 8 hold items 1 to 4 in turn, and later kinds start at
    // 5, past the last item.
    for (Integer k = 1; k <= 12; ++k) KindStart(k) = k <= 5 ? 1 : k <= 8 ? Integer(k - 4) : Integer(5);
    auto put_item = [](Integer i, Integer x1, Integer y1, Integer x2, Integer y2, Integer fill, Integer cl,
                       Integer spcl, Integer sty, Integer siz) {
        FrameX1(i) = x1, FrameY1(i) = y1, FrameX2(i) = x2, FrameY2(i) = y2, FrameFill(i) = fill, FrameCL(i) = cl;
        FrameSpcl(i) = spcl, FrameSTY(i) = sty, FrameSIZ(i) = siz, FrameFld1(i) = 0, FrameFld2(i) = 0;
    };
    put_item(1, 100, 100, 500, 300, 0, 0, 12, 0, 10);
    put_item(2, 0, 0, 600, 400, 1, 14, 0, 0, 0);
    put_item(3, 50, 600, 550, 700, 0, 4, 4, 256, 24);
    put_item(4, 50, 450, 550, 500, 0, 1, 0, 256, 24);
    // Texts are numbered within their own kind, so item 3 is the first variable text and item 4
    // the first text.
    VarText(1) = "Top line";
    ItemText(1) = "A text";
}

TEST_F(DrawingTest, AFrameIsDrawnKindByKindOverItsBackground) {
    GraphDir = dir;  // no graph templates: graph 12 is not found
    load_four_items();
    ColorEffect = 0;
    BackColor1 = ColorTable(18);
    DrawFrameItems();
    EXPECT_EQ(UseTypefaceWidths, 0);
    // This point lies in the box and outside the other three items, so their drawing cannot hide
    // it.
    EXPECT_EQ(at(5, 395), rgb(ColorTable(14))) << "the box, although stored after the graph, lies under it";
    const QColor notice = rgb(DeviceColor(1));
    EXPECT_GT(count(notice, 100, 150, 500, 250), 20) << "the two lines of the notice around the middle";
    EXPECT_EQ(count(notice, 100, 100, 500, 140), 0);
    EXPECT_EQ(count(notice, 100, 260, 500, 300), 0);
    EXPECT_GT(count(notice, 50, 450, 550, 500), 20) << "the text item";
    // Near the bottom left corner no item reaches, so the page's ground shows.
    EXPECT_EQ(at(5, 790), rgb(ColorTable(18))) << "the background of colour 1";
    // Spcl 4: centred across, at the top of its box.
    const QColor variable = rgb(DeviceColor(4));
    EXPECT_GT(count(variable, 50, 600, 550, 640), 20);
    EXPECT_EQ(count(variable, 50, 600, 150, 700), 0) << "centred, not at the left";

    // A position drawn over its previous one (effect 11 there) keeps the picture under its items.
    RunMode = 2;
    CurrentPage = 2;
    // The effect is looked up for page 1, the one before the current page 2.
    PageEffect(1) = 11;
    // A different ground colour makes a repaint visible: if the ground is kept, the old colour 18
    // is still there.
    BackColor1 = ColorTable(23);
    DrawFrameItems();
    EXPECT_EQ(at(5, 790), rgb(ColorTable(18))) << "no background painted";
    PageEffect(1) = 5;
    DrawFrameItems();
    EXPECT_EQ(at(5, 790), rgb(ColorTable(23))) << "any other effect repaints it";
}

TEST_F(DrawingTest, VariableItemsAreFittedAndCentredInTheirBox) {
    item(100, 100, 500, 200, 0, 15, 1, 257, 40);
    ShowVariable = 0;
    DrawVariableItem("A name that is rather long for its box");
    // Reading the fields after the call shows that the box was refitted to a text less than 100
    // pixels high.
    EXPECT_LT(ItemY2 - ItemY1, 100);
    Integer dark = 0;
    for (int x = 100; x < 500; ++x)
        for (int y = 100; y < 200; ++y) dark += at(x, y).blue() > 100 && at(x, y).red() < 100;
    EXPECT_GT(dark, 50) << "the text is drawn in its colour inside the box";
}

}  // namespace
}  // namespace gallery::testing
