// 3-D graphs: every element a row of solid blocks, a ribbon or a solid area on
// the floor of the box, drawn from the back row to the front and from the far
// end of a row to the near end.
#include <cmath>

#include "render/graphs/cls_graph.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

enum Style : Integer { B = 1, L = 2, H = 3, A = 4, O = 5, S = 6, T = 7 };

// The eight corners of one block or segment.
struct Block {
    // a is the near end of the front edge and b its far end; d and c lie behind them. The yt
    // values are the same corners moved up by the height, or down when it is negative.
    Long xa, xb, xc, xd, ya, yb, yc, yd, yta, ytb, ytc, ytd;
};

}  // namespace

// Nothing tests depth here: a face simply covers what was drawn before it. Both loops therefore
// count down, groups from G and points from n, and turning either round would let far blocks cover
// near ones.
bool clsGraph::Draw3dGraph(DeviceRef device, Long left, Long top, Long right, Long bottom) {
    return guarded("Draw3dGraph", [&] {
        const Frame3d f = Set3dOptions(left, top, right, bottom);
        const Single b = f.ratio;
        const Integer G = m_intNumGroups, n = m_intNumPoints;
        // A step to the next group goes left and up, a step to the next point right and up. With
        // x0, xF, x1 = 0, 200, 400, yBase 300, yFront 400, two groups and four points, the steps
        // are 100 and 50 per group, 50 and 25 per point.
        const Single dxG = static_cast<Single>(basic_divide(f.xF - f.x0, G)),
                     dyG = static_cast<Single>(basic_divide(f.yFront - f.yBase, G));
        const Single dxP = static_cast<Single>(basic_divide(f.x1 - f.xF, n)),
                     dyP = static_cast<Single>(basic_divide(f.yFront - f.yBase, n));
        const Long wall = f.yBase - f.yTop;
        // The scale limits as fractions of the wall height: -50 to 150 with a range of 200 gives
        // -0.25 and 0.75.
        const Single lo = m_sngScaleMin / m_sngScaleRange, hi = m_sngScaleMax / m_sngScaleRange;

        auto face = [&](const std::vector<PointL>& pts, Integer position, Integer side) {
            FillPolygon(device, pts, ShadeSides(position, side), 1);
        };
        // margin cuts only the near end, so b and c stay where they are. That is why xc and w are
        // taken before xa is moved. For a near end at 200, a far end at 250 and a margin of 0.35,
        // xa becomes 218. The ratio b sets how much of the group's depth is filled.
        auto corners = [&](Integer i, Long xN, Long yN, double margin, Long h) {
            Block k{};
            k.xa = rt::CLng((i - 1) * dxP + xN);
            k.xb = rt::CLng(i * dxP + xN);
            k.xd = rt::CLng(k.xa - b * dxG);
            k.xc = k.xd + k.xb - k.xa;
            const Long w = k.xb - k.xa;
            k.xa = rt::CLng(k.xa + margin * w);
            k.xd = rt::CLng(k.xd + margin * w);
            k.ya = rt::CLng(yN - (i - 1) * dyP);
            k.yb = rt::CLng(yN - i * dyP);
            k.ya = rt::CLng(k.ya - margin * (k.ya - k.yb));
            k.yta = k.ya - h;
            k.ytb = k.yb - h;
            k.yd = rt::CLng(k.ya - b * dyG);
            k.ytd = k.yd - h;
            k.ytc = k.ytd + k.yb - k.ya;
            k.yc = k.yd - (k.ya - k.yb);
            return k;
        };
        auto top_face = [&](const Block& k, Integer pos) {
            face({{k.xa, k.yta}, {k.xb, k.ytb}, {k.xc, k.ytc}, {k.xd, k.ytd}, {k.xa, k.yta}}, pos, 3);
        };
        auto bottom_face = [&](const Block& k, Integer pos) {
            face({{k.xa, k.ya}, {k.xb, k.yb}, {k.xc, k.yc}, {k.xd, k.yd}}, pos, 3);
        };
        auto front_face = [&](const Block& k, Integer pos) {
            face({{k.xa, k.yta}, {k.xa, k.ya}, {k.xb, k.yb}, {k.xb, k.ytb}, {k.xa, k.yta}}, pos, 2);
        };
        auto left_face = [&](const Block& k, Integer pos) {
            face({{k.xa, k.yta}, {k.xa, k.ya}, {k.xd, k.yd}, {k.xd, k.ytd}, {k.xa, k.yta}}, pos, 1);
        };
        // Returns the signed height in device units, which the stack loop uses to move its base. A
        // block of negative height hangs below the zero plane, and the face seen from above is
        // then the one at its base.
        auto block = [&](Integer i, Long xN, Long yN, double margin, Integer pos, Single f_value) {
            const Long h = rt::CLng(wall * static_cast<double>(f_value));
            const Block k = corners(i, xN, yN, margin, h);
            if (f_value > 0) top_face(k, pos);
            else bottom_face(k, pos);
            front_face(k, pos);
            left_face(k, pos);
            return h;
        };
        auto fraction = [&](Integer c, Integer i) { return static_cast<Single>(point_value(c, i) / m_sngScaleRange); };

        for (Integer N = G; N >= 1; --N) {
            // This is the near end of the row. With the steps above, row 1 starts at 200, 400 and
            // row 2 at 100, 350.
            const Long xN = rt::CLng(f.x1 - (N - 1) * dxG - n * dxP);
            Long yN = rt::CLng(f.yBase - (N - 1) * dyG + n * dyP);
            Integer style = m_aintElementStyle(G - N + 1);
            Integer group = 0, M = 0;
            if (m_blnStacked) {
                group = m_aintElementOrder(N);
                M = m_aintGroupSize(group);
                style = m_aintElementStyle(m_aintGroupMember(group, 1));
            }
            // Moves the row from the floor up to the zero plane: lo = -0.25 and a wall of 200
            // raise it by 50. A ribbon stays on the floor and adds the same shift to its values in
            // seg_fraction.
            if (m_sngScaleMin < 0 && style != L) yN = rt::CLng(lo * wall + yN);
            const Integer c = SetGroup(N, group, M);
            const Integer pos = m_blnStacked ? c : N;
            if (style == B || style == O || style == H) {
                const double margin = style == H ? 0 : 0.35;
                for (Integer i = n; i >= 1; --i) block(i, xN, yN, margin, pos, std::clamp(fraction(c, i), lo, hi));
            } else if (style == S || style == T) {
                const Integer stack_group = style == T ? m_intStackGroupH : m_intStackGroupS;
                const double margin = style == S ? 0.35 : 0;
                for (Integer i = n; i >= 1 && M > 0; --i) {
                    Single total = 0;
                    for (Integer j = 1; j <= M; ++j) total += static_cast<Single>(point_value(SetGroup(j, stack_group, M), i));
                    Long base = yN;
                    Single u = 0;
                    for (Integer j = M; j >= 1; --j) {
                        const Integer member = SetGroup(j, stack_group, M);
                        Single fv = static_cast<Single>(CheckStackLimits(static_cast<Single>(point_value(member, i)), total) /
                                                        m_sngScaleRange);
                        if (fv < 0) fv = 0;
                        if (u + fv > hi) fv = hi - u;
                        // u is the height stacked so far. With hi = 0.75, parts of 0.5 and 0.4
                        // become 0.5 and 0.25. If the scale starts above zero, a first part
                        // smaller than lo is raised to lo.
                        if (u + fv < lo) fv = lo - u;
                        u += fv;
                        // Without this an empty part would still be drawn as a flat plate.
                        if (fv == 0) continue;
                        base -= block(i, xN, base, margin, member, fv);
                    }
                }
            } else {
                // Ribbon (L) or solid area (A), built from segments from the right.
                m_aintPointRow(0) = m_aintPointRow(1);
                // Segment i runs from point i - 1 on its left to point i on its right, and this
                // gives the left height. Asked for n + 1, it gives the right height of the last
                // segment.
                auto seg_fraction = [&](Integer i) {
                    Single fl = static_cast<Single>(point_value(c, i - 1) / m_sngScaleRange);
                    if (style == L) {
                        if (m_sngScaleMin < 0) fl -= lo;
                        return std::clamp(fl, 0.0f, 1.0f);
                    }
                    return std::clamp(fl, lo, hi);
                };
                Long hR = rt::CLng(wall * static_cast<double>(seg_fraction(n + 1)));
                Single fR = seg_fraction(n + 1);
                std::vector<Block> segments;
                for (Integer i = n; i >= 1; --i) {
                    const Single fL = seg_fraction(i);
                    const Long hL = rt::CLng(wall * static_cast<double>(fL));
                    Block k = corners(i, xN, yN, 0, hL);
                    // corners has put the left height at both ends. The right end gets the height
                    // carried over from the segment drawn before, so the tops join without a step.
                    k.ytb = k.yb - hR;
                    k.ytc = k.ytd + k.ytb - k.yta;
                    if (style == L) {
                        const Long t = std::max<Long>(4, rt::CLng(m_lngGraphHeight * 0.025));
                        // y grows downwards, so min keeps the lower edge of the ribbon from
                        // sinking below the floor where the value is small. yc may stay as it is,
                        // as only bottom_face reads it.
                        k.yb = std::min(k.yb, k.ytb + t);
                        k.ya = std::min(k.ya, k.yta + t);
                        k.yd = std::min(k.yd, k.ytd + t);
                        top_face(k, pos);
                        front_face(k, pos);
                    } else {
                        if (fR < 0 || fL < 0) bottom_face(k, pos);
                        top_face(k, pos);
                    }
                    segments.push_back(k);
                    hR = hL;
                    fR = fL;
                }
                if (style == A) {
                    // The front face holds n + 4 points of a buffer of 131.
                    if (n + 4 > kShapePoints + 1) rt::raise(rt::err::subscript);
                    // The segments were stored from the far end to the near end, so front() is the
                    // one at the right. The outline goes up there, along the tops to the left, and
                    // down at the near end; drawn last, it covers what the top faces left in
                    // front.
                    std::vector<PointL> front = {{segments.front().xb, segments.front().yb},
                                                 {segments.front().xb, segments.front().ytb}};
                    for (const Block& k : segments) front.push_back({k.xa, k.yta});
                    front.push_back({segments.back().xa, segments.back().ya});
                    front.push_back(front.front());
                    face(front, pos, 2);
                }
                // Needs at least one segment, hence one x point; SetYearsToShow never leaves the
                // count at 0.
                left_face(segments.back(), pos);
            }
        }
        if (m_sngScaleMin < 0) {
            // a is negative, so both lines run above the front edges of the floor, at the height
            // of zero. They come last and lie over the blocks.
            const Long a = rt::CLng(lo * wall);
            DrawPDFLine(device, f.xF, f.yFront + a, f.x1, f.yBase + a, 0, 1.0f, false, false);
            DrawPDFLine(device, f.xF, f.yFront + a, f.x0, f.yBase + a, 0, 1.0f, false, false);
        }
        return true;
    });
}

}  // namespace KestBSKObject2
