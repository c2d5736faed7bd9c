// Pie graphs: one pie for each of the first x-axis points (five at most), the elements as
// slices in plotting order, flat (with slices pulled out) or tilted with a side wall; each
// slice labelled at its rim and each pie titled under it. A value below 0 counts as 0. A
// pie with nothing positive to show, or no room, shows a two-line notice instead.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/graph/graph_fill.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_plotting.h"
#include "presentation/gallery/graph/graph_state.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

// The angles are worked with pi to twelve decimals, as the pies have always been drawn.
constexpr double kPi = 3.141592653589;
constexpr double kHalfPi = 1.5707963267945;
constexpr double kTwoPi = 6.283185307178;

struct Fractions {
    double left, top, right, bottom;
};

// Where each pie lies in the plot area, by the number of pies; five form a cross.
constexpr std::array<std::array<Fractions, 5>, 5> kPieLayout = {{
    {{{0, 0, 1, 1}}},
    {{{0, 0, 0.5, 1}, {0.5, 0, 1, 1}}},
    {{{0, 0, 0.5, 0.5}, {0.5, 0, 1, 0.5}, {0.25, 0.5, 0.75, 1}}},
    {{{0, 0, 0.5, 0.5}, {0.5, 0, 1, 0.5}, {0, 0.5, 0.5, 1}, {0.5, 0.5, 1, 1}}},
    {{{0, 0, 0.33, 0.5}, {0.66, 0, 1, 0.5}, {0.33, 0.25, 0.66, 0.75}, {0, 0.5, 0.33, 1}, {0.66, 0.5, 1, 1}}},
}};

enum class Align { left, centre, right };

void place_text(const std::string& text, Integer x, Integer y, Align align) {
    Integer width = 0;
    MeasureText(text, width);
    if (align == Align::centre) x = nearest(x - width / 2.0);
    if (align == Align::right) x = static_cast<Integer>(x - width);
    PrintGraphText(text, y, x);
}

class Pie {
public:
    Pie(const PlotWork& w, Integer pies, Integer i) : i_(i) {
        const Fractions f = kPieLayout[std::size_t(pies - 1)][std::size_t(i - 1)];
        const double W = w.PlotRight - w.PlotLeft, H = w.PlotBottom - w.PlotTop;
        x1_ = nearest(w.PlotLeft + W * f.left);
        y1_ = nearest(w.PlotTop + H * f.top);
        x2_ = nearest(w.PlotLeft + W * f.right);
        y2_ = nearest(w.PlotTop + H * f.bottom);
    }

    void draw() {
        read_values();
        shape();
        if (total_ > 0 && r_ > 1) {
            slices();
            title();
        } else {
            place_text("Piechart not available", cx_, cy_, Align::centre);
            place_text("for negative values", cx_, static_cast<Integer>(cy_ + GraphTextHeight), Align::centre);
        }
    }

private:
    void read_values() {
        for (Integer j = 1; j <= GraphElementCount; ++j) {
            max_explode_ = std::max(max_explode_, SliceExplode(j));
            const float v = static_cast<float>(element_value(ElementOrder(j), i_));
            value_[std::size_t(j)] = std::max(v, 0.0f);
            total_ += value_[std::size_t(j)];
        }
    }

    void shape() {
        double aspect = PixelAspect;
        if (GraphDimension == 3) {
            aspect *= 0.6;
            max_explode_ = 0;
        }
        sx_ = 1, sy_ = aspect;
        if (aspect > 1) sx_ = 1 / aspect, sy_ = 1;
        const Integer TH = GraphTextHeight, room = GraphTextWidth(std::clamp<Integer>(ValueFormatKind, 0, 4));
        x1_ = static_cast<Integer>(x1_ + room);
        x2_ = static_cast<Integer>(x2_ - room);
        y1_ = static_cast<Integer>(y1_ + TH);
        y2_ = static_cast<Integer>(y2_ - 2 * TH);
        const Integer w = static_cast<Integer>(x2_ - x1_), h = static_cast<Integer>(std::abs(y2_ - y1_));
        cx_ = static_cast<Integer>(x1_ + w / 2);
        cy_ = static_cast<Integer>(y1_ + h / 2);
        const Integer d = std::min(nearest(w / sx_), nearest(h / sy_));
        r_ = static_cast<Integer>(d / 2);
        if (max_explode_ > 0) r_ = nearest(r_ / (max_explode_ / 100.0 + 1));
        r_ = static_cast<Integer>(r_ - 2);
        if (GraphDimension != 3) return;
        depth_ = nearest(r_ * sy_ * 0.14);
        cy_ = static_cast<Integer>(cy_ - depth_ / 2);
        if (cy_ + r_ * sy_ + depth_ > y2_) r_ = static_cast<Integer>(r_ - nearest(depth_ / sy_) / 2);
    }

    PolyPoint rim(double t, double radius) const {
        return {nearest(ex_ - sx_ * (radius * std::cos(t + kHalfPi))), nearest(ey_ + sy_ * (radius * std::sin(t + kHalfPi)))};
    }

    // The rim from t1 to t2, moved down by dy: about six points a radian.
    void arc(double t1, double t2, Integer dy) const {
        const Integer m = std::min<Integer>(100, nearest((t2 - t1) * (r_ / 100 + 6) + 2));
        PolygonPointCount = 0;
        for (Integer k = 0; k <= m; ++k) {
            const PolyPoint p = rim(k < m ? t1 + k * (t2 - t1) / m : t2, r_);
            add_polygon_point(p.x, p.y + dy);
        }
    }

    void fill(Integer j, Integer row) const {
        Integer index = 0;
        GetElementColor(j, row, DrawColor, index);
        FillGraphPolygon(index);
    }

    void face(Integer j, double a, double b, bool whole) const {
        arc(a, b, 0);
        if (!whole) add_polygon_point(ex_, ey_);
        fill(j, 2);
    }

    void wall(Integer j, double s, double e) const {
        const double t1 = kHalfPi + s, t2 = kHalfPi + e;
        arc(t1, t2, depth_);
        const PolyPoint top2 = rim(t2, r_), top1 = rim(t1, r_);
        add_polygon_point(top2.x, top2.y);
        add_polygon_point(top1.x, top1.y);
        fill(j, 3);
    }

    // The slice's wall ranges, measured from the rightmost point; the wall shows on the
    // front half only.
    void walls_and_faces(Integer j, double a, double b) const {
        std::vector<std::pair<double, double>> ranges;
        if (b <= kHalfPi)
            ranges = {{a + 1.5 * kPi, b + 1.5 * kPi}};
        else if (a < kHalfPi)
            ranges = {{a + 1.5 * kPi, kTwoPi}, {0, b - kHalfPi}};
        else
            ranges = {{a - kHalfPi, b - kHalfPi}};
        for (const auto& [s, e] : ranges) {
            if (GraphDimension == 3) {
                const double s3 = std::max(s, kPi), e3 = std::max(e, kPi);
                if (s3 != e3) wall(j, s3, e3);
            }
            face(j, a, b, false);
        }
    }

    static std::string figure(double v) {
        std::string text;
        FormatGraphNumber(v, text, 0, 0);
        return rt::LTrim(text);
    }

    std::string label(Integer j) const {
        switch (ValueFormatKind) {
            case 1: return figure(value_[std::size_t(j)]);
            case 2: return std::to_string(percent_[std::size_t(j)]) + "%";
            case 3: {
                // Leading blanks go; a trailing one stays, as the legend keeps it.
                const Integer e = ElementOrder(j);
                return e < 0 || e > 7 ? std::string() : rt::LTrim(ElementLegend(1, e) + " " + ElementLegend(2, e));
            }
            default: return {};
        }
    }

    // The label at the rim's middle: on the left half it ends there, on the right it starts
    // there, at the top it is centred; under the wall on the lower half, above the rim on
    // the upper. Its bottom.
    Integer draw_label(Integer j, double mid) const {
        const PolyPoint anchor = rim(mid, r_);
        const Align align = mid > kPi + 0.05 ? Align::right : mid < kPi - 0.05 ? Align::left : Align::centre;
        Integer dy = static_cast<Integer>(-GraphTextHeight);
        if (mid < kHalfPi || mid > 1.5 * kPi) dy = depth_;
        if (mid == kHalfPi || mid == 1.5 * kPi) dy = static_cast<Integer>(-GraphTextHeight / 2);
        const Integer top = static_cast<Integer>(anchor.y + dy);
        place_text(label(j), static_cast<Integer>(anchor.x), top, align);
        return static_cast<Integer>(top + GraphTextHeight);
    }

    void slice(Integer j, double a, double b) {
        ex_ = cx_, ey_ = cy_;
        if (value_[std::size_t(j)] == total_) {
            if (GraphDimension == 3) wall(j, kPi, kTwoPi);
            face(j, 0, kTwoPi, true);
            title_y_ = nearest(ey_ + r_ * sy_ + depth_);
            return;
        }
        const double mid = a + (b - a) / 2;
        const Integer explode = GraphDimension == 3 ? Integer(0) : SliceExplode(j);
        if (explode > 0) {
            const PolyPoint centre = rim(mid, nearest(double(r_) * explode / 100));
            ex_ = static_cast<Integer>(centre.x), ey_ = static_cast<Integer>(centre.y);
        }
        walls_and_faces(j, a, b);
        const Integer bottom = draw_label(j, mid);
        const Integer ya = static_cast<Integer>(rim(a, r_).y + depth_), yb = static_cast<Integer>(rim(b, r_).y + depth_);
        title_y_ = std::max({title_y_, bottom, ya, yb});
    }

    void slices() {
        double end = 0;
        for (Integer j = 1; j <= GraphElementCount; ++j) {
            const float v = value_[std::size_t(j)];
            percent_[std::size_t(j)] = nearest(100.0f * v / total_);
            const double a = end;
            end = a + kTwoPi * v / total_;
            if (v > 0) slice(j, a, end);
        }
    }

    std::string title_text() const {
        return AxisLabelKind == "F" ? AxisLabelText(i_) : AxisTitle + " " + point_label(i_);
    }

    void title() {
        if (!(AxisTitle > " ")) return;
        place_text(title_text(), cx_, title_y_, Align::centre);
        title_y_ = static_cast<Integer>(title_y_ + GraphTextHeight);
    }

    Integer i_;
    Integer x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, cx_ = 0, cy_ = 0, ex_ = 0, ey_ = 0;
    Integer r_ = 0, depth_ = 0, max_explode_ = 0, title_y_ = 0;
    double sx_ = 1, sy_ = 1;
    float total_ = 0;
    std::array<float, 8> value_{};
    std::array<Integer, 8> percent_{};
};

}  // namespace

Integer pie_count(Integer points) {
    Integer n = std::min<Integer>(points, 5);
    if (n > 2 && (ValueFormatKind == 1 || ValueFormatKind == 3)) n = 2;
    return n;
}

void PlotPieGraph(const PlotWork& w, Integer PieCount) {
    plat::PainterCanvas& s = Surface();
    s.SetScaleMode(3);
    if (Printing) {
        s.SetCurrentY(0);
        s.Print(" ");
    }
    const Integer n = pie_count(PieCount);
    for (Integer i = 1; i <= n; ++i) Pie(w, n, i).draw();
}

}  // namespace gallery
