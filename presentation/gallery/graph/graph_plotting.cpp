#include "presentation/gallery/graph/graph_plotting.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_series.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/bridge_values.h"

namespace gallery {
namespace {

// The kind of a letter: its place in "BLHAOST"; any other letter draws bars.
Integer kind_of_letter(std::string_view text) {
    const std::size_t at = text.empty() ? 0 : std::string_view("BLHAOST").find(text[0]);
    return at == std::string_view::npos ? Integer(1) : static_cast<Integer>(at + 1);
}

void sort_groups_by_total() {
    for (Integer i = 1; i < GroupCount; ++i)
        for (Integer j = 2; j <= GroupCount; ++j)
            if (GroupTotal(j) < GroupTotal(j - 1)) {
                std::swap(GroupTotal(j), GroupTotal(j - 1));
                std::swap(ElementOrder(j), ElementOrder(j - 1));
            }
}

void store_stack_end_values() {
    Integer e = GraphElementCount;
    for (Integer g = GroupCount; g >= 1; --g) {
        const Integer n = GroupSize(g);
        if (n <= 0) continue;
        double total = 0, sum = 0;
        if (StackedGroups)
            for (Integer k = 1; k <= n; ++k) total += element_value(GroupMember(g, k), PointCount);
        for (Integer i = 1; i <= n && e >= 1; ++i, --e) {
            sum += element_value(GroupMember(g, MixedStack ? i : static_cast<Integer>(n - i + 1)), PointCount);
            StackEndValue(e) = sum;
            if (StackedGroups) ClampToTotal(StackEndValue(e), total);
        }
    }
}

void set_device_pens() {
    plat::PainterCanvas& s = Surface();
    s.SetForeColor(0);
    s.SetFillStyle(1);
}

void reserve_value_label_room(PlotWork& w) {
    w.PlotLeft = GraphBoxLeft;
    w.PlotTop = GraphBoxTop;
    w.PlotRight = GraphBoxRight;
    w.PlotBottom = GraphBoxBottom;
    if (GraphKind == "P") return;
    if (LeftScaleOn == 1) w.PlotLeft = static_cast<Integer>(w.PlotLeft + GraphTextWidth(1));
    if (RightScaleOn > 0) w.PlotRight = static_cast<Integer>(w.PlotRight - GraphTextWidth(1));
}

void reserve_vertical_room(PlotWork& w) {
    const Integer TH = GraphTextHeight;
    if (GraphKind == "P") {
        if (LegendPlace >= 1 && LegendPlace <= 3) w.PlotTop = w.LegendBottom;
        if (LegendPlace == 4) w.PlotBottom = w.LegendTop;
        return;
    }
    const Integer h = static_cast<Integer>(TH / 2);
    w.PlotTop = static_cast<Integer>(LegendPlace == 3 ? w.LegendBottom + h : w.PlotTop + h);
    w.PlotBottom = static_cast<Integer>(LegendPlace == 4 ? w.LegendTop - TH : w.PlotBottom - TH);
    if (GraphDimension == 2) w.PlotBottom = static_cast<Integer>(w.PlotBottom - nearest(1.5 * TH));
}

}  // namespace

double column_value(Integer column, Integer p) {
    if (p < 0 || p > 120) return 0;
    const Integer row = PointYear(p);
    // An element that names no column of the table draws nothing.
    if (column < 0 || column > 45 || row < 0 || row > 120) return 0;
    return ValueTable(column, row);
}

double element_value(Integer e, Integer p) { return e < 0 || e > 7 ? 0.0 : column_value(ElementValueColumn(e), p); }

double member_value(Integer k, Integer p) {
    Integer slot = 0, column = 0;
    GetMemberSlotAndColumn(k, slot, column);
    return column_value(column, p);
}

double group_value(Integer g, Integer p) {
    if (g < 0 || g > 7) return 0;
    if (GroupSize(g) <= 0) return element_value(g, p);
    double sum = 0;
    for (Integer k = 1; k <= std::min<Integer>(GroupSize(g), 7); ++k) sum += element_value(GroupMember(g, k), p);
    return sum;
}

std::string point_label(Integer i) {
    if (AxisLabelKind == "F") return AxisLabelText(i);
    return std::to_string(PointYear(i) + InsuredAge - AxisLabelBase);
}

Integer point_x(const PlotWork& w, Integer k) { return nearest(w.PlotLeft + w.PointStep * (k - PointsAtEdges)); }

Integer label_step(Integer n, Integer most) {
    Integer step = 1;
    for (Integer m = n; m > most;) m = nearest(double(n) / ++step);
    return step;
}

double rounded_scale_top(double top) {
    const double unit = top > 10000 ? 10000 : 1;
    const double rounded = std::floor(top / unit + 0.9) * unit;
    // fault: a top under a tenth of a unit past a whole one is rounded down (10999 gives 10000),
    // so the largest value lies above the scale and its bar or line is cut at the top, drawn a
    // tenth short. Where the rounding drops more than a thousandth of the top the top goes up
    // to the next whole unit; a smaller drop (1234.05 gives 1234), under a pixel of a graph
    // less than 1000 pixels high, is rounded down as it is.
    return top - rounded > top / 1000 ? std::ceil(top / unit) * unit : rounded;
}

Integer value_decimals() { return ScaleTop < 100 && ScaleBottom > -100 ? 1 : 0; }

void AssignKindsAndGroups() {
    GroupCount = GraphElementCount;
    HistStackGroup = StackGroup = StackHistogram = 0;
    for (Integer e = 1; e <= GraphElementCount; ++e) GroupSize(e) = 0;
    if (GraphKind != "M") {
        const Integer k = kind_of_letter(GraphKind);
        if (k == 6 || k == 7) {
            GroupCount = 1;
            GroupSize(1) = GraphElementCount;
            if (k == 7) StackHistogram = HistStackGroup = 1;
            if (k == 6) StackGroup = 1;
        }
        for (Integer e = 1; e <= GraphElementCount; ++e) {
            ElementKind(e) = k;
            if (GroupCount == 1) GroupMember(1, e) = e;
        }
        return;
    }
    const Integer base = MixedStack ? 89 : 8;
    if (MixedStack) GroupCount = 0;
    for (Integer e = 1; e <= GraphElementCount; ++e) {
        Integer k = kind_of_letter(GraphField(static_cast<Integer>(base + e)));
        if (MixedStack) AssignStackGroup(k, e, base);
        ElementKind(e) = k;
    }
}

void ComputeScale() {
    ScaleTop = element_value(1, 1);
    ScaleBottom = 0;
    StackedGroups = MixedStack || (GroupCount == 1 && GraphElementCount > 1) ? -1 : 0;
    if (StackedGroups)
        for (Integer e = 1; e <= GraphElementCount; ++e) ElementOrder(e) = e;
    for (Integer g = 1; g <= GroupCount; ++g) {
        ElementOrder(g) = g;
        double total = 0;
        for (Integer p = 1; p <= PointCount; ++p) {
            const double v = group_value(g, p);
            total += v;
            ScaleTop = std::max(ScaleTop, v);
            ScaleBottom = std::min(ScaleBottom, v);
        }
        GroupTotal(g) = total;
    }
    if (ScaleTop == 0) ScaleTop = 1000;
    if (GraphField(22) != "NO" && GroupCount != 1) sort_groups_by_total();
    store_stack_end_values();
    ScaleTop = rounded_scale_top(ScaleTop);
    if (ScaleMaximum > 0 && ScaleMaximum < 100 * ScaleTop) ScaleTop = ScaleMaximum;
    // The scale starts at the template's minimum, 0 unless it specifies one; -1 keeps the
    // lowest value as the bottom.
    if (ScaleMinimum != -1) ScaleBottom = ScaleMinimum;
    // fault: a top below the bottom (values all below 0 under the default bottom of 0, or a
    // minimum above every value) turns the scale upside down: every value and scale label is
    // drawn mirrored. Such a scale is given a top a graph of zeros would have, 1000 over its bottom.
    if (ScaleTop < ScaleBottom) ScaleTop = ScaleBottom + 1000;
    ScaleRange = ScaleTop - ScaleBottom;
    if (ScaleRange == 0) ScaleRange = 1;
}

void PlotGraph() {
    GraphBoxLeft = GraphLeft;
    GraphBoxRight = static_cast<Integer>(GraphLeft + GraphWidth);
    GraphBoxTop = GraphTop;
    GraphBoxBottom = static_cast<Integer>(GraphTop + GraphHeight);
    ResetDrawWidth();
    AssignKindsAndGroups();
    ComputeScale();
    PlotWork w;
    w.ValueDecimals = value_decimals();
    MeasureValueLabels(w);
    set_device_pens();
    reserve_value_label_room(w);
    MeasureLegend();
    LayOutLegend(w);
    if (GraphItemMode > 0) {
        DrawLegend(w);
        return;
    }
    reserve_vertical_room(w);
    if (GraphKind == "P") {
        PlotPieGraph(w, PointCount);
    } else if (GraphDimension == 2) {
        Draw2DFrame(w);
        Draw2DSeries(w);
    } else {
        Draw3DBox(w);
        Draw3DSeries(w);
    }
    DrawLegend(w);
}

}  // namespace gallery
