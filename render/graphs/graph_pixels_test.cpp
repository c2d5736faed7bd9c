// Each kind of graph drawn on a preview picture and probed at pixels whose place is
// worked out by hand from the values below; the pictures are kept under
// artefacts/graphs.
//
// Geometry of the hand-worked cases: the graph's rectangle is (50, 40) to (450, 360)
// on a 500 x 400 picture, with no legend and no amount scale, so the plot runs from
// x 50 to 450; its top is half a text line below 40 and its bottom a text line above
// 360 (two and a half for flat graphs, whose year labels stand below). The scale runs
// from 0 to 100, so a value v stands v % of the plot's height above its floor. Four
// years are shown. Colours: the last element takes palette colour 1 (blue), the one
// before it colour 2 (red); front faces in the bright table, top faces in the dark one.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/output/picture_device.h"
#include "render/core/cls_device.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/render_test_fixture.h"
#include "render/graphs/cls_graph.h"
#include "runtime/convert.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "tools/graph_source.h"

namespace KestBSKObject2 {
namespace {

constexpr Long kBlue = 0xFF0000;   // 0, 0, 255 as a Windows colour
constexpr Long kRed = 0x0000FF;    // 255, 0, 0
constexpr Long kWhite = 0xFFFFFF;
constexpr Long kLeft = 50, kRight = 450, kTop = 40, kBottom = 360;

class GraphPixels : public ::testing::Test {
protected:
    void SetUp() override {
        reset_device_state();
        install_sample_readers();
        clsDevice& d = EnsureDeviceState();
        d.SetOutputType(View);
        d.SetDeviceWidth(500);
        d.SetDeviceHeight(400);
        d.SetTwipsX(15);
        d.SetTwipsY(15);
        d.SetDeviceColor(true);
    }
    void TearDown() override {
        reset_device_state();
        reset_presentation_readers();
    }
    // Draws the graph of `fields` over the elements' yearly values and keeps its picture.
    void draw(const std::string& name, const std::string& fields, const std::vector<std::vector<double>>& elements) {
        draw_with(graph, name, fields, elements);
    }
    void draw_with(clsGraph& g, const std::string& name, const std::string& fields,
                   const std::vector<std::vector<double>>& elements, Integer point_size = 10, Long rows = 10) {
        std::string columns = "columns =";
        for (std::size_t e = 0; e < elements.size(); ++e) columns += " " + std::to_string(80 + e);
        rt::write_file("graph.gra",
                       tools::compile_graph_source("elements = " + std::to_string(elements.size()) + "\n" + columns +
                                                   "\nfield 5 = N\nfield 6 = SPEC\nfield 80 = 0\nfield 81 = 100\n"
                                                   "field 83 = N\nfield 31 = 1\nfield 32 = 4\nfield 33 = 1\n"
                                                   "field 22 = NO\nfield 27 = YES\nfield 107 = A/|/B/|/\n" +
                                                   fields));
        BridgeValueTable t = keyed_value_table({{"clientage", "45"}, {"bridgerows", std::to_string(rows)}},
                                               static_cast<Long>(elements.size()), rows);
        for (std::size_t e = 0; e < elements.size(); ++e)
            for (std::size_t y = 0; y < elements[e].size(); ++y)
                t.ColValue(static_cast<Long>(e + 1), static_cast<Long>(y + 1)) = elements[e][y];
        GraphRequest r;
        r.x1 = kLeft;
        r.y1 = kTop;
        r.x2 = kRight;
        r.y2 = kBottom;
        r.graph_file = "graph.gra";
        r.point_size = point_size;
        ASSERT_TRUE(g.DrawGraph(picture, r, t));
        const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/graphs";
        std::filesystem::create_directories(folder);
        picture.save_png(folder + "/" + name + ".png");
        h = g.m_intTextHeight;
    }
    // Rows inked in one column between two rows.
    int inked(Long x, Long y1, Long y2) {
        int n = 0;
        for (Long y = y1; y <= y2; ++y) n += at(x, y) != kWhite;
        return n;
    }
    Long at(Long x, Long y) { return plat::from_qcolor(picture.image().pixelColor(x, y)); }
    // The flat plot's top and bottom.
    Long top() const { return kTop + h / 2; }
    Long bottom_2d() const { return rt::CLng(kBottom - h - 1.5 * h); }

    plat::PictureDevice picture{500, 400};
    clsGraph graph;
    Long h = 0;
};

TEST_F(GraphPixels, BarsStandTheirValuesHigh) {
    // One element of bars: slot 400 / 5 = 80, bar half a slot wide from the slot's middle:
    // 90..130, 170..210, 250..290, 330..370.
    draw("bars", "field 1 = 2-D\nfield 2 = BAR\n", {{20, 40, 60, 80}});
    const Long height = bottom_2d() - top();
    for (int i = 1; i <= 4; ++i) {
        const Long x1 = 10 + 80 * i, yt = bottom_2d() - rt::CLng(0.2 * i * height);
        SCOPED_TRACE("year " + std::to_string(i));
        EXPECT_EQ(at(x1 + 20, yt + 3), kBlue);
        EXPECT_EQ(at(x1 + 20, bottom_2d() - 3), kBlue);
        EXPECT_EQ(at(x1 + 20, yt - 3), kWhite) << "nothing above the value";
        EXPECT_EQ(at(x1 - 4, yt + 3), kWhite) << "nothing left of the bar";
        EXPECT_EQ(at(x1 + 44, yt + 3), kWhite) << "nothing right of the bar";
    }
}

TEST_F(GraphPixels, ALineRunsThroughItsValuesAsABand) {
    // Lines start and end on the plot's edges: slot 400 / 3, points at 50, 183, 317, 450;
    // the band is 2 % of the graph's width, 8 pixels, centred on the value.
    draw("line", "field 1 = 2-D\nfield 2 = LINE\n", {{20, 50, 30, 70}});
    const Long height = bottom_2d() - top();
    const double values[] = {20, 50, 30, 70};
    for (int i = 2; i <= 3; ++i) {
        const Long x = rt::CLng(kLeft + (i - 1) * 400.0 / 3), y = bottom_2d() - rt::CLng(values[i - 1] / 100 * height);
        SCOPED_TRACE("year " + std::to_string(i));
        EXPECT_EQ(at(x, y), kBlue);
        EXPECT_EQ(at(x, y - 8), kWhite);
        EXPECT_EQ(at(x, y + 8), kWhite);
    }
}

// Points at years 1, 5, 10, 15 and 20 (year 0 moved to 1, steps of 5 short of year 22): a
// line joins them, so a step between two points is drawn as a ramp from the one to the
// next, and a curve that falls to 0 runs on along the floor to the last point. Slot
// 400 / (5 + 1 - 2) = 100: point i at x 50 + (i - 1) x 100.
TEST_F(GraphPixels, ALineJoinsItsPointsOnly) {
    std::vector<double> stepped, lapsing;
    for (int y = 1; y <= 30; ++y) {
        stepped.push_back(y <= 5 ? 40 : y <= 21 ? 60 : 70);
        lapsing.push_back(y < 12 ? 20 : 0);
    }
    draw_with(graph, "line_by_points", "field 1 = 2-D\nfield 2 = LINE\nfield 31 = 0\nfield 32 = 22\nfield 33 = 5\n",
              {stepped, lapsing}, 10, 30);
    ASSERT_EQ(graph.m_intNumPoints, 5);
    EXPECT_EQ(graph.m_aintPointRow(1), 1);
    EXPECT_EQ(graph.m_aintPointRow(5), 20);
    const Long height = bottom_2d() - top();
    auto y_of = [&](double v) { return bottom_2d() - rt::CLng(v / 100 * height); };
    const struct {
        const char* what;
        Long x;
        double value;
        Long color;
    } on_curve[] = {
        {"point 2, year 5", 150, 40, kRed},
        {"half way from year 5 to year 10: a ramp", 200, 50, kRed},
        {"the last point, year 20, not year 22's 70", 445, 60, kRed},
        {"half way from year 10 to year 15: the fall to 0", 300, 10, kBlue},
    };
    for (const auto& c : on_curve) {
        SCOPED_TRACE(c.what);
        const Long y = y_of(c.value);
        EXPECT_EQ(at(c.x, y), c.color);
        EXPECT_EQ(at(c.x, y - 8), kWhite);
        EXPECT_EQ(at(c.x, y + 8), kWhite);
    }
}

TEST_F(GraphPixels, AStackPilesItsMembersFromTheFloor) {
    // Two stacked elements, one group: sub-slot 80 / 6, bars four sub-slots (53) wide,
    // starting 1.5 sub-slots into the slot: x 110, 190, 270, 350. The last element
    // (blue) stands on the floor, the first (red) on it.
    draw("stacked_bars", "field 1 = 2-D\nfield 2 = STACK\n", {{10, 20, 30, 40}, {30, 30, 30, 30}});
    const Long height = bottom_2d() - top();
    for (int i = 1; i <= 4; ++i) {
        const Long x = 30 + 80 * i + 26;
        const Long seam = bottom_2d() - rt::CLng(0.3 * height);
        const Long total = bottom_2d() - rt::CLng((0.3 + 0.1 * i) * height);
        SCOPED_TRACE("year " + std::to_string(i));
        EXPECT_EQ(at(x, seam + 3), kBlue);
        EXPECT_EQ(at(x, seam - 3), kRed);
        EXPECT_EQ(at(x, total + 3), kRed);
        EXPECT_EQ(at(x, total - 3), kWhite) << "the stack ends at its total";
        EXPECT_EQ(at(30 + 80 * i - 4, seam + 3), kWhite);
        EXPECT_EQ(at(30 + 80 * i + 57, seam + 3), kWhite);
    }
}

TEST_F(GraphPixels, ThreeDimensionalBlocksAndAreasRiseToTheirValues) {
    // One row of four points along the box's floor from its front corner to its right
    // corner; the wall height is the whole scale. A block fills the right 65 % of its
    // slot; an area's front face runs through the values at the slots' ends.
    struct Case {
        const char* name;
        const char* kind;
        double margin;
    };
    for (const Case& c : {Case{"bars_3d", "BAR", 0.35}, Case{"area_3d", "AREA", 0}}) {
        SCOPED_TRACE(c.name);
        picture.Cls();
        const std::vector<double> values = {20, 60, 40, 80};
        draw(c.name, std::string("field 1 = 3-D\nfield 2 = ") + c.kind + "\n", {values});
        const clsGraph::Frame3d f = graph.Set3dOptions(kLeft, top(), kRight, kBottom - h);
        const double dxp = (f.x1 - f.xF) / 4.0, dyp = (f.yFront - f.yBase) / 4.0;
        const Long wall = f.yBase - f.yTop;
        for (int i = 1; i <= 4; ++i) {
            const double v = values[std::size_t(i - 1)] / 100;
            SCOPED_TRACE("year " + std::to_string(i));
            if (c.margin > 0) {
                // The middle of the block's front face.
                const Long xa = rt::CLng(f.xF + (i - 1) * dxp), xb = rt::CLng(f.xF + i * dxp);
                const Long x = rt::CLng(xa + c.margin * (xb - xa) + (1 - c.margin) * (xb - xa) / 2);
                const double floor = f.yFront - (i - 1 + c.margin + (1 - c.margin) / 2) * dyp;
                const Long ytop = rt::CLng(floor - v * wall);
                EXPECT_EQ(at(x, ytop + 4), kBlue) << "front face below the value";
                EXPECT_EQ(at(x, rt::CLng(floor) - 4), kBlue) << "front face down to the floor";
                EXPECT_NE(at(x, ytop - 4), kBlue) << "no front face above it";
            } else {
                // The front face's corner over the end of slot i.
                const Long x = rt::CLng(f.xF + i * dxp) - (i == 4 ? 2 : 0);
                const Long ytop = rt::CLng(f.yFront - i * dyp - v * wall);
                EXPECT_EQ(at(x, ytop + 5), kBlue) << "front face below the value";
                EXPECT_NE(at(x, ytop - 5), kBlue) << "no front face above it";
            }
        }
    }
}

// The older builds (KestUISKObject, KestBSKObject) draw a line as a line three pixels wide
// (0.7 % of the graph's width), where the newer ones draw an 8-pixel band.
TEST_F(GraphPixels, OlderBuildsDrawALineAsAPolyline) {
    const struct {
        const char* name;
        const RenderBuild& build;
        int thickness;
    } cases[] = {{"KestBSKObject2", kBSKObject2, 8}, {"KestUISKObject2", kUISKObject2, 8},
                 {"KestUISKObject", kUISKObject, 3}, {"KestBSKObject", kBSKObject, 3}};
    for (const auto& c : cases) {
        picture.Cls();
        clsGraph g(c.build);
        draw_with(g, std::string("line_") + c.name, "field 1 = 2-D\nfield 2 = LINE\n", {{50, 50, 50, 50}});
        const Long y = bottom_2d() - rt::CLng(0.5 * (bottom_2d() - top()));
        EXPECT_EQ(at(250, y), kBlue) << c.name;
        EXPECT_NEAR(inked(250, y - 12, y + 12), c.thickness, 1) << c.name;
    }
}

// Without colour the older builds mark each point of a line: the first element's marker
// is a square 4 x 0.004 of the graph's width across (x and y +-3), white with a black
// outline, over a black line. With colour there is no marker.
TEST_F(GraphPixels, OlderBuildsMarkALinesPointsWithoutColour) {
    for (bool color : {false, true}) {
        EnsureDeviceState().SetDeviceColor(color);
        picture.Cls();
        clsGraph g(kBSKObject);
        draw_with(g, color ? "line_older" : "line_older_mono", "field 1 = 2-D\nfield 2 = LINE\n", {{50, 50, 50, 50}});
        const Long y = bottom_2d() - rt::CLng(0.5 * (bottom_2d() - top()));
        const Long x = rt::CLng(kLeft + 400.0 / 3);
        if (color) {
            EXPECT_EQ(at(x, y), kBlue);
            continue;
        }
        EXPECT_EQ(at(x, y), kWhite) << "the marker's inside";
        for (const auto& [dx, dy] : {std::pair{0, -3}, {0, 3}, {-3, 0}, {3, 0}})
            EXPECT_EQ(at(x + dx, y + dy), 0) << "its outline at " << dx << ", " << dy;
        EXPECT_EQ(at(x + 20, y), 0) << "the line is black";
    }
}

// The older builds colour from a table of their own: twelve bright colours, their dark
// shades for the sides (on paper too), seven greys without colour, black beyond.
TEST_F(GraphPixels, OlderBuildsShadeWithTheirOwnColours) {
    constexpr auto rgb = [](int r, int g, int b) { return Long(r | (g << 8) | (b << 16)); };
    const struct {
        const char* name;
        Integer elements, side;
        bool color, printing;
        Long newer, older;
    } cases[] = {
        {"colour 3 in front: yellow in both", 3, 2, true, false, rgb(255, 255, 0), rgb(255, 255, 0)},
        {"its side on screen: dark in both", 3, 1, true, false, rgb(160, 160, 0), rgb(160, 160, 0)},
        {"its side on paper: pale, dark", 3, 1, true, true, rgb(255, 255, 192), rgb(160, 160, 0)},
        {"colour 13: green, black", 13, 2, true, false, rgb(100, 160, 0), 0},
        {"grey 3: the same", 3, 2, false, false, rgb(248, 248, 248), rgb(248, 248, 248)},
        {"grey 8: white, black", 8, 2, false, false, rgb(255, 255, 255), 0},
        {"a grey's side: white in both", 3, 1, false, false, rgb(255, 255, 255), rgb(255, 255, 255)},
    };
    for (const auto& c : cases) {
        EnsureDeviceState().SetOutputType(c.printing ? Printout : View);
        clsGraph newer(kBSKObject2), older(kUISKObject);
        for (clsGraph* g : {&newer, &older}) {
            g->m_intNumElements = c.elements;
            g->m_blnDeviceIsColor = c.color;
        }
        EXPECT_EQ(newer.ShadeSides(1, c.side), c.newer) << c.name;
        EXPECT_EQ(older.ShadeSides(1, c.side), c.older) << c.name;
    }
    clsGraph older(kBSKObject);
    older.m_intNumElements = 2;
    older.m_astrGraphFields(8) = "SPECIFIED";
    older.m_astrGraphFields(35) = "6";
    older.m_aintElementOrder(1) = 2;
    EXPECT_EQ(older.ShadeSides(1, 2), rgb(255, 0, 255)) << "field 33 + the element's place names its colour";
}

TEST_F(GraphPixels, OlderBuildsHoldEightElementsAndShowYearsToAge99) {
    std::vector<std::vector<double>> nine(9, std::vector<double>{10, 20, 30, 40});
    clsGraph newer(kBSKObject2), older(kBSKObject);
    draw_with(newer, "nine_elements", "field 1 = 2-D\nfield 2 = BAR\n", nine);
    EXPECT_EQ(newer.m_intNumElements, 9);
    EXPECT_BASIC_ERROR(9, draw_with(older, "nine_elements_older", "field 1 = 2-D\nfield 2 = BAR\n", nine));
    // Client age 45: the newer builds read field 99's limit of 120 (points below year 75);
    // the older ones stop below age 99 (year 55) whatever it says.
    rt::Array<std::string> keys(0, 10);
    for (clsGraph* g : {&newer, &older}) {
        g->m_intClientAge = 45;
        for (int f : {31, 32, 33, 75, 6}) g->m_astrGraphFields(f) = "";
        g->m_astrGraphFields(31) = "1";
        g->m_astrGraphFields(99) = "120";
        g->SetYearsToShow(".", keys, 120);
    }
    EXPECT_EQ(newer.m_intNumPoints, 74);
    EXPECT_EQ(older.m_intNumPoints, 54);
    EXPECT_EQ(older.m_aintPointRow(54), 54);
}

// Graph texts: the older builds take Arial for the family code 1 alone (Arial Narrow's code
// 2 gives Times New Roman) and zoom a given size on paper too: size 10 at zoom 2 becomes
// rnd(2.35 x 10 / 1.35) = 17, cut to 14, where the newer builds keep 10 for a printer.
TEST_F(GraphPixels, OlderBuildsChooseTheGraphsFontByTheirOwnRules) {
    clsGraph newer(kBSKObject2), older(kUISKObject);
    for (clsGraph* g : {&newer, &older}) {
        EnsureDeviceState().SetOutputType(View);
        Integer size = 10;
        g->SetGraphTextSize(picture, 400, 512, size, 1.0f);
        EXPECT_EQ(picture.FontName(), g == &newer ? "Arial" : "Times New Roman");
        EnsureDeviceState().SetOutputType(Printout);
        PaperPicture paper(400, 400);
        size = 10;
        g->SetGraphTextSize(paper, 400, 256, size, 2.0f);
        EXPECT_EQ(size, g == &newer ? 10 : 14);
        EXPECT_EQ(paper.FontName(), "Arial");
    }
}

// One year of bars: the newer builds space the axis for two points at least (slot 400 / 3,
// the bar from 117 to 184), the interface build KestUISKObject2 for the one point it has
// (slot 400 / 2, the bar from 150 to 250).
TEST_F(GraphPixels, TheInterfaceBuildSpacesOnePointForOne) {
    const Long y = 200;
    for (const RenderBuild* build : {&kBSKObject2, &kUISKObject2}) {
        picture.Cls();
        clsGraph g(*build);
        draw_with(g, std::string("one_year_") + std::string(build->library),
                  "field 1 = 2-D\nfield 2 = BAR\nfield 32 = 1\n", {{50}});
        ASSERT_EQ(g.m_intNumPoints, 1);
        const bool one = build->one_point_axis;
        EXPECT_EQ(at(130, y), one ? kWhite : kBlue) << build->library;
        EXPECT_EQ(at(240, y), one ? kBlue : kWhite) << build->library;
    }
}

// A definition of the older layout (no upgrade marker in field 100): the newer builds turn
// its per-element fields into the 2003 lists, so the names come from fields 50 and 51; the
// older builds take it as stored and read the list of field 107 as it stands.
TEST_F(GraphPixels, OlderBuildsTakeADefinitionAsStored) {
    clsGraph newer(kBSKObject2), older(kBSKObject);
    for (clsGraph* g : {&newer, &older})
        draw_with(*g, "older_layout", "field 1 = 2-D\nfield 2 = BAR\nfield 50 = Cash\nfield 51 = Value\n", {{50}});
    EXPECT_EQ(newer.m_astrElementName(1), "Cash Value");
    EXPECT_EQ(older.m_astrElementName(1), "A");
}

// While the older interface build collects a PDF page's texts it measures them in points:
// 72 / (1440 / 15 twips a pixel) = 0.75 of a pixel on this 96-dpi picture narrower than
// the 540-point page.
TEST_F(GraphPixels, TheOlderInterfaceBuildMeasuresCollectedTextsInPoints) {
    clsGraph newer(kBSKObject2);
    draw_with(newer, "texts_newer", "field 1 = 2-D\nfield 2 = BAR\n", {{50, 50, 50, 50}});
    const Long pixels = newer.m_intTextHeight;
    const Long year_width = newer.GetTextWidth(picture, "2");
    g_objPDFInfo = std::make_shared<clsPDFInfo>();
    clsGraph older(kUISKObject);
    draw_with(older, "texts_collected", "field 1 = 2-D\nfield 2 = BAR\n", {{50, 50, 50, 50}});
    const auto texts = g_objPDFInfo;
    g_objPDFInfo.reset();
    EXPECT_EQ(older.m_intTextHeight, rt::CLng(0.75 * pixels));
    ASSERT_GT(texts->NumTextItems(), 0);
    bool found = false;
    for (Integer i = 1; i <= texts->NumTextItems(); ++i) {
        std::string text;
        Long x1, y1, x2, y2, color;
        Integer face, size, alignment;
        texts->GetTextInfo(i, text, x1, y1, x2, y2, color, face, size, alignment);
        EXPECT_EQ(y2 - y1, older.m_intTextHeight) << text;
        if (text != "2") continue;
        found = true;
        EXPECT_EQ(x2 - x1, rt::CLng(0.75 * year_width)) << "the year's width";
    }
    EXPECT_TRUE(found) << "the year labels are in the list";
}

// Collected for PDF, a graph without a point size takes rnd(400 / 500 x 6500) \ 450 = 11
// points from its width (on the screen a size is found from the twips: 400 / 500 x 7500 \
// 450 = 13); and a pie's labels on its left half are right-aligned with code 3, not 2.
TEST_F(GraphPixels, TheOlderInterfaceBuildSizesAndAlignsCollectedTexts) {
    const auto collected = [&](const std::string& fields, std::vector<std::vector<double>> elements, Integer size) {
        g_objPDFInfo = std::make_shared<clsPDFInfo>();
        clsGraph g(kUISKObject);
        draw_with(g, "collected", fields, elements, size);
        const auto texts = g_objPDFInfo;
        g_objPDFInfo.reset();
        std::vector<std::pair<std::string, std::pair<Integer, Integer>>> out;
        for (Integer i = 1; i <= texts->NumTextItems(); ++i) {
            std::string text;
            Long x1, y1, x2, y2, color;
            Integer face, point_size, alignment;
            texts->GetTextInfo(i, text, x1, y1, x2, y2, color, face, point_size, alignment);
            out.push_back({text, {point_size, alignment}});
        }
        return out;
    };
    const auto bars = collected("field 1 = 2-D\nfield 2 = BAR\n", {{50, 50, 50, 50}}, 0);
    ASSERT_FALSE(bars.empty());
    EXPECT_EQ(bars.front().second.first, 11);
    clsGraph screen(kBSKObject2);
    Integer size = 0;
    screen.SetGraphTextSize(picture, 400, 256, size, 1.0f);
    EXPECT_EQ(size, 13);
    const auto pie = collected("field 1 = 2-D\nfield 2 = PIE\nfield 48 = %\nfield 32 = 1\n", {{1}, {1}, {2}}, 10);
    std::vector<Integer> alignments;
    for (const auto& [text, size_and_alignment] : pie)
        if (text.find('%') != std::string::npos) alignments.push_back(size_and_alignment.second);
    ASSERT_EQ(alignments.size(), 3u);
    EXPECT_NE(std::find(alignments.begin(), alignments.end(), 3), alignments.end());
    EXPECT_EQ(std::find(alignments.begin(), alignments.end(), 2), alignments.end());
}

}  // namespace
}  // namespace KestBSKObject2
