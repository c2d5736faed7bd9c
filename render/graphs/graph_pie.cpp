// Pie graphs: one pie for each x point (up to five), a slice for each element,
// flat or with a rim, exploded or not, with amount, percentage or name labels.
#include <cmath>

#include "render/frames/cls_pdf_info.h"
#include "render/frames/generic_module.h"
#include "render/graphs/cls_graph.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

// Draws up to five pies side by side, one for each shown point. DrawPieGraph fits each pie into
// its box, turns the values into angles that run on from slice to slice, and hands each positive
// one to draw_pie_slice, which paints rim, face and label. The slices report the lowest y they
// reach through a shared reference, and the title goes there once the last slice is drawn.
constexpr Single kPi = 3.14159265f;
// Must equal the Single that a lone slice's end angle rounds to, because draw_pie_slice compares
// the two exactly to recognise a full pie.
constexpr Single kTwoPi = 6.2831855f;

// Corners as fractions of the graph's rectangle, with y growing downwards.
struct Box {
    double fx1, fy1, fx2, fy2;
};

// The row is the number of pies less one and the column the pie; the unfilled places are not
// reached.
const Box kLayouts[5][5] = {
    {{0, 0, 1, 1}},
    {{0, 0, 0.5, 1}, {0.5, 0, 1, 1}},
    {{0, 0, 0.5, 0.5}, {0.5, 0, 1, 0.5}, {0.25, 0.5, 0.75, 1}},
    {{0, 0, 0.5, 0.5}, {0.5, 0, 1, 0.5}, {0, 0.5, 0.5, 1}, {0.5, 0.5, 1, 1}},
    {{0, 0, 0.33, 0.5}, {0.66, 0, 1, 0.5}, {0.33, 0.25, 0.66, 0.75}, {0, 0.5, 0.33, 1}, {0.66, 0.5, 1, 1}},
};

// One pie: its centre, radius, depth, scale factors and the lowest y reached.
struct Pie {
    // The radius is unscaled: the ellipse reaches radius * sx sideways and radius * sy up and
    // down.
    Long cx, cy, radius;
    Integer depth;
    Single sx, sy;
    Long bottom = 0;

    // Angle 0 points straight down and angles grow anticlockwise on the screen, so a quarter turn
    // points right. The offset is added unscaled, which lets it carry the rim's depth.
    PointL at(Long x, Long y, Single angle, Long offset = 0) const {
        return {rt::CLng(x + radius * sx * std::sin(angle)), rt::CLng(y + radius * sy * std::cos(angle)) + offset};
    }
};

}  // namespace

bool clsGraph::DrawPieGraph(DeviceRef device, Long x1, Long y1, Long x2, Long y2) {
    return guarded("DrawPieGraph", [&] {
        Single twips_x = 1, twips_y = 1;
        DrawingTwips(device, *build_, twips_x, twips_y);
        Single ratio = twips_y / twips_x;
        if (m_intDimension == 3) ratio *= 0.6f;
        Single sx = 1, sy = ratio;
        // Keeps the larger factor at 1: a ratio of 1.25 gives sx 0.8 and sy 1, a ratio of 0.6
        // gives sx 1 and sy 0.6.
        if (ratio > 1) {
            sx = 1 / ratio;
            sy = 1;
        }
        std::array<Integer, 8> explosion{};
        // The field's figure is halved into a percentage of the radius, so 39 becomes 20. Only the
        // first seven elements have such a field; place 0 is unused.
        for (int k = 1; k <= 7; ++k) explosion[static_cast<std::size_t>(k)] = rt::CInt((rt::Val(field(40 + k)) + 1) / 2);
        const std::string kind_text = field(48);
        Integer kind = kind_text.empty() ? 1 : static_cast<Integer>(rt::InStr("$%C", rt::Left(kind_text, 1)));
        // Kind 4 matches no label branch below, so its slices stay unlabelled.
        if (kind == 0) kind = 4;
        Integer pies = std::min<Integer>(m_intNumPoints, 5);
        if (pies > 2 && (kind == 1 || kind == 3)) pies = 2;
        const Integer E = m_intNumElements;
        for (Integer k = 1; k <= pies; ++k) {
            const Integer row = m_aintPointRow(k);
            std::vector<Single> values(static_cast<std::size_t>(E) + 1, 0);
            Single total = 0;
            Integer largest = 0;
            for (Integer i = 1; i <= E; ++i) {
                const double v = m_adblGraphValue(m_aintElementOrder(i), row);
                values[static_cast<std::size_t>(i)] = v > 0 ? static_cast<Single>(v) : 0.0f;
                total += values[static_cast<std::size_t>(i)];
                if (i <= 7) largest = std::max(largest, explosion[static_cast<std::size_t>(i)]);
            }
            if (m_intDimension == 3) largest = 0;
            const Box& box = kLayouts[pies - 1][k - 1];
            Long left = rt::CLng(x1 + (x2 - x1) * box.fx1), right = rt::CLng(x1 + (x2 - x1) * box.fx2);
            Long top = rt::CLng(y1 + (y2 - y1) * box.fy1), bottom = rt::CLng(y1 + (y2 - y1) * box.fy2);
            left += m_aintMaxTextWidth[static_cast<std::size_t>(kind)];
            right -= m_aintMaxTextWidth[static_cast<std::size_t>(kind)];
            top += m_intTextHeight;
            bottom -= 2 * m_intTextHeight;
            const Long w = std::abs(right - left), h = std::abs(bottom - top);
            Pie pie{left + w / 2, top + h / 2, 0, 0, sx, sy};
            // The tighter direction decides: a 300 by 120 box with sx 1 and sy 0.6 compares 300
            // with 200 and gives radius 100.
            pie.radius = w / sx > h / sy ? rt::CLng(h / sy) / 2 : rt::CLng(w / sx) / 2;
            // Leaves room for the slice that moves furthest: with 25 %, radius 100 becomes 80, and
            // the shift of 20 brings it back to 100.
            if (largest > 0) pie.radius = rt::CLng(pie.radius / (largest / 100.0 + 1));
            pie.radius -= 2;
            if (m_intDimension == 3) {
                pie.depth = rt::CInt(sy * pie.radius * 0.14);
                pie.cy -= pie.depth / 2;
                // The rim hangs below the face. In a box 120 high with sy 0.6, radius 98 gives
                // depth 8 and a centre at 56, so the pie would reach 122.8; taking off 6 brings it
                // to 119.2.
                if (sy * pie.radius + pie.cy + pie.depth > bottom) pie.radius -= rt::CLng(pie.depth / sy) / 2;
            }
            const std::string title =
                m_strAxisType == "F" ? m_astrFileLabel(k)
                                     : m_strAxisTitle + " " + rt::CStr(static_cast<Long>(row + m_intClientAge - m_intLabelBase));
            // Also keeps the divisions by total below from meeting zero.
            if (total <= 0 || pie.radius <= 1) {
                DrawText(device, "Piechart not applicable", pie.cx, pie.cy, 1);
                DrawText(device, "for negative values", pie.cx, pie.cy + m_intTextHeight, 1);
                continue;
            }
            Single start = 0;
            for (Integer i = 1; i <= E; ++i) {
                const Single v = values[static_cast<std::size_t>(i)];
                // Values 1, 1 and 2 end at a quarter, a half and the whole turn. A zero value
                // leaves the angle where it was.
                const Single end = static_cast<Single>(v * 6.283185307178 / total + start);
                if (v > 0) {
                    std::string label;
                    if (kind == 1) label = FormatNumber(v, 0, 0);
                    else if (kind == 2) label = rt::CStr(static_cast<Long>(rt::CLng(v * 100.0 / total))) + "%";
                    else if (kind == 3) label = m_astrElementName(m_aintElementOrder(i));
                    const Integer exploded = m_intDimension == 3 || i > 7 ? Integer{0} : explosion[static_cast<std::size_t>(i)];
                    draw_pie_slice(device, pie.cx, pie.cy, start, end, pie.radius, pie.depth, exploded, sx, sy, label, i,
                                   pie.bottom);
                }
                start = end;
            }
            // The axis title decides even when the text drawn is a file label; an empty or
            // single-space one suppresses it.
            if (rt::StrComp(m_strAxisTitle, " ") > 0) DrawText(device, title, pie.cx, pie.bottom, 1);
        }
        return true;
    });
}

bool clsGraph::draw_pie_slice(DeviceRef device, Long cx, Long cy, Single start, Single end, Long radius,
                              Integer depth, Integer explosion, Single sx, Single sy, const std::string& label,
                              Integer i, Long& bottom) {
    return guarded("DrawPieSlice", [&] {
        // A copy for this slice, so exploding it moves no other.
        Pie pie{cx, cy, radius, depth, sx, sy};
        const bool full = start == 0 && end == kTwoPi;
        auto arc = [&](Single c, Single d, Long offset, std::vector<PointL>& pts) {
            // More segments for wider angles and larger radii: a quarter turn at radius 100 takes
            // 1.57 * 7 + 2, rounded to 13.
            const Long segments = std::min<Long>(100, rt::CLng((d - c) * (radius / 100 + 6) + 2));
            for (Long k = 0; k < segments; ++k) pts.push_back(pie.at(pie.cx, pie.cy, c + k * (d - c) / segments, offset));
            pts.push_back(pie.at(pie.cx, pie.cy, d, offset));
        };
        auto draw_range = [&](Single a, Single b) {
            if (m_intDimension == 3) {
                // Clips to the visible front half. A range wholly at the back collapses to a == b
                // and draws nothing; the quarter turn added below restores the true angles.
                a = std::max(a, kPi);
                b = std::max(b, kPi);
                if (a != b) {
                    std::vector<PointL> rim;
                    arc(a + kPi / 2, b + kPi / 2, depth, rim);
                    rim.push_back(pie.at(pie.cx, pie.cy, b + kPi / 2));
                    rim.push_back(pie.at(pie.cx, pie.cy, a + kPi / 2));
                    FillPolygon(device, rim, ShadeSides(i, 3), 1);
                }
            }
        };
        auto draw_face = [&] {
            std::vector<PointL> face;
            arc(start, end, 0, face);
            if (!full) face.push_back({pie.cx, pie.cy});
            FillPolygon(device, face, ShadeSides(i, 2), 1);
        };
        const Single middle = start + (end - start) / 2;
        auto explode = [&] {
            if (explosion <= 0) return;
            const Long shift = rt::CLng(static_cast<double>(radius * explosion) / 100);
            const PointL moved = Pie{pie.cx, pie.cy, shift, 0, sx, sy}.at(pie.cx, pie.cy, middle);
            pie.cx = moved.x;
            pie.cy = moved.y;
        };
        // The slice's angles turned by a quarter, so that the front half is pi to 2 pi.
        auto draw_rims = [&] {
            if (end <= kPi / 2) {
                draw_range(start + 3 * kPi / 2, end + 3 * kPi / 2);
            } else if (start >= kPi / 2) {
                draw_range(start - kPi / 2, end - kPi / 2);
            } else {
                // A slice across the quarter turn is split, since its turned range would wrap past
                // 2 pi. One from 0 to 7/4 pi gives 3/2 pi to 2 pi and 0 to 5/4 pi, of which pi to
                // 5/4 pi shows.
                draw_range(start + 3 * kPi / 2, kTwoPi);
                draw_range(0, end - kPi / 2);
            }
        };
        Long label_bottom = 0;
        auto draw_label = [&] {
            if (label.empty()) return;
            const PointL anchor = pie.at(pie.cx, pie.cy, middle);
            Long offset;
            // In the lower half the label clears the rim, at the exact sides it is centred on the
            // anchor, and above it stands a line higher.
            if (middle < kPi / 2 || middle > 3 * kPi / 2) offset = depth;
            else if (middle == kPi / 2 || middle == 3 * kPi / 2) offset = -(m_intTextHeight / 2);
            else offset = -m_intTextHeight;
            // In the older interface build's PDF text list a right-aligned label is code 3.
            const Integer right = g_objPDFInfo ? 3 : 2;
            const Integer alignment = middle > kPi + 0.05f ? right : middle < kPi - 0.05f ? 0 : 1;
            DrawText(device, label, anchor.x, anchor.y + offset, alignment);
            label_bottom = anchor.y + offset + m_intTextHeight;
        };
        if (full) {
            draw_range(0, kTwoPi);
            draw_face();
            explode();
            draw_label();
            bottom = rt::CLng(pie.cy + sy * radius + depth);
        } else {
            // The move comes first because the other steps read the centre. The face follows the
            // rim and covers the straight upper edge of the rim's polygon.
            explode();
            draw_rims();
            draw_face();
            draw_label();
            // The two corners suffice for the arc: angle 0 is the lowest point, so between 0 and 2
            // pi a slice is lowest at one of its ends.
            bottom = std::max({bottom, label_bottom, pie.at(pie.cx, pie.cy, start).y + depth,
                               pie.at(pie.cx, pie.cy, end).y + depth});
        }
        return true;
    });
}

}  // namespace KestBSKObject2
