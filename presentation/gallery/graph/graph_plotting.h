#pragma once
// One graph drawn: its elements grouped into plotting groups and drawing kinds, the value
// scale, the room for the value labels and the legend, then the pies, or the 2-D frame and
// series, or the 3-D box and series, and the legend over all.
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

// What the steps of one graph hand each other: the plot area, the legend box, and the
// frame's geometry the series are drawn in (2-D: the point spacing; 3-D: the box).
struct PlotWork {
    Integer PlotLeft = 0, PlotTop = 0, PlotRight = 0, PlotBottom = 0;
    Integer ValueDecimals = 0;
    Integer LegendLeft = 0, LegendTop = 0, LegendRight = 0, LegendBottom = 0;
    bool NoLegend = false;
    Integer Mark = 0, Columns = 1, Rows = 0;
    double PointStep = 0;
    Integer LabelStep = 1;
    Integer BoxRight = 0, BackLeft = 0, TopFrontY = 0, BackFloorY = 0, FloorY = 0, FrontFloorY = 0;
    Integer BaseThickness = 0, ZeroOffset = 0, DepthLabelStep = 1;
};

void PlotGraph();

// The steps, in the order PlotGraph takes them.
void AssignKindsAndGroups();
void ComputeScale();
// A computed top rounded up to a whole number, above 10000 to whole ten thousands.
double rounded_scale_top(double top);
// One decimal on the value labels of a scale within -100 and 100.
Integer value_decimals();
void MeasureValueLabels(const PlotWork& w);
void MeasureLegend();
void LayOutLegend(PlotWork& w);
void DrawLegend(const PlotWork& w);
void Draw2DFrame(PlotWork& w);
void Draw3DBox(PlotWork& w);
void Draw2DSeries(const PlotWork& w);
void Draw3DSeries(PlotWork& w);
void PlotPieGraph(const PlotWork& w, Integer PieCount);
// The pies drawn for n x-axis points: five at most, two when slices carry values or legends.
Integer pie_count(Integer points);

// The x of x-axis point k in a 2-D plot.
Integer point_x(const PlotWork& w, Integer k);
// Every step-th of n points, the step making them no more than `most`.
Integer label_step(Integer n, Integer most);
// The label of x-axis point i: its age or year, or its text from the label file.
std::string point_label(Integer i);
// The value in a column at x-axis point p; a column or row outside the value table is 0.
double column_value(Integer column, Integer p);
// The value of element e at x-axis point p.
double element_value(Integer e, Integer p);
// The value of member k of the current group (or of position k) at point p.
double member_value(Integer k, Integer p);
// The value of plotting group g at point p: its members' sum, or element g alone.
double group_value(Integer g, Integer p);

}  // namespace gallery
