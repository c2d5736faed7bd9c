// Flat graphs: bars side by side, histogram and overlapped bars, stacks, areas
// and lines drawn as bands, in passes so that lines lie over bars and bars over
// areas.
#include <cmath>

#include "render/graphs/cls_graph.h"
#include "platform/output/output_device.h"
#include "presentation/components/read/graph_markers.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

// The numbers are the codes stored in m_aintElementStyle. graph_3d.cpp repeats the same list, so a
// value changed here must change there too.
enum Style : Integer { B = 1, L = 2, H = 3, A = 4, O = 5, S = 6, T = 7 };

// The working values of one flat graph.
struct Plot2d {
    Long left, top, right, bottom;
    Integer n, e;
    Single slot;
    // The y of value zero. It falls outside top..bottom when the scale does not include zero,
    // which is why bar clips its base as well as its top.
    Long zero;
    Long x0;
    Integer bar_width;
    // The place of the next bar within a slot. It counts down by one after each group of style B,
    // O or S, so drawing goes from the right place to the left.
    Single k;

    Long clip(Long y) const { return std::clamp(y, top, bottom); }
};

}  // namespace

bool clsGraph::Draw2dGraph(DeviceRef device, Long left, Long top, Long right, Long bottom) {
    return guarded("Draw2dGraph", [&] {
        Plot2d p{left, top, right, bottom, axis_points(), m_intEdgePoints, 0, 0, left, 0, 0};
        // With e = 0 and four points the width is split into five slots, which leaves one slot
        // free before the first point. With e = 1 it is split into three, and the first and last
        // points sit on the edges.
        p.slot = static_cast<Single>(right - left) / static_cast<Single>(p.n + 1 - 2 * p.e);
        // With a minimum of -50, a range of 200 and a plot from 100 to 500, -0.25 * 400 + 500 puts
        // zero at 400.
        p.zero = rt::CLng(m_sngScaleMin / m_sngScaleRange * (bottom - top) + bottom);
        if (m_sngScaleMin < 0) DrawPDFLine(device, left, p.zero, right, p.zero, m_lngGraphTextColor, 1.0f, false, false);
        const Integer E = m_intNumElements, G = m_intNumGroups;
        int bars = 0;
        bool bars_only = true;
        for (Integer i = 1; i <= E; ++i) {
            const Integer st = m_aintElementStyle(i);
            bars += st == B || st == O || st == S;
            bars_only = bars_only && st == B;
        }
        // Bars alone start at the last place. Among other styles they are centred: with two bars
        // and two lines k starts at 3, so the bars take places 3 and 2 of four.
        p.k = bars_only ? E : std::floor(E / 2.0f + bars / 2.0f);

        // Factor 1 sets bars side by side, each 1/(E + 1) of the slot wide. Factor 2 halves the
        // step and makes the bar four steps wide: with E = 3 and a slot of 80 the step is 10 and
        // the width 40, so neighbours overlap by 30. It reads p.k, so k may be lowered only after
        // the group is placed.
        auto layout = [&](int factor) {
            const Single s = p.slot / static_cast<Single>(factor * (E + 1));
            p.bar_width = rt::CInt(std::pow(4.0, factor - 1) * s);
            p.x0 = rt::CLng((p.k - 1.0 / factor) * s + left);
        };
        // Returns the top before clipping, because a stack hands it on as the base of the next
        // part. A clipped value would shift all later parts once one had left the plot.
        auto bar = [&](Integer c, Integer i, Long color, Long base, double stack_total, bool stacked) {
            double v = point_value(c, i);
            if (stacked) v = CheckStackLimits(static_cast<Single>(v), stack_total);
            const Single f = static_cast<Single>(v / m_sngScaleRange);
            const Long x1 = rt::CLng((i - 0.5) * p.slot + p.x0), x2 = x1 + p.bar_width;
            const Long top_y = rt::CLng(base - f * (bottom - top));
            const Long yt = p.clip(top_y), yb = p.clip(base);
            FillPolygon(device, {{x2, yt}, {x2, yb}, {x1, yb}, {x1, yt}}, color, 1);
            return top_y;
        };
        auto level = [&](double v) {
            Single f = static_cast<Single>(v / m_sngScaleRange);
            // A value over 1.5 times the maximum is cut to 1.5 plot heights before it is rounded
            // to a Long; clip then brings it to the plot.
            if (basic_divide(v, m_sngScaleMax) > 1.5) f = 1.5f;
            return p.clip(rt::CLng(p.zero - f * (bottom - top)));
        };
        // The points of a line or an area: one per x point.
        auto curve = [&](Integer c) {
            std::vector<PointL> pts;
            for (Integer i = 1; i <= p.n; ++i)
                pts.push_back({rt::CLng((i - p.e) * p.slot + left), level(point_value(c, i))});
            return pts;
        };
        // The shape's points fill one buffer of 130: an area holds n + 2 of them, a band 2n + 2.
        auto area = [&](Integer c, Long color) {
            if (p.n + 2 > kShapePoints) rt::raise(rt::err::subscript);
            std::vector<PointL> pts = curve(c);
            pts.insert(pts.begin(), PointL{pts.front().x, p.zero});
            pts.push_back({pts.back().x, p.zero});
            FillPolygon(device, pts, color, 1);
        };
        auto band = [&](Integer c, Long color, Integer N) {
            if (!build_->newer) {
                // The older builds draw a line as a line, with markers on a device without colour
                // at the x points.
                return draw_polyline(device, curve(c), color, SetColorIndex(N), {});
            }
            if (2 * p.n + 2 > kShapePoints) rt::raise(rt::err::subscript);
            const Single twips = DeviceState().TwipsX();
            Long t = rt::CLng(m_lngGraphWidth * 0.02);
            // The thickness is 2% of the graph width, held between 60 and 120 twips. At 15 twips
            // per pixel a width of 600 gives 12, cut to 8; the least is 4.
            if (120 / twips < t) t = rt::CLng(120 / twips);
            else if (60 / twips > t) t = rt::CLng(60 / twips);
            std::vector<PointL> upper;
            for (PointL q : curve(c)) {
                // curve has already clipped the point, so the band may reach half its thickness
                // beyond the plot.
                q.y -= t / 2;
                upper.push_back(q);
            }
            std::vector<PointL> pts = upper;
            pts.push_back({upper.back().x, upper.back().y + t});
            // The way back along the lower edge starts by repeating the corner just added, which
            // together with the closing point makes the count 2n + 2.
            for (auto it = upper.rbegin(); it != upper.rend(); ++it) pts.push_back({it->x, it->y + t});
            pts.push_back(upper.front());
            FillPolygon(device, pts, color, 1);
        };
        auto stack = [&](Integer N, Integer style) {
            const Integer stack_group = style == T ? m_intStackGroupH : m_intStackGroupS;
            const Integer M = m_aintGroupSize(m_aintElementOrder(N));
            if (style == S) layout(G > 1 ? 1 : 2);
            for (Integer i = 1; i <= p.n && M > 0; ++i) {
                Single total = 0;
                // The sum of all members is needed before the first one is drawn, since bar passes
                // it to CheckStackLimits for each part.
                for (Integer j = 1; j <= M; ++j) total += static_cast<Single>(point_value(SetGroup(j, stack_group, M), i));
                Long base = p.zero;
                // Member M lies on the zero line and member 1 on top, each starting where the one
                // before it ended.
                for (Integer j = M; j >= 1; --j) {
                    const Integer c = SetGroup(j, stack_group, M);
                    base = bar(c, i, ShadeSides(m_aintElementOrder(c), 2), base, total, true);
                }
            }
            // Only S takes a place within the slot. T fills the whole slot, so it leaves k alone.
            if (style == S) p.k -= 1;
        };

        const std::vector<std::vector<Integer>> passes = {{S, T}, {H, A}, {B, O}, {L}};
        // Each pass walks all groups again and skips the styles it does not hold. p.k carries over
        // from pass to pass, so S stacks take the rightmost places before B and O bars.
        for (const auto& pass : passes)
            for (Integer N = G; N >= 1; --N) {
                // layout narrows this for the group it places. H and T never call layout and need
                // the full slot, so that the bars of neighbouring x points touch.
                p.bar_width = rt::CInt(p.slot);
                Integer group = 0, style;
                if (m_blnStacked) {
                    group = m_aintElementOrder(N);
                    style = m_aintElementStyle(m_aintGroupMember(group, 1));
                } else {
                    // Without stacking the styles are read in reverse: N = G takes entry 1.
                    style = m_aintElementStyle(G - N + 1);
                }
                if (std::find(pass.begin(), pass.end(), style) == pass.end()) continue;
                const Integer c = SetGroup(N, group, m_blnStacked ? m_aintGroupSize(group) : Integer{0});
                switch (style) {
                    case B:
                    case O: {
                        layout(style == B ? 1 : 2);
                        const Long color = ShadeSides(N, 2);
                        for (Integer i = 1; i <= p.n; ++i) bar(c, i, color, p.zero, 0, false);
                        p.k -= 1;
                        break;
                    }
                    case H: {
                        const Long color = ShadeSides(N, 2);
                        for (Integer i = 1; i <= p.n; ++i) bar(c, i, color, p.zero, 0, false);
                        break;
                    }
                    case A: area(c, ShadeSides(N, 2)); break;
                    case L: band(c, ShadeSides(N, 2), N); break;
                    // Only S and T get here, because the test against the pass drops any style
                    // that no pass lists.
                    default: stack(N, style); break;
                }
            }
        return true;
    });
}

// The marker of a point is drawn after the line that leaves it, so both lines meeting there lie
// under it. The last point is marked after the loop, which also covers a single point. An empty
// marked means every point; otherwise it needs one entry per point.
void clsGraph::draw_polyline(DeviceRef device, const std::vector<PointL>& points, Long color, Integer marker,
                             const std::vector<bool>& marked) {
    plat::OutputDevice& canvas = device.canvas();
    const Integer width = std::max<Integer>(2, rt::CInt(m_lngGraphWidth * 0.007));
    auto mark = [&](std::size_t i) {
        if (marked.empty() || marked[i]) DrawLineSymbol(device, marker, points[i].x, points[i].y);
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        canvas.SetDrawWidth(width);
        canvas.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, m_blnDeviceIsColor ? color : 0);
        canvas.SetDrawWidth(1);
        mark(i - 1);
    }
    if (!points.empty()) mark(points.size() - 1);
}

bool clsGraph::DrawLineSymbol(DeviceRef device, Integer type, Long x, Long y) {
    return guarded("DrawLineSymbol", [&] {
        // Having nothing to draw counts as success. The range test also keeps the index into
        // kLineMarkers valid.
        if (m_blnDeviceIsColor || type < 1 || type > 7) return true;
        m_intFillColorIndex = 0;
        const Single s = static_cast<Single>(m_lngGraphWidth) * 0.004f;
        std::vector<PointL> pts;
        for (const KestBSKRead::MarkerPoint& m : KestBSKRead::kLineMarkers[type - 1])
            pts.push_back({rt::CLng(x + s * m.x), rt::CLng(y + s * m.y)});
        return FillPolygon(device, pts, 0xFFFFFF, 1);
    });
}

// SetLegendSize must have run first: it supplies the rectangle and a column count of at least 1,
// which is a divisor here.
bool clsGraph::DrawLegend(DeviceRef device, Long left, Long top, Long right, Long bottom, Integer columns,
                          Long background) {
    return guarded("DrawLegend", [&] {
        // 5 means no legend; SetLegendSize stores it when the legend does not fit.
        if (m_intLegendPosition == 5) return true;
        if (m_intLegendOnlyOption != 2) {
            if (m_intLegendPosition == 1 || m_intLegendPosition == 2)
                DrawBox(device, left, top, right, bottom, 1, printing(device) ? 0xFFFFFF : background);
            DrawBox(device, left, top, right, bottom, 0, m_lngGraphTextColor);
        }
        const Long h = m_intTextHeight;
        const Long s = rt::CLng(h * 0.7);
        const Integer E = m_intNumElements;
        // Entries run from the last element to the first, row by row: five elements in two columns
        // give 5 4, then 3 2, then 1.
        for (Integer k = E; k >= 1; --k) {
            const Integer entry = static_cast<Integer>(E - k);
            const Long cw = rt::to_integer(rt::CLng(static_cast<double>(right - left) / columns));
            const Long column = entry % columns, row = entry / columns;
            const Long x = rt::CLng(s / 4.0 + left + column * cw);
            // With a text height of 20 the first square starts 6 below the top and is 14 high; its
            // name starts 3 above the square.
            const Long y = rt::CLng((row + 0.8) * h) + top - h / 2;
            FillPolygon(device, {{x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}}, ShadeSides(k, 2), 1);
            DrawText(device, m_astrElementName(m_aintElementOrder(k)), x + s + s / 2, rt::CLng(y - 0.15 * h), 0);
        }
        return true;
    });
}

}  // namespace KestBSKObject2
