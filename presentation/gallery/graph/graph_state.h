#pragma once
// The graph engine's state: the loaded template, its settings, the x-axis points and their
// labels, the element series and the plotting tables. One graph at a time; every graph
// item rebuilds what it uses.
#include <string>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace gallery {

using rt::Integer;
using rt::Long;

// The loaded template.
extern Integer GraphElementCount;
extern rt::Array<Integer> GraphColumn;           // 0..7
extern rt::Array<std::string> GraphField;        // 0..150
extern rt::Array2<std::string> ElementLegend;    // (0..2, 0..7): line, element
extern Integer GraphItemMode;

// The template's settings.
extern std::string GraphKind;
extern Integer MixedStack;
extern Integer GraphDimension;
extern Integer HorizontalGridStyle, VerticalGridStyle;
extern Integer LegendPlace;
extern Integer LegendColumns;
extern Integer LeftScaleOn, RightScaleOn;
extern double ScaleMinimum, ScaleMaximum;
extern Integer ValueFormatKind;
extern double DepthFractionY, DepthFractionX, BarWidthFraction;
extern rt::Array<Integer> SliceExplode;          // 0..7

// The x-axis.
extern Integer PointCount;
extern rt::Array<Integer> PointYear;             // 0..120
extern std::string AxisLabelKind;
extern Integer AxisLabelBase;
extern std::string AxisTitle;
extern rt::Array<std::string> AxisLabelText;     // 0..120

// The element series.
extern rt::Array<Integer> ElementValueColumn;    // 0..7
extern rt::Array<double> MortgageBalance;        // 0..41

// Chosen from the keyboard and the 3-D Rotate dialog; 0 or "" keep the template's.
extern std::string GraphTypeOverride;
extern Integer GraphDimensionOverride, GraphAngleOverride, GraphDepthOverride;

// The plotting tables the colour lookups read (the plotting fills them).
extern rt::Array<Integer> ElementOrder;   // 0..8
extern rt::Array<Integer> ElementKind;    // 0..8
extern rt::Array2<Integer> GroupMember;   // (0..7, 0..7): group, k
extern rt::Array<Integer> GroupSize;      // 0..7
extern Integer CurrentGroup, CurrentGroupSize;

// The plotting of the graph: its box, groups, order, totals, stacks and value scale.
extern Integer GraphBoxLeft, GraphBoxTop, GraphBoxRight, GraphBoxBottom;
extern Integer GroupCount;
extern Integer StackGroup, HistStackGroup, StackHistogram, StackedGroups;
extern rt::Array<double> GroupTotal;      // 0..8
extern rt::Array<double> StackEndValue;   // 0..8
extern double ScaleTop, ScaleBottom, ScaleRange;
extern Integer PointsAtEdges;
extern rt::Array<Integer> GraphTextWidth; // 0..4: scale values, "00%", legend texts

// Fonts and colours of the loaded graph.
extern Integer GraphFontSize, GraphTextHeight;
extern rt::Array2<Long> GraphColor;       // (0..15, 0..3): slot, row

// The graph item's place and template number.
extern Integer GraphLeft, GraphTop, GraphWidth, GraphHeight, GraphNumber;

void reset_graph_state();

}  // namespace gallery
