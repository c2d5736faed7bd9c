/*
 * Draws a text item: its fields are filled, its box is adjusted if that changed the text, and its
 * lines are spread over the box height and drawn one by one. DrawTextItem hands over to
 * DrawTextLines, which places each line and passes it to draw_one_line; that one prints at a
 * point, fits the text to a width or draws a mere rule. The routines communicate through the
 * shared item box, ItemColor and FittedLogFont, and the box is overwritten line by line. The font
 * must be selected before anything is measured.
 */
#include "presentation/gallery/drawing/text_items.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/drawing/gdi_canvas.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "runtime/strings.h"

namespace gallery {

rt::Long TextExtent[2] = {0, 0};

namespace {

using rt::Long;

// Measures with the same face, weight, slant, height and width that DrawFittedText later draws
// with, so both agree.
double fitted_width(const std::string& text) {
    return FittedTextWidth(text, FittedLogFont.lfFaceName, FittedLogFont.lfWeight >= 700, FittedLogFont.lfItalic != 0,
                           FittedLogFont.lfHeight, FittedLogFont.lfWidth);
}

void draw_one_line(const std::string& line, Integer dx, Integer dy, Integer alignment, Integer style, Integer print_black) {
    const Integer x = static_cast<Integer>(ItemX1 + dx), y0 = static_cast<Integer>(ItemY1 + dy);
    // The replacement colour stays in ItemColor after the call, so later lines use it too.
    if ((ColorDevice != -1 && ItemColor != 1) || (Printing && print_black)) ItemColor = 10;
    Surface().SetFillStyle(1);
    if (!UseTypefaceWidths) {
        PrintTextAt(line, x, y0);
        return;
    }
    const Integer right = static_cast<Integer>(ItemX2 + dx), bottom = static_cast<Integer>(ItemY2 + dy);
    // A box less than 6 pixels high is too low for letters and gets a horizontal line at
    // mid-height: from 100 to 105 it lies at 102.
    if (bottom - y0 >= 6) {
        DrawFittedText(line, x, y0, right, bottom, alignment, style);
        return;
    }
    DrawColor = DeviceColor(ItemColor);
    const Integer m = static_cast<Integer>((y0 + bottom) / 2);
    DrawLineOrBox(x, m, right, m, DrawColor, 0);
}

}  // namespace

// The sign is ignored, so 3 and -3 both give 1.25. Codes above 8, among them an ItemFill over 255,
// take the default 1.12.
rt::Single LineSpacingFactor(Integer code) {
    static const rt::Single factors[] = {1.12f, 1.0f, 1.12f, 1.25f, 1.5f, 1.75f, 2.0f, 0.8f, 0.9f};
    // The absolute value is taken in full width: -32768 has none in 16 bits.
    const int c = std::abs(int{code});
    return c > 8 ? factors[0] : factors[c];
}

// Spreads the lines so that the last one ends at the bottom of the box: three lines of 20 in a box
// of 100 lie 40 apart. If they would overlap by more than half a line, they go one line height
// apart and may leave the box: a height of 30 gives 5, so 20 is used. A single line returns early,
// before the division by lines - 1.
double line_pitch(Integer lines, Integer boxH, Integer lineH) {
    if (lines <= 1) return lineH;
    const double pitch = double(boxH - lineH) / (lines - 1);
    return lineH / 2.0 > pitch ? lineH : pitch;
}

void DrawTextItem(std::string text) {
    std::string t = text;
    const Integer style = ItemStyle, size = ItemSize, alignment = ItemSpecial;
    Integer print_black = ItemFill > 255 ? -1 : 0;
    if (ShowVariable) FillTextVariables(t);
    SetTextFont(style, size);
    // Text without filled fields keeps the box it came with.
    if (t != text) {
        Integer w = 0, h = 0;
        if (UseTypefaceWidths) {
            MeasureTableText(t, style, size, w, h);
        } else {
            MeasureDeviceText(text, w, h);
            h = 0;
        }
        if (alignment == 0) ItemX2 = static_cast<Integer>(ItemX1 + w);
        if (alignment == 1) {
            // The alignment decides which part of the box stays put: the left edge for 0, the
            // centre for 1, the right edge for 2. A box from 100 to 200 and a width of 60 give 120
            // to 180 when centred.
            ItemX1 = static_cast<Integer>((ItemX1 + ItemX2) / 2 - w / 2);
            ItemX2 = static_cast<Integer>(ItemX1 + w);
        }
        if (alignment == 2) ItemX1 = static_cast<Integer>(ItemX2 - w);
        // The height changes just when a value brought in or removed a line break. Three lines of
        // 20 with ItemFill 3 take 1.25 x 40 + 20 = 70.
        const Integer n = CountTextLines(t);
        if (n != CountTextLines(text))
            // fault: (n - 1) x h is taken in full: in 16 bits a text past 32767 pixels of lines
            // overflows, an error that stops the page.
            ItemY2 = nearest(ItemY1 + LineSpacingFactor(ItemFill) * (double(n - 1) * h) + h);
    }
    Integer kind = 8;
    DrawTextLines(t, ItemX1, ItemX2, alignment, style, size, print_black, kind);
}

// x1 and x2 are copies on purpose: DrawTextItem passes ItemX1 and ItemX2, which the loop
// overwrites and restores from them for each line.
void DrawTextLines(std::string& text, Integer x1, Integer x2, Integer alignment, Integer style, Integer /*size*/,
                   Integer& print_black, Integer& kind) {
    plat::PainterCanvas& s = Surface();
    if (Printing) {
        s.SetDrawMode(13);
        s.SetDrawStyle(0);
    }
    // The box height has to be taken here, before the loop starts changing ItemY1 and ItemY2.
    const Integer boxH = static_cast<Integer>(std::abs(ItemY2 - ItemY1)), boxW = static_cast<Integer>(std::abs(x2 - x1));
    Integer lineW = 0, lineH = 0;
    MeasureDeviceText("H", lineW, lineH);
    const double pitch = line_pitch(CountTextLines(text), boxH, lineH);
    // Kept as a fraction and rounded per line, so rounding errors do not add up down the page.
    double y = ItemY1;
    std::vector<std::string> lines = rt::Split(text, "\r\n");
    if (lines.empty()) lines.emplace_back();
    for (const std::string& line : lines) {
        ItemX1 = x1;
        ItemX2 = x2;
        Integer w = 0, h = 0;
        MeasureDeviceText(line, w, h);
        // A line wider than the box gives a negative difference and sticks out on both sides.
        if (alignment == 1) ItemX1 = static_cast<Integer>(ItemX1 + (boxW - w) / 2);
        if (alignment == 2) ItemX1 = static_cast<Integer>(ItemX2 - w);
        if (UseTypefaceWidths) ItemX2 = static_cast<Integer>(ItemX1 + w);
        ItemY1 = nearest(y);
        if (kind == 8 && Printing && FrameLayout == 3) ItemY1 = nearest(ItemY1 + lineH * 0.06);
        ItemY2 = static_cast<Integer>(ItemY1 + lineH);
        // The shadow is drawn first so that the text lies over it. Its offset is at least one
        // pixel each way; a text height of 40 gives 2 across and 1 down.
        if ((style % 256) & 8 && ColorDevice == -1) {
            const double hH = DeviceTextHeight(CurrentSurface());
            const Integer dx = std::max<Integer>(1, nearest(hH * 0.055)), dy = std::max<Integer>(1, nearest(hH * 0.035));
            const Integer colour = ItemColor;
            ItemColor = 8;
            draw_one_line(line, dx, dy, alignment, style, print_black);
            // Puts back the text's own colour, which the shadow pass replaced.
            ItemColor = colour;
        }
        draw_one_line(line, 0, 0, alignment, style, print_black);
        y += pitch;
    }
}

// Fits a single line to the box by changing the average character width of the font. Text with
// line breaks is drawn at its natural width and leaves TextExtent unchanged.
void DrawFittedText(const std::string& text, Integer x1, Integer y1, Integer x2, Integer y2, Integer alignment,
                    Integer style) {
    DrawColor = DeviceColor(ItemColor);
    FittedLogFont.lfHeight = y2 - y1 + 1;
    // Width 0 asks for the font's natural proportions, which are kept if the text comes within 6
    // pixels of the box width.
    FittedLogFont.lfWidth = 0;
    const Integer boxW = static_cast<Integer>(x2 - x1);
    if (text.find("\r\n") == std::string::npos) {
        double m = fitted_width(text);
        if (!(boxW - 6 < m && m < boxW + 6)) {
            const Long units = TableTextWidth(text, style);
            double d = style / 256 == 1 ? 115 : 105;
            if ((style % 256) & 2) d -= 5;
            double a = units / d;
            if (a <= 0) a = rt::Len(text);
            // With 2100 table units and d at 105, a is 20, so a box 200 wide gets character width
            // 10.
            if (a > 0 && nearest(boxW / a) > 0) FittedLogFont.lfWidth = nearest(boxW / a);
            m = fitted_width(text);
            // Whole-number widths make coarse steps, so the guess is corrected by one upwards if
            // the text fills under 90 percent, then by one downwards up to twice if it overshoots.
            // It stops at 1, since 0 would bring back the natural width.
            if (boxW * 0.9 > m) ++FittedLogFont.lfWidth, m = fitted_width(text);
            for (int pass = 0; pass < 2; ++pass)
                if (m > boxW + 6 && FittedLogFont.lfWidth - 1 > 0) --FittedLogFont.lfWidth, m = fitted_width(text);
        }
        // The measured extent: the width, and the cell height the font was made for.
        TextExtent[0] = static_cast<Long>(std::lround(m));
        TextExtent[1] = FittedLogFont.lfHeight;
    }
    (void)y2;
    DrawStretchedText(CurrentSurface(), text, FittedLogFont.lfFaceName, FittedLogFont.lfWeight >= 700,
                      FittedLogFont.lfItalic != 0, FittedLogFont.lfUnderline != 0, FittedLogFont.lfHeight,
                      FittedLogFont.lfWidth, x1, y1, x2, alignment, DrawColor);
}

void PrintTextAt(const std::string& text, Integer x, Integer y) {
    plat::PainterCanvas& s = Surface();
    s.SetCurrentX(x);
    s.SetCurrentY(y);
    // fault: a colour index outside the table (0 to 150) reads past it, an error that stops the
    // printed page; it takes the nearest colour of the table.
    s.SetForeColor(Printing ? ColorTable(std::clamp<Integer>(ItemColor, 0, 150)) : DeviceColor(ItemColor));
    DeviceText(CurrentSurface(), text);
}

}  // namespace gallery
