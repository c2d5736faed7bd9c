// A 2-D graph's data inside its frame: bars side by side, overlapping and histogram bars,
// stacks, areas down to the zero line and lines (with point symbols on devices without
// colour), then the labels of the x-axis points and the axis title.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/graph/graph_fill.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_plotting.h"
#include "presentation/gallery/graph/graph_series.h"
#include "presentation/gallery/graph/graph_state.h"

namespace gallery {
namespace {

bool is_stack(Integer kind) { return kind >= 6 && kind <= 9; }

class Series2D {
public:
    explicit Series2D(const PlotWork& w) : w_(w) {
        h_ = static_cast<Integer>(w.PlotBottom - w.PlotTop);
        y0_ = nearest(w.PlotBottom + h_ * ScaleBottom / ScaleRange);
        x0_ = w.PlotLeft;
        width_ = nearest(w.PointStep);
        Integer bars = 0;
        for (Integer e = 1; e <= GraphElementCount; ++e) {
            const Integer k = ElementKind(e);
            bars += k == 1 || k == 5 || k == 6 || k == 8;
        }
        bar_slot_ = static_cast<Integer>(std::floor(GraphElementCount / 2.0 + bars / 2.0));
    }

    void draw() {
        if (ScaleBottom < 0) DrawLineOrBox(w_.PlotLeft, y0_, w_.PlotRight, y0_, GraphTextColor, 0);
        for (std::initializer_list<Integer> pass : {std::initializer_list<Integer>{7, 6}, {3, 4, 9}, {1, 5, 8}, {2}})
            for (Integer g = GroupCount; g >= 1; --g) {
                Integer kind = ElementKind(static_cast<Integer>(GroupCount - g + 1));
                if (StackedGroups) SelectElementGroup(g, kind);
                if (std::find(pass.begin(), pass.end(), kind) == pass.end()) continue;
                Integer slot = 0, column = 0;
                GetMemberSlotAndColumn(g, slot, column);
                draw_element(g, kind, slot, column);
            }
        point_labels();
    }

private:
    // The element whose colours a shape of position g (member m of its group) takes.
    static Integer colour_element(Integer g, Integer m) {
        if (!StackedGroups) return g;
        return ElementOrder(GroupMember(CurrentGroup, CurrentGroupSize == 1 ? Integer(1) : m));
    }

    void layout(Integer m) {
        const double u = w_.PointStep / (m * (GraphElementCount + 1));
        width_ = nearest(u * std::pow(4.0, m - 1));
        x0_ = nearest(w_.PlotLeft + u * (bar_slot_ - 1.0 / m));
    }

    // Histogram bars are a point step wide from the plot's left, whatever bars came before.
    void histogram_layout() {
        x0_ = w_.PlotLeft;
        width_ = nearest(w_.PointStep);
    }

    Integer clamp_y(Long y) const { return static_cast<Integer>(std::clamp<Long>(y, w_.PlotTop, w_.PlotBottom)); }


    static void fill(Integer e) {
        Integer index = 0;
        GetElementColor(e, 2, DrawColor, index);
        FillGraphPolygon(index);
    }

    // One bar of point p standing on base; its top.
    Integer bar(Integer p, Integer base, double v, Integer e) const {
        const Integer x1 = nearest(x0_ + w_.PointStep * (p - 0.5)), x2 = static_cast<Integer>(x1 + width_);
        const Integer dy = nearest(h_ * v / ScaleRange);
        const Integer yt = clamp_y(Long{base} - dy), yb = clamp_y(base);
        set_polygon({{x2, yt}, {x2, yb}, {x1, yb}, {x1, yt}});
        fill(e);
        return yt;
    }

    void draw_element(Integer g, Integer kind, Integer slot, Integer column) {
        switch (kind) {
            case 1:
            case 5:
                layout(kind == 1 ? 1 : 2);
                for (Integer p = 1; p <= PointCount; ++p) bar(p, y0_, column_value(column, p), colour_element(g, 1));
                --bar_slot_;
                break;
            case 3:
                histogram_layout();
                for (Integer p = 1; p <= PointCount; ++p) bar(p, y0_, column_value(column, p), colour_element(g, 1));
                break;
            case 2: line(g, slot, column); break;
            case 4: area(g, column); break;
            default:
                if (is_stack(kind)) stack(g, kind);
                break;
        }
    }

    void stack(Integer g, Integer kind) {
        StackHistogram = kind == 7 || kind == 9 ? 1 : 0;
        CurrentGroup = StackHistogram ? HistStackGroup : StackGroup;
        // A stack drawn outside the group tables (one element) takes its own group's size.
        if (!StackedGroups) CurrentGroupSize = GroupSize(CurrentGroup);
        if (StackHistogram)
            histogram_layout();
        else
            layout(GroupCount > 1 ? 1 : 2);
        const Integer n = std::clamp<Integer>(CurrentGroupSize, 0, 7);
        for (Integer p = 1; p <= PointCount; ++p) {
            double total = 0;
            for (Integer k = 1; k <= n; ++k) total += member_value(k, p);
            Integer base = y0_;
            for (Integer k = n; k >= 1; --k) {
                double v = member_value(k, p);
                if (StackedGroups) ClampToTotal(v, total);
                base = bar(p, base, v, StackedGroups ? colour_element(g, k) : g);
            }
        }
        width_ = nearest(w_.PointStep);
        if (!StackHistogram) --bar_slot_;
    }


    PolyPoint line_point(Integer column, Integer k) const {
        const double v = column_value(column, k);
        double f = v / ScaleRange;
        // fault: a point far above the top is brought down to 1.5 times the scale; under a top
        // below 0 the ratio of two negatives is above 1.5 for a point far below it, which
        // would be drawn at the top. Only a top above 0 brings points down.
        if (ScaleTop > 0 && v / ScaleTop > 1.5) f = 1.5;
        return {point_x(w_, k), clamp_y(nearest(y0_ - f * h_))};
    }

    void area(Integer g, Integer column) {
        // A zero line below the plot (a scale that starts above 0) is taken at the plot's bottom.
        const Long base = std::clamp<Long>(y0_, w_.PlotTop, w_.PlotBottom);
        PolygonPointCount = 0;
        add_polygon_point(point_x(w_, 1), base);
        for (Integer k = 1; k <= PointCount; ++k) {
            const PolyPoint p = line_point(column, k);
            add_polygon_point(p.x, p.y);
        }
        add_polygon_point(point_x(w_, PointCount), base);
        fill(colour_element(g, 1));
    }

    void line(Integer g, Integer slot, Integer column) {
        const Integer lw = std::max<Integer>(2, nearest(GraphWidth * 0.007));
        plat::PainterCanvas& s = Surface();
        for (Integer k = 2; k <= PointCount; ++k) {
            Integer index = 0;
            GetElementColor(colour_element(g, 1), 2, DrawColor, index);
            if (ColorDevice != -1) DrawColor = 0;
            const PolyPoint a = line_point(column, static_cast<Integer>(k - 1)), b = line_point(column, k);
            s.SetDrawWidth(lw);
            DrawLineOrBox(static_cast<Integer>(a.x), static_cast<Integer>(a.y), static_cast<Integer>(b.x),
                          static_cast<Integer>(b.y), DrawColor, 0);
            s.SetDrawWidth(1);
            DrawSeriesSymbol(slot, static_cast<Integer>(a.x), static_cast<Integer>(a.y));
        }
        const PolyPoint last = line_point(column, PointCount);
        DrawSeriesSymbol(slot, static_cast<Integer>(last.x), static_cast<Integer>(last.y));
        ResetDrawWidth();
    }

    void point_labels() const {
        const Integer TH = GraphTextHeight;
        for (Integer k = 1; k <= PointCount; k = static_cast<Integer>(k + w_.LabelStep)) {
            const std::string label = point_label(k);
            Integer width = 0;
            MeasureText(label, width);
            PrintGraphText(label, static_cast<Integer>(w_.PlotBottom + TH / 2),
                           static_cast<Integer>(point_x(w_, k) - width / 2));
        }
        Integer width = 0;
        MeasureText(AxisTitle, width);
        PrintGraphText(AxisTitle, nearest(w_.PlotBottom + 1.5 * TH),
                       static_cast<Integer>(w_.PlotLeft + (w_.PlotRight - w_.PlotLeft) / 2 - width / 2));
    }

    const PlotWork& w_;
    Integer h_ = 0, y0_ = 0, width_ = 0, bar_slot_ = 0;
    double x0_ = 0;
};

}  // namespace

void Draw2DSeries(const PlotWork& w) {
    if (PointCount < 1 || GroupCount < 1) return;
    Series2D(w).draw();
}

}  // namespace gallery
