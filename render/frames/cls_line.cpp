/*
 * Draws plain lines, dashed lines and arrows on a canvas or into a PDF document, chosen by the
 * shared device state and by the build. DrawArrow draws the heads first, because draw_head moves
 * the shaft's end points back to the base of each head; it then sets the width, draws the shaft
 * and puts the width back. PDF y values count from the foot of the page, so DrawLine subtracts y
 * from the device height.
 */
#include "render/frames/cls_line.h"

#include <array>
#include <cmath>

#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "render/frames/generic_module.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

constexpr double kPi = 3.141592653589;

Single sign(Single v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

}  // namespace

// The period is counted in dash lengths, from the start of one dash to the start of the next: {8,
// 2.5} draws 8, and the next dash begins 20 on, leaving 12 blank.
DashPattern dash_pattern(Integer style) {
    if (style == 2) return {8, 2.5f};
    if (style == 3) return {20, 2};
    return {2, 4};
}

Single arrow_head_length(Integer thickness, Integer arrow_heads) {
    // The division is between integers, so the head grows in steps of three: thickness 3 to 5
    // gives 0 and 9 gives 2. For 9 the length is 6 x 0.26 + 1.6 = 3.16, or 6 x 0.35 + 2.8 = 4.9
    // for the larger heads above 3.
    const Integer k = static_cast<Integer>(std::max(0, (thickness - 3) / 3));
    if (arrow_heads > 3) return static_cast<Single>(3 * k * 0.35 + 2.8);
    return static_cast<Single>(3 * k * 0.26 + 1.6);
}

// An older build takes the canvas path in DrawArrow even when the state says PDF.
bool clsLine::pdf_output() const { return build().newer && DeviceState().PDFOutput(); }

void clsLine::DrawLine(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Long color) {
    guarded("DrawLine", [&] {
        const clsDevice& state = DeviceState();
        if (!state.PDFOutput()) {
            device.canvas().Line(x1, y1, x2, y2, color);
            return;
        }
        plat::PdfDocument& pdf = device.document();
        SetPDFColor(pdf, color, 0);
        pdf.moveto(x1, state.DeviceHeight() - y1);
        pdf.lineto(x2, state.DeviceHeight() - y2);
        pdf.stroke();
    });
}

bool clsLine::DrawDashedLine(DeviceRef device, Long start_x, Long start_y, Long end_x, Long end_y, Long color,
                             Integer thickness, Integer dash_style, Single) {
    return guarded("DrawDashedLine", [&] {
        // The loops below only step towards larger x, or larger y when the line is vertical; with
        // the ends the other way round they would draw nothing.
        if ((end_x != start_x && start_x > end_x) || (end_x == start_x && start_y > end_y)) {
            std::swap(start_x, end_x);
            std::swap(start_y, end_y);
        }
        const Single dx = static_cast<Single>(end_x) - static_cast<Single>(start_x);
        const Single dy = static_cast<Single>(end_y) - static_cast<Single>(start_y);
        DashPattern p = dash_pattern(dash_style);
        Single twips_x = 1, twips_y = 1;
        DrawingTwips(device, build(), twips_x, twips_y);
        // Dash lengths are given for 15 twips a unit: at 20 twips a dash of 8 becomes 6.
        const Single dash = p.dash * 15.0f / twips_x;
        Single period = p.period;
        // A thick pen widens the gap by its own thickness: 6 over a dash of 6 raises a period of
        // 2.5 to 3.5.
        if (thickness > 3) period = static_cast<Single>(thickness) / dash + period;
        Single step_x, step_y;
        // The dash is measured along the longer axis and the other step follows the slope: for 300
        // across and 100 down, a dash of 6 steps 6 and 2.
        if (std::fabs(dx) > std::fabs(dy)) {
            step_x = dash * sign(dx);
            step_y = step_x / dx * dy;
        } else {
            step_y = dash * sign(dy);
            // Coinciding end points divide 0 by 0.
            if (dy == 0) rt::raise(rt::err::overflow);
            step_x = step_y / dy * dx;
        }
        // The older builds draw each dash with the device's own line, where it falls.
        auto dash_line = [&](Single ax, Single ay, Single bx, Single by) {
            if (build().newer) DrawLine(device, rt::CLng(ax), rt::CLng(ay), rt::CLng(bx), rt::CLng(by), color);
            else device.canvas().Line(ax, ay, bx, by, color);
        };
        Single x = static_cast<Single>(start_x), y = static_cast<Single>(start_y);
        if (dx != 0) {
            while (x < end_x) {
                Single x2 = x + step_x, y2 = y + step_y;
                // The last dash is cut at the end point, so the line never runs past it.
                if (x2 > end_x) {
                    x2 = static_cast<Single>(end_x);
                    y2 = static_cast<Single>(end_y);
                }
                dash_line(x, y, x2, y2);
                x += step_x * period;
                y += step_y * period;
            }
            return true;
        }
        while (y < end_y) {
            const Single y2 = std::min(y + step_y, static_cast<Single>(end_y));
            dash_line(static_cast<Single>(start_x), y, static_cast<Single>(end_x), y2);
            y += step_y * period;
        }
        return true;
    });
}

bool clsLine::SetOutlineWidth(DeviceRef device, Integer width, Single zoom) {
    return guarded("SetOutlineWidth", [&] { return outline_width(device, width, zoom, build()); });
}

// On entry the start is the arrow's tip; on return it is the middle of the head's base, where the
// shaft must begin.
void clsLine::draw_head(DeviceRef device, Long& start_x, Long& start_y, Long end_x, Long end_y, Long color,
                        Integer thickness, Integer heads, Single zoom) {
    Single twips_x = 1, twips_y = 1;
    DrawingTwips(device, build(), twips_x, twips_y);
    const double length = arrow_head_length(thickness, heads);
    const double half = kPi / 6;
    double theta;
    const double dx = static_cast<double>(end_x) - start_x;
    if (dx == 0) {
        // The angle is measured from the downward direction, since x uses the sine and y the
        // cosine: 0 points down and a line to the right gives pi / 2.
        theta = start_y < end_y ? 0 : -kPi;
    } else {
        theta = -std::atan((static_cast<double>(end_y) - start_y) / dx) - kPi / 2;
        if (start_x < end_x) theta += kPi;
    }
    std::array<PointL, 3> head;
    head[1] = {start_x, start_y};
    for (int i : {-1, 1}) {
        const double a = half * i + theta;
        // One unit of length is 100 twips: thickness 3 gives 1.6, which at 20 twips and zoom 1 is
        // 8 device units for each side from the tip.
        head[i + 1] = {rt::CLng(std::sin(a) * 100 / twips_x * length * zoom + start_x),
                       rt::CLng(std::cos(a) * 100 / twips_y * length * zoom + start_y)};
    }
    guarded("FillPolygon", [&] {
        if (!build().newer) OutlineAndFillPolygon(device, head, color, color, 1);
        else if (!FillSimpleRegion(device, 3, head, color, color, 1, 0)) rt::raise(kRenderError, "", "Unable to draw arrow.");
    });
    start_x = rt::CLng((static_cast<double>(head[0].x) + head[2].x) / 2);
    start_y = rt::CLng((static_cast<double>(head[0].y) + head[2].y) / 2);
}

bool clsLine::DrawArrow(DeviceRef device, Long start_x, Long start_y, Long end_x, Long end_y, Long color, Long,
                        Long, Integer thickness, Integer heads, Integer dash_style, Single, Single zoom) {
    return guarded("DrawArrow", [&] {
        const bool pdf = pdf_output();
        const Integer width = pdf ? 1 : device.canvas().DrawWidth();
        // Heads 1 and 4 sit at the start, 3 and 6 at the end, 2 and 5 at both; other values draw
        // the shaft alone.
        const bool at_start = heads == 1 || heads == 4 || heads == 2 || heads == 5;
        const bool at_end = heads == 2 || heads == 5 || heads == 3 || heads == 6;
        if (at_start) draw_head(device, start_x, start_y, end_x, end_y, color, thickness, heads, zoom);
        if (at_end) {
            // draw_head works on the start, so the ends are swapped for the second head. They stay
            // swapped, as the shaft is the same line either way.
            std::swap(start_x, end_x);
            std::swap(start_y, end_y);
            draw_head(device, start_x, start_y, end_x, end_y, color, thickness, heads, zoom);
        }
        SetOutlineWidth(device, thickness, zoom);
        if (dash_style == 0) {
            if (pdf) {
                DrawLine(device, start_x, start_y, end_x, end_y, color);
            } else {
                plat::OutputDevice& canvas = device.canvas();
                canvas.SetFillStyle(0);
                canvas.Line(start_x, start_y, end_x, end_y, color);
                canvas.SetFillStyle(1);
            }
        } else if (!DrawDashedLine(device, start_x, start_y, end_x, end_y, color, thickness, dash_style, 1.0f)) {
            rt::raise(kRenderError, "", "Unable to draw dashed line.");
        }
        if (pdf) device.document().setlinewidth(1);
        else device.canvas().SetDrawWidth(width);
        return true;
    });
}

}  // namespace KestBSKObject2
