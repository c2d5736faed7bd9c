// The graph library's numbers: palette colours, scale tops, years shown by issue
// age, the value grid's codes, stacks, legends, 3-D depths and pie shares.
#include "render/graphs/cls_graph.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/output/picture_device.h"
#include "render/frames/render_test_fixture.h"
#include "render/frames/report_items.h"
#include "render/graphs/graph_class.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tools/graph_source.h"

namespace KestBSKObject2 {
namespace {

using Calls = std::vector<std::string>;

constexpr Long rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

class Graphs : public PdfRendering {
protected:
    // A definition file of three elements drawing columns 1 to 3, with extra fields.
    std::string definition(const std::string& extra, const std::string& name = "graph.gra") {
        rt::write_file(name, tools::compile_graph_source("elements = 3\ncolumns = 80 81 82\n"
                                                         "field 1 = 2-D\nfield 27 = YES\n"
                                                         "field 107 = One/|/Two/|/Three/|/\n" +
                                                         extra));
        return name;
    }
    BridgeValueTable table(const std::vector<double>& column1, Long rows = 10) {
        BridgeValueTable t = keyed_value_table({{"clientage", "45"}, {"bridgerows", std::to_string(rows)}}, 3, rows);
        for (std::size_t r = 0; r < column1.size(); ++r) t.ColValue(1, static_cast<Long>(r + 1)) = column1[r];
        return t;
    }
    void draw(const std::string& file, const BridgeValueTable& t, Integer legend_only = 0) {
        GraphRequest r;
        r.legend_only = legend_only;
        r.x1 = 50;
        r.y1 = 100;
        r.x2 = 500;
        r.y2 = 500;
        r.graph_file = file;
        r.point_size = 10;
        drawn = graph.DrawGraph(pdf, r, t);
    }
    clsGraph graph;
    bool drawn = false;
};

TEST_F(Graphs, PaletteColours) {
    const struct {
        const char* name;
        Integer index, side;
        bool printing, color;
        Integer items;
        Long expected;
    } cases[] = {
        {"first colour", 1, 2, false, true, 0, rgb(0, 0, 255)},
        {"16: printing shades table", 16, 2, false, true, 0, rgb(153, 153, 255)},
        {"31: screen shades table", 31, 2, false, true, 0, rgb(0, 0, 160)},
        {"61: the first table again", 61, 2, false, true, 0, rgb(0, 0, 255)},
        {"side 1 printing", 2, 1, true, true, 5, rgb(255, 160, 160)},
        {"side 1 on screen", 2, 1, false, true, 5, rgb(160, 0, 0)},
        {"side 1 with 20 elements", 2, 1, false, true, 20, rgb(255, 0, 0)},
        {"monochrome 8", 8, 2, false, false, 0, rgb(255, 255, 255)},
        {"monochrome 15", 15, 2, false, false, 0, 0},
        {"monochrome side 1", 1, 1, false, false, 0, rgb(255, 255, 255)},
        {"0 is entry 15", 0, 2, false, true, 0, rgb(92, 0, 255)},
        {"15", 15, 2, false, true, 0, rgb(92, 0, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(graph.GetSkyloomColor(c.index, c.side, c.printing, c.color, c.items), c.expected) << c.name;
    graph.m_intNumElements = 4;
    for (Integer k = 1; k <= 4; ++k) EXPECT_EQ(graph.SetColorIndex(k), 5 - k);
    EXPECT_EQ(graph.GetTextWidth(pdf, ""), 0);
}

// The top is the largest value rounded to the unit (10,000 above 10,000, else 1) by adding
// nine tenths and dropping the fraction; a top that this leaves below the largest value is
// rounded up instead, so that no value lies above the scale. A top equal to the largest value
// stays where it is.
TEST_F(Graphs, ScaleTops) {
    const struct {
        const char* name;
        double max;
        Single top;
    } cases[] = {
        {"all zeros", 0, 1000},
        {"23456", 23456, 30000},
        {"99.2", 99.2, 100},
        {"12.2 to 13", 12.2, 13},
        {"12 stays 12", 12, 12},
        {"100 stays 100", 100, 100},
        {"a level death benefit of 250,000 stays", 250000, 250000},
        {"10,999: nine tenths added give 1.9999 units, 10,000", 10999, 10000},
        {"12.05: 12.95 rounded down, 12", 12.05, 12},
        {"250,500 to 250,000", 250500, 250000},
        {"12,001 to 20,000", 12001, 20000},
        {"100,000 stays", 100000, 100000},
    };
    for (const auto& c : cases) {
        draw(definition("field 2 = LINE\n"), table({0, c.max}));
        EXPECT_FLOAT_EQ(graph.m_sngScaleMax, c.top) << c.name;
        EXPECT_FLOAT_EQ(graph.m_sngScaleMin, 0) << c.name;
    }
    // Values below a tenth give a top of 0: bars stand on it, a line's points divide by it.
    draw(definition("field 2 = BAR\n"), table({0, 0.05}));
    EXPECT_FLOAT_EQ(graph.m_sngScaleMax, 0);
    EXPECT_BASIC_ERROR(6, draw(definition("field 2 = LINE\n"), table({0, 0.05})));
}

// The set-up of a drawing: a stacked histogram is one stack of every element; groups are
// drawn from the smallest total up, equal totals and a field 22 of "NO" keeping the file's
// order; a template's bottom of -1 keeps the values' own.
TEST_F(Graphs, StacksOrderAndTheValuesBottom) {
    draw(definition("field 2 = STACKHIST\n"), table({1, 2}));
    EXPECT_EQ(graph.m_strGraphType, "T");
    EXPECT_EQ(graph.m_intNumGroups, 1);
    EXPECT_EQ(graph.m_aintGroupSize(1), 3);
    EXPECT_EQ(graph.m_intStackGroupH, 1);
    EXPECT_TRUE(graph.m_blnStacked);

    BridgeValueTable t = table({5, 5});
    for (Long r = 1; r <= 2; ++r) t.ColValue(2, r) = 1, t.ColValue(3, r) = 5;
    const struct {
        const char* name;
        const char* fields;
        Integer first, second, third;
    } orders[] = {
        {"by total, equal totals in file order", "field 2 = BAR\n", 2, 1, 3},
        {"field 22 NO: the file's order", "field 2 = BAR\nfield 22 = NO\n", 1, 2, 3},
    };
    for (const auto& o : orders) {
        draw(definition(o.fields), t);
        EXPECT_EQ(graph.m_aintElementOrder(1), o.first) << o.name;
        EXPECT_EQ(graph.m_aintElementOrder(2), o.second) << o.name;
        EXPECT_EQ(graph.m_aintElementOrder(3), o.third) << o.name;
    }

    const struct {
        const char* name;
        std::vector<double> values;
        Single bottom;
    } bottoms[] = {
        {"field 80 -1, no value below 0: 0", {1, 3}, 0},
        {"field 80 -1: the lowest value", {-2, 3}, -2},
    };
    for (const auto& b : bottoms) {
        draw(definition("field 2 = LINE\nfield 6 = SPEC\nfield 80 = -1\n"), table(b.values));
        EXPECT_FLOAT_EQ(graph.m_sngScaleMin, b.bottom) << b.name;
    }
}

// Legend option 1 draws the legend alone and reports the graph drawn; option 3 the graph
// without a legend.
TEST_F(Graphs, LegendOptions) {
    const auto texts = [&] { return rt::Join(pdf.with("show_xy"), "\n"); };
    draw(definition("field 2 = BAR\nfield 50 = One\n"), table({1, 3}), 1);
    EXPECT_TRUE(drawn);
    EXPECT_NE(texts().find("show_xy One "), std::string::npos) << texts();
    EXPECT_EQ(texts().find("show_xy 3.0 "), std::string::npos) << "no amount scale\n" << texts();
    pdf.calls.clear();
    draw(definition("field 2 = BAR\nfield 50 = One\n"), table({1, 3}), 3);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(texts().find("show_xy One "), std::string::npos) << "no legend\n" << texts();
    EXPECT_NE(texts().find("show_xy 3.0 "), std::string::npos) << texts();
}

// Values all below 0: the scale's top is 1000 over the lowest value; a template's bottom
// replaces the values' own, an empty one counting as 0.
TEST_F(Graphs, NegativeValuesAndATemplatesBottom) {
    const struct {
        const char* name;
        const char* fields;
        Single min;
    } cases[] = {
        {"the values' own bottom", "", -3},
        {"bottom 0 given", "field 6 = SPEC\nfield 80 = 0\n", 0},
        {"an empty field 80 gives 0", "field 6 = SPEC\n", 0},
        {"bottom -10 given", "field 6 = SPEC\nfield 80 = -10\n", -10},
        {"-1 keeps the values' own", "field 6 = SPEC\nfield 80 = -1\n", -3},
    };
    for (const auto& c : cases) {
        draw(definition(std::string("field 2 = LINE\n") + c.fields), table({-3, -1.5, -2}));
        EXPECT_FLOAT_EQ(graph.m_sngScaleMax, 1000) << c.name;
        EXPECT_FLOAT_EQ(graph.m_sngScaleMin, c.min) << c.name;
        EXPECT_FLOAT_EQ(graph.m_sngScaleRange, 1000 - c.min) << c.name;
    }
}

TEST_F(Graphs, SpecifiedScale) {
    const struct {
        const char* name;
        const char* fields;
        Single top, min;
        Integer left, right;
    } cases[] = {
        // A template's top replaces the data's top of 3 when 100 times 3 is above it.
        {"top 50 over a data top of 3", "field 6 = SPEC\nfield 80 = -1\nfield 81 = 50\n", 50, 0, 1, 1},
        {"top 500: 100 x 3 is not above it", "field 6 = SPEC\nfield 80 = -1\nfield 81 = 500\n", 3, 0, 1, 1},
        {"top 0 keeps the data's", "field 6 = SPEC\nfield 80 = -1\nfield 81 = 0\n", 3, 0, 1, 1},
        {"bottom given", "field 6 = SPEC\nfield 80 = -10\nfield 83 = L\n", 3, -10, 1, 0},
        {"end labels", "field 6 = SPEC\nfield 80 = -1\nfield 83 = E\n", 3, 0, 1, 2},
        {"no scale", "field 6 = SPEC\nfield 80 = -1\nfield 83 = N\n", 3, 0, 0, 0},
        {"an empty field 83 shows both scales", "field 6 = SPEC\nfield 80 = -1\n", 3, 0, 1, 1},
        {"default: right", "", 3, 0, 0, 1},
    };
    for (const auto& c : cases) {
        draw(definition(std::string("field 2 = BAR\n") + c.fields), table({1, 3}));
        EXPECT_FLOAT_EQ(graph.m_sngScaleMax, c.top) << c.name;
        EXPECT_FLOAT_EQ(graph.m_sngScaleMin, c.min) << c.name;
        EXPECT_EQ(graph.m_intLeftScale, c.left) << c.name;
        EXPECT_EQ(graph.m_intRightScale, c.right) << c.name;
    }
}

TEST_F(Graphs, YearsShownByIssueAge) {
    const struct {
        const char* name;
        Integer age;
        const char* f31;
        const char* f32;
        const char* f33;
        const char* f99;
        Integer rows;
        Integer points, first, last;
    } cases[] = {
        // Points stand below the limit's year: age 99 is policy year 55 at issue age 45.
        {"age 45 to the limit of 99: rows 0 to 54", 45, "", "", "", "", 120, 55, 0, 54},
        {"no limit: points end at row 105", 45, "", "", "", "none", 120, 106, 0, 105},
        {"limit 120", 45, "1", "", "", "120", 120, 74, 1, 74},
        // Rows that end before the last point asked for are stepped through by their number.
        {"35 rows: step 3, the first point moved to row 1", 45, "", "60", "", "", 35, 12, 1, 33},
        {"34 rows: step 3 from year 1 reaches row 34", 45, "1", "60", "", "", 34, 12, 1, 34},
        {"45 rows from row 1: steps of 5 to 41", 40, "1", "A95", "5", "", 45, 9, 1, 41},
        {"42 rows from row 1: steps of 5 to 41", 45, "1", "A95", "5", "", 42, 9, 1, 41},
        {"step 0 counts as 1", 45, "1", "10", "0", "", 120, 10, 1, 10},
        {"age as a year", 45, "A50", "A54", "", "", 120, 5, 6, 10},
        {"youngest client", 1, "1", "", "", "", 120, 98, 1, 98},
    };
    rt::Array<std::string> keys(0, 10);
    for (const auto& c : cases) {
        graph.m_intClientAge = c.age;
        graph.m_intAgeAdvancedFlag = 1;
        for (int f : {31, 32, 33, 99, 75, 6}) graph.m_astrGraphFields(f) = "";
        graph.m_astrGraphFields(31) = c.f31;
        graph.m_astrGraphFields(32) = c.f32;
        graph.m_astrGraphFields(33) = c.f33;
        graph.m_astrGraphFields(99) = c.f99;
        graph.SetYearsToShow(".", keys, c.rows);
        EXPECT_EQ(graph.m_intNumPoints, c.points) << c.name;
        EXPECT_EQ(graph.m_aintPointRow(1), c.first) << c.name;
        EXPECT_EQ(graph.m_aintPointRow(graph.m_intNumPoints), c.last) << c.name;
    }
    // A pie's years past the rows move to them as any graph's do.
    graph.m_strGraphType = "P";
    graph.m_astrGraphFields(31) = "5";
    graph.m_astrGraphFields(32) = "40";
    graph.m_astrGraphFields(33) = "10";
    graph.m_astrGraphFields(99) = "";
    graph.SetYearsToShow(".", keys, 20);
    EXPECT_EQ(graph.m_intNumPoints, 16) << "a pie: rows 5 to 20 in steps of 1";
    EXPECT_EQ(graph.m_aintPointRow(16), 20);
    graph.m_strGraphType = "";
    graph.m_astrGraphFields(75) = "SPECIFIED";
    graph.m_astrGraphFields(84) = "N";
    graph.m_astrGraphFields(89) = "2005";
    graph.m_astrGraphFields(31) = "1";
    graph.SetYearsToShow(".", keys, 120);
    EXPECT_EQ(graph.x_label(1), "2005");
}

// The client's rows end with the year the policy lapses, whose cash value is 0: a graph of
// values and a graph of rates of return alike run to it (the rate needed there is near -100%).
TEST_F(Graphs, GraphsRunToTheClientsLastRow) {
    const Long rows = 23;
    BridgeValueTable t = keyed_value_table({{"clientage", "45"}, {"bridgerows", std::to_string(rows)}}, 13, rows);
    for (Long r = 1; r < rows; ++r) {
        t.ColValue(1, r) = 1000;
        t.ColValue(4, r) = 950.0 * r;
        t.ColValue(5, r) = 100000;
    }
    const struct {
        const char* name;
        const char* kind;
        Integer code;
    } cases[] = {
        {"rate of return on the cash value, a line", "LINE", 17},
        {"rate of return on the cash value, bars", "BAR", 17},
        {"rate of return of the second group", "BAR", 42},
        {"cash value, a line", "LINE", 15},
        {"cash value, bars", "BAR", 15},
    };
    for (const auto& c : cases) {
        rt::write_file("rates.gra", tools::compile_graph_source("elements = 1\ncolumns = " + std::to_string(c.code) +
                                                                "\nfield 1 = 2-D\nfield 2 = " + c.kind +
                                                                "\nfield 31 = 5\nfield 32 = A85\nfield 33 = 5\n"));
        draw("rates.gra", t);
        // 23 rows short of year 41: steps of 2 from year 5 reach row 23.
        EXPECT_EQ(graph.m_intNumPoints, 10) << c.name;
        EXPECT_EQ(graph.m_aintPointRow(graph.m_intNumPoints), 23) << c.name;
        if (c.code == 17) {
            EXPECT_LT(graph.m_sngScaleMin, -50) << c.name << ": the lapse year's rate";
        }
    }
}

// A long axis: ticks stand a whole tick spacing apart, labels at the unrounded spacing, and
// the amounts are plain numbers whatever the scale options hold. Plot 450 wide (50 to 500,
// no legend, right scale), 54 points (years 1 to 54, below the limit's 55), e = 1: tick
// spacing 450 / 53 = 8.49 rounded to 8.
TEST_F(Graphs, TicksAndLabelsOfALongAxis) {
    std::vector<double> values;
    for (int y = 1; y <= 55; ++y) values.push_back(1000.0 * y);
    draw(definition("field 2 = LINE\nfield 5 = N\nfield 6 = $\nfield 31 = 1\n"), table(values, 120));
    ASSERT_EQ(graph.m_intNumPoints, 54);
    std::vector<double> ticks;
    const Calls& calls = pdf.calls;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        double x1, y1, x2, y2;
        if (std::sscanf(calls[i].c_str(), "moveto %lf %lf", &x1, &y1) == 2 &&
            std::sscanf(calls[i + 1].c_str(), "lineto %lf %lf", &x2, &y2) == 2 && x1 == x2 && y1 != y2)
            ticks.push_back(x1);
    }
    ASSERT_GE(ticks.size(), 3u);
    const double left = ticks.front();
    // Labels every fourth point (54 points: 27, 18, then 14 per step of 4).
    EXPECT_EQ(ticks.size(), 14u);
    for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_DOUBLE_EQ(ticks[k] - left, 32.0 * k) << "tick " << k;
    std::vector<std::string> amounts;
    for (const std::string& c : pdf.with("show_xy ")) {
        char text[64];
        double x, y;
        if (std::sscanf(c.c_str(), "show_xy %63s %lf %lf", text, &x, &y) != 3) continue;
        if (std::strchr(text, ',') || std::string(text) == "0" || text[0] == '$') amounts.push_back(text);
    }
    EXPECT_EQ(amounts, (Calls{"60,000", "48,000", "36,000", "24,000", "12,000", "0"}));
}

TEST_F(Graphs, ValueGridCodes) {
    BridgeValueTable t = keyed_value_table({}, 12, 3);
    // Group 1: B = C(1) - C(2) - C(6), the premium less loans and withdrawals, so B is 10, 20,
    // 30; column 3 holds 100 a year. Column 0, before the group's, counts for nothing.
    for (Long r = 1; r <= 3; ++r) {
        t.ColValue(0, r) = 999;
        t.ColValue(1, r) = 10.0 * r;
        t.ColValue(3, r) = 100.0 * r;
    }
    graph.m_intNumElements = 4;
    graph.m_aintColumnNumbers(1) = 5;
    graph.m_aintColumnNumbers(2) = 10;
    graph.m_aintColumnNumbers(3) = 85;
    graph.m_aintColumnNumbers(4) = 93;
    graph.CalculateValues(t.ColValue, 3);
    EXPECT_EQ(graph.m_adblGraphValue(1, 3), 60) << "code 5 runs B up";
    EXPECT_EQ(graph.m_adblGraphValue(2, 1), 100) << "code 10: row 0 counts as 0";
    EXPECT_EQ(graph.m_adblGraphValue(2, 2), 100);
    EXPECT_EQ(graph.m_adblGraphValue(3, 2), 0) << "column 6 is 0 here";
    EXPECT_EQ(graph.m_adblGraphValue(4, 3), 60) << "code 93 runs column 1 up";
    // With a loan in year 2 the net outlay falls by it.
    t.ColValue(2, 2) = 5;
    graph.CalculateValues(t.ColValue, 3);
    EXPECT_EQ(graph.m_adblGraphValue(1, 3), 55) << "code 5: premiums less the loan";
    BridgeValueTable narrow = keyed_value_table({}, 4, 3);
    narrow.ColValue(3, 1) = 5;
    graph.m_aintColumnNumbers(1) = 85;
    graph.m_aintColumnNumbers(2) = 3;
    graph.m_intNumElements = 2;
    graph.CalculateValues(narrow.ColValue, 3);
    EXPECT_EQ(graph.m_adblGraphValue(1, 1), 0) << "code 85 reads a column beyond the table";
    EXPECT_EQ(graph.m_adblGraphValue(2, 1), 0) << "below 6 columns no derived series";
    // The derived series run to row 120; a row past it is out of range.
    BridgeValueTable tall = keyed_value_table({}, 12, 130);
    graph.m_aintColumnNumbers(1) = 5;
    graph.m_intNumElements = 1;
    EXPECT_BASIC_ERROR(9, graph.CalculateValues(tall.ColValue, 125));
}

TEST_F(Graphs, RateNeeded) {
    std::vector<double> pay(121, 0), target(121, 0), rate(121, 0);
    pay[1] = pay[2] = 100;
    target[2] = 210;
    clsGraph::InvRateNeeded(2, pay, target, rate);
    EXPECT_NEAR(rate[2], 3.3, 0.1);
    target[2] = 200;
    clsGraph::InvRateNeeded(2, pay, target, rate);
    EXPECT_NEAR(rate[2], 0, 0.1);
}

TEST_F(Graphs, StacksAndTheirLimits) {
    const struct {
        Single value;
        double limit;
        Single result;
    } limits[] = {{-5, 10, 0}, {15, 10, 10}, {-15, -10, -10}, {5, 0, 5}};
    for (const auto& c : limits) EXPECT_EQ(clsGraph::CheckStackLimits(c.value, c.limit), c.result) << c.value << " " << c.limit;
    graph.m_astrGraphFields(92) = "xxxxxH";
    graph.m_intNumGroups = 0;
    for (Integer e : {1, 2, 3}) graph.DecodeMixedStack(e == 2 ? Integer{1} : Integer{6}, e);
    EXPECT_EQ(graph.m_intNumGroups, 3);
    EXPECT_EQ(graph.m_intStackGroupS, 1);
    EXPECT_EQ(graph.m_intStackGroupH, 3);
    EXPECT_EQ(graph.m_aintGroupMember(2, 1), 2);
}

TEST_F(Graphs, LegendTextAndDepth) {
    graph.m_intTextHeight = 10;
    graph.m_aintMaxTextWidth[3] = 50;
    graph.m_intNumElements = 5;
    graph.m_intLegendPosition = 4;
    graph.m_intLegendOnlyOption = 0;
    Long lx1, ly1, lx2, ly2;
    Integer columns;
    graph.SetLegendSize(0, 0, 300, 400, lx1, ly1, lx2, ly2, columns);
    EXPECT_EQ(columns, 3) << "room for four, five elements: three columns on two lines";
    EXPECT_EQ(ly2 - ly1, 24);
    graph.SetLegendSize(0, 0, 300, 50, lx1, ly1, lx2, ly2, columns);
    EXPECT_EQ(graph.m_intLegendPosition, 5) << "taller than 40% of the graph: dropped";
    Integer size = 10;
    reset_device_state();
    plat::PictureDevice picture(100, 100);
    EnsureDeviceState().SetOutputType(View);
    graph.SetGraphTextSize(picture, 100, 256, size, 2.0f);
    EXPECT_EQ(size, 14) << "17 on screen at zoom 2, then cut to 14";
    graph.m_astrGraphFields(70) = "9";
    graph.m_astrGraphFields(71) = "90";
    graph.m_astrGraphFields(72) = "0";
    const clsGraph::Frame3d f = graph.Set3dOptions(0, 0, 1000, 1000);
    EXPECT_EQ(f.xF, 500);
    EXPECT_FLOAT_EQ(f.ratio, 1);
    graph.m_intTextHeight = 0;
    EXPECT_EQ(graph.Set3dOptions(0, 0, 1000, 1000).yTop, 250) << "depth 0.25 of the height";
}

TEST_F(Graphs, PieSharesAndLabels) {
    BridgeValueTable t = table({}, 10);
    for (Long r = 1; r <= 10; ++r) {
        t.ColValue(1, r) = 1;
        t.ColValue(2, r) = 1;
        t.ColValue(3, r) = 2;
    }
    draw(definition("field 2 = PIE\nfield 22 = NO\nfield 31 = 1\nfield 32 = 1\nfield 48 = %\n"), t);
    Calls labels;
    for (const std::string& c : pdf.with("show_xy"))
        if (c.find('%') != std::string::npos) labels.push_back(c.substr(8, c.find(' ', 8) - 8));
    EXPECT_EQ(labels, (Calls{"25%", "25%", "50%"}));
    pdf.calls.clear();
    for (Long r = 1; r <= 10; ++r) t.ColValue(1, r) = t.ColValue(2, r) = t.ColValue(3, r) = -1;
    draw(definition("field 2 = PIE\nfield 31 = 1\nfield 32 = 1\nfield 48 = %\n"), t);
    const Calls notice = pdf.with("show_xy Piechart not applicable");
    EXPECT_EQ(notice.size(), 1u);
}

// Year fields: "A" an age turned into a row (age 45 advanced by 1: A50 is 50 - 45 + 1 = 6),
// "B" the row a key value holds, "Y" and a plain number the row itself, all kept to 0..120;
// a "B" index outside the key values raises.
TEST_F(Graphs, YearFieldsAndTheirLimits) {
    rt::Array<std::string> keys(0, 10);
    keys(3) = "17";
    keys(4) = "500";
    graph.m_intClientAge = 45;
    graph.m_intAgeAdvancedFlag = 1;
    const struct {
        const char* text;
        Integer row;
    } cases[] = {{"A50", 6}, {"A30", 0}, {"B3", 17}, {"B4", 120}, {"Y12", 12}, {"12", 12}, {"Y200", 120}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(graph.GetYear(c.text, keys), c.row) << c.text;
    const rt::Error e = rt::testing::error_of([&] { graph.GetYear("B11", keys); });
    EXPECT_EQ(e.number, 9) << e.description;
    EXPECT_EQ(e.source, "KestBSKObject2.clsGraph.GetYear()");
}

// A 3-D mixed stack over a scale of -50 to 50: the front row is a group of blocks, the back
// row a ribbon. Each row is lifted to the zero level by its own group's style, so the blocks
// stand on the zero level, half the wall (0.5 x wall) above the floor, whatever the style
// of the element numbered like the row; the ribbon, measured from the floor, is not lifted.
// A 3-D graph of no groups divides by them: its floor lines and its rows fail as the run
// time's division does, 0 by 0 an overflow.
TEST_F(Graphs, ADepthGraphWithoutGroupsFailsInTheDivision) {
    graph.m_intDimension = 3;
    graph.m_intTextHeight = 10;
    graph.m_lngGraphHeight = 300;
    graph.m_intNumPoints = 2;
    graph.m_intNumElements = 0;
    graph.m_intNumGroups = 0;
    graph.m_sngScaleMax = 50;
    graph.m_sngScaleRange = 50;
    EXPECT_BASIC_ERROR(11, graph.Draw3dScale(pdf, 0, 0, 500, 300, 0, 0));
    EXPECT_BASIC_ERROR(11, graph.Draw3dGraph(pdf, 0, 0, 500, 300));
    EXPECT_BASIC_ERROR(6, graph.Draw3dGraph(pdf, 0, 0, 0, 0));
}

TEST_F(Graphs, DepthRowsOfAMixedStackStandOnTheZeroLevel) {
    graph.m_astrGraphFields(2) = "MIXEDSTACK";
    graph.m_intDimension = 3;
    graph.m_intTextHeight = 10;
    graph.m_lngGraphHeight = 300;
    graph.m_intNumPoints = 2;
    graph.m_intNumElements = 2;
    graph.m_intNumGroups = 2;
    graph.m_blnStacked = true;
    for (Integer i = 1; i <= 2; ++i) {
        graph.m_aintPointRow(i) = i;
        graph.m_aintElementOrder(i) = i;
        graph.m_aintGroupMember(i, 1) = i;
        graph.m_aintGroupSize(i) = 1;
        graph.m_adblGraphValue(1, i) = graph.m_adblGraphValue(2, i) = 10;
    }
    graph.m_aintElementStyle(1) = 1;  // B: group 1, the front row
    graph.m_aintElementStyle(2) = 2;  // L: group 2, the back row
    graph.m_sngScaleMin = -50;
    graph.m_sngScaleMax = 50;
    graph.m_sngScaleRange = 100;
    graph.Draw3dGraph(pdf, 0, 0, 500, 300);
    // Polygons in drawing order: the ribbon's 2 x 2 + 1 faces, then the blocks' 2 x 3.
    std::vector<std::vector<double>> polygons(1);
    for (const std::string& call : pdf.calls) {
        double x, y;
        if (std::sscanf(call.c_str(), "moveto %lf %lf", &x, &y) == 2 ||
            std::sscanf(call.c_str(), "lineto %lf %lf", &x, &y) == 2)
            polygons.back().push_back(720 - y);
        else if (call == "closepath_fill_stroke")
            polygons.emplace_back();
    }
    polygons.pop_back();
    ASSERT_GE(polygons.size(), 11u);
    const clsGraph::Frame3d f = graph.Set3dOptions(0, 0, 500, 300);
    const double wall = f.yBase - f.yTop, zero = f.yFront - 0.5 * wall;
    double lowest = 0;
    for (std::size_t k = polygons.size() - 6; k < polygons.size(); ++k)
        for (double y : polygons[k]) lowest = std::max(lowest, y);
    EXPECT_LE(lowest, zero + 1) << "the blocks stand on the zero level";
    EXPECT_GE(lowest, zero - (f.yFront - f.yBase) - 1) << "the blocks stand on the zero level";
}

// The texts of the scales, on PDF (y = 720 - (0.9 x 10 + top)), text height 10.
class GraphScales : public Graphs {
protected:
    void SetUp() override {
        Graphs::SetUp();
        EnsureDeviceState().SetFontHeight(10);
        graph.m_intTextHeight = 10;
        graph.m_strAxisType = "Y";
        graph.m_intClientAge = 0;
        graph.m_intLabelBase = 0;
    }
    // The texts drawn and the PDF y of each.
    std::vector<std::pair<std::string, double>> texts() const {
        std::vector<std::pair<std::string, double>> out;
        for (const std::string& c : pdf.with("show_xy ")) {
            char text[64];
            double x, y;
            if (std::sscanf(c.c_str(), "show_xy %63s %lf %lf", text, &x, &y) == 3) out.emplace_back(text, y);
        }
        return out;
    }
};

// 25 x points: the flat scale labels every second point (25 / 2 rounds to 12, not above
// 15), the 3-D scale every third (12 is above 10; 25 / 3 rounds to 8).
TEST_F(GraphScales, LabelStepsOfFlatAndDepthScales) {
    graph.m_intNumPoints = 25;
    for (Integer i = 1; i <= 25; ++i) graph.m_aintPointRow(i) = i;
    graph.m_intNumGroups = 1;
    const auto labels = [&] {
        std::vector<std::string> out;
        for (const auto& [text, y] : texts())
            if (text != "Year") out.push_back(text);
        return out;
    };
    graph.m_intDimension = 2;
    graph.Draw2dScale(pdf, 0, 0, 500, 300, 0, 0);
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "3", "5", "7", "9", "11", "13", "15", "17", "19", "21", "23",
                                                  "25"}));
    pdf.calls.clear();
    graph.m_intDimension = 3;
    graph.Draw3dScale(pdf, 0, 0, 500, 300, 0, 0);
    EXPECT_EQ(labels(), (std::vector<std::string>{"1", "4", "7", "10", "13", "16", "19", "22", "25"}));
}

// End labels on a scale of 0 to 100 over a plot of 0 to 300: a value v stands at
// round(300 - 3v - 10 \ 3); 52 at 141, then 50 at 147, closer than a line to 141, is pushed
// to 151; a 0 writes nothing. A legend overlapping the label's box by one unit does not
// hide it; by three it does.
TEST_F(GraphScales, EndLabelsStandApartAndGiveWayToTheLegend) {
    graph.m_intNumElements = 3;
    graph.m_intNumPoints = 1;
    graph.m_aintPointRow(1) = 1;
    for (Integer c = 1; c <= 3; ++c) graph.m_aintElementOrder(c) = c;
    graph.m_adblGraphValue(1, 1) = 50;
    graph.m_adblGraphValue(2, 1) = 52;
    graph.m_adblGraphValue(3, 1) = 0;
    graph.m_sngScaleMin = 0;
    graph.m_sngScaleMax = 100;
    graph.m_sngScaleRange = 100;
    graph.m_intLeftScale = 0;
    graph.m_intRightScale = 2;
    graph.m_intDimension = 2;
    using Texts = std::vector<std::pair<std::string, double>>;
    graph.DrawAmountScale(pdf, 0, 0, 400, 300, 0, 0, 0, 0);
    EXPECT_EQ(texts(), (Texts{{"52", 720 - 9 - 141}, {"50", 720 - 9 - 151}}));
    pdf.calls.clear();
    graph.DrawAmountScale(pdf, 0, 0, 400, 300, 0, 160, 1000, 200);
    EXPECT_EQ(texts().size(), 2u) << "the legend's top lies one unit inside the lower label";
    pdf.calls.clear();
    graph.DrawAmountScale(pdf, 0, 0, 400, 300, 0, 158, 1000, 200);
    EXPECT_EQ(texts(), (Texts{{"52", 720 - 9 - 141}})) << "three units inside: the lower label gives way";
}

// The graph's point size. Reference: a given size above 4 on the screen becomes
// round((zoom + 0.35) x size / 1.35), not on a printer or PDF; a size of 4 or less is
// chosen from the width: on PDF round(width / page width x 6500) \ 450, elsewhere
// round(width in pixels / the device's pixels x its twips) \ 450; still 4 or less means
// no texts (size 0, text height 0); above 14 is cut to 14. The picture is 576 pixels of
// 15 twips (8640 twips) wide; the PDF page 540 units.
TEST_F(Graphs, TextSizeFromZoomOrWidth) {
    const struct {
        const char* name;
        bool pdf;
        enmOutput output;
        Long width;
        Integer size;
        Single zoom;
        Integer expected;
    } cases[] = {
        {"screen 10 at zoom 2: 17, cut to 14", false, View, 576, 10, 2.0f, 14},
        {"screen 10 at zoom 1", false, View, 576, 10, 1.0f, 10},
        {"screen 8 at zoom 0.5: 5.04 is 5", false, View, 576, 8, 0.5f, 5},
        {"printer 10 at zoom 2 stays", false, Printout, 576, 10, 2.0f, 10},
        {"whole picture width: 8640 \\ 450 = 19, cut to 14", false, View, 576, 0, 1.0f, 14},
        {"half the picture: 4320 \\ 450 = 9", false, View, 288, 0, 1.0f, 9},
        {"a sixth of it: 1440 \\ 450 = 3, no texts", false, View, 96, 0, 1.0f, 0},
        {"PDF half the page: 3250 \\ 450 = 7", true, PDF, 270, 0, 1.0f, 7},
        {"PDF 10 at zoom 2 stays", true, PDF, 270, 10, 2.0f, 10},
        {"PDF 50 units: 601.85 is 602, 602 \\ 450 = 1, no texts", true, PDF, 50, 0, 1.0f, 0},
    };
    plat::PictureDevice picture(576, 100);
    ASSERT_EQ(picture.TwipsPerPixelX(), 15);
    for (const auto& c : cases) {
        EnsureDeviceState().SetOutputType(c.output);
        Integer size = c.size;
        if (c.pdf) graph.SetGraphTextSize(pdf, c.width, 256, size, c.zoom);
        else graph.SetGraphTextSize(picture, c.width, 256, size, c.zoom);
        EXPECT_EQ(size, c.expected) << c.name;
        EXPECT_EQ(graph.m_intTextHeight == 0, c.expected == 0) << c.name;
    }
}

// A shape's points fill one buffer of 130: a band of n points takes 2n + 2, a flat area
// n + 2, the front face of a 3-D area n + 4 of 131. One point more stops the graph with the
// buffer's index error; a band reaches it first (the client's rows, at most 120, bound the
// points of an area).
TEST_F(Graphs, ShapesHoldAtMostTheBuffersPoints) {
    std::vector<double> values;
    for (int y = 1; y <= 130; ++y) values.push_back(1000.0 * y);
    const struct {
        const char* name;
        const char* fields;
        int points;
        int largest;  // the largest polygon drawn, 0 when the graph fails
    } cases[] = {
        {"a band of 64 points", "field 1 = 2-D\nfield 2 = LINE\n", 64, 130},
        {"a band of 65 points", "field 1 = 2-D\nfield 2 = LINE\n", 65, 0},
        {"a flat area of 120 points", "field 1 = 2-D\nfield 2 = AREA\n", 120, 122},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pdf.calls.clear();
        rt::write_file("long.gra", tools::compile_graph_source(
                                       "elements = 1\ncolumns = 80\n" + std::string(c.fields) +
                                       "field 5 = N\nfield 31 = 1\nfield 32 = " + std::to_string(c.points) +
                                       "\nfield 99 = none\n"));
        BridgeValueTable t = keyed_value_table({{"clientage", "0"}, {"bridgerows", "120"}}, 3, 130);
        for (std::size_t r = 0; r < values.size(); ++r) t.ColValue(1, static_cast<Long>(r + 1)) = values[r];
        if (c.largest == 0) {
            EXPECT_BASIC_ERROR(9, draw("long.gra", t));
            continue;
        }
        draw("long.gra", t);
        ASSERT_EQ(graph.m_intNumPoints, c.points);
        int largest = 0, n = 0;
        for (const std::string& call : pdf.calls) {
            if (call.rfind("moveto ", 0) == 0) n = 1;
            else if (call.rfind("lineto ", 0) == 0) ++n;
            else if (call == "closepath_fill_stroke") largest = std::max(largest, n);
        }
        EXPECT_EQ(largest, c.largest);
    }
}

// An exploded slice moves its centre out along its middle by round(radius x percent / 100),
// the product taken whole before the division. Reference: a half pie (0 to pi, middle pi/2,
// the rightmost point) of radius 95 at centre (200, 300): 95 x 6 / 100 = 5.7 gives 6, so the
// face's centre point is (206, 300), in PDF's upward y 720 - 300 = 420; 95 x 4 / 100 = 3.8
// gives 4; 50 x 3 / 100 = 1.5 gives 2 (halves to even).
TEST_F(Graphs, AnExplodedSliceMovesItsCentreByTheRoundedShare) {
    const struct {
        const char* name;
        Long radius;
        Integer explosion;
        const char* centre;
    } cases[] = {
        {"95 by 6 %: 5.7 is 6", 95, 6, "lineto 206 420"},
        {"95 by 4 %: 3.8 is 4", 95, 4, "lineto 204 420"},
        {"50 by 3 %: 1.5 is 2", 50, 3, "lineto 202 420"},
        {"not exploded", 95, 0, "lineto 200 420"},
    };
    graph.m_intTextHeight = 0;
    graph.m_intDimension = 2;
    for (const auto& c : cases) {
        pdf.calls.clear();
        Long bottom = 0;
        graph.draw_pie_slice(pdf, 200, 300, 0, 3.14159265f, c.radius, 0, c.explosion, 1, 1, "", 1, bottom);
        std::string last_lineto;
        for (const std::string& call : pdf.calls) {
            if (call.rfind("lineto ", 0) == 0) last_lineto = call;
            if (call == "closepath_fill_stroke") break;
        }
        EXPECT_EQ(last_lineto, c.centre) << c.name;
    }
}

// Seven names in three columns fill rows of 3, 3 and 1, starting with drawing position 7;
// only a legend at the side is filled behind. Reference, for h = 10 and the rectangle
// (0, 0)-(300, 100): square 7, column width 100, squares at x = round(1.75 + 100 col) = 2,
// 102, 202 and y = round((row + 0.8) x 10) - 5 = 3, 13, 23; a name at x + 7 + 3 and
// y - 1.5 rounded (2, 12, 22), on PDF at 720 - (0.9 x 10 + y) = 709, 699, 689.
TEST_F(Graphs, LegendEntriesFillRowsFromTheFirstDrawnElement) {
    graph.m_intTextHeight = 10;
    EnsureDeviceState().SetFontHeight(10);
    graph.m_intNumElements = 7;
    for (Integer i = 1; i <= 7; ++i) {
        graph.m_aintElementOrder(i) = i;
        graph.m_astrElementName(i) = "E" + std::to_string(i);
    }
    graph.m_intLegendOnlyOption = 0;
    graph.m_intLegendPosition = 4;
    graph.DrawLegend(pdf, 0, 0, 300, 100, 3, rgb(1, 2, 3));
    EXPECT_EQ(pdf.with("show_xy"), (Calls{"show_xy E7 12 709", "show_xy E6 112 709", "show_xy E5 212 709",
                                          "show_xy E4 12 699", "show_xy E3 112 699", "show_xy E2 212 699",
                                          "show_xy E1 12 689"}));
    const auto filled = [&] {
        int n = 0;
        for (const std::string& call : pdf.calls) n += call == "fill_stroke" || call == "fill";
        return n;
    };
    EXPECT_EQ(filled(), 0) << "a legend below the graph has a frame and no ground";
    pdf.calls.clear();
    graph.m_intLegendPosition = 2;
    graph.DrawLegend(pdf, 0, 0, 300, 100, 3, rgb(1, 2, 3));
    EXPECT_EQ(filled(), 1) << "a legend at the side is filled first";
    pdf.calls.clear();
    graph.m_intLegendPosition = 5;
    graph.DrawLegend(pdf, 0, 0, 300, 100, 3, rgb(1, 2, 3));
    EXPECT_TRUE(pdf.calls.empty()) << "no legend: not even the frame";
}

// A value below 0 counts as 0: the pie is drawn of the others, and a pie of one value above 0
// is a whole circle labelled with it. Only a pie with no value above 0 says it cannot be
// drawn, without its title. A pie shows the table's row whatever column 5 (the death benefit)
// holds, and years past the client's rows move to them as any graph's do.
TEST_F(Graphs, PiesTakeANegativeValueAsNone) {
    const struct {
        const char* name;
        double one, two, three;
        const char* years;  // fields 31 to 33
        Long rows, lapse;   // the death benefit is 0 from the year after the lapse (0: none)
        std::vector<const char*> shown, not_shown;
    } cases[] = {
        {"one value below 0", 20000, -5000, 1000, "1 2 1", 10, 0,
         {"show_xy 20,000 ", "show_xy 1,000 ", "show_xy Year 1 ", "show_xy Year 2 "},
         {"show_xy Piechart not applicable ", "-5,000", "for negative values"}},
        {"one value above 0: a whole pie", 20000, 0, -5000, "1 2 1", 10, 0,
         {"show_xy 20,000 ", "show_xy Year 1 "},
         {"show_xy Piechart not applicable ", "-5,000", "show_xy 0 "}},
        {"every value below 0", -1, -2, -3, "1 2 1", 10, 0,
         {"show_xy Piechart not applicable ", "show_xy for negative values "},
         {"show_xy Year 1 ", "show_xy Year 2 "}},
        {"a year past a lapse", 20000, 0, 1000, "1 12 11", 12, 5,
         {"show_xy Year 1 ", "show_xy Year 12 ", "show_xy 20,000 "},
         {"Policy not in force", "Piechart not applicable"}},
        {"years past the client's rows", 20000, 0, 1000, "1 12 11", 10, 0,
         {"show_xy Year 1 ", "show_xy Year 2 "},
         {"Year 12", "Policy not in force"}},
    };
    for (const auto& c : cases) {
        BridgeValueTable t = keyed_value_table({{"clientage", "45"}, {"bridgerows", std::to_string(c.rows)}}, 5, c.rows);
        for (Long r = 1; r <= c.rows; ++r) {
            t.ColValue(1, r) = c.one;
            t.ColValue(2, r) = c.two;
            t.ColValue(3, r) = c.three;
            t.ColValue(5, r) = c.lapse == 0 || r <= c.lapse ? 250000 : 0;
        }
        const std::vector<std::string> years = rt::Split(c.years, " ");
        pdf.calls.clear();
        draw(definition("field 2 = PIE\nfield 22 = NO\nfield 31 = " + years[0] + "\nfield 32 = " + years[1] +
                        "\nfield 33 = " + years[2] + "\nfield 48 = $\nfield 50 = One\nfield 52 = Two\nfield 54 = Three\n"),
             t);
        const std::string texts = rt::Join(pdf.with("show_xy"), "\n");
        for (const char* text : c.shown) EXPECT_NE(texts.find(text), std::string::npos) << c.name << ": " << text << "\n" << texts;
        for (const char* text : c.not_shown) EXPECT_EQ(texts.find(text), std::string::npos) << c.name << ": " << text << "\n" << texts;
    }
}

TEST_F(Graphs, FootnoteGraphs) {
    register_graph_class(kBSKObject2);
    plat::PictureDevice picture(400, 400);
    ReportItemResult r = DrawFootnoteGraph({picture, false}, {10, 10, 390, 390, "Graphs\\Report9.gra", "Values", 3},
                                           table({1, 2}));
    EXPECT_EQ(r.error, kGraphFileMissing);
    EXPECT_EQ(r.detail, "Graphs\\Report9.gra");
    // A preview picture or a printer with nothing drawn on it before: the graph is drawn on it
    // as on a screen, not left to a device state that no one set (or a PDF run left behind).
    reset_device_state();
    r = DrawFootnoteGraph({picture, false}, {10, 10, 390, 390, definition("field 2 = LINE\n"), "Values", 3},
                          table({1, 2}));
    EXPECT_EQ(r.error, 0) << r.detail;
    EXPECT_FALSE(DeviceState().PDFOutput());
    EXPECT_EQ(DeviceState().DeviceWidth(), 400);
    struct Refusing : GraphDrawer {
        bool DrawGraph(DeviceRef, const GraphRequest&, const BridgeValueTable&) override { return false; }
    } refusing;
    r = DrawFootnoteGraph({picture, false}, {10, 10, 390, 390, "graph.gra", "Values", 3}, table({1, 2}), refusing);
    EXPECT_EQ(r.error, kGraphNotDrawn);
    EXPECT_EQ(r.detail.rfind("Graph did not display Values ( 3)\r\n", 0), 0u) << r.detail;
    // The graph is asked for its texts at 10 points, with its legend, and every other argument
    // at the graph's own default (the face 0: Times).
    struct Asked : GraphDrawer {
        GraphRequest request;
        bool DrawGraph(DeviceRef, const GraphRequest& g, const BridgeValueTable&) override {
            request = g;
            return true;
        }
    } asked;
    r = DrawFootnoteGraph({picture, false}, {10, 10, 390, 390, "graph.gra", "Values", 3}, table({1, 2}), asked);
    EXPECT_EQ(r.error, 0);
    const GraphRequest defaults;
    EXPECT_EQ(asked.request.point_size, 10);
    EXPECT_EQ(asked.request.type_face, 0);
    EXPECT_EQ(asked.request.legend_only, defaults.legend_only);
    EXPECT_EQ(asked.request.zoom, defaults.zoom);
    EXPECT_EQ(asked.request.age_advanced_flag, defaults.age_advanced_flag);
    plat::UnregisterClass("KestBSKObject2.clsGraph");
}

TEST_F(Graphs, DefinitionFieldsAreFilledWithTheClientsValues) {
    const BridgeValueTable t =
        keyed_value_table({{"clientage", "45"}, {"bridgerows", "10"}, {"name", "Jones"}}, 3, 10);
    draw(definition("field 20 = Dear @b{3}, aged @B{1}\nfield 21 = a}b <B3>\n"), t);
    EXPECT_EQ(graph.m_astrGraphFields(20), "Dear Jones, aged 45") << "bold marks become variable fields";
    EXPECT_EQ(graph.m_astrGraphFields(21), "a}b Jones") << "a field without a bold mark is only filled";
    draw(definition("field 100 = 2003-Upgrade\nfield 101 = 120\nfield 102 = 80/|/81/|/82/|/\n", "many.gra"), t);
    EXPECT_EQ(graph.m_intNumElements, 100) << "a definition of 120 elements is cut to 100";
}

TEST_F(Graphs, MissingDefinitionRaises) {
    const rt::Error e = rt::testing::error_of([&] { draw("nowhere.gra", table({1})); });
    EXPECT_EQ(e.number, 50001);
    EXPECT_EQ(e.description, "File not found: nowhere.gra");
    EXPECT_EQ(e.source, "KestBSKObject2.clsGraph.DrawGraph()");
}

}  // namespace
}  // namespace KestBSKObject2
