// Graphs drawn on a page picture, the printer and a PDF: every kind in 2-D and 3-D and the
// pies, probed at pixels whose place is worked out by hand below; the legend; the fills of
// devices without colour; the kit's graph pages. The pictures are kept as build artefacts.
//
// Geometry of the hand-worked cases: the graph box is 300 x 200 at (100, 100) and carries
// no texts, so the plot area is the box itself; the kit's colours: slot 1 of a graph is
// colour 14 (row 2), slot 2 colour 18, slot 3 colour 24; elements take the slots in
// reverse, so the last element is slot 1.
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <regex>
#include <filesystem>
#include <vector>

#include "platform/output/printer_device.h"
#include "platform/output/tool_run.h"
#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/drawing/gdi_canvas.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/graph/graph_fill.h"
#include "presentation/gallery/graph/graph_plotting.h"
#include "presentation/gallery/graph/graph_test_fixture.h"
#include "runtime/paths.h"

namespace gallery::testing {
namespace {

class GraphDrawing : public GraphBoxTest {
protected:
    void SetUp() override {
        GraphBoxTest::SetUp();
        picture(500, 400);
        LegendPlace = 5;
    }
    void plot(const std::string& name) {
        PlotGraph();
        keep("graphs/" + name);
    }
    QColor slot(Integer n) { return rgb(ColorTable(std::array<Integer, 4>{0, 14, 18, 24}[std::size_t(n)])); }
    void graph_font(double points) {
        Surface().SetFontName("Arial");
        Surface().SetFontSize(points);
        GraphTextHeight = nearest(DeviceTextHeight(CurrentSurface()));
    }
};

TEST_F(GraphDrawing, ThreeBarsSideBySideAQuarterStepWide) {
    // One point: step 150, u = 37.5, bars 38 wide. Position 3 (slot 1) at 2u: 250..288;
    // position 2 (slot 2) at u: 213..251; position 1 (slot 3) at 0: 175..213.
    series({{1000}, {1000}, {1000}});
    GraphField(22) = "NO";
    plot("bars_side_by_side");
    EXPECT_EQ(at(270, 200), slot(1));
    EXPECT_EQ(at(230, 200), slot(2));
    EXPECT_EQ(at(195, 200), slot(3));
    EXPECT_EQ(at(170, 200), QColor(Qt::white));
    EXPECT_EQ(at(292, 200), QColor(Qt::white));
    EXPECT_EQ(at(270, 102), slot(1)) << "the value 1000 reaches the top";
}

TEST_F(GraphDrawing, OverlappingBarsAreTwiceAsWideAndHalfAsFarApart) {
    // u = 18.75, bars 75 wide at 2.5u, 1.5u, 0.5u: 222..297, 203..278, 184..259.
    series({{1000}, {1000}, {1000}});
    GraphKind = "O";
    GraphField(22) = "NO";
    plot("bars_overlapping");
    EXPECT_EQ(at(290, 200), slot(1));
    EXPECT_EQ(at(270, 200), slot(2)) << "drawn over the first";
    EXPECT_EQ(at(190, 200), slot(3));
}

TEST_F(GraphDrawing, AStackPilesItsMembersFromTheZeroLine) {
    // Values 300 and 700 on a top of 1000: member 2 (slot 1) from 300 up 140 to 160, member
    // 1 (slot 2) up 60 to 100; the stack's bar 100 wide at 138 + 75 = 213.
    series({{300}, {700}});
    GraphKind = "S";
    plot("stacked_bars");
    EXPECT_EQ(at(260, 230), slot(1));
    EXPECT_EQ(at(260, 130), slot(2));
    EXPECT_EQ(at(208, 230), QColor(Qt::white));
    EXPECT_EQ(at(318, 230), QColor(Qt::white));
}

TEST_F(GraphDrawing, AnAreaRunsFromTheFirstPointToTheLast) {
    // Points at x 100, 200, 300, 400; values 500, 1000, 1000, 500 at y 200, 100, 100, 200.
    series({{500, 1000, 1000, 500}});
    GraphKind = "A";
    plot("area");
    EXPECT_EQ(at(250, 150), slot(1));
    EXPECT_EQ(at(250, 290), slot(1));
    EXPECT_EQ(at(120, 150), QColor(Qt::white)) << "above the rising edge";
}

// Values all below 0 on a scale of their own (-40 to -10): the line climbs from the bottom at
// -40 to the top at -10.
TEST_F(GraphDrawing, ALineUnderATopBelowZeroStartsAtTheBottom) {
    series({{-40, -10}});
    GraphKind = "L";
    ScaleMinimum = -1;
    plot("line_below_zero");
    EXPECT_EQ(ScaleTop, -10);
    EXPECT_EQ(ScaleBottom, -40);
    EXPECT_GT(count(slot(1), 100, 270, 140, 301), 0) << "-40 at the bottom";
    EXPECT_EQ(count(slot(1), 100, 100, 140, 130), 0) << "not brought up to the top";
}

TEST_F(GraphDrawing, ALineAndItsSymbolsOnDevicesWithAndWithoutColour) {
    // On a scale to 1000, points at (100, 200), (200, 150), (300, 150), (400, 200).
    series({{500, 750, 750, 500}});
    ScaleMaximum = 1000;
    GraphKind = "L";
    plot("line");
    EXPECT_GT(count(slot(1), 148, 173, 153, 178), 0) << "through (150, 175)";
    EXPECT_EQ(count(QColor(Qt::black), 195, 145, 205, 155), 0) << "no symbols in colour";
    picture(500, 400);
    ColorDevice = 0;
    plot("line_monochrome");
    EXPECT_EQ(count(slot(1), 100, 100, 400, 300), 0);
    EXPECT_GT(count(QColor(Qt::black), 148, 173, 153, 178), 0) << "lines are black";
    // The point symbol of slot 1: a white square 2.4 pixels from its point each way.
    EXPECT_EQ(at(200, 150), QColor(Qt::white));
    EXPECT_EQ(at(200, 148), QColor(Qt::black)) << "the square's outline";
}

TEST_F(GraphDrawing, ThreeDBlocksAndRibbonsShowTheirFaces) {
    series({{400, 800, 600}, {300, 500, 900}});
    GraphDimension = 3;
    GraphField(22) = "NO";
    plot("blocks_3d");
    const QColor front = rgb(GraphColor(1, 1)), side = rgb(GraphColor(1, 2));
    EXPECT_GT(count(front, 100, 100, 400, 300), 100) << "fronts and tops of slot 1";
    EXPECT_GT(count(side, 100, 100, 400, 300), 50) << "right sides of slot 1";
    EXPECT_GT(count(rgb(GraphColor(2, 2)), 100, 100, 400, 300), 50);
    picture(500, 400);
    GraphKind = "A";
    plot("area_3d");
    EXPECT_GT(count(front, 100, 100, 400, 300), 100);
    EXPECT_GT(count(side, 100, 100, 400, 300), 20);
}

// A stack graph of one element is no stack: its block of -50 is drawn below the zero level,
// where a stack's pile would leave it out.
TEST_F(GraphDrawing, AThreeDStackOfOneElementDrawsItsNegativeBlock) {
    GraphKind = "S";
    GraphDimension = 3;
    ScaleMinimum = -50;
    const QColor front = rgb(GraphColor(1, 1));
    series({{0, 100}});
    plot("stack_3d_one_element_zero");
    const int with_zero = count(front, 100, 100, 400, 300);
    picture(500, 400);
    series({{-50, 100}});
    plot("stack_3d_one_element_negative");
    EXPECT_GT(count(front, 100, 100, 400, 300), with_zero + 100);
}

// A mixed stack in 3-D under a scale from -400 to 600: element 1 a line (group 1), element 2
// a stack (group 2). Worked by hand: the front edge runs from (100, 250) to (250, 300), the
// depth to (400, 250), the scale is 100 high, so the zero level lies 40 over the floor. The
// stack's lane is the left one (front point (175, 275)); standing on the zero level its
// block of 600 at point 1 has its front face between x 126 and 201, at x 160 from y 153 to
// 212; on the floor it would be 40 lower.
TEST_F(GraphDrawing, AThreeDStackOfAMixedGraphStandsOnTheZeroLevel) {
    series({{-400, 400}, {600, 600}});
    GraphKind = "M";
    MixedStack = -1;
    GraphDimension = 3;
    GraphField(90) = "L";
    GraphField(91) = "STACK";
    GraphField(22) = "NO";
    ScaleMinimum = -1;
    plot("mixed_stack_3d");
    const QColor front = rgb(GraphColor(1, 1));  // element 2 of 2 takes slot 1
    EXPECT_EQ(at(160, 160), front) << "on the zero level";
    EXPECT_EQ(at(160, 205), front);
    EXPECT_NE(at(160, 240), front) << "not on the floor";
}

// The end values at the right ("E"): 520 at the scale's top and 500 just under it, closer
// than a line, so 500 goes a line lower; a last value of 0 gets no label. The labels are
// the only ink right of the plot, so its rows show two separate lines of figures.
TEST_F(GraphDrawing, EndValuesThatWouldOverlapAreSetALineApart) {
    series({{0, 500}, {0, 520}, {0, 0}});
    GraphKind = "L";
    GraphField(22) = "NO";
    LeftScaleOn = 0;
    RightScaleOn = 2;
    graph_font(10);
    plot("end_values");
    // Right of the plot and above its bottom (the point labels lie under it).
    const int TH = GraphTextHeight, left = 400 - GraphTextWidth(1) + 2, bottom = 300 - TH - nearest(1.5 * TH);
    std::vector<int> inked;
    for (int y = 60; y < bottom; ++y) {
        bool ink = false;
        for (int x = left; x < 400 && !ink; ++x) ink = qGray(at(x, y).rgb()) < 128;
        if (ink) inked.push_back(y);
    }
    ASSERT_FALSE(inked.empty());
    std::vector<std::pair<int, int>> runs;  // first and last row of each band of ink
    for (int y : inked)
        if (runs.empty() || y > runs.back().second + 1)
            runs.emplace_back(y, y);
        else
            runs.back().second = y;
    ASSERT_EQ(runs.size(), 2u) << "two figures, none for the 0";
    EXPECT_NEAR(runs[1].first - runs[0].first, TH, 1) << "the second a line under the first";
    EXPECT_LE(runs[0].first, 100 + TH / 2) << "520 at the scale's top";
}

TEST_F(GraphDrawing, PieSlicesTurnFromTheBottomTowardsTheRight) {
    // Centre (250, 200), radius 98. Slice 1 (slot 2) takes the first quarter turn, from the
    // bottom to the rightmost point; slice 2 (slot 1) the rest.
    series({{25}, {75}});
    GraphKind = "P";
    plot("pie");
    EXPECT_EQ(at(290, 240), slot(2));
    EXPECT_EQ(at(210, 160), slot(1));
    EXPECT_EQ(at(290, 160), slot(1));
    EXPECT_EQ(at(250, 305), QColor(Qt::white)) << "below the rim";
}

TEST_F(GraphDrawing, ATiltedPieShowsItsWallOnTheLowerHalfOnly) {
    // Square pixels tilted to 0.6: radius 148, 88.8 high around y 194, a wall 12 deep.
    series({{25}, {75}});
    GraphKind = "P";
    GraphDimension = 3;
    SliceExplode(1) = 20;
    plot("pie_3d");
    auto walls = [&](int y1, int y2) {
        return count(rgb(GraphColor(1, 3)), 100, y1, 400, y2) + count(rgb(GraphColor(2, 3)), 100, y1, 400, y2);
    };
    EXPECT_EQ(walls(100, 190), 0);
    EXPECT_GT(walls(284, 296), 100);
    EXPECT_EQ(at(230, 240), slot(1)) << "the face over the wall";
    EXPECT_EQ(at(260, 200), slot(2)) << "no slice is pulled out in 3-D";
}

TEST_F(GraphDrawing, OneValueFillsTheWholePieWithoutARadius) {
    series({{0}, {100}});
    GraphKind = "P";
    plot("pie_whole");
    for (int y = 203; y < 295; ++y) ASSERT_EQ(at(250, y), slot(1)) << "no radius line at y " << y;
    EXPECT_NE(PolygonPoints(PolygonPointCount).y, 200) << "the ellipse does not end at the centre";
}

TEST_F(GraphDrawing, TheWholePieHasNoLabel) {
    series({{0}, {100}});
    GraphKind = "P";
    graph_font(10);
    ValueFormatKind = 4;
    plot("pie_whole_no_label");
    const QImage none = page->image().copy();
    picture(500, 400);
    graph_font(10);
    ValueFormatKind = 2;
    plot("pie_whole_percent");
    EXPECT_EQ(page->image(), none) << "a percent label would stand over the pie's top";
}

// A value below 0 counts as 0: the others share the pie, and one positive value among them
// fills it.
TEST_F(GraphDrawing, NegativeValuesCountAsZero) {
    series({{-50}, {25}, {75}});
    GraphKind = "P";
    graph_font(10);
    ValueFormatKind = 4;
    plot("pie_with_a_negative");
    const QImage with_negative = page->image().copy();
    picture(500, 400);
    series({{0}, {25}, {75}});
    graph_font(10);
    ValueFormatKind = 4;
    plot("pie_with_a_zero");
    EXPECT_EQ(page->image(), with_negative);
    EXPECT_GT(count(slot(1), 100, 100, 400, 300), 1000);
    EXPECT_GT(count(slot(2), 100, 100, 400, 300), 500);
}

TEST_F(GraphDrawing, APieWithoutPositiveValuesShowsTheNotice) {
    series({{-5}, {-10}});
    GraphKind = "P";
    graph_font(10);
    plot("pie_negative");
    EXPECT_EQ(count(slot(1), 100, 100, 400, 300) + count(slot(2), 100, 100, 400, 300), 0);
    EXPECT_GT(count(QColor(Qt::black), 150, 150, 350, 250), 20) << "the notice's two lines";
}

TEST_F(GraphDrawing, LegendEntriesReadFromTheLastElement) {
    series({{100}, {200}, {300}});
    GraphField(22) = "NO";
    graph_font(10);
    LegendPlace = 3;
    ElementLegend(1, 3) = "Third";
    plot("legend_top");
    // Three entries in a band across the top; the first, top-left, is element 3's (slot 1).
    const int top = GraphTop + nearest(0.8 * GraphTextHeight) - GraphTextHeight / 2;
    int first_blue = 1000, first_green = 1000;
    for (int x = 100; x < 400; ++x) {
        if (at(x, top + 3) == slot(1)) first_blue = std::min(first_blue, x);
        if (at(x, top + 3) == slot(3)) first_green = std::min(first_green, x);
    }
    EXPECT_LT(first_blue, first_green);
}

// A graph item whose Fill is 1 shows only the legend, in its box on the page's background
// colour; Fill 2 only the entries. One entry at a text height of 15 makes a legend 21 high
// from the box's top-left corner (100, 100); its text and swatch end by row 116.
TEST_F(GraphDrawing, LegendOnlyItemsWithAndWithoutTheirBox) {
    for (const Integer mode : {1, 2}) {
        picture(500, 400);
        series({{1000}});
        graph_font(10);
        ASSERT_EQ(GraphTextHeight, 15);
        LegendPlace = 1;
        GraphItemMode = mode;
        BackColor1 = 0x00FFFF;  // yellow
        ElementLegend(1, 1) = "Premium";
        plot("legend_only_" + std::to_string(mode));
        const QColor yellow(255, 255, 0);
        EXPECT_EQ(at(105, 119), mode == 1 ? yellow : QColor(Qt::white)) << "Fill " << mode << ": the background";
        EXPECT_EQ(at(105, 121), mode == 1 ? QColor(Qt::black) : QColor(Qt::white)) << "Fill " << mode << ": the box";
        EXPECT_GT(count(slot(1), 100, 100, 130, 121), 20) << "Fill " << mode << ": the swatch";
        EXPECT_EQ(count(slot(1), 100, 125, 400, 300), 0) << "Fill " << mode << ": no bar";
        EXPECT_EQ(count(QColor(Qt::black), 100, 125, 400, 300), 0) << "Fill " << mode << ": no frame";
    }
}

TEST_F(GraphDrawing, MonochromePrintingFillsWithTheSlotsPattern) {
    series({{1000}});
    Printing = -1;
    PrinterCanvas = page.get();
    ColorDevice = 0;
    MonochromePatterns = 1;
    plot("pattern_printer");
    // The bar covers 175..250 across and the plot's height; slot 1 is the light dot grid.
    const auto& rows = fill_pattern(1);
    for (int y = 150; y < 158; ++y)
        for (int x = 200; x < 208; ++x)
            EXPECT_EQ(at(x, y), (rows[std::size_t(y % 8)] >> (7 - x % 8)) & 1 ? QColor(Qt::black) : QColor(Qt::white))
                << x << ", " << y;
    picture(500, 400);
    PrinterCanvas = page.get();
    MonochromePatterns = 0;
    plot("grey_printer");
    EXPECT_EQ(at(204, 154), rgb(GreyShade(1))) << "without patterns a grey shade";
}

TEST_F(GraphDrawing, ThePatternsAreTheSevenFills) {
    EXPECT_EQ(fill_pattern(1)[0], 0x44);
    EXPECT_EQ(fill_pattern(2)[3], 0x11);
    EXPECT_EQ(fill_pattern(4)[0], 0xE7);
    EXPECT_EQ(fill_pattern(7)[7], 0x0F);
    EXPECT_EQ(fill_pattern(9), fill_pattern(7)) << "past the seven the last";
}

TEST_F(GraphDrawing, AnOutlineOnlyPolygonFillsTheNextOneAgain) {
    FillShapes = 0;
    DrawColor = QBColor(12);
    set_polygon({{10, 10}, {60, 10}, {60, 60}, {10, 60}});
    FillGraphPolygon(-1);
    EXPECT_EQ(at(35, 35), QColor(Qt::white));
    EXPECT_EQ(at(35, 10), QColor(Qt::black));
    EXPECT_EQ(FillShapes, 1);
    DrawColor = QBColor(12);
    FillGraphPolygon(-1);
    EXPECT_EQ(at(35, 35), QColor(Qt::red));
}

class KitGraphPages : public GraphDrawing {
protected:
    // A frame of the library printed to a PDF; the texts of its page.
    std::string printed_frame(Integer frame) {
        const std::string pdf = dir + "/graph.pdf";
        {
            SurfaceOf<plat::PrinterDevice> printer;
            printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
            printer.qprinter().setOutputFileName(QString::fromStdString(pdf));
            PrinterCanvas = &printer;
            Printing = -1;
            Printer.twips_per_pixel_x = Printer.twips_per_pixel_y = static_cast<float>(printer.TwipsPerPixelX());
            FrameNumber = frame;
            LoadFrame();
            DrawFrameItems();
            printer.EndDoc();
            PrinterCanvas = nullptr;
        }
        Printing = 0;
        EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
        const std::vector<std::string> pages = plat::pdf_page_texts(pdf);
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? std::string() : pages[0];
    }
    // A client of 45 in the keyword form, the kit's 13 columns (1 premium, 2 loans, 4 cash
    // value, 5 death benefit, 6 withdrawals), `rows` years.
    std::string bridge(int rows, const std::function<std::array<double, 6>(int)>& year) {
        std::string text = "KEYWORD FILE\r\nClientName = Test Client\r\nClientAge = 45\r\n[VALUES]\r\n13 " +
                           std::to_string(rows) + "\r\n";
        for (int y = 1; y <= rows; ++y) {
            const std::array<double, 6> v = year(y);
            for (int c = 0; c < 13; ++c) text += (c ? "," : "") + std::to_string(c < 6 ? v[std::size_t(c)] : 0.0);
            text += "\r\n";
        }
        const std::string file = dir + "/Bridge.";
        rt::write_file(file, text);
        return file;
    }
};

TEST_F(KitGraphPages, TheKitsGraphsShowSlotOneInsideTheirPlots) {
    open_kit_library();
    struct Page {
        Integer frame;
        int x1, y1, x2, y2;  // the graph item on a 720 x 960 picture
    };
    for (const Page& p : {Page{2, 72, 413, 648, 864}, Page{3, 50, 144, 670, 672}, Page{4, 94, 710, 626, 888},
                          Page{5, 50, 144, 670, 797}}) {
        draw_frame(p.frame);
        keep("graphs/kit_page" + std::to_string(p.frame));
        EXPECT_GT(count(slot(1), p.x1, p.y1, p.x2, p.y2), 200) << "page " << p.frame;
        EXPECT_EQ(count(slot(1), 0, 0, 720, p.y1 - 2), 0) << "page " << p.frame << ": nothing above the graph";
    }
    EXPECT_TRUE(messages->shown().empty()) << last_message();
}

TEST_F(KitGraphPages, APdfOfAGraphPageCarriesItsLegendsAndLabels) {
    open_kit_library();
    const std::string pdf = dir + "/graph.pdf";
    {
        SurfaceOf<plat::PrinterDevice> printer;
        printer.qprinter().setOutputFormat(QPrinter::PdfFormat);
        printer.qprinter().setOutputFileName(QString::fromStdString(pdf));
        PrinterCanvas = &printer;
        Printing = -1;
        Printer.twips_per_pixel_x = Printer.twips_per_pixel_y = static_cast<float>(printer.TwipsPerPixelX());
        FrameNumber = 2;
        LoadFrame();
        DrawFrameItems();
        printer.EndDoc();
        PrinterCanvas = nullptr;
    }
    const std::vector<std::string> pages = plat::pdf_page_texts(pdf);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Premium"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Cash Value"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Year"), std::string::npos) << pages[0];
    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
}

// The retirement pies of a client of 45 who pays 1,000 a year for 20 years. Worked by hand:
// at 65 (row 20) the net outlay is 20,000 and the cash value 26,000, a gain of 6,000; at 85
// (row 40) the cash value is 15,000, 5,000 below the outlay. Ages are the ledger's (the
// row of an age is the year at whose end the insured reaches it).
TEST_F(KitGraphPages, ThePiesOfTheRetirementPage) {
    AgeSetBack = 0;
    auto year = [](int y) -> std::array<double, 6> {
        return {y <= 20 ? 1000.0 : 0.0, 0, 0, y == 20 ? 26000.0 : y == 40 ? 15000.0 : 500.0 * y, 250000, 0};
    };
    open_kit_library(bridge(50, year));
    std::string text = printed_frame(5);
    // The loss at 85 counts as 0: the outlay is the whole pie, which has no label.
    for (const char* figure : {"Age 65", "Age 85", "20,000", "6,000"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
    for (const char* figure : {"5,000", "Piechart not available", "Policy not in force"})
        EXPECT_EQ(text.find(figure), std::string::npos) << figure << "\n" << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), ','), 2) << "20,000 and 6,000 at 65 alone (" << text << ")";

    // Rows that end at 75 (30 rows): the pies' last year becomes the last row and their step 2,
    // so the two pies stand at 65 and 67.
    open_kit_library(bridge(30, year));
    text = printed_frame(5);
    for (const char* figure : {"Age 65", "Age 67"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
    EXPECT_EQ(text.find("Age 85"), std::string::npos) << text;
    EXPECT_TRUE(messages->shown().empty()) << last_message();
}

// The rate of return of a client whose cash value never reaches what was paid: every point
// below 0. The kit's template gives the scale's bottom, -20; its top is the highest return
// (the last point's, year 40: the longer the time, the less the loss weighs) rounded, so a
// loss of a tenth tops at 0 and one of three fifths at -5, with year 5's -29% under the floor.
struct LossCase {
    const char* name;
    double cash_share;  // the cash value as a share of the premiums paid
    double top;
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }
class NegativeReturns : public KitGraphPages, public ::testing::WithParamInterface<LossCase> {};

TEST_P(NegativeReturns, AreDrawnOnTheTemplatesScale) {
    const LossCase& c = GetParam();
    AgeSetBack = 0;
    // 1,000 a year and a cash value of a share s of the premiums paid: each point's rate r
    // solves sum over t = 1..y of 1000 (1 + r)^(y - t + 1) = 1000 s y, a loss every year.
    open_kit_library(bridge(50, [&](int y) -> std::array<double, 6> {
        return {1000.0, 0, 0, 1000.0 * c.cash_share * y, 250000, 0};
    }));
    picture(720, 960);
    FrameNumber = 4;
    LoadFrame();
    DrawFrameItems();
    keep(std::string("graphs/kit_page4_negative_returns_") + c.name);
    const std::string text = printed_frame(4);
    for (const char* t : {"Yearly Rate of Return on the Cash Value (percent)", "Cash Value Rate of Return"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    // The reference: year 40's return by Newton's method on f(r) = 1000 sum (1 + r)^k - 40000 s,
    // k = 1..40, its percentage rounded as the scale's top is, floor(top + 0.9).
    double r = 0;
    for (int i = 0; i < 100; ++i) {
        double f = -40000 * c.cash_share, df = 0;
        for (int k = 1; k <= 40; ++k) f += 1000 * std::pow(1 + r, k), df += 1000 * k * std::pow(1 + r, k - 1);
        r -= f / df;
    }
    EXPECT_EQ(std::floor(100 * r + 0.9), c.top) << "the reference";
    EXPECT_EQ(ScaleTop, c.top);
    EXPECT_EQ(ScaleBottom, -20) << "the template's minimum";
    std::vector<double> labels;
    const std::regex number("(^|\\s)(-?[0-9]+\\.[0-9])(?=\\s|$)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        labels.push_back(std::stod((*it)[2]));
    ASSERT_EQ(labels.size(), 6u) << text;
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_NEAR(labels[i], c.top + (-20 - c.top) * double(i) / 5, 0.1) << "level " << i << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Losses, NegativeReturns,
                         ::testing::Values(LossCase{"a_tenth_lost_tops_at_zero", 0.9, 0},
                                           LossCase{"three_fifths_lost_tops_below_zero", 0.4, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gallery::testing
