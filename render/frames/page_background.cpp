/*
 * Paints what lies around a frame's items, on a device canvas or straight into a PDF document.
 * Each public drawing routine runs its body through the guard below, which ties failures to one
 * shared error object and a routine name. The canvas routines take positions in the canvas's own
 * units, with y growing downward, while the PDF routine works with y growing upward. Stamp text is
 * measured in the current font, so the font has to be set before a stamp is placed.
 */
#include "render/frames/page_background.h"

#include <cmath>

#include "libs/util/error/cls_error.h"
#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "render/core/guarded.h"
#include "render/frames/cls_text.h"
#include "render/frames/generic_module.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

// Built on first use and then shared by the drawing routines, so they all hand the same error
// object to the guard.
KestError::clsError& control_error() {
    static KestError::clsError error;
    return error;
}

// The result type follows the body, so the return statements inside a guarded lambda must agree on
// one type.
template <class Body>
auto guarded(const std::string& routine, Body&& body) -> decltype(body()) {
    return run_guarded(control_error(), routine, std::forward<Body>(body));
}

// Packs red into the low byte, then green, then blue. Parts are capped at 255 but not raised to 0,
// so callers must pass none below zero: (300, 16, 0) gives 255 + 4096 = 4351.
Long rgb(double r, double g, double b) {
    auto part = [](double v) { return std::min<Long>(255, rt::CLng(v)); };
    return part(r) | (part(g) << 8) | (part(b) << 16);
}

void draw_gradient(plat::OutputDevice& d, Long c1, Long c2, Integer effect, Long w, Long h) {
    double r = c1 & 0xFF, g = (c1 >> 8) & 0xFF, b = (c1 >> 16) & 0xFF;
    // The nested boxes of effect 3 move in over 40% of the width from either side, which leaves an
    // innermost box about a fifth as wide as the canvas.
    const Long extent = effect == 1 ? h : effect == 2 ? w : rt::CLng(w * 0.4);
    const GradientBands bands = gradient_bands(extent);
    const Integer band = bands.band;
    // Change of colour per band: red going from 200 to 50 in 30 steps falls by 5 a band.
    const double dr = ((c2 & 0xFF) - r) / bands.steps, dg = (((c2 >> 8) & 0xFF) - g) / bands.steps,
                 db = (((c2 >> 16) & 0xFF) - b) / bands.steps;
    // Effects 1 and 2 paint with lines, so the pen must be as wide as a band for neighbouring
    // strokes to meet. Effect 3 fills boxes and needs no wide pen.
    if (effect != 3) {
        d.SetDrawWidth(band);
        d.SetDrawStyle(6);
    }
    // The end colour goes down first, so whatever the strokes of effects 1 and 2 leave bare at the
    // far edge shows it.
    d.Line(0, 0, w, h, c2, plat::LineShape::filled_box);
    // Runs after a band is drawn, so the first one has exactly the start colour. The floor at zero
    // is what rgb relies on.
    auto advance = [&] {
        r = std::max(0.0, r + dr);
        g = std::max(0.0, g + dg);
        b = std::max(0.0, b + db);
    };
    if (effect == 1) {
        for (Long y = 0; y <= h - band; y += band, advance()) d.Line(0, y, w, y, rgb(r, g, b));
    } else if (effect == 2) {
        d.SetClipBox(0, 0, w, h);
        for (Long x = 0; x <= w - band; x += band, advance()) d.Line(x, 0, x, h, rgb(r, g, b));
        d.ClearClip();
    } else {
        // Scales the vertical step to the canvas's shape: with a band of 20 on 1500 by 900, the
        // boxes move in 12 at top and bottom. Width and height shrink by twice the step because
        // both sides move.
        const Long dy = rt::CLng(static_cast<double>(band) / w * h);
        Long top = 0, bw = w, bh = h;
        for (Long x = 0; x <= rt::CLng(w * 0.4); x += band, advance()) {
            d.Line(x, top, x + bw, top + bh, rgb(r, g, b), plat::LineShape::filled_box);
            top += dy;
            bw -= 2 * band;
            bh -= 2 * dy;
        }
    }
    d.SetDrawStyle(0);
    d.SetDrawWidth(1);
}

// Alignment 0 starts the text at x1, 1 centres it and any other value ends it at x2. Between 0 and
// 1000, a text 200 wide starts at 0, 400 or 800. With above set, the text height is taken off so
// that the text ends at y_above.
void print_stamp(plat::OutputDevice& d, const std::string& text, int alignment, Long x1, Long x2, double y_above,
                 Long y_below, bool above) {
    const double tw = d.TextWidth(text), th = d.TextHeight(text);
    const double x = alignment == 0 ? x1 : alignment == 1 ? rt::CLng((x1 + x2) / 2 - tw / 2) : x2 - tw;
    d.SetCurrentX(x);
    d.SetCurrentY(above ? y_above - th : y_below);
    d.Print(text);
}

// Takes 1 as the line width between calls: another width is set for this outline and then put back
// to 1, not to what was there before.
void pdf_rect(plat::PdfDocument& pdf, double x1, double y1, double x2, double y2, double width) {
    if (width != 1) pdf.setlinewidth(width);
    pdf.moveto(x1, y1);
    pdf.lineto(x2, y1);
    pdf.lineto(x2, y2);
    pdf.lineto(x1, y2);
    pdf.lineto(x1, y1);
    pdf.stroke();
    if (width != 1) pdf.setlinewidth(1);
}

// The writer's boxed line of text: one line in the current font, placed in its box by the
// mode ("left", "right" or "center").
void show_boxed(plat::PdfDocument& pdf, std::string_view text, double x, double y, double width, double height,
                std::string_view mode, std::string_view) {
    if (text.empty()) return;
    // The current font is the one the library last set, which the device state holds.
    const clsDevice& state = DeviceState();
    const int font = state.FontHandle();
    const double size = state.FontHeight();
    const double text_width = pdf.stringwidth(text, font, size);
    double left = x;
    if (mode == "right") left = x + width - text_width;
    else if (mode == "center") left = x + (width - text_width) / 2;
    // The line sits in the middle of its box, by the height of its capitals.
    pdf.show_xy(text, left, y + (height - pdf.get_value("capheight", font) * size) / 2);
}

}  // namespace

// Aims at 30 bands but keeps them at least 4 wide, and then the step count may be fractional: 600
// gives bands of 20 in 30 steps, 90 gives bands of 4 in 22.5 steps.
GradientBands gradient_bands(Long extent) {
    Integer band = rt::CInt(extent / 30.0);
    double steps = 30;
    if (band < 4) {
        band = 4;
        steps = extent / 4.0;
    }
    return {band, steps};
}

bool DrawBackColor(DeviceRef device, Long color1, Long color2, Integer effect, const RenderBuild& build) {
    return guarded(build.source("clsControl", "DrawBackColor"), [&] {
        // A printer gets no background, and that counts as success.
        if (IsPrinterDevice(device)) return true;
        if (effect < 0 || effect > 3) effect = 0;
        plat::OutputDevice& d = device.canvas();
        const Long w = rt::CLng(d.ScaleWidth()), h = rt::CLng(d.ScaleHeight());
        if (effect == 0) d.Line(0, 0, w, h, color1, plat::LineShape::filled_box);
        else draw_gradient(d, color1, color2, effect, w, h);
        return true;
    });
}

bool PrintPageBorder(DeviceRef device, Long width, Long height, Long ox, Long oy,
                     const KestBSKRead::FrameProperties& props, const PageStamps& stamps, Integer style,
                     const RenderBuild& build) {
    return guarded(build.source("clsControl", "PrintPageBorder"), [&] {
        plat::OutputDevice& d = device.canvas();
        if (props.text("FrameLayout") == "Two") height *= 2;
        d.SetForeColor(0);
        d.SetDrawWidth(1);
        // 14.4 twips are a hundredth of an inch, so at 2.4 twips a pixel the unit is 6 pixels.
        Integer unit = rt::CInt(14.4 / d.TwipsPerPixelX());
        const Long x1 = ox, y1 = oy, x2 = ox + width, y2 = oy + height;
        if (props.number("ShowBorder") != 0) {
            // fault: a box drawn with the fill style as found is filled solid when an earlier
            // drawing on the same printer left it so, which blacks out the page under its items;
            // the border is drawn as an outline and the fill style put back.
            auto outline = [&](Long a, Long b, Long c, Long e) {
                const Integer fill = d.FillStyle();
                d.SetFillStyle(1);
                d.SetDrawWidth(unit);
                d.Line(a, b, c, e, 0, plat::LineShape::box);
                d.SetFillStyle(fill);
            };
            switch (style) {
                case 1: outline(x1, y1, x2, y2); break;
                // The outline lambda captures unit by reference, so the new value must be set
                // before the call to take effect.
                case 2: unit = static_cast<Integer>(3 * unit); outline(x1, y1, x2, y2); break;
                case 3:
                    outline(x1, y1, x2, y2);
                    unit = static_cast<Integer>(3 * unit);
                    outline(x1 + unit, y1 + unit, x2 - unit, y2 - unit);
                    break;
                case 4:
                    // Style 4 has no sides. With a unit of 6 it fills 0 to 6 and 15 to 30 below
                    // the top edge, and the last 12 above the bottom edge.
                    d.Line(x1, y1, x2, y1 + unit, 0, plat::LineShape::filled_box);
                    d.Line(x1, rt::CLng(y1 + 2.5 * unit), x2, y1 + 5 * unit, 0, plat::LineShape::filled_box);
                    d.Line(x1, y2 - 2 * unit, x2, y2, 0, plat::LineShape::filled_box);
                    break;
                default: break;
            }
        }
        if (props.number("ShowPageNumber") != 0) {
            // The company line is printed at size 11 before the size drops to 9 for page and date,
            // since each stamp is measured as it is printed.
            clsText().SetFontStyle(device, rt::to_integer(props.number("PageFontStyle")), 11);
            print_stamp(d, stamps.company, 1, x1, x2, y1, y2, true);
            d.SetFontSize(9);
            print_stamp(d, stamps.page, 2, x1, x2, y1, y2, false);
            print_stamp(d, stamps.date, 0, x1, x2, y1, y2, false);
        }
        return true;
    });
}

Integer SetColor(Integer index) {
    if (index < 0) return 1;
    if (index > 80) return 10;
    return index;
}

bool DrawPDFPageBorder(plat::PdfDocument& pdf, const KestBSKRead::FrameProperties& props, Long pw, Long ph,
                       const PageStamps& stamps, Integer style, Single s) {
    return guarded(std::string("KestUISKObject2.PDFModule.DrawPDFPageBorder()"), [&] {
        if (props.number("ShowPageNumber") != 0) {
            // Must come before the boxed lines, which read font and size from the device state.
            clsText().SetFontStyle(DeviceRef(pdf), rt::to_integer(props.number("PageFontStyle")), 9);
            show_boxed(pdf, stamps.company, 0, ph + 20.0 * s, pw, 10.0 * s, "center", "");
            show_boxed(pdf, stamps.date, 0, 10.0 * s, pw, 10.0 * s, "left", "");
            show_boxed(pdf, stamps.page, 0, 10.0 * s, pw, 10.0 * s, "right", "");
        }
        double unit = 0.75 * s;
        // At scale 1 a 540 by 720 page gives x from 1 to 539, top 735 and bottom 20.
        const Long x1 = rt::CLng(s), x2 = rt::CLng(pw - s), top = rt::CLng(ph + 15 * s), bottom = rt::CLng(20 * s);
        // Tested after the stamps, which are drawn even when the border is off.
        if (props.number("ShowBorder") == 0) return true;
        switch (style) {
            case 1: pdf_rect(pdf, x1, top, x2, bottom, unit); break;
            case 2: pdf_rect(pdf, x1, top, x2, bottom, 3 * unit); break;
            case 3:
                pdf_rect(pdf, x1, top, x2, bottom, unit);
                unit *= 3;
                pdf_rect(pdf, rt::CLng(x1 + unit), rt::CLng(top + unit), rt::CLng(x2 - unit), rt::CLng(bottom - unit), unit);
                break;
            case 4:
                // Equal top and bottom collapse the rectangle into a horizontal rule, so style 4
                // is three rules without sides.
                pdf_rect(pdf, x1, top, x2, top, 3 * unit);
                pdf_rect(pdf, x1, rt::CLng(top + 3.5 * unit), x2, rt::CLng(top + 3.5 * unit), unit);
                pdf_rect(pdf, x1, rt::CLng(bottom - unit), x2, rt::CLng(bottom - unit), 2 * unit);
                break;
            default: break;
        }
        return true;
    });
}

}  // namespace KestBSKObject2
