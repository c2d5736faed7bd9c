// The frame a graph's data stand in: the drawing primitives every graph routine
// uses, the amount labels, and the 2-D and 3-D scales with their grids.
#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/generic_module.h"
#include "render/graphs/cls_graph.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

// Finds the smallest step for which n / step, rounded to a whole number, is no more than limit.
// For n = 40 and limit 15 the quotients are 40, 20 and 13, so the step is 3. The callers start at
// point 1, so the limit can be passed by one: n = 46 gives step 3 and 16 labels.
Integer label_step(Integer n, Integer limit) {
    Integer step = 1, k = n;
    while (k > limit) {
        ++step;
        k = rt::CInt(static_cast<double>(n) / step);
    }
    return step;
}

}  // namespace

// x is the text's left edge for alignment 0, its centre for 1 and its right edge for 2; y is the
// top of the text. The text then goes to exactly one target: the PDF info object if there is one,
// else the PDF document of a newer build, else the device's canvas.
bool clsGraph::DrawText(DeviceRef device, const std::string& text, Long x, Long y, Integer alignment) {
    return guarded("DrawText", [&] {
        if (text.empty() || m_intTextHeight == 0) return true;
        const Long width = text_width(device, text);
        if (alignment == 1) x = rt::CLng(x - width / 2.0);
        else if (alignment == 2) x -= width;
        if (g_objPDFInfo) {
            // The older interface build lays the graph's texts over the page itself.
            g_objPDFInfo->AddText(text, x, y, x + width, y + m_intTextHeight, {}, {}, {}, alignment);
            return true;
        }
        const clsDevice& state = DeviceState();
        if (build_->newer && state.PDFOutput()) {
            plat::PdfDocument& pdf = device.document();
            SetPDFColor(pdf, m_lngGraphTextColor, 0);
            // PDF heights run up from the page's bottom while y runs down from the top, so the
            // position is flipped. The 0.9 of the font height moves from the text's top to about
            // its baseline: page height 792, font height 10 and y 120 give 663.
            pdf.show_xy(text, x, rt::CLng(state.DeviceHeight() - (state.FontHeight() * 0.9 + y)));
            return true;
        }
        plat::OutputDevice& d = device.canvas();
        d.SetForeColor(m_lngGraphTextColor);
        if (build_->newer && state.Printing()) {
            d.SetFontTransparent(true);
            d.SetFillStyle(0);
        }
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        d.Print(text);
        return true;
    });
}

// Style 2 is dashed and every other value, 0 included, gives a solid line. A caller that wants no
// line must therefore test the style itself.
bool clsGraph::DrawGridLine(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer style, Long color) {
    return guarded("DrawGridLine", [&] {
        if (style == 2) clsLine(*build_).DrawDashedLine(device, x1, y1, x2, y2, color);
        else DrawPDFLine(device, x1, y1, x2, y2, color, 1.0f, false, false);
        return true;
    });
}

bool clsGraph::FillPolygon(DeviceRef device, const std::vector<PointL>& points, Long fill_color, Integer fill_mode) {
    return guarded("FillPolygon", [&] {
        if (!build_->newer) {
            // Filled through the device's own settings and polygon, outlined with its lines.
            OutlineAndFillPolygon(device, points, fill_color, 0, fill_mode);
            return true;
        }
        return FillSimpleRegion(device, static_cast<Long>(points.size()), points, fill_color, 0, fill_mode,
                                m_intFillColorIndex);
    });
}

// end_x is the label's right end, so amounts of different widths line up on their last digit. A
// label that overlaps the rectangle lx1, ly1, lx2, ly2 by more than one unit in both directions is
// left out altogether, not moved.
void clsGraph::place_label(DeviceRef device, Single v, bool one_decimal, Long end_x, Long y, Long lx1, Long ly1,
                           Long lx2, Long ly2) {
    const std::string text = FormatNumber(v, one_decimal ? 1 : 0, 0);
    const Long w = rt::to_integer(text_width(device, text));
    const Long x = end_x - w;
    const Long h = m_intTextHeight;
    if (x < lx2 - 1 && x + w > lx1 + 1 && y < ly2 - 1 && y + h > ly1 + 1) return;
    DrawText(device, text, x, y, 0);
}

// Labels each element with its value at the last point. Labels are placed from element E down to
// 1, and one that comes too close to the label before it is pushed below that one.
void clsGraph::draw_end_labels(DeviceRef device, Long top, Long first_y, Long bottom, Long right, bool one_decimal,
                               Long lx1, Long ly1, Long lx2, Long ly2) {
    const Integer E = m_intNumElements, n = m_intNumPoints;
    const Long h = m_intTextHeight;
    std::vector<Single> ends(static_cast<std::size_t>(E) + 2, 0);
    if (m_blnStacked) {
        Integer slot = E;
        const bool mixed = field(2) == "MIXEDSTACK";
        for (Integer g = m_intNumGroups; g >= 1; --g) {
            const Integer size = m_aintGroupSize(g);
            double total = 0;
            // The group's total is needed before the running sums, because CheckStackLimits holds
            // each sum between 0 and that total. Members 100 and -30 total 70, so a running sum of
            // 100 is cut to 70.
            for (Integer j = 1; j <= size; ++j) total += point_value(SetGroup(j, g, size), n);
            Single sum = 0;
            for (Integer k = 1; k <= size; ++k) {
                const Integer j = mixed ? k : static_cast<Integer>(size - k + 1);
                sum += static_cast<Single>(point_value(SetGroup(j, g, size), n));
                // Slots are filled from E downwards and read back from 1 upwards, so a stack's top
                // is labelled before its lower layers. One stack adding up 10, 20 and 30 stores
                // 10, 30, 60 in slots 3, 2, 1 and is labelled 60, 30, 10.
                if (slot >= 1) ends[static_cast<std::size_t>(slot--)] = CheckStackLimits(sum, total);
            }
        }
    }
    Long previous = first_y;
    for (Integer N = E; N >= 1; --N) {
        const double v = m_blnStacked ? ends[static_cast<std::size_t>(E - N + 1)] : point_value(m_aintElementOrder(N), n);
        // The scale's minimum falls on bottom and larger values rise from there, with h / 3
        // lifting the text to its level. With top 120, bottom 480, minimum 0, range 300000 and h
        // 12, the value 250000 gives 480 - 300 - 4 = 176.
        Long y = rt::CLng(bottom - (v - m_sngScaleMin) * (bottom - top) / m_sngScaleRange - h / 3);
        if (std::abs(y - previous) < h) y = previous + h;
        // A zero value is skipped before previous is updated, so it takes no room from the next
        // label.
        if (v == 0) continue;
        place_label(device, static_cast<Single>(v), one_decimal, right, y, lx1, ly1, lx2, ly2);
        previous = y;
    }
}

bool clsGraph::DrawAmountScale(DeviceRef device, Long left, Long top, Long right, Long bottom, Long lx1, Long ly1,
                               Long lx2, Long ly2) {
    return guarded("DrawAmountScale", [&] {
        if (m_intTextHeight == 0) return true;
        const Long h = m_intTextHeight;
        Long scale_top = top, scale_bottom = bottom;
        // In three dimensions the amounts run between the frame's yTop and yBase, the heights
        // Draw3dScale uses for its level lines.
        if (m_intDimension == 3) {
            const Frame3d f = Set3dOptions(left, top, right, bottom);
            scale_top = f.yTop;
            scale_bottom = f.yBase;
        }
        const bool one_decimal = m_sngScaleMax < 100 && m_sngScaleMin > -100;
        right += m_aintMaxTextWidth[1];
        // The starting position lies 1.5 text heights above the scale, so in a 2-D graph a value
        // at the scale's maximum is not pushed down. With top 120 and h 12 it is 102, while that
        // label falls at 116.
        if (m_intRightScale == 2)
            draw_end_labels(device, top, rt::CLng(scale_top - 1.5 * h), scale_bottom, right, one_decimal, lx1, ly1,
                            lx2, ly2);
        const Long blank = text_width(device, " ");
        for (int i = 0; i <= 5; ++i) {
            // The six amounts run from the maximum at the top to the minimum at the bottom: a
            // range of 500 from -100 gives 400, 300, 200, 100, 0 and -100. They use the same
            // fifths as the grid lines and so stand level with them.
            const Single v = static_cast<Single>((5 - i) * m_sngScaleRange / 5 + m_sngScaleMin);
            const Long y = rt::CLng(static_cast<double>(scale_bottom - scale_top) / 5 * i + scale_top - h / 2);
            if (m_intLeftScale == 1) place_label(device, v, one_decimal, left - blank, y, lx1, ly1, lx2, ly2);
            if (m_intRightScale == 1) place_label(device, v, one_decimal, right, y, lx1, ly1, lx2, ly2);
        }
        return true;
    });
}

bool clsGraph::Draw2dScale(DeviceRef device, Long left, Long top, Long right, Long bottom, Integer level_style,
                           Integer point_style) {
    return guarded("Draw2dScale", [&] {
        const Integer n = axis_points(), e = m_intEdgePoints;
        const Long h = m_intTextHeight;
        DrawBox(device, left, top, right, bottom, 0, m_lngGraphTextColor);
        // Only the four inner levels are drawn, as the box already supplies the top and bottom
        // ones.
        if (level_style > 0)
            for (int i = 1; i <= 4; ++i) {
                const Long y = rt::CLng(static_cast<double>(bottom - top) / 5 * i + top);
                DrawGridLine(device, left, y, right, y, level_style, 0);
            }
        const Integer step = label_step(n, 15);
        // Point o stands at left + (o - e) * S. With e = 1 the first and last points lie on the
        // box's sides, and with e = 0 a full space is left at both. For a width of 504 and 9
        // points, S is 63 or 50.4.
        const Single S = static_cast<Single>(right - left) / static_cast<Single>(n + 1 - 2 * e);
        const Long s = rt::CLng(S);
        for (Integer o = 1; o <= n; o = static_cast<Integer>(o + step)) {
            const Long x = left + (o - e) * s;
            if (point_style > 0) DrawGridLine(device, x, top, x, bottom, point_style, 0);
            DrawPDFLine(device, x, bottom, x, bottom + h / 2, m_lngGraphTextColor, 1.0f, false, false);
        }
        for (Integer o = 1; o <= n; o = static_cast<Integer>(o + step)) {
            const std::string label = x_label(o);
            const Long w = text_width(device, label);
            DrawText(device, label, rt::CLng((o - e) * S + left - w / 2), bottom + h / 2, 0);
        }
        const Long w = text_width(device, m_strAxisTitle);
        // The point labels fill the space from h / 2 to 1.5 * h below the box, so the title starts
        // directly under them.
        DrawText(device, m_strAxisTitle, left + (right - left) / 2 - w / 2, rt::CLng(bottom + 1.5 * h), 0);
        return true;
    });
}

bool clsGraph::Draw3dScale(DeviceRef device, Long left, Long top, Long right, Long bottom, Integer level_style,
                           Integer point_style) {
    return guarded("Draw3dScale", [&] {
        // Must come before the walls are filled, since FillPolygon hands this index on in the
        // newer build and a value left from earlier drawing would go with it.
        m_intFillColorIndex = 0;
        const Frame3d f = Set3dOptions(left, top, right, bottom);
        const Long g = f.gap, h = m_intTextHeight;
        // In order: the left wall, the right front edge of the floor slab, the back wall, the left
        // front edge and the floor. Each list goes round its outline, because corners out of order
        // would make the shape cross itself.
        const std::vector<std::vector<PointL>> walls = {
            {{f.x0, f.yBase}, {f.x0, f.yTop}, {f.xB, f.y0}, {f.xB, f.yBack}},
            {{f.xF, f.yFront}, {f.xF, f.yFront + g}, {f.x1, f.yBase + g}, {f.x1, f.yBase}},
            {{f.xB, f.y0}, {f.xB, f.yBack}, {f.x1, f.yBase}, {f.x1, f.yTop}},
            {{f.x0, f.yBase}, {f.xF, f.yFront}, {f.xF, f.yFront + g}, {f.x0, f.yBase + g}},
            {{f.x0, f.yBase}, {f.xB, f.yBack}, {f.x1, f.yBase}, {f.xF, f.yFront}},
        };
        for (const auto& wall : walls) FillPolygon(device, wall, m_lngGraphTextColor, 0);
        if (level_style > 0)
            for (int i = 1; i <= 4; ++i) {
                const Long c = rt::CLng(static_cast<double>(f.yBase - f.yTop) / 5 * i);
                DrawGridLine(device, f.x0, f.yBase - c, f.xB, f.yBack - c, level_style, 0);
                DrawGridLine(device, f.xB, f.yBack - c, f.x1, f.yBase - c, level_style, 0);
            }
        // The offset from the floor to the zero level, negative because y grows downwards. A
        // minimum of -100 in a range of 500 over a height of 300 gives -60, so the zero lines run
        // 60 units above the floor.
        const Long a = m_sngScaleMin >= 0 ? 0 : rt::CLng(m_sngScaleMin / m_sngScaleRange * (f.yBase - f.yTop));
        // At least 1, or the loop below would never advance when the groups outnumber the units of
        // width.
        const Long c = std::max<Long>(1, rt::CLng(basic_divide(f.x1 - f.xB, m_intNumGroups)));
        const Single q = static_cast<Single>(basic_divide(f.yTop - f.y0, f.x1 - f.xB));
        // Stopping half a step short of x1 gives one line per group despite the rounding of c. A
        // width of 100 with 3 groups has c = 33 and lines at 0, 33 and 66, but none at 99.
        for (Long x = f.xB; x <= f.x1 - c / 2; x += c) {
            const Long l = rt::CLng(q * (x - f.xB));
            DrawGridLine(device, x - f.xB + f.x0, l + f.yBase + a, x, l + f.yBack + a, point_style, 0);
            if (point_style > 0) DrawGridLine(device, x, l + f.yBack, x, l + f.y0, point_style, 0);
        }
        // An empty graph counts as one point, which keeps the divisions for dx and dy from
        // dividing by zero.
        const Integer n = std::max<Integer>(m_intNumPoints, 1);
        const Integer step = label_step(n, 10);
        const Single dx = static_cast<Single>(f.x1 - f.xF) / n, dy = static_cast<Single>(f.yFront - f.yBase) / n;
        for (Integer o = 1; o <= n; o = static_cast<Integer>(o + step)) {
            if (o > 1 && point_style > 0) {
                const Integer t = static_cast<Integer>(o - 1);
                const Long yy = rt::CLng(f.yTop - t * dy), xx = rt::CLng(t * dx + f.x0);
                DrawGridLine(device, xx + f.xF - f.x0, yy - f.y0 + f.yBase + a, xx, yy + f.yBack - f.y0 + a, point_style, 0);
                DrawGridLine(device, xx, yy + f.yBack - f.y0, xx, yy, point_style, 0);
            }
            DrawText(device, x_label(o), rt::CLng((o - 0.75) * dx + f.xF), rt::CLng(f.yFront - (o - 0.5) * dy + g), 0);
        }
        // Marks the zero level along the back wall; it falls on the floor's edge when the minimum
        // is not negative.
        DrawPDFLine(device, f.x1, f.yBase + a, f.xB, f.yBack + a, m_lngGraphTextColor, 1.0f, false, false);
        const Single m = n / 2.0f;
        DrawText(device, m_strAxisTitle, rt::CLng(dx * m + f.xF + text_width(device, "0")),
                 rt::CLng(f.yFront - dy * m + g + 0.9 * h), 0);
        return true;
    });
}

}  // namespace KestBSKObject2
