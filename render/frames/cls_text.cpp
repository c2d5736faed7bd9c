/*
 * Measures text and draws it into boxes on a printer, a picture or a PDF document. ShowVariable
 * lowers the size until the text fits, places the block and calls ShowParagraph, which splits it
 * at line breaks and passes each line to show_line. That method records the line in g_objPDFInfo
 * when a list is set, and otherwise draws it with ShowApiText or ShowVBText. GetTextSize measures
 * with the font now selected on the device, so SetFontStyle has to come first. GetTextWidthAPI
 * works from width tables instead and needs no device.
 */
#include "render/frames/cls_text.h"

#include <cmath>
#include <optional>

#include "platform/output/font_library.h"
#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/generic_module.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

constexpr const char* kLineBreak = "\r\n";

// The eight width tables, by index 2 x bold + 4 x italic + 1 for Arial: even tables
// hold Helvetica's advances, odd ones Times', in 1/1000 em scaled by 0.2446; table 6
// repeats table 2. Control characters and the blank count 68.
plat::FontFace table_face(int table) {
    if (table == 6) table = 2;
    return {table % 2 != 0 ? plat::FontFamily::serif : plat::FontFamily::sans, (table & 2) != 0, (table & 4) != 0};
}

// Entries of the tables that depart from the published advances.
std::optional<Long> table_exception(int table, unsigned char c) {
    struct Row {
        int table;
        const char* chars;
        Long widths[9];
    };
    // Each row pairs nine characters with nine widths by position: in table 1, W is the fifth
    // character and so 231 wide.
    static constexpr Row telling[] = {
        {0, "!0AMWaim.", {68, 136, 163, 204, 231, 136, 54, 204, 68}},
        {1, "!0AMWaim.", {82, 122, 176, 218, 231, 109, 68, 190, 62}},
        {2, "!0AMWaim.", {82, 136, 176, 204, 231, 136, 68, 218, 68}},
        {3, "!0AMWaim.", {82, 122, 176, 231, 245, 122, 68, 204, 62}},
        {5, "!0AMWaim.", {82, 122, 149, 204, 204, 122, 68, 176, 62}},
        {7, "!0AMWaim.", {96, 122, 163, 218, 218, 122, 68, 190, 62}},
    };
    // Tables 4 and 6 borrow the rows of 0 and 2, but the tests further down still need the number
    // that was asked for.
    const int own = table;
    const bool helvetica = table == 0 || table == 4;
    if (table == 6) table = 2;
    if (table == 4) table = 0;
    for (const Row& row : telling)
        if (row.table == table)
            for (int i = 0; i < 9; ++i)
                if (static_cast<unsigned char>(row.chars[i]) == c) return row.widths[i];
    if (helvetica && c == 34) return 70;
    if (helvetica && (c == 39 || c == 96)) return 54;
    // Zero is a real width here; only nullopt sends table_width on to the font metrics.
    if (c >= 147 && c <= 160 && own != 7) return 0;
    // Tables 0 and 4 part only here.
    if (helvetica && (c == 130 || (c >= 236 && c <= 239))) return own == 0 ? 68 : 54;
    return std::nullopt;
}

Long table_width(int table, const plat::FontMetrics& metrics, unsigned char c) {
    if (c <= 32) return 68;
    if (const auto w = table_exception(table, c)) return *w;
    // An advance of 500 gives 122.3, so 122.
    return rt::CLng(metrics.width(c) * 0.2446);
}

}  // namespace

const char* TypeFace::name() const {
    return family == 0 ? "Times New Roman" : family == 2 ? "Arial Narrow" : "Arial";
}

// The high part of the code is the family, the low byte a set of flags. 515 is 2 x 256 + 3: family
// 2 with the two lowest flags set. A family outside 0 to 2 counts as 1, so 1280 (family 5) is
// drawn in Arial.
TypeFace decode_type_face(Integer code) {
    Integer family = static_cast<Integer>(code / 256);
    if (family < 0 || family > 2) family = 1;
    const int low = code & 0xFF;
    return {family, (low & 1) != 0, (low & 2) != 0, (low & 4) != 0, (low & 8) != 0};
}

// One more than the number of line breaks, so empty text counts as one line and a break at the end
// adds an empty last line.
Integer clsText::GetTextLines(const std::string& text) {
    return guarded("GetTextLines", [&] {
        Long lines = 1;
        for (std::size_t p = text.find(kLineBreak); p != std::string::npos; p = text.find(kLineBreak, p + 2)) ++lines;
        return rt::to_integer(lines);
    });
}

// The sign is ignored and codes above 8 fall back to entry 0: -3 gives 1.25 and 12 gives 1.12.
Single clsText::GetLeadingFactor(Integer leading) {
    static constexpr Single factors[] = {1.12f, 1.0f, 1.12f, 1.25f, 1.5f, 1.75f, 2.0f, 0.8f, 0.9f};
    Integer code = static_cast<Integer>(std::abs(leading));
    if (code > 8) code = 0;
    return factors[code];
}

// Sets slightly less than the nominal size: 12 becomes 11.5 on a printer and 11.9 on a picture.
// For PDF nothing happens here, as SetFontStyle picks size and face together through SetPDFFont.
// Older builds ask the device for its kind instead of the shared state.
void clsText::set_size(DeviceRef device, double size) {
    if (!build().newer) {
        device.canvas().SetFontSize(IsPrinterDevice(device) ? size - 0.5 : size - 0.1);
        return;
    }
    switch (DeviceState().OutputType()) {
        case Printout: device.canvas().SetFontSize(size - 0.5); break;
        case View:
        case ViewHTML: device.canvas().SetFontSize(size - 0.1); break;
        case PDF: break;
    }
}

bool clsText::SetFontStyle(DeviceRef device, Integer face_code, Integer size) {
    return guarded("SetFontStyle", [&] {
        if (size < 5) size = 5;
        set_size(device, size);
        const TypeFace face = decode_type_face(face_code);
        // A PDF document has no canvas, so this must return before the canvas is fetched.
        if (pdf_branch()) return SetPDFFont(device.document(), size, face.family, face.bold, face.italic);
        plat::OutputDevice& canvas = device.canvas();
        SetDeviceFontName(canvas, face.name());
        canvas.SetFontBold(face.bold);
        canvas.SetFontItalic(face.italic);
        canvas.SetFontUnderline(face.underline);
        canvas.SetFontTransparent(true);
        // The first set_size acted on the face selected before; here the size is applied again to
        // the new one.
        if (size < 10 || !build().newer) set_size(device, size);
        return true;
    });
}

// Width comes from the text, height from the font and the line count. With a line height of 20,
// leading 1.12 and 3 lines the height is 1.12 x 20 x 2 + 20 = 64.8, rounded to 65; the last line
// gets no leading. The zoom factors apply to a canvas only.
bool clsText::GetTextSize(DeviceRef device, const std::string& text, Long& width, Long& height, Single zoom_x,
                          Single zoom_y, Single leading, Integer lines) {
    return guarded("GetTextSize", [&] {
        // Older builds go on and give empty text the height of a line.
        if (text.empty() && build().newer) {
            width = height = 0;
            return true;
        }
        if (pdf_branch()) {
            const clsDevice& state = DeviceState();
            width = rt::CLng(device.document().stringwidth(text, state.FontHandle(), state.FontHeight()));
            height = state.FontHeight();
        } else {
            plat::OutputDevice& canvas = device.canvas();
            width = rt::CLng(canvas.TextWidth(text));
            height = rt::CLng(canvas.TextHeight("H") / 1.12);
            if (zoom_x != 1 || zoom_y != 1) {
                width = rt::CLng(zoom_x * static_cast<double>(width));
                height = rt::CLng(zoom_y * static_cast<double>(height));
            }
        }
        height = rt::CLng(static_cast<double>(leading) * height * (lines - 1) + height);
        return true;
    });
}

// Adds up table widths per line and returns the widest line, not the total. The result is in table
// units, not device units; fit_width uses it to estimate a character count.
Long clsText::GetTextWidthAPI(const std::string& text, Integer face_code) {
    return guarded("GetTextWidthAPI", [&] {
        // Arial (family 1) takes the odd tables, Times New Roman and Arial Narrow the even ones.
        const TypeFace face = decode_type_face(face_code);
        const int table = (face.bold ? 2 : 0) + (face.italic ? 4 : 0) + (face.family == 1 ? 1 : 0);
        const plat::FontMetrics& metrics = plat::font_metrics(table_face(table));
        Long widest = 0;
        for (const std::string& line : rt::Split(text, kLineBreak)) {
            Long sum = 0;
            for (unsigned char c : line) sum += table_width(table, metrics, c);
            widest = std::max(widest, sum);
        }
        return widest;
    });
}

// A single line is stretched or narrowed to fill its box: from an estimate of its
// count of average characters, then a step wider or narrower where that misses.
void clsText::fit_width(plat::OutputDevice& canvas, const std::string& text, Long box, Integer face_code) {
    // The last width forced on the font. It stays 0 until recreate accepts a value, and recreate
    // ignores anything below 1 because ShowApiText uses width 0 to clear a forced one.
    Long width = 0;
    auto extent = [&] { return canvas.TextWidth(text); };
    auto recreate = [&](Long w) {
        if (w > 0) canvas.SetFontWidth(width = w);
    };
    double e = extent();
    // Within 6 units of the box the natural width is kept.
    if (box - 6 < e && e < box + 6) return;
    const TypeFace face = decode_type_face(face_code);
    const double divisor = (face.family == 1 ? 115 : 105) - (face.italic ? 5 : 0);
    // An upright Arial text of 1100 table units gives 1100 / 115, about 10 characters; in a box
    // 500 wide each is then made 50 wide.
    Long n = rt::CLng(GetTextWidthAPI(text, face_code) / divisor);
    // A very short text can round to 0, which must not reach the division below.
    if (n < 1) n = static_cast<Long>(text.size()) + 1;
    recreate(rt::CLng(static_cast<double>(box) / n));
    e = extent();
    // One step wider at most. If that overshoots, the loop below can take it back, in at most two
    // steps.
    if (box * 0.9 > e) {
        recreate(width + 1);
        e = extent();
    }
    for (int narrowing = 0; narrowing < 2 && e > box + 6; ++narrowing) {
        recreate(width - 1);
        e = extent();
    }
}

bool clsText::ShowApiText(DeviceRef device, const std::string& text, Long x1, Long y1, Long x2, Long y2,
                          Integer alignment, Integer face_code, Long color) {
    return guarded("ShowApiText", [&] {
        plat::OutputDevice& canvas = device.canvas();
        // In a box this low the text is replaced by a line at half height. The font has not been
        // touched yet, so there is nothing to put back.
        if (y2 - y1 < 6) {
            const Long m = (y1 + y2) / 2;
            canvas.Line(x1, m, x2, m, color);
            return true;
        }
        // A font of its own for this text, as high as the box; the device's font is
        // put back afterwards, so the next line is measured as the first was.
        const double size = canvas.FontSize();
        const double cell = canvas.TextHeight("H");
        // Text height is taken to grow in step with the font size: size 12 with a height of 20, in
        // a box from 100 to 139, gives 12 x 40 / 20 = 24.
        if (cell > 0) canvas.SetFontSize(size * (y2 - y1 + 1) / cell);
        // fit_width must start from the natural width, not one left by an earlier text.
        canvas.SetFontWidth(0);
        if (text.find(kLineBreak) == std::string::npos) fit_width(canvas, text, x2 - x1, face_code);
        canvas.SetForeColor(color);
        // Measured after fitting, so centring and right alignment use the width really drawn.
        const double w = canvas.TextWidth(text);
        const double x = alignment == 1 ? (x1 + x2 - w) / 2 : alignment == 2 ? x2 - w : x1;
        canvas.SetCurrentX(x);
        canvas.SetCurrentY(y1);
        canvas.Print(text);
        canvas.SetFontWidth(0);
        canvas.SetFontSize(size);
        return true;
    });
}

bool clsText::ShowVBText(DeviceRef device, const std::string& text, Long x, Long y, Long color) {
    return guarded("ShowVBText", [&] {
        // These builds draw everything on the canvas, so the shared device state is not consulted.
        if (!build().newer) {
            plat::OutputDevice& canvas = device.canvas();
            canvas.SetFillStyle(0);
            canvas.SetCurrentX(x);
            canvas.SetCurrentY(y);
            canvas.SetForeColor(color);
            canvas.Print(text);
            return true;
        }
        const clsDevice& state = DeviceState();
        if (state.PDFOutput()) {
            plat::PdfDocument& pdf = device.document();
            SetPDFColor(pdf, color, 0);
            // y is the top of the line, while PDF wants the baseline counted from the bottom of
            // the page. With a page height of 800, a font height of 20 and y 100, that is 800 -
            // (18 + 100) = 682.
            const Long baseline = rt::CLng(state.DeviceHeight() - (state.FontHeight() * 0.9 + y));
            pdf.show_xy(text, x, baseline);
            return true;
        }
        plat::OutputDevice& canvas = device.canvas();
        canvas.SetForeColor(color);
        if (state.OutputType() == Printout) {
            canvas.SetFontTransparent(true);
            canvas.SetFillStyle(0);
        }
        canvas.SetCurrentX(x);
        canvas.SetCurrentY(y);
        canvas.Print(text);
        return true;
    });
}

void clsText::show_line(DeviceRef device, const std::string& line, Long x, Long y, Long right, Long bottom, bool api,
                        Long alignment, Integer face, Long color, Integer size) {
    // While a list is set nothing is drawn, whatever the api flag says; shadow copies are recorded
    // as lines of their own.
    if (g_objPDFInfo) {
        g_objPDFInfo->AddText(line, x, y, right, bottom, color, face, size, static_cast<Integer>(alignment));
        return;
    }
    if (api) ShowApiText(device, line, x, y, right, bottom, static_cast<Integer>(alignment), face, color);
    else ShowVBText(device, line, x, y, color);
}

// Spreads the lines evenly from y1 over the height of the box. ShowVariable passes its leading
// this way, as a box height: for 3 lines of height 20 at leading 1.5 it passes 80, and (80 - 20) /
// 2 gives back a step of 30.
bool clsText::ShowParagraph(DeviceRef device, const std::string& text, Long x1, Long y1, Long x2, Long y2, Long color,
                            Integer size, Long face_code, Long alignment, Single zoom_x, Single zoom_y,
                            bool device_is_color) {
    return guarded("ShowParagraph", [&] {
        const bool newer = build().newer;
        // The older interface build makes sure the device state exists; the oldest has none.
        if (!newer && !build().stateless) SetDeviceColor(device, 0);
        if (newer ? DeviceState().OutputType() == Printout : IsPrinterDevice(device)) {
            device.canvas().SetDrawMode(13);
            device.canvas().SetDrawStyle(0);
        }
        // Zoomed text goes through ShowApiText, which fits each line to its measured box. Newer
        // builds do this for the View output only.
        const bool api = (!newer || DeviceState().OutputType() == View) && (zoom_x != 1 || zoom_y != 1);
        const Integer face = rt::to_integer(face_code);
        SetFontStyle(device, face, size);
        const Long box_w = std::abs(x2 - x1), box_h = std::abs(y2 - y1);
        // Empty text still leaves the font selected on the device.
        if (text.empty()) return true;
        Long unused = 0, h = 0;
        GetTextSize(device, "H", unused, h, zoom_x, zoom_y, 1, 1);
        const std::vector<std::string> lines = rt::Split(text, kLineBreak);
        const Long n = static_cast<Long>(lines.size());
        double step = h;
        if (n > 1) {
            const double spread = static_cast<double>(box_h - h) / (n - 1);
            // A step under half a line would make the text unreadable, so full line height is used
            // and the text may run past the box. Five lines of height 20 in a box of 40 would get
            // 5, and get 20 instead.
            step = h / 2.0 > spread ? h : spread;
        }
        Long dx = 0, dy = 0;
        const bool shadow = device_is_color && decode_type_face(face).shadow;
        if (shadow) {
            // For a line height of 40 the offsets are 2 and 1; small fonts still get one unit each
            // way.
            dx = std::max<Long>(1, rt::CLng(h * 0.055));
            dy = std::max<Long>(1, rt::CLng(h * 0.035));
        }
        double y = y1;
        for (const std::string& line : lines) {
            Long w = 0, lh = 0;
            // Each line is measured alone, so it is aligned by its own width.
            GetTextSize(device, line, w, lh, zoom_x, zoom_y, 1, 1);
            const Long top = rt::CLng(y);
            Long x = alignment == 1 ? x1 + (box_w - w) / 2 : alignment == 2 ? x2 - w : x1;
            // The shadow goes first, so the text itself lies on top of it.
            if (shadow) {
                if (api) show_line(device, line, x + dx, top + dy, x + w + dx, top + h + dy, true, alignment, face, color, size);
                else show_line(device, line, x + dx, top + dy, x + w + dx, top + h + dy, false, alignment, face, 0x404040, size);
            }
            show_line(device, line, x, top, x + w, top + h, api, alignment, face, color, size);
            y = rt::CLng(y + step);
        }
        return true;
    });
}

bool clsText::ShowVariable(DeviceRef device, const std::string& text, Long x1, Long y1, Long x2, Long y2, Long color,
                           Integer size, Integer face, Integer alignment, Integer leading, Single zoom_x,
                           Single zoom_y, bool device_is_color) {
    return guarded("ShowVariable", [&] {
        // Keeps the size in a range that the loop below can lower step by step.
        size = std::clamp<Integer>(size, 5, 100);
        const Long box_w = std::abs(x2 - x1), box_h = std::abs(y2 - y1);
        bool centring = true;
        // Alignments 3 to 5 mean the same as 0 to 2 but keep the text at the top of the box: 5 is
        // right aligned without centring.
        if (alignment > 2) {
            alignment = static_cast<Integer>(alignment - 3);
            centring = false;
        }
        if (alignment < 0 || alignment > 2) alignment = 1;
        const Integer n = GetTextLines(text);
        SetFontStyle(device, face, size);
        // A single line keeps a margin of 5 percent: in a box 200 wide it must stay under 190.
        const Long limit = n == 1 ? rt::CLng(box_w * 0.95) : box_w;
        const Single factor = GetLeadingFactor(leading);
        Long w = 0, t = 0;
        // Shrinks by one until width and height fit, but no text is shrunk below 8: size 9 may
        // still drop once, while 8 and less stop at once. Text that is still too large is drawn as
        // it is.
        for (;;) {
            if (pdf_branch()) {
                clsDevice& state = DeviceState();
                // GetTextSize reads the line height from this state, so it must follow the size or
                // the loop would measure the old height.
                state.SetFontHeight(rt::CInt(size * static_cast<double>(state.ZoomY())));
                device.document().setfont(state.FontHandle(), (size - 0.5) * static_cast<double>(state.ZoomY()));
            } else {
                device.canvas().SetFontSize(size);
            }
            GetTextSize(device, text, w, t, zoom_x, zoom_y, factor, n);
            if ((w < limit && t < box_h) || size < 9) break;
            --size;
        }
        // The loop set bare sizes, so the device's own correction is applied now and the text
        // measured again with the font that will be drawn.
        SetFontStyle(device, face, size);
        GetTextSize(device, text, w, t, zoom_x, zoom_y, factor, n);
        Long top = y1;
        if (centring) {
            // Several lines are centred as one block and then aligned inside it. In a box from 0
            // to 200 with a widest line of 120, the block runs from 40 to 160. A single line keeps
            // the full box.
            if (n > 1) {
                x1 = x1 + (box_w - w) / 2;
                x2 = x1 + w;
            }
            top = y1 + (box_h - t) / 2;
        }
        // The bottom is top + t, not the box's y2, because ShowParagraph derives the line step
        // from this height.
        return ShowParagraph(device, text, x1, top, x2, top + t, color, size, face, alignment, zoom_x, zoom_y,
                             device_is_color);
    });
}

}  // namespace KestBSKObject2
