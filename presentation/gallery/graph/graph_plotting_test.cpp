// A graph's plotting decisions: kinds and groups, the value scale, the order of the groups,
// the stacks' end values, the point spacing, the label steps, the 3-D box and the legend's
// layout. The graph box is 300 x 200 at (100, 100) and carries no texts unless a case
// gives it a text height, so the plot area is the box itself.
#include "presentation/gallery/graph/graph_plotting.h"

#include "presentation/gallery/graph/graph_test_fixture.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery::testing {
namespace {

class PlotTest : public GraphBoxTest {
protected:
    // Groups come before the scale: ComputeScale sums by GroupCount, GroupSize and GroupMember,
    // which after a change of kind or series would still be those of the previous call.
    void scale() {
        AssignKindsAndGroups();
        ComputeScale();
    }
    PlotWork plot_area() const {
        PlotWork w;
        w.PlotLeft = 100, w.PlotRight = 400, w.PlotTop = 100, w.PlotBottom = 300;
        return w;
    }
};

struct ScaleCase {
    const char* name;
    float value;
    double maximum;
    double top;
    Integer decimals;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in its type's namespace;
// failures then print the case's name.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleTops : public PlotTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleTops, TheTopIsRoundedAndTheMaximumReplacesIt) {
    const ScaleCase& c = GetParam();
    series({{c.value}});
    ScaleMaximum = c.maximum;
    scale();
    EXPECT_EQ(ScaleTop, c.top);
    EXPECT_EQ(ScaleBottom, 0);
    EXPECT_EQ(ScaleRange, c.top);
    EXPECT_EQ(value_decimals(), c.decimals);
}

// A maximum of 300 is under 100 * 4 and replaces the top; 500 is not and is ignored. The case
// names become test names, so they need to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, ScaleTops,
    ::testing::Values(ScaleCase{"all_zeros", 0, 0, 1000, 0}, ScaleCase{"twelve_thousand_and_one", 12001, 0, 20000, 0},
                      ScaleCase{"ten_thousand_nine_hundred_ninety_nine", 10999, 0, 20000, 0},
                      ScaleCase{"exactly_ten_thousand", 10000, 0, 10000, 0},
                      ScaleCase{"a_twentieth_above_a_whole_rounds_down", 1234.05f, 0, 1234, 0},
                      ScaleCase{"a_twentieth_above_one_is_cut_visibly", 1.05f, 0, 2, 1},
                      ScaleCase{"a_fifth_above_a_whole", 1234.2f, 0, 1235, 0},
                      ScaleCase{"a_hundred_thousand", 100000, 0, 100000, 0},
                      ScaleCase{"ninety_nine_has_a_decimal", 99, 0, 99, 1},
                      ScaleCase{"a_hundred_has_none", 100, 0, 100, 0},
                      ScaleCase{"maximum_300_over_4", 4, 300, 300, 0}, ScaleCase{"maximum_500_over_4", 4, 500, 4, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The template's minimum is the bottom (0 unless it specifies one, -1 keeps the lowest value);
// a top below that bottom is lifted over it, so the scale never runs upside down.
struct BottomCase {
    const char* name;
    std::vector<float> values;
    double minimum;
    double bottom, top;
};
void PrintTo(const BottomCase& c, std::ostream* os) { *os << c.name; }

class ScaleBottoms : public PlotTest, public ::testing::WithParamInterface<BottomCase> {};

// ScaleTop starts from the first value and not from 0, so {-50, -20} reaches a top of -20 and,
// with the computed bottom of -50, a range of 30. Under a bottom of 0 that top would lie too low
// and becomes 0 + 1000; a minimum of 500 over {100, 400} gives 1500 in the same way.
TEST_P(ScaleBottoms, TheMinimumSetsTheBottom) {
    const BottomCase& c = GetParam();
    series({c.values});
    ScaleMinimum = c.minimum;
    scale();
    EXPECT_EQ(ScaleBottom, c.bottom);
    EXPECT_EQ(ScaleTop, c.top);
    EXPECT_EQ(ScaleRange, c.top - c.bottom);
    EXPECT_GT(ScaleRange, 0) << "the scale's top lies over its bottom";
}

INSTANTIATE_TEST_SUITE_P(
    Values, ScaleBottoms,
    ::testing::Values(BottomCase{"negative_under_the_default_minimum", {-250, 400}, 0, 0, 400},
                      BottomCase{"the_computed_bottom_kept", {-250, 400}, -1, -250, 400},
                      BottomCase{"a_minimum_below_the_values", {-250, 400}, -500, -500, 400},
                      BottomCase{"a_minimum_above_a_negative_value", {-250, 400}, -100, -100, 400},
                      BottomCase{"positive_values_take_the_minimum", {100, 400}, 50, 50, 400},
                      BottomCase{"every_value_negative_keeps_its_own_scale", {-50, -20}, -1, -50, -20},
                      BottomCase{"every_value_negative_under_the_default_minimum", {-50, -20}, 0, 0, 1000},
                      BottomCase{"a_minimum_above_every_value", {100, 400}, 500, 500, 1500},
                      BottomCase{"zero_and_negatives_top_at_1000", {0, -20}, 0, 0, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// S and T are the sixth and seventh letters of the kind string and put the elements into group 1;
// S sets StackGroup, T the two histogram values. StackedGroups also asks for more than one
// element.
TEST_F(PlotTest, StackedKindsFormOneGroup) {
    series({{1}});
    GraphKind = "S";
    scale();
    EXPECT_EQ(GroupCount, 1);
    EXPECT_EQ(GroupSize(1), 1);
    EXPECT_EQ(StackGroup, 1);
    EXPECT_FALSE(StackedGroups) << "one element is no stack";
    series({{1}, {2}, {3}});
    GraphKind = "T";
    scale();
    EXPECT_EQ(HistStackGroup, 1);
    EXPECT_EQ(StackHistogram, 1);
    EXPECT_TRUE(StackedGroups);
    EXPECT_EQ(GroupMember(1, 3), 3);
    EXPECT_EQ(ScaleTop, 6) << "the stack's sum sets the top";
}

TEST_F(PlotTest, AMixedStackPlacesEachElementInItsGroup) {
    series({{1}, {2}, {3}, {4}});
    GraphKind = "M";
    MixedStack = -1;
    // In a mixed stack the kind of element e is read from field 89 + e. LINE opens group 1, STACK
    // group 2 and STACKH group 3; STACKS joins the plain stack, which makes element 4 the second
    // member of group 2. Kinds 8 and 9 lie past the seven that a letter alone gives.
    GraphField(90) = "LINE";
    GraphField(91) = "STACK";
    GraphField(92) = "STACKH";
    GraphField(93) = "STACKS";
    AssignKindsAndGroups();
    EXPECT_EQ(GroupCount, 3);
    EXPECT_EQ((std::vector<Integer>{ElementKind(1), ElementKind(2), ElementKind(3), ElementKind(4)}),
              (std::vector<Integer>{2, 8, 9, 8}));
    EXPECT_EQ(StackGroup, 2);
    EXPECT_EQ(HistStackGroup, 3);
    EXPECT_EQ(GroupSize(1), 1);
    EXPECT_EQ(GroupSize(2), 2);
    EXPECT_EQ(GroupMember(2, 2), 4);
    GraphKind = "Z";
    MixedStack = 0;
    AssignKindsAndGroups();
    EXPECT_EQ(ElementKind(1), 1) << "a letter outside the kinds draws bars";
}

// GroupTotal is sorted along with ElementOrder, so after scaling its index is a place in the
// drawing order, not a group: totals 30, 10, 20 become 10, 20, 30. Neighbours are swapped on
// strictly less, which keeps groups 1 and 2 in order when both total 10.
TEST_F(PlotTest, GroupsAreDrawnInTheOrderOfTheirTotals) {
    series({{10, 20}, {5, 5}, {10, 10}});
    scale();
    EXPECT_EQ((std::vector<Integer>{ElementOrder(1), ElementOrder(2), ElementOrder(3)}), (std::vector<Integer>{2, 3, 1}));
    EXPECT_EQ(GroupTotal(1), 10);
    EXPECT_EQ(GroupTotal(3), 30);
    series({{10}, {10}, {5}});
    scale();
    EXPECT_EQ((std::vector<Integer>{ElementOrder(1), ElementOrder(2), ElementOrder(3)}), (std::vector<Integer>{3, 1, 2}))
        << "equal totals keep their order";
    GraphField(22) = "NO";
    scale();
    EXPECT_EQ((std::vector<Integer>{ElementOrder(1), ElementOrder(2), ElementOrder(3)}), (std::vector<Integer>{1, 2, 3}));
}

// End values are taken at the last point and filled from the last element back: 30, then 30 + 20,
// then 50 + 10, so StackEndValue(1) holds the whole stack.
TEST_F(PlotTest, AStacksEndValuesAreItsRunningSumsHeldToItsTotal) {
    GraphKind = "S";
    series({{0, 10}, {0, 20}, {0, 30}});
    scale();
    EXPECT_EQ((std::vector<double>{StackEndValue(1), StackEndValue(2), StackEndValue(3)}),
              (std::vector<double>{60, 50, 30}));
    series({{0, 10}, {0, 20}, {0, -40}});
    scale();
    EXPECT_EQ((std::vector<double>{StackEndValue(1), StackEndValue(2), StackEndValue(3)}),
              (std::vector<double>{-10, -10, -10}))
        << "running sums -40, -20, -10 held between the total -10 and 0";
}

struct SpacingCase {
    const char* name;
    const char* kind;
    const char* labels;
    std::vector<Integer> xs;
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

class PointSpacing : public PlotTest, public ::testing::WithParamInterface<SpacingCase> {};

// Lines and areas have points on both edges, 4 points making 3 gaps of 100; bars and mixed kinds
// keep a gap outside the first and last point, 5 gaps of 60. Labels of kind F put a line on the
// second spacing too.
TEST_P(PointSpacing, FourPointsOnAPlot300Wide) {
    const SpacingCase& c = GetParam();
    series({{1, 2, 3, 4}});
    GraphKind = c.kind;
    AxisLabelKind = c.labels;
    scale();
    PlotWork w = plot_area();
    Draw2DFrame(w);
    std::vector<Integer> xs;
    for (Integer k = 1; k <= 4; ++k) xs.push_back(static_cast<Integer>(point_x(w, k) - w.PlotLeft));
    EXPECT_EQ(xs, c.xs);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PointSpacing,
                         ::testing::Values(SpacingCase{"line", "L", "A", {0, 100, 200, 300}},
                                           SpacingCase{"area", "A", "Y", {0, 100, 200, 300}},
                                           SpacingCase{"bars", "B", "A", {60, 120, 180, 240}},
                                           SpacingCase{"mixed", "M", "A", {60, 120, 180, 240}},
                                           SpacingCase{"line_with_fixed_labels", "L", "F", {60, 120, 180, 240}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With points on both edges a single point would leave no gap to divide the width by; it stands
// half the width, 150, from the left edge at 100.
TEST_F(PlotTest, ASingleLinePointStandsInTheMiddle) {
    series({{5}});
    GraphKind = "L";
    scale();
    PlotWork w = plot_area();
    Draw2DFrame(w);
    EXPECT_EQ(point_x(w, 1), 250);
}

struct StepCase {
    const char* name;
    Integer dimension, points, step;
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class LabelSteps : public PlotTest, public ::testing::WithParamInterface<StepCase> {};

// The cases put the limit at 15 labels in 2-D and 10 along the depth in 3-D. label_step raises the
// step until the rounded quotient fits: 31 / 2 = 15.5 rounds to 16, one too many, and 31 / 3 gives
// 10, so the step is 3.
TEST_P(LabelSteps, EnoughPointsAreLabelledToStayReadable) {
    const StepCase& c = GetParam();
    series({std::vector<float>(std::size_t(c.points), 1.0f)});
    scale();
    PlotWork w = plot_area();
    if (c.dimension == 2) {
        Draw2DFrame(w);
        EXPECT_EQ(w.LabelStep, c.step);
    } else {
        Draw3DBox(w);
        EXPECT_EQ(w.DepthLabelStep, c.step);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, LabelSteps,
                         ::testing::Values(StepCase{"flat_15", 2, 15, 1}, StepCase{"flat_16", 2, 16, 2},
                                           StepCase{"flat_31", 2, 31, 3}, StepCase{"deep_10", 3, 10, 1},
                                           StepCase{"deep_11", 3, 11, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, TheBoxsDepthFractionsSplitItsHeightAndWidth) {
    series({{1}});
    scale();
    GraphTextHeight = 20;
    DepthFractionY = 0.25;
    DepthFractionX = 0.5;
    PlotWork w = plot_area();
    Draw3DBox(w);
    // The base (4) and half a line (10) come off the bottom: 186 high from 100.
    EXPECT_EQ(w.BaseThickness, 4);
    EXPECT_EQ(w.TopFrontY, 100 + 46) << "a quarter down (46.5, to even)";
    EXPECT_EQ(w.FloorY, 100 + 140) << "three quarters down (139.5, to even)";
    EXPECT_EQ(w.FrontFloorY, 286);
    // Draw3DBox narrows the plot area it is given: the bottom goes up to 146 and the right edge
    // from 400 to 250, while BoxRight keeps the former right edge. Steps after it cannot take
    // PlotRight for the edge of the box.
    EXPECT_EQ(w.PlotBottom, w.TopFrontY);
    EXPECT_EQ(w.BoxRight, 400);
    EXPECT_EQ(w.PlotRight, 250);
    EXPECT_EQ(w.BackLeft, 250);
}

struct LegendCase {
    const char* name;
    Integer place, elements, room, item_mode, box_height;
    Integer columns, rows;
    bool dropped;
};
void PrintTo(const LegendCase& c, std::ostream* os) { *os << c.name; }

class LegendLayout : public PlotTest, public ::testing::WithParamInterface<LegendCase> {};

// Entries are 100 wide (a 72-wide text and two 14-pixel marks at a text height of 20); the
// box is wide enough for `room` of them.
TEST_P(LegendLayout, ColumnsRowsAndWhenItIsDropped) {
    const LegendCase& c = GetParam();
    GraphElementCount = c.elements;
    GraphTextHeight = 20;
    GraphTextWidth(3) = 72;
    LegendPlace = c.place;
    GraphItemMode = c.item_mode;
    GraphBoxLeft = 0;
    // The extra 50 is half an entry, so no case hangs on an exact fit.
    GraphBoxRight = static_cast<Integer>(c.room * 100 + 50);
    GraphBoxTop = 10;
    GraphBoxBottom = static_cast<Integer>(10 + c.box_height);
    PlotWork w;
    LayOutLegend(w);
    EXPECT_EQ(w.NoLegend, c.dropped);
    if (c.dropped) {
        // Place 5 is none of the places reserve_vertical_room tests for, so a dropped legend takes
        // no room from the plot.
        EXPECT_EQ(LegendPlace, 5);
        EXPECT_EQ(w.LegendTop, 10);
        return;
    }
    EXPECT_EQ(w.Columns, c.columns);
    EXPECT_EQ(w.Rows, c.rows);
    EXPECT_EQ(w.LegendBottom - w.LegendTop, nearest((c.rows + 0.4) * 20));
}

// Entries too many for one row go into two, with half the count rounded up as columns: 5 give 3 by
// 2, 4 give 2 by 2. One row is 1.4 * 20 = 28 high, which is 40 percent of 70 and is dropped, but
// stays in 71; in legend-only mode the bound is twice the box, 28 against 2 * 14.
INSTANTIATE_TEST_SUITE_P(
    Places, LegendLayout,
    ::testing::Values(LegendCase{"one_element", 3, 1, 4, 0, 1000, 1, 1, false},
                      LegendCase{"left_is_one_column", 1, 5, 4, 0, 1000, 1, 5, false},
                      LegendCase{"right_is_one_column", 2, 3, 9, 0, 1000, 1, 3, false},
                      LegendCase{"top_five_room_for_four", 3, 5, 4, 0, 1000, 3, 2, false},
                      LegendCase{"bottom_three_room_for_two", 4, 3, 2, 0, 1000, 2, 2, false},
                      LegendCase{"top_four_all_fit", 3, 4, 5, 0, 1000, 4, 1, false},
                      LegendCase{"top_four_room_for_three", 3, 4, 3, 0, 1000, 2, 2, false},
                      LegendCase{"forty_percent_is_dropped", 3, 1, 4, 0, 70, 0, 0, true},
                      LegendCase{"under_forty_percent_stays", 3, 1, 4, 0, 71, 1, 1, false},
                      LegendCase{"legend_only_stays_to_twice_its_box", 3, 1, 4, 1, 15, 1, 1, false},
                      LegendCase{"legend_only_dropped_at_twice", 3, 1, 4, 1, 14, 0, 0, true},
                      LegendCase{"placed_nowhere", 5, 2, 4, 0, 1000, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, ALegendWiderThanTheBoxOrOfLegendLabelledPiesIsDropped) {
    GraphElementCount = 1;
    GraphTextHeight = 20;
    GraphTextWidth(3) = 400;
    GraphBoxRight = 300;
    GraphBoxBottom = 1000;
    LegendPlace = 3;
    PlotWork w;
    LayOutLegend(w);
    EXPECT_TRUE(w.NoLegend) << "428 wide in a box of 300";
    GraphTextWidth(3) = 72;
    // The first drop set the place to 5, which would by itself drop the legend again; back at 3,
    // the pie's label kind is the reason tested.
    LegendPlace = 3;
    GraphKind = "P";
    ValueFormatKind = 3;
    LayOutLegend(w);
    EXPECT_TRUE(w.NoLegend);
}

TEST_F(PlotTest, PiesPerPointsAndLabels) {
    struct Case {
        Integer points, labels, pies;
    };
    // Label kinds 1 and 3 hold the pies to two, kinds 2 and 4 to five; with fewer points than the
    // limit there is one pie a point, down to none.
    for (const Case& c : {Case{7, 2, 5}, Case{7, 4, 5}, Case{7, 1, 2}, Case{7, 3, 2}, Case{2, 1, 2}, Case{1, 2, 1},
                          Case{0, 2, 0}}) {
        ValueFormatKind = c.labels;
        EXPECT_EQ(pie_count(c.points), c.pies) << c.points << " points, label kind " << c.labels;
    }
}

struct FontCase {
    const char* name;
    Integer size, style, zoom, width;  // width in pixels of 15 twips
    double points;                     // 0: no texts
    const char* face;
    bool bold;
};
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }
class GraphFonts : public PlotTest, public ::testing::WithParamInterface<FontCase> {};

// In these styles 256 picks Arial and 1 bold, so 257 is bold Arial and 512, having neither, plain
// Times New Roman. Sizes 0 and 3 follow the width: 192 pixels of 15 twips are 2880 twips, two
// inches, and give 6 points, 576 pixels reach the cap of 14, and 144 are too narrow for texts.
TEST_P(GraphFonts, FromTheItemsSizeAndStyle) {
    const FontCase& c = GetParam();
    ItemSize = c.size;
    ItemStyle = c.style;
    ZoomMode = c.zoom;
    GraphWidth = c.width;
    SetupGraphFonts();
    EXPECT_EQ(GraphFontSize, c.points);
    if (c.points == 0) {
        // A text height of 0 marks a graph without texts, so the surface's font is not compared
        // and the empty face in those cases is a filler.
        EXPECT_EQ(GraphTextHeight, 0);
        return;
    }
    EXPECT_GT(GraphTextHeight, 0);
    EXPECT_EQ(Surface().FontName(), c.face);
    EXPECT_EQ(Surface().FontBold(), c.bold);
    EXPECT_FALSE(Surface().FontItalic());
    EXPECT_FALSE(Surface().FontUnderline());
}

INSTANTIATE_TEST_SUITE_P(
    Items, GraphFonts,
    ::testing::Values(FontCase{"bold_arial", 10, 257, 0, 300, 10, "Arial", true},
                      FontCase{"plain_arial", 10, 256, 0, 300, 10, "Arial", false},
                      FontCase{"bold_times", 10, 1, 0, 300, 10, "Times New Roman", true},
                      FontCase{"plain_times", 10, 512, 0, 300, 10, "Times New Roman", false},
                      FontCase{"whole_page_ten_is_seven", 10, 256, 1, 300, 7, "Arial", false},
                      FontCase{"whole_page_six_is_too_small", 6, 256, 1, 300, 0, "", false},
                      FontCase{"two_inches_give_six", 0, 256, 0, 192, 6, "Arial", false},
                      FontCase{"six_inches_cut_to_fourteen", 3, 256, 0, 576, 14, "Arial", false},
                      FontCase{"an_inch_and_a_half_has_no_texts", 3, 256, 0, 144, 0, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gallery::testing
