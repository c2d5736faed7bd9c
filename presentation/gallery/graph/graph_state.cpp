/*
 * Holds the single shared copy of the graph variables and puts them back to their starting values.
 * Drawing code reads and writes them directly instead of passing them along, so the values one
 * step leaves behind are the input of the next. The series and pie drawing depend on the counts,
 * order and scale being set beforehand.
 */
#include "presentation/gallery/graph/graph_state.h"

namespace gallery {

Integer GraphElementCount = 0;
rt::Array<Integer> GraphColumn(0, 7);
rt::Array<std::string> GraphField(0, 150);
rt::Array2<std::string> ElementLegend(0, 2, 0, 7);
Integer GraphItemMode = 0;
std::string GraphKind;
Integer MixedStack = 0;
Integer GraphDimension = 2;
Integer HorizontalGridStyle = 0, VerticalGridStyle = 0;
Integer LegendPlace = 1;
Integer LegendColumns = 3;
Integer LeftScaleOn = 1, RightScaleOn = 1;
double ScaleMinimum = 0, ScaleMaximum = 0;
// With 4 a pie slice gets an empty label; 1 to 3 give its value, percentage or legend text.
Integer ValueFormatKind = 4;
double DepthFractionY = 0.25, DepthFractionX = 0.5, BarWidthFraction = 1;
// Percent of the pie's radius, by plotting position. The largest entry also shrinks the pie to
// make room: at 25 a radius of 100 becomes 80, less 2.
rt::Array<Integer> SliceExplode(0, 7);
Integer PointCount = 0;
rt::Array<Integer> PointYear(0, 120);
std::string AxisLabelKind;
Integer AxisLabelBase = 0;
std::string AxisTitle;
rt::Array<std::string> AxisLabelText(0, 120);
rt::Array<Integer> ElementValueColumn(0, 7);
rt::Array<double> MortgageBalance(0, 41);
std::string GraphTypeOverride;
Integer GraphDimensionOverride = 0, GraphAngleOverride = 0, GraphDepthOverride = 0;
rt::Array<Integer> ElementOrder(0, 8);
rt::Array<Integer> ElementKind(0, 8);
rt::Array2<Integer> GroupMember(0, 7, 0, 7);
rt::Array<Integer> GroupSize(0, 7);
Integer CurrentGroup = 0, CurrentGroupSize = 0;
Integer GraphBoxLeft = 0, GraphBoxTop = 0, GraphBoxRight = 0, GraphBoxBottom = 0;
Integer GroupCount = 0;
Integer StackGroup = 0, HistStackGroup = 0, StackHistogram = 0, StackedGroups = 0;
rt::Array<double> GroupTotal(0, 8);
rt::Array<double> StackEndValue(0, 8);
// The range is a divisor when values become pixels, so it starts at 1, not 0. With bottom -50,
// range 200 and a plot 200 high, the zero line lies 50 above the plot's bottom.
double ScaleTop = 0, ScaleBottom = 0, ScaleRange = 1;
Integer PointsAtEdges = 0;
rt::Array<Integer> GraphTextWidth(0, 4);
Integer GraphFontSize = 0, GraphTextHeight = 0;
rt::Array2<Long> GraphColor(0, 15, 0, 3);
Integer GraphLeft = 0, GraphTop = 0, GraphWidth = 0, GraphHeight = 0, GraphNumber = 0;

// Repeats the initial values above by hand, so a new variable or changed default must be entered
// in both places.
void reset_graph_state() {
    GraphElementCount = 0;
    GraphColumn.clear();
    GraphField.clear();
    ElementLegend.clear();
    GraphItemMode = 0;
    GraphKind.clear();
    MixedStack = 0;
    GraphDimension = 2;
    HorizontalGridStyle = VerticalGridStyle = 0;
    LegendPlace = 1;
    LegendColumns = 3;
    LeftScaleOn = RightScaleOn = 1;
    ScaleMinimum = ScaleMaximum = 0;
    ValueFormatKind = 4;
    DepthFractionY = 0.25;
    DepthFractionX = 0.5;
    BarWidthFraction = 1;
    SliceExplode.clear();
    PointCount = 0;
    PointYear.clear();
    AxisLabelKind.clear();
    AxisLabelBase = 0;
    AxisTitle.clear();
    AxisLabelText.clear();
    ElementValueColumn.clear();
    MortgageBalance.clear();
    // The user's overrides go too, so the template's own settings apply again.
    GraphTypeOverride.clear();
    GraphDimensionOverride = GraphAngleOverride = GraphDepthOverride = 0;
    ElementOrder.clear();
    ElementKind.clear();
    GroupMember.clear();
    GroupSize.clear();
    CurrentGroup = CurrentGroupSize = 0;
    GraphBoxLeft = GraphBoxTop = GraphBoxRight = GraphBoxBottom = 0;
    GroupCount = 0;
    StackGroup = HistStackGroup = StackHistogram = StackedGroups = 0;
    GroupTotal.clear();
    StackEndValue.clear();
    ScaleTop = ScaleBottom = 0;
    ScaleRange = 1;
    PointsAtEdges = 0;
    GraphTextWidth.clear();
    GraphFontSize = GraphTextHeight = 0;
    GraphColor.clear();
    GraphLeft = GraphTop = GraphWidth = GraphHeight = GraphNumber = 0;
}

}  // namespace gallery
