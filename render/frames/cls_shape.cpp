/*
 * Draws the filled and outlined shapes of frames on a canvas or into a PDF document. DrawShape
 * paints from back to front: shadow, flat shape, fade, bevel, the last three in the box left over
 * once the shadow offsets are taken off. Shadow, flat shape and fade bands all come down to
 * DrawShapeSimple, which chooses between DrawRoundRect and the numbered symbols of a shape file.
 * Outline width is state of the device, so DrawShapeSimple and DrawRoundRect set it before drawing
 * and put it back to 1 after a wider line.
 */
#include "render/frames/cls_shape.h"

#include <cmath>

#include "platform/class_factory.h"
#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "render/frames/cls_artwork.h"
#include "render/frames/generic_module.h"
#include "render/frames/presentation_readers.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

constexpr double kPi = 3.14159265358979;

// The outline of a rectangle whose corners are quarter ellipses rx by ry, as
// points for the device's polygon.
std::vector<plat::Point> rounded_outline(Long x1, Long y1, Long x2, Long y2, double rx, double ry) {
    // The corners may come in either order; the outline needs left below right and top below
    // bottom.
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double top = std::min(y1, y2), bottom = std::max(y1, y2);
    // A radius over half a side would make neighbouring corners overlap, so it is cut to half.
    rx = std::min(rx, (right - left) / 2);
    ry = std::min(ry, (bottom - top) / 2);
    std::vector<plat::Point> pts;
    const struct {
        double cx, cy, from;
    } corners[] = {{right - rx, top + ry, -90}, {right - rx, bottom - ry, 0}, {left + rx, bottom - ry, 90},
                   {left + rx, top + ry, 180}};
    // Each corner sweeps 90 degrees in 12 steps, which gives 13 points and 52 in all. The first
    // point, at -90 degrees, is (right - rx, top), and the rest follow clockwise on a screen whose
    // y grows downwards. With zero radii the 13 points of a corner coincide, which leaves a plain
    // rectangle.
    constexpr int steps = 12;
    for (const auto& c : corners)
        for (int i = 0; i <= steps; ++i) {
            const double a = (c.from + 90.0 * i / steps) * kPi / 180;
            pts.push_back({c.cx + rx * std::cos(a), c.cy + ry * std::sin(a)});
        }
    return pts;
}

// One 8-bit channel of a colour: shift 0 gives the lowest byte, 8 the middle and 16 the highest.
// 4210752 splits into 64, 64 and 64.
Long split(Long color, int shift) { return (color >> shift) & 0xFF; }

}  // namespace

Long shadow_color(Integer style) {
    switch (style) {
        case 1: return 0;
        case 2: return 4210752;
        case 3: return 8355711;
        default: return 0;
    }
}

// Six tenths of the shorter side, less a tenth of the ratio of long to short side. 100 x 200 gives
// 60 - 0.2, rounded to 60. Sides count as at least 2, which keeps the ratio defined, and a very
// thin box such as 10 x 1000 (6 - 10 = -4) ends at the minimum of 1.
Long rounded_corner(Long width, Long height) {
    width = std::max<Long>(std::abs(width), 2);
    height = std::max<Long>(std::abs(height), 2);
    const double c = width < height ? width * 0.6 - static_cast<double>(height) / width * 0.1
                                    : height * 0.6 - static_cast<double>(width) / height * 0.1;
    return std::max<Long>(1, rt::CLng(c));
}

bool clsShape::SetBevelOptions(Integer bevel_index, Integer color_index, const std::vector<Long>& colors,
                               Long device_width, bool bw_device, Integer& width, Long& upper_color,
                               Long& lower_color) {
    return guarded("SetBevelOptions", [&] {
        width = 0;
        upper_color = lower_color = 0;
        // Without a bevel the width stays 0, and DrawShape then draws none.
        if (bevel_index <= 0) return true;
        // A device 1000 wide gives 4.7, so 5, and bevels 2 and 4 double that to 10. A result under
        // 2 drops to 0, which turns the bevel off.
        width = rt::CInt(device_width * 0.0047);
        if (bevel_index == 2 || bevel_index == 4) width = rt::to_integer(static_cast<Long>(width) * 2);
        if (width < 2) width = 0;
        Integer upper = 1, lower = color_index == 55 ? 10 : 8;
        // Bevels 3 and 4 take the neighbours of the fill colour in the table, as long as these
        // stay in its group: ten entries up to index 10, five after that. Index 13 gives 12 and
        // 14. Index 11 opens a group, so upper stays 1 and lower is 12; index 15 closes one, so
        // upper is 14 and lower stays 10.
        if (bevel_index > 2) {
            const Integer m = color_index <= 10 ? 10 : 5;
            upper = 1;
            lower = 10;
            const Integer r = static_cast<Integer>(color_index % m);
            if (r != 1) upper = static_cast<Integer>(color_index - 1);
            if (r != 0) lower = static_cast<Integer>(color_index + 1);
        }
        // This comes last because it overrides whatever the bevel and colour chose above.
        if (bw_device) {
            upper = 1;
            lower = 7;
        }
        upper_color = table_entry(colors, upper);
        lower_color = table_entry(colors, lower);
        return true;
    });
}

// shadow_x goes in as the wanted width and comes out as the offset; shadow_y is only an output.
// Neither may pass a fifth of its side, or both shrink to a sixth of that side. With equal twips,
// a wish of 10 on a 100 x 40 box passes the width test (20) but not the height test (8), so both
// become 7.
void clsShape::shadow_offsets(DeviceRef device, Long width, Long height, Integer outline_width, Integer& shadow_x,
                              Integer& shadow_y) {
    Single twips_x = 1, twips_y = 1;
    DrawingTwips(device, build(), twips_x, twips_y);
    width = std::abs(width);
    height = std::abs(height);
    // Half the outline lies outside the shape's edge and would hide part of the shadow, so it is
    // added: width 4 and a wish of 3 give 5.
    if (outline_width > 0) shadow_x = rt::CInt(outline_width / 2.0 + shadow_x);
    // Scaled by the ratio of the two twips values, so the vertical offset allows for a device
    // whose axes differ.
    shadow_y = rt::CInt(static_cast<double>(shadow_x) * twips_y / twips_x);
    if (width / 5.0 < shadow_x) {
        shadow_x = rt::CInt(width / 6.0);
        shadow_y = shadow_x;
    }
    if (height / 5.0 < shadow_y) {
        shadow_y = rt::CInt(height / 6.0);
        shadow_x = shadow_y;
    }
    // A tiny box can round to 0; the shadow still moves by at least one unit.
    shadow_x = std::max<Integer>(shadow_x, 1);
    shadow_y = std::max<Integer>(shadow_y, 1);
}

bool clsShape::DrawShadow(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer shape, const std::string& file,
                          Integer style, Integer& shadow_x, Integer& shadow_y, Integer outline_width) {
    return guarded("DrawShadow", [&] {
        const Long color = shadow_color(style);
        shadow_offsets(device, x2 - x1, y2 - y1, outline_width, shadow_x, shadow_y);
        // Only the upper left corner moves, so the shadow ends at the box's own x2 and y2.
        // DrawShape shortens the shape by the same offsets to uncover it.
        return DrawShapeSimple(device, x1 + shadow_x, y1 + shadow_y, x2, y2, shape, file, 1, color, color, 1);
    });
}

bool clsShape::DrawShape(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer shape, const std::string& file,
                         Integer fill_mode, Long fill_color, Long outline_color, Integer outline_width,
                         Integer shadow_style, Integer shadow_width, Long back_color, Integer bevel_width,
                         Long bevel_upper, Long bevel_lower, Integer fade_index, Long fade_color, Integer fade_steps,
                         Integer device_color_bits) {
    return guarded("DrawShape", [&] {
        // The older interface build makes sure the device state exists; the oldest has none.
        if (!build().newer && !build().stateless) SetDeviceColor(device, device_color_bits);
        if (shadow_style >= 1 && shadow_style <= 3) {
            Integer sx = shadow_width, sy = 0;
            DrawShadow(device, x1, y1, x2, y2, shape, file, shadow_style, sx, sy, outline_width);
            // An unfilled shape would let the shadow show through its inside, so it is filled with
            // the background colour instead.
            if (fill_mode == 0) {
                fill_mode = 1;
                fill_color = back_color;
            }
            // Shape and shadow together fill the given box. With offsets of 5 in a box from 0 to
            // 100, the shadow covers 5 to 100 and the shape 0 to 95.
            x2 -= sx;
            y2 -= sy;
        }
        bool result = DrawShapeSimple(device, x1, y1, x2, y2, shape, file, fill_mode, fill_color, outline_color,
                                      outline_width);
        // The fade starts from the fill colour and covers the flat shape just drawn; its result
        // replaces the earlier one.
        if (fade_index > 0)
            result = DrawFade(device, x1, y1, x2, y2, shape, file, fade_index, fill_color, fade_color, fade_steps,
                              outline_color, outline_width);
        // Only shape 22 is bevelled: on a canvas it is the rectangle with square corners, which
        // the bevel's straight edges fit.
        if (bevel_width > 0 && shape == 22)
            result = DrawBevel(device, x1, y1, x2, y2, bevel_width, bevel_upper, bevel_lower);
        return result;
    });
}

bool clsShape::DrawShapeSimple(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer shape,
                               const std::string& file, Integer fill_mode, Long fill_color, Long outline_color,
                               Integer outline_width) {
    return guarded("DrawShapeSimple", [&] {
        SetOutlineWidth(device, outline_width, 1.0f, build());
        const bool pdf = pdf_output();
        // Curve 2 keeps the full sides as corner size, 1 takes rounded_corner and 0 gives square
        // corners; -1 means the shape comes from the file. For PDF only shape 1 is drawn here, so
        // 21 and 22 are read from the file as well.
        Integer curve = -1;
        if (shape == 1) curve = 2;
        else if (!pdf && shape == 21) curve = 1;
        else if (!pdf && shape == 22) curve = 0;
        bool result;
        if (curve < 0) {
            rt::Array<Integer> data;
            // A failed load ends the expression, so FillImage never sees empty data.
            result = LoadSkyloomImage(file, data, shape, build()) &&
                     clsArtwork(build()).FillImage(device, x1, y1, x2, y2, imgShape, data, 0, fill_mode, fill_color,
                                                   outline_color);
        } else {
            result = DrawRoundRect(device, x1, y1, x2, y2, fill_mode, fill_color, outline_color, outline_width, curve);
        }
        if (outline_width > 1) SetOutlineWidth(device, 1, 1.0f, build());
        return result;
    });
}

bool clsShape::DrawRoundRect(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer fill_mode, Long fill_color,
                             Long outline_color, Integer outline_width, Integer curve) {
    return guarded("DrawRoundRect", [&] {
        SetOutlineWidth(device, outline_width, 1.0f, build());
        // At least 2 on each side, so the ratios in rounded_corner and in the PDF scale have no
        // zero divisor. The PDF branch relies on curve 0 not reaching it; DrawShapeSimple sends it
        // curve 2 only.
        Long w = std::max<Long>(std::abs(x2 - x1), 2), h = std::max<Long>(std::abs(y2 - y1), 2);
        if (curve == 0) w = h = 0;
        else if (curve == 1) w = h = rounded_corner(w, h);
        if (pdf_output()) {
            const clsDevice& state = DeviceState();
            plat::PdfDocument& pdf = device.document();
            pdf.save();
            // PDF counts y from the bottom of the page. On a page 800 high, a box from y 100 to
            // 200 has its centre at 50 + (800 - 200) = 650. A circle of radius w / 2, squeezed by
            // h / w, then becomes the ellipse; save and restore keep the transform from later
            // drawing.
            pdf.translate((x1 + x2) / 2.0, h / 2.0 + (state.DeviceHeight() - y2));
            pdf.scale(1, static_cast<double>(h) / w);
            SetPDFColor(pdf, fill_color, 0);
            pdf.arc(0, 0, w / 2.0, 0, 360);
            pdf.fill_stroke();
            SetPDFColor(pdf, outline_color, 0);
            // Painting uses up the path, so the arc is laid again for the outline.
            pdf.arc(0, 0, w / 2.0, 0, 360);
            pdf.stroke();
            pdf.restore();
        } else {
            plat::OutputDevice& canvas = device.canvas();
            PrepareToFill(device);
            canvas.SetForeColor(outline_color);
            canvas.SetFillColor(fill_color);
            // Odd fill modes are solid (0), even ones transparent (1).
            canvas.SetFillStyle(fill_mode % 2 != 0 ? 0 : 1);
            // The corner ellipse is w wide and w high, cut down to the rectangle.
            canvas.Polygon(rounded_outline(x1, y1, x2, y2, w / 2.0, w / 2.0));
            canvas.SetFillStyle(1);
        }
        if (outline_width > 1) SetOutlineWidth(device, 1, 1.0f, build());
        return true;
    });
}

// Two L-shaped polygons that meet along the diagonals of the upper right and lower left corners:
// one covers the top and left edges, the other the right and bottom ones. The inner points lie w
// inside the box, so x1 and y1 must be the smaller coordinates.
bool clsShape::DrawBevel(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer w, Long upper, Long lower) {
    return guarded("DrawBevel", [&] {
        const PointL top[] = {{x1, y1}, {x2, y1}, {x2 - w, y1 + w}, {x1 + w, y1 + w}, {x1 + w, y2 - w}, {x1, y2}};
        const PointL bottom[] = {{x2, y2}, {x2, y1}, {x2 - w, y1 + w}, {x2 - w, y2 - w}, {x1 + w, y2 - w}, {x1, y2}};
        if (!build().newer) {
            OutlineAndFillPolygon(device, top, upper, 0, 1);
            OutlineAndFillPolygon(device, bottom, lower, 0, 1);
            return true;
        }
        auto fill_polygon = [&](std::span<const PointL> points, Long color) {
            return guarded("FillPolygon", [&] { return FillSimpleRegion(device, 6, points, color, 0, 1, 0); });
        };
        fill_polygon(top, upper);
        return fill_polygon(bottom, lower);
    });
}

bool clsShape::pdf_output() const { return build().newer && DeviceState().PDFOutput(); }

// Limits drawing to one strip of the shape until end_band, which must follow before the next strip
// or any unclipped drawing.
void clsShape::clip_band(DeviceRef device, Long x1, Long y1, Long x2, Long y2) {
    // The PDF writer has no device context to clip with.
    if (pdf_output()) plat::raise_not_supported("PDF");
    device.canvas().SetClipBox(x1, y1, x2, y2);
}

void clsShape::end_band(DeviceRef device) { device.canvas().ClearClip(); }

// Draws the whole shape once per band in a flat colour, clipped to that band, so any outline can
// carry a fade. Fade 1 stacks the bands from top to bottom, other values run from left to right.
bool clsShape::DrawFade(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer shape, const std::string& file,
                        Integer fade_index, Long start_color, Long fade_color, Integer fade_steps, Long outline_color,
                        Integer outline_width) {
    return guarded("DrawFade", [&] {
        // Two bands at least, which also keeps the divisions below from a zero or negative count.
        const Integer steps = std::max<Integer>(fade_steps, 2);
        Single r = static_cast<Single>(split(start_color, 0)), g = static_cast<Single>(split(start_color, 8)),
               b = static_cast<Single>(split(start_color, 16));
        // Each band adds one step, and the first has the start colour itself. A channel going from
        // 0 to 100 in 10 steps runs 0, 10 and so on to 90.
        const Single dr = (split(fade_color, 0) - r) / steps, dg = (split(fade_color, 8) - g) / steps,
                     db = (split(fade_color, 16) - b) / steps;
        const Single dx = static_cast<Single>(x2 - x1) / steps, dy = static_cast<Single>(y2 - y1) / steps;
        Single x = static_cast<Single>(x1), y = static_cast<Single>(y1);
        for (Integer band = 1; band <= steps; ++band) {
            if (fade_index == 1) clip_band(device, x1, rt::CLng(y), x2, rt::CLng(y + dy));
            else clip_band(device, rt::CLng(x), y1, rt::CLng(x + dx), y2);
            const Long color = rt::CLng(r) | (rt::CLng(g) << 8) | (rt::CLng(b) << 16);
            DrawShapeSimple(device, x1, y1, x2, y2, shape, file, 1, color, outline_color, 1);
            end_band(device);
            x += dx;
            y += dy;
            // Rounding errors can push a falling channel just below 0, and a negative value would
            // set the high bits of the combined colour.
            r = std::max(0.0f, r + dr);
            g = std::max(0.0f, g + dg);
            b = std::max(0.0f, b + db);
        }
        // The bands were outlined with width 1, so a wider outline is drawn last, unclipped and
        // with fill mode 0, which leaves the fade visible.
        if (outline_width > 1) DrawShapeSimple(device, x1, y1, x2, y2, shape, file, 0, 0, outline_color, outline_width);
        return true;
    });
}

}  // namespace KestBSKObject2
