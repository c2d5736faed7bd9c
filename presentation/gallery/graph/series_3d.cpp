// A 3-D graph's data on the floor of its box: every plotting group a lane along the front
// edge, the points running back along the depth. Bars become blocks, stacks piled blocks,
// lines thin ribbons and areas solid ribbons, drawn back to front.
#include <algorithm>
#include <cmath>
#include <vector>

#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/graph/graph_fill.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_plotting.h"
#include "presentation/gallery/graph/graph_series.h"
#include "presentation/gallery/graph/graph_state.h"

namespace gallery {
namespace {

// Faces take the element's colour of their row: 1 front, 2 right side, 3 top and bottom.
void fill_face(Integer e, Integer row, std::initializer_list<PolyPoint> corners) {
    // The corners go into the shared polygon buffer, which FillGraphPolygon then fills in the
    // colour looked up for this element and row.
    set_polygon(corners);
    Integer index = 0;
    GetElementColor(e, row, DrawColor, index);
    FillGraphPolygon(index);
}

// A block's or a ribbon segment's corners: a the front-right edge, b the back-right, l the
// front-left; yf the front-left base.
struct Cell {
    // xlb is the x of the back-left edge. Screen y grows downward, so a point higher up has the
    // smaller y.
    Integer xa = 0, xb = 0, xl = 0, xlb = 0, ya = 0, yb = 0, yf = 0;
};

// The constructor turns the box into steps per lane and per point. lane() then sets X and Y, the
// lane's near corner, before any drawing helper runs, because corners() measures every block and
// ribbon from them. Nothing is sorted by depth: later faces simply paint over earlier ones, so the
// order of the loops and of the faces is what hides the far parts.
class Series3D {
public:
    explicit Series3D(PlotWork& w) : w_(w) {
        const Integer groups = std::max<Integer>(GroupCount, 1), points = std::max<Integer>(PointCount, 1);
        // Lanes step left from PlotRight and points step right towards BoxRight, and both climb
        // from FrontFloorY to FloorY. A plot 300 wide with 3 groups has lanes 100 apart, so lane 3
        // starts 200 left of PlotRight.
        GS = double(w.PlotRight - w.PlotLeft) / groups;
        GDY = double(w.FrontFloorY - w.FloorY) / groups;
        PDX = double(w.BoxRight - w.PlotRight) / points;
        PDY = double(w.FrontFloorY - w.FloorY) / points;
        // The height in pixels that stands for the whole of ScaleRange; each value is drawn as its
        // fraction of the range times this.
        HS = w.FloorY - w.TopFrontY;
        BW = GS * BarWidthFraction;
        // The lane width is also handed back through the shared plot work, so constructing the
        // object already changes w.
        w.PointStep = GS;
    }

    void draw() {
        // The highest group lies farthest left and farthest back, so it goes first and nearer
        // lanes cover it.
        for (Integer g = GroupCount; g >= 1; --g) lane(g);
        if (ScaleBottom >= 0) return;
        // With a height of 200, a bottom of -25 and a range of 100, z is -50: the zero level lies
        // 50 pixels above the floor. Its two edges are drawn after the lanes and so stay visible
        // over them.
        const Integer z = nearest(HS * ScaleBottom / ScaleRange);
        DrawLineOrBox(w_.PlotRight, static_cast<Integer>(w_.FrontFloorY + z), w_.BoxRight,
                      static_cast<Integer>(w_.FloorY + z), 0, 0);
        DrawLineOrBox(w_.PlotRight, static_cast<Integer>(w_.FrontFloorY + z), w_.PlotLeft,
                      static_cast<Integer>(w_.FloorY + z), 0, 0);
    }

private:
    void lane(Integer g) {
        X = nearest(w_.PlotRight - (g - 1) * GS);
        Y = nearest(w_.FrontFloorY - (g - 1) * GDY);
        // Kinds are counted in the opposite direction to lanes: with 3 groups, lane 1 takes kind
        // 3.
        Integer kind = ElementKind(static_cast<Integer>(GroupCount - g + 1));
        if (StackedGroups) SelectElementGroup(g, kind);
        // Lines stand on the floor; everything else on the zero level.
        if (kind != 2 && ScaleBottom < 0) Y = nearest(Y + HS * ScaleBottom / ScaleRange);
        Integer slot = 0, column = 0;
        GetMemberSlotAndColumn(g, slot, column);
        const Integer e = StackedGroups ? ElementOrder(GroupMember(CurrentGroup, 1)) : g;
        switch (kind) {
            case 1:
            // The inset leaves the front 35% of each point's depth empty, which separates the
            // blocks; kind 3 passes 0, so its blocks touch.
            case 5: blocks(e, column, 0.35); break;
            case 3: blocks(e, column, 0); break;
            case 2: line_ribbon(e, column); break;
            case 4: area_ribbon(e, column); break;
            default:
                if (kind >= 6 && kind <= 9) stacks(g, kind);
                break;
        }
    }


    // Only the front edges move with the inset; the back ones are fixed before it is applied. With
    // X 400, PDX 20, BW 50, p 2 and inset 0.35, xa goes from 420 to 427 and xl from 370 to 377,
    // while xb stays 440 and xlb 390.
    Cell corners(Integer base, Integer p, double inset) const {
        Cell c;
        c.xa = nearest(X + (p - 1) * PDX);
        c.xb = nearest(X + p * PDX);
        c.xl = nearest(c.xa - BW);
        c.xlb = static_cast<Integer>(c.xl + c.xb - c.xa);
        c.ya = nearest(base - (p - 1) * PDY);
        c.yb = nearest(base - p * PDY);
        const Integer dx = static_cast<Integer>(c.xb - c.xa), dy = static_cast<Integer>(c.ya - c.yb);
        c.xa = nearest(c.xa + inset * dx);
        c.xl = nearest(c.xl + inset * dx);
        c.ya = nearest(c.ya - inset * dy);
        // The base climbs to the left with the lane's slope, scaled by the same fraction as the
        // block's width.
        c.yf = nearest(c.ya - GDY * BarWidthFraction);
        return c;
    }

    // The block of one value: its top when it stands up, its bottom (once a point) when not,
    // then its right side and its front.
    void block(Integer e, const Cell& c, Integer hp, double f, bool& bottom_drawn) const {
        // hp is signed: a positive height moves up the screen, a negative one hangs below the
        // base.
        const Integer up = static_cast<Integer>(c.ya - hp), back_up = static_cast<Integer>(c.yb - hp);
        const Integer left_up = static_cast<Integer>(c.yf - hp);
        if (f > 0) {
            fill_face(e, 3, {{c.xa, up}, {c.xb, back_up}, {c.xlb, c.yf - hp - c.ya + c.yb}, {c.xl, left_up}, {c.xa, up}});
        } else if (!bottom_drawn) {
            // For a hanging block this is the face at its base level. Later negative pieces of the
            // same pile hang beneath it, so the flag keeps them from painting it again.
            fill_face(e, 3, {{c.xa, c.ya}, {c.xb, c.yb}, {c.xlb, c.yf - (c.ya - c.yb)}, {c.xl, c.yf}});
            bottom_drawn = true;
        }
        fill_face(e, 2, {{c.xa, up}, {c.xa, c.ya}, {c.xb, c.yb}, {c.xb, back_up}, {c.xa, up}});
        fill_face(e, 1, {{c.xa, up}, {c.xa, c.ya}, {c.xl, c.yf}, {c.xl, left_up}, {c.xa, up}});
    }

    // The scale's ends as fractions of its range: -25 to 75 over 100 gives -0.25 and 0.75.
    double lo() const { return ScaleBottom / ScaleRange; }
    double hi() const { return ScaleTop / ScaleRange; }

    void blocks(Integer e, Integer column, double inset) {
        for (Integer p = PointCount; p >= 1; --p) {
            const Cell c = corners(Y, p, inset);
            // std::clamp needs its lower bound first, hence the min and max in case the ends come
            // reversed. On a scale of -25 to 75, a value of 90 is cut to 0.75.
            const double f = std::clamp(column_value(column, p) / ScaleRange, std::min(lo(), hi()), std::max(lo(), hi()));
            bool bottom_drawn = false;
            block(e, c, nearest(f * HS), f, bottom_drawn);
        }
    }

    void stacks(Integer g, Integer kind) {
        StackHistogram = kind == 7 || kind == 9 ? 1 : 0;
        // This replaces the shared CurrentGroup, which member_value and the colour choice below
        // depend on. With StackedGroups the size already in CurrentGroupSize is kept.
        CurrentGroup = StackHistogram ? HistStackGroup : StackGroup;
        if (!StackedGroups) CurrentGroupSize = GroupSize(CurrentGroup);
        const double inset = StackHistogram ? 0 : 0.35;
        const Integer n = std::clamp<Integer>(CurrentGroupSize, 0, 7);
        for (Integer p = PointCount; p >= 1; --p) {
            double total = 0, sum = 0;
            // The total must be complete before the second loop, since ClampToTotal takes it for
            // each member.
            for (Integer k = 1; k <= n; ++k) total += member_value(k, p);
            Integer base = Y;
            bool bottom_drawn = false;
            for (Integer k = n; k >= 1; --k) {
                double v = member_value(k, p);
                if (StackedGroups) ClampToTotal(v, total);
                // A stack's pile stays between the scale's bottom and top, with nothing below 0
                // in it; a lone block stays between them itself.
                double f = v / ScaleRange;
                if (StackedGroups) {
                    // With a top of 1 and 0.8 already piled up, a piece of 0.5 is cut to 0.2; the
                    // pieces after it become 0.
                    f = std::min(std::max(std::max(f, 0.0), lo() - sum), hi() - sum);
                } else {
                    f = std::min(std::max(f, lo()), hi());
                }
                sum += f;
                const Cell c = corners(base, p, inset);
                const Integer hp = nearest(f * HS);
                // An empty piece must not reach block(), which would paint it as a flat base face
                // and use up bottom_drawn.
                if (f == 0) continue;
                const Integer e = StackedGroups ? ElementOrder(GroupMember(CurrentGroup, n == 1 ? Integer(1) : k)) : g;
                block(e, c, hp, f, bottom_drawn);
                // The next piece stands on this one: a base of 300 and a height of 40 give 260.
                // Going from the last member to the first puts the last one at the base.
                base = static_cast<Integer>(base - hp);
            }
        }
    }


    // The ribbon's height at depth j (0..PointCount); the front depth shows the first point.
    std::vector<Integer> ribbon_heights(Integer column, bool line) const {
        // This writes to the shared point list, so that depth 0 has the first point's year.
        PointYear(0) = PointYear(1);
        std::vector<Integer> h;
        for (Integer j = 0; j <= PointCount; ++j) {
            double f = column_value(column, j) / ScaleRange;
            if (line) {
                // Lines are measured from the floor, so the negative bottom is taken off: on a
                // scale of -25 to 75, a value of 25 becomes 0.5 of the height.
                if (ScaleBottom < 0) f -= lo();
                f = std::clamp(f, 0.0, 1.0);
            } else {
                f = std::clamp(f, std::min(lo(), hi()), std::max(lo(), hi()));
            }
            h.push_back(nearest(HS * f));
        }
        return h;
    }

    struct Segment {
        Cell c;
        Integer front_top = 0, back_top = 0, left_top = 0, back_left_top = 0;
    };

    // hp is the height at the segment's front and hq at its back. Without an inset, one segment's
    // back edge rounds to the same x as the next one's front edge, so the ribbon has no gaps.
    Segment segment(Integer q, Integer hp, Integer hq) const {
        Segment s;
        s.c = corners(Y, q, 0);
        s.front_top = static_cast<Integer>(s.c.ya - hp);
        s.back_top = static_cast<Integer>(s.c.yb - hq);
        s.left_top = static_cast<Integer>(s.c.yf - hp);
        s.back_left_top = static_cast<Integer>(s.c.yf + (s.c.yb - s.c.ya) - hq);
        return s;
    }

    static void ribbon_top(Integer e, const Segment& s) {
        const Cell& c = s.c;
        fill_face(e, 3, {{c.xa, s.front_top}, {c.xb, s.back_top}, {c.xlb, s.back_left_top}, {c.xl, s.left_top},
                         {c.xa, s.front_top}});
    }

    static void ribbon_front(Integer e, const Segment& s, Integer front_base, Integer left_base) {
        const Cell& c = s.c;
        fill_face(e, 1, {{c.xa, s.front_top}, {c.xa, front_base}, {c.xl, left_base}, {c.xl, s.left_top},
                         {c.xa, s.front_top}});
    }

    void line_ribbon(Integer e, Integer column) {
        const std::vector<Integer> h = ribbon_heights(column, true);
        // The ribbon's thickness is 2.5% of the graph's height, 12 for 480, but at least 4.
        const Integer t = std::max<Integer>(4, nearest(GraphHeight * 0.025));
        for (Integer q = PointCount; q >= 1; --q) {
            const Segment s = segment(q, h[std::size_t(q - 1)], h[std::size_t(q)]);
            const Cell& c = s.c;
            const Integer front_base = std::min<Integer>(c.ya, static_cast<Integer>(s.front_top + t));
            const Integer back_base = std::min<Integer>(c.yb, static_cast<Integer>(s.back_top + t));
            ribbon_top(e, s);
            fill_face(e, 2, {{c.xa, s.front_top}, {c.xa, front_base}, {c.xb, back_base}, {c.xb, s.back_top},
                             {c.xa, s.front_top}});
            // Only the nearest segment has an exposed end.
            if (q == 1)
                ribbon_front(e, s, front_base, std::min<Integer>(c.yf, static_cast<Integer>(s.left_top + t)));
        }
    }

    void area_ribbon(Integer e, Integer column) {
        const std::vector<Integer> h = ribbon_heights(column, false);
        // Indexed by point from 1; entry 0 stays unused.
        std::vector<Segment> segments(std::size_t(PointCount) + 1);
        for (Integer q = PointCount; q >= 1; --q) {
            const Segment s = segment(q, h[std::size_t(q - 1)], h[std::size_t(q)]);
            segments[std::size_t(q)] = s;
            const Cell& c = s.c;
            if (ScaleBottom < 0 || column_value(column, static_cast<Integer>(q - 1)) < 0)
                fill_face(e, 3, {{c.xa, c.ya}, {c.xb, c.yb}, {c.xlb, c.yf - (c.ya - c.yb)}, {c.xl, c.yf}});
            ribbon_top(e, s);
        }
        const Segment& back = segments[std::size_t(PointCount)];
        const Segment& front = segments[1];
        // The right side is one polygon over the whole depth. It runs from the back base up to the
        // back top, forward along the tops, down to the front base and back to its start. The
        // count is reset because points are appended to the shared buffer. With a single point the
        // loop adds nothing and front and back are the same segment.
        PolygonPointCount = 0;
        add_polygon_point(back.c.xb, back.c.yb);
        add_polygon_point(back.c.xb, back.back_top);
        add_polygon_point(back.c.xa, back.front_top);
        for (Integer q = static_cast<Integer>(PointCount - 1); q >= 1; --q)
            add_polygon_point(segments[std::size_t(q)].c.xa, segments[std::size_t(q)].front_top);
        add_polygon_point(front.c.xa, front.c.ya);
        add_polygon_point(back.c.xb, back.c.yb);
        Integer index = 0;
        GetElementColor(e, 2, DrawColor, index);
        FillGraphPolygon(index);
        ribbon_front(e, front, front.c.ya, front.c.yf);
    }

    PlotWork& w_;
    double GS = 0, GDY = 0, PDX = 0, PDY = 0, HS = 0, BW = 0;
    // Overwritten by lane() for each group; all heights and corners of that group start here.
    Integer X = 0, Y = 0;
};

}  // namespace

void Draw3DSeries(PlotWork& w) {
    // The ribbons read segment 1 and the last segment without checking, so at least one point is
    // required.
    if (PointCount < 1 || GroupCount < 1) return;
    Series3D(w).draw();
}

}  // namespace gallery
