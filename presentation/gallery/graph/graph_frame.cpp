// The frame a graph's series are drawn in: in 2-D a box with grid lines and ticks, in 3-D
// an open box (left wall, back wall, floor and base) with its grid and the point labels
// along the depth; both with six value labels beside the plot, or the elements' end values.
#include <algorithm>
#include <cmath>
#include <string>

#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/line_shape_items.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/graph/graph_fill.h"
#include "presentation/gallery/graph/graph_plotting.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/bridge_values.h"

namespace gallery {
namespace {

std::string value_text(double v, Integer decimals) {
    std::string text;
    FormatGraphNumber(v, text, decimals, 0);
    return text;
}

// A value label right-aligned at x, left out where it would cross the legend.
void value_label(const PlotWork& w, double v, Integer x, Integer y) {
    const Integer TH = GraphTextHeight;
    if (TH == 0) return;
    const std::string text = value_text(v, w.ValueDecimals);
    Integer width = 0;
    MeasureText(text, width);
    // The label covers x - width to x and y to y + TH, and it is printed as soon as one side
    // clears the legend. At x = 100 with width 30 it starts at 70, so a legend ending at 60 does
    // not suppress it. A dropped legend has its right edge at 0, which lets labels starting beyond
    // 0 through.
    if (x < w.LegendLeft || x - width > w.LegendRight || y + TH < w.LegendTop || y > w.LegendBottom)
        PrintGraphText(text, y, static_cast<Integer>(x - width));
}

void end_labels(const PlotWork& w, Integer top, Integer bottom) {
    const Integer TH = GraphTextHeight, h = static_cast<Integer>(bottom - top);
    // Starts far enough above the plot that a label at the top is not pushed down. With top 100
    // and TH 12 this is 82, while a value at the top of the scale lands at 96, more than a line
    // away.
    Integer last = nearest(top - 1.5 * TH);
    for (Integer j = GraphElementCount; j >= 1; --j) {
        const double v = StackedGroups ? StackEndValue(static_cast<Integer>(GraphElementCount - j + 1))
                                       : element_value(ElementOrder(j), PointCount);
        Integer y = nearest(bottom - (v - ScaleBottom) * h / ScaleRange - TH / 3);
        // End values never overlap: one closer than a line to the last is moved a line below it.
        if (std::abs(last - y) < TH) y = static_cast<Integer>(last + TH);
        // A zero value gets no label and leaves last unchanged, so it takes no room from the
        // labels that follow.
        if (v == 0) continue;
        last = y;
        value_label(w, v, GraphBoxRight, y);
    }
}

void value_labels(const PlotWork& w, Integer top, Integer bottom) {
    if (RightScaleOn == 2) end_labels(w, top, bottom);
    // The step is rounded once and then multiplied, exactly as Draw2DFrame does for its grid
    // lines, so labels and lines stay level. At a height of 102 the step is 20, and the last label
    // belongs to 100 rather than 102.
    const Integer g = nearest((bottom - top) / 5.0);
    for (Integer j = 0; j <= 5; ++j) {
        // Runs from the top of the scale down: with ScaleBottom 0 and ScaleRange 50 the labels are
        // 50, 40, 30, 20, 10 and 0.
        const double v = (5 - j) * ScaleRange / 5 + ScaleBottom;
        const Integer y = static_cast<Integer>(top + g * j - GraphTextHeight / 2);
        if (LeftScaleOn == 1) value_label(w, v, w.PlotLeft, y);
        if (RightScaleOn == 1) value_label(w, v, GraphBoxRight, y);
    }
}

// A grid line drawn as a page line item of colour 10, dotted for style 2, in the pen width
// the graph set.
void grid_line(Integer x1, Integer y1, Integer x2, Integer y2, Integer style) {
    // This overwrites the shared item fields. ShowGraph and LoadGraph copy what the graph needs
    // from them before PlotGraph runs, so code that draws after a grid line must use those copies.
    ItemX1 = x1, ItemY1 = y1, ItemX2 = x2, ItemY2 = y2;
    ItemStyle = ItemFill = 0;
    ItemSize = 1;
    ItemSpecial = style == 2 ? 1 : 0;
    Integer colour = 10;
    DrawLineItem(colour, 5);
}

void outline(std::initializer_list<PolyPoint> corners) {
    // Has to be set for each polygon, because FillGraphPolygon puts it back to 1 after drawing.
    FillShapes = 0;
    DrawColor = GraphTextColor;
    set_polygon(corners);
    FillGraphPolygon(0);
}

// Splits the flat plot area into the corners of the box. With PlotLeft 0, PlotRight 1000 and
// DepthFractionX 0.6, BoxRight is 1000, PlotRight becomes 600 and BackLeft 400. With PlotTop 0, h
// 100 and DepthFractionY 0.2, TopFrontY is 20, BackFloorY 60, FloorY 80 and FrontFloorY 100. It
// changes its own inputs, so a second call on the same layout would split the box again.
void split_box(PlotWork& w) {
    const Integer TH = GraphTextHeight;
    const double f = DepthFractionX, d = DepthFractionY;
    // The full right edge is saved before PlotRight is narrowed to the front corner.
    w.BoxRight = w.PlotRight;
    const Integer width = static_cast<Integer>(w.BoxRight - w.PlotLeft);
    w.PlotRight = nearest(w.PlotLeft + width * f);
    w.BackLeft = nearest(w.PlotLeft + (1 - f) * width);
    w.BaseThickness = nearest(TH * 0.2);
    // Makes room under the floor for the base and half a text line: with TH 10 that is 2 + 5 = 7
    // units.
    w.PlotBottom = static_cast<Integer>(w.PlotBottom - (w.BaseThickness + TH / 2));
    const Integer h = static_cast<Integer>(w.PlotBottom - w.PlotTop);
    w.TopFrontY = nearest(w.PlotTop + h * d);
    w.BackFloorY = nearest(w.PlotTop + h * (1 - 2 * d));
    w.FloorY = nearest(w.PlotTop + h * (1 - d));
    w.FrontFloorY = static_cast<Integer>(w.PlotTop + h);
    // From here on PlotBottom is the front top edge, not the bottom of the drawing; FrontFloorY
    // has taken over that role.
    w.PlotBottom = w.TopFrontY;
}

// Outlines, in this order, the left wall, the right side of the base, the back wall, the front of
// the base and the floor. The edges are held as Long, so adding the base thickness is not
// narrowed.
void box_outlines(const PlotWork& w) {
    const Long L = w.PlotLeft, R = w.PlotRight, BL = w.BackLeft, BR = w.BoxRight, T = w.PlotTop;
    const Long F = w.FloorY, FF = w.FrontFloorY, BF = w.BackFloorY, TF = w.TopFrontY, B = w.BaseThickness;
    outline({{L, F}, {L, TF}, {BL, T}, {BL, BF}});
    outline({{R, FF}, {R, FF + B}, {BR, F + B}, {BR, F}});
    outline({{BL, T}, {BL, BF}, {BR, F}, {BR, TF}});
    outline({{L, F}, {R, FF}, {R, FF + B}, {L, F + B}});
    outline({{L, F}, {BL, BF}, {BR, F}, {R, FF}});
}

void box_grid(const PlotWork& w) {
    if (HorizontalGridStyle <= 0) return;
    // Both walls have the same height, h * (1 - 2d), so one offset k serves the slanted line on
    // the left wall and its continuation on the back wall. Rounding i * s each time keeps errors
    // from adding up.
    const double s = (w.FloorY - w.TopFrontY) / 5.0;
    for (Integer i = 1; i <= 4; ++i) {
        const Integer k = nearest(i * s);
        grid_line(w.PlotLeft, static_cast<Integer>(w.FloorY - k), w.BackLeft, static_cast<Integer>(w.BackFloorY - k),
                  HorizontalGridStyle);
        grid_line(w.BackLeft, static_cast<Integer>(w.BackFloorY - k), w.BoxRight, static_cast<Integer>(w.FloorY - k),
                  HorizontalGridStyle);
    }
}

void group_slot_lines(const PlotWork& w) {
    Integer k = nearest(double(w.BoxRight - w.BackLeft) / std::max<Integer>(GroupCount, 1));
    const Integer half = static_cast<Integer>(k / 2);
    // With more groups than units the rounded step could be 0, and the loop below would never
    // advance.
    k = std::max<Integer>(k, 1);
    // The floor lines are drawn even when the vertical grid is off, then in style 1; only the wall
    // lines depend on the grid setting.
    const Integer style = VerticalGridStyle > 0 ? VerticalGridStyle : Integer(1);
    // Stopping half a slot before the right edge gives one line at the start of each group despite
    // rounding. A width of 100 with 6 groups has step 17 and half 8, so lines fall at 0, 17, 34,
    // 51, 68 and 85.
    for (Long x = w.BackLeft; x <= w.BoxRight - half; x += k) {
        const Integer t = static_cast<Integer>(x - w.BackLeft);
        // The top edge, the floor's back edge and its front edge all fall by the same amount from
        // left to right, so one drop j fits them all.
        const Integer j = nearest(double(t) * (w.TopFrontY - w.PlotTop) / std::max(w.BoxRight - w.BackLeft, 1));
        const Integer xi = static_cast<Integer>(x);
        grid_line(static_cast<Integer>(w.PlotLeft + t), static_cast<Integer>(w.FloorY + j + w.ZeroOffset), xi,
                  static_cast<Integer>(w.BackFloorY + j + w.ZeroOffset), style);
        if (VerticalGridStyle > 0)
            grid_line(xi, static_cast<Integer>(w.BackFloorY + j), xi, static_cast<Integer>(w.PlotTop + j),
                      VerticalGridStyle);
    }
}

// Divides a span evenly among the points; a graph without points counts as one, which avoids
// dividing by zero.
double depth_step(int span) { return double(span) / std::max<Integer>(PointCount, 1); }

void depth_points(PlotWork& w) {
    w.DepthLabelStep = label_step(PointCount, 10);
    const double dx = depth_step(w.BoxRight - w.PlotRight), dy = depth_step(w.FrontFloorY - w.FloorY);
    for (Integer i = 1; i <= PointCount; i = static_cast<Integer>(i + w.DepthLabelStep)) {
        // The first point starts on the front edge, which the box outline has already drawn.
        if (i > 1) {
            const Integer x0 = nearest(w.PlotLeft + (i - 1) * dx), y0 = nearest(w.TopFrontY - (i - 1) * dy);
            DrawLineOrBox(static_cast<Integer>(x0 + w.PlotRight - w.PlotLeft),
                          static_cast<Integer>(y0 - w.PlotTop + w.FloorY + w.ZeroOffset), x0,
                          static_cast<Integer>(y0 + w.BackFloorY - w.PlotTop + w.ZeroOffset), GraphTextColor, 0);
            if (VerticalGridStyle > 0)
                DrawLineOrBox(x0, static_cast<Integer>(y0 + w.BackFloorY - w.PlotTop), x0, y0, GraphTextColor, 0);
        }
        // The label sits half a point into its own section of the right edge, below the base. The
        // loop needs a DepthLabelStep of at least 1 to end.
        PrintGraphText(point_label(i), nearest(w.FrontFloorY - (i - 0.5) * dy + w.BaseThickness),
                       nearest(w.PlotRight + (i - 0.75) * dx));
    }
}

void depth_title(const PlotWork& w) {
    const double dx = depth_step(w.BoxRight - w.PlotRight), dy = depth_step(w.FrontFloorY - w.FloorY);
    Integer w9 = 0;
    MeasureText("9", w9);
    // Centred along the depth, then moved down 0.9 of a text line and right by one digit to keep
    // away from the point labels.
    PrintGraphText(AxisTitle, nearest(w.FrontFloorY - PointCount / 2.0 * dy + w.BaseThickness + 0.9 * GraphTextHeight),
                   nearest(w.PlotRight + PointCount / 2.0 * dx + w9));
}

}  // namespace

void MeasureValueLabels(const PlotWork& w) {
    GraphTextWidth(0) = GraphTextWidth(1) = 0;
    if (GraphTextHeight == 0) return;
    Integer top = 0, bottom = 0;
    // Only the two ends of the scale are measured, each with a blank on both sides, and the wider
    // one is kept. ValueDecimals and the scale must therefore be set before this call.
    MeasureText(" " + value_text(ScaleTop, w.ValueDecimals) + " ", top);
    MeasureText(" " + value_text(ScaleBottom, w.ValueDecimals) + " ", bottom);
    GraphTextWidth(1) = std::max(top, bottom);
    MeasureText("00%", GraphTextWidth(2));
}

void Draw2DFrame(PlotWork& w) {
    const Integer TH = GraphTextHeight;
    PointsAtEdges = (GraphKind == "A" || GraphKind == "L") && AxisLabelKind != "F" ? 1 : 0;
    // A single point has no neighbour to span the plot to: it stands in the middle.
    if (PointCount < 2) PointsAtEdges = 0;
    // With points at the edges the plot has one step fewer than points, otherwise one more. For 5
    // points over 600 units the step is 150 or 100. A single point gets 600 / 2 = 300, the middle;
    // without the reset above it would divide by zero.
    w.PointStep = double(w.PlotRight - w.PlotLeft) / (PointCount + 1 - 2 * PointsAtEdges);
    w.LabelStep = label_step(PointCount, 15);
    DrawLineOrBox(w.PlotLeft, w.PlotTop, w.PlotRight, w.PlotBottom, GraphTextColor, 1);
    if (HorizontalGridStyle > 0) {
        const Integer g = nearest((w.PlotBottom - w.PlotTop) / 5.0);
        // Four inner lines are enough, since the box already draws the top and bottom ones.
        for (Integer i = 1; i <= 4; ++i) {
            const Integer y = static_cast<Integer>(w.PlotTop + g * i);
            grid_line(w.PlotLeft, y, w.PlotRight, y, HorizontalGridStyle);
        }
    }
    for (Integer i = 1; i <= PointCount; i = static_cast<Integer>(i + w.LabelStep)) {
        // point_x works from this layout, so PointStep and PointsAtEdges have to be set before the
        // loop.
        const Integer x = point_x(w, i);
        if (VerticalGridStyle > 0) grid_line(x, w.PlotTop, x, w.PlotBottom, VerticalGridStyle);
        DrawLineOrBox(x, w.PlotBottom, x, static_cast<Integer>(w.PlotBottom + TH / 2), GraphTextColor, 0);
    }
    value_labels(w, w.PlotTop, w.PlotBottom);
}

// The order matters: split_box sets the edges the other steps read, and ZeroOffset has to be known
// before the group and point lines are drawn.
void Draw3DBox(PlotWork& w) {
    split_box(w);
    box_outlines(w);
    box_grid(w);
    // Negative when the scale goes below zero, which lifts the floor lines to the zero level. With
    // ScaleBottom -20, ScaleRange 100 and a wall of 60 units it is -12, so they move up 12 units.
    w.ZeroOffset = ScaleBottom < 0 ? nearest(ScaleBottom / ScaleRange * (w.FloorY - w.TopFrontY)) : Integer(0);
    group_slot_lines(w);
    depth_points(w);
    DrawLineOrBox(w.BoxRight, static_cast<Integer>(w.FloorY + w.ZeroOffset), w.BackLeft,
                  static_cast<Integer>(w.BackFloorY + w.ZeroOffset), GraphTextColor, 0);
    // TopFrontY to FloorY is the height of the walls at their outer edges, where the labels stand.
    value_labels(w, w.TopFrontY, w.FloorY);
    depth_title(w);
}

}  // namespace gallery
