/*
 * Draws a frame by walking its items kind by kind, copying each into the shared Item fields and
 * calling the routine for its kind. Those routines take no geometry as arguments: they read the
 * Item fields and often change them as working values, so the fields must be loaded afresh for
 * each item. Kinds are drawn in a fixed order, with texts last so that they lie over everything
 * else. Boxes, the notice for a graph that cannot be shown and the fitting of variable texts are
 * worked out here, while other kinds are handed on.
 */
#include "presentation/gallery/drawing/item_dispatch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/artwork_items.h"
#include "presentation/gallery/drawing/fonts.h"
#include "presentation/gallery/drawing/line_shape_items.h"
#include "presentation/gallery/drawing/page_background.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/drawing/text_items.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"

namespace gallery {

namespace {

void load_item(Integer i) {
    ItemX1 = FrameX1(i);
    ItemY1 = FrameY1(i);
    ItemX2 = FrameX2(i);
    ItemY2 = FrameY2(i);
    ItemColor = FrameCL(i);
    ItemFill = FrameFill(i);
    ItemSize = FrameSIZ(i);
    ItemStyle = FrameSTY(i);
    ItemSpecial = FrameSpcl(i);
    ItemField1 = FrameFld1(i);
    ItemField2 = FrameFld2(i);
}

// `rank` is the item's place within its own kind, counted from 1, and finds its string. Variable
// texts past 300 and plain texts past 600 are drawn as empty strings.
void draw_item(Integer kind, Integer rank) {
    switch (kind) {
        case 1: DrawShapeItem(); break;
        case 2: DrawLineItem(ItemColor, 2); break;
        case 4: DrawOldArtworkItem(); break;
        case 5: DrawGraphItem(); break;
        case 6: DrawBoxItem(); break;
        case 7: DrawVariableItem(rank <= 300 ? VarText(rank) : std::string()); break;
        case 8: DrawTextItem(rank <= 600 ? ItemText(rank) : std::string()); break;
        case 9: DrawArtworkItem(); break;
        default: break;
    }
}

void draw_kind(Integer k) {
    if (k < 1 || k > KindCount) return;
    // A kind ends where the next begins, so KindStart needs an entry after the last kind. Starts
    // of 12 and 15 give items 12 to 14 with ranks 1 to 3.
    for (Integer i = KindStart(k); i < KindStart(k + 1); ++i) {
        load_item(i);
        if (Printing) Surface().SetFontTransparent(true);
        draw_item(k, static_cast<Integer>(i - KindStart(k) + 1));
    }
}

// One box of the working fields, with its decoration.
void draw_one_box(Integer shade) {
    const rt::Long outline = ColorTable(10);
    // fault: a colour index outside the table (0 to 150) reads past it, an error that stops the
    // page; it takes the nearest colour of the table.
    DrawColor = ColorTable(std::clamp<Integer>(ItemColor, 0, 150));
    // The edge takes the item's colour only on a colour screen; in print or without colour it is
    // entry 10 of the table.
    const rt::Long edge = Printing || ColorDevice != -1 ? ColorTable(10) : DrawColor;
    // The depth of the decoration is 0.8% of the page width, 6 pixels on a page 720 wide, and
    // never less than 1.
    const Integer dx = std::max<Integer>(1, nearest(PageSize[0] * 0.008));
    const Integer dy = std::max<Integer>(1, nearest(dx * PixelAspect));
    // A shadow: strips along the right and bottom edges, after which the box shrinks by the same
    // amounts so that the whole stays inside the item's bounds.
    if (ItemStyle == 1) {
        DrawLineOrBox(ItemX2 - dx, ItemY1 + dy, ItemX2, ItemY2, outline, 2);
        DrawLineOrBox(ItemX1 + dx, ItemY2 - dy, ItemX2, ItemY2, outline, 2);
        ItemX2 = static_cast<Integer>(ItemX2 - dx);
        ItemY2 = static_cast<Integer>(ItemY2 - dy);
    } else if (ItemStyle == 2) {
        // A raised block: a slanted top face and right face built line by line, with the front
        // moved down and in to make room. With dx and dy both 6, the top row starts at ItemX1 + 6
        // and each row below starts one pixel further left.
        const double r = double(dx) / dy, r2 = double(dy) / dx;
        for (Integer i = 0; i < dy; ++i)
            DrawLineOrBox(nearest(ItemX1 - i * r + dx), ItemY1 + i, ItemX2 + 1, ItemY1 + i, outline, 0);
        for (Integer i = 0; i < dx; ++i)
            DrawLineOrBox(ItemX2 - i, nearest((ItemY2 - dy) + i * r2), ItemX2 - i, ItemY1 + dy - 1, outline, 0);
        ItemX2 = static_cast<Integer>(ItemX2 - dx);
        ItemY1 = static_cast<Integer>(ItemY1 + dy);
    }
    // Without a colour device the fill is the grey level of the shade instead of the item's
    // colour.
    if (ItemFill == 1)
        DrawLineOrBox(ItemX1, ItemY1, ItemX2, ItemY2, ColorDevice == -1 ? DrawColor : GreyLevels(shade), 2);
    // fault: w is a pen of about 1/150 inch in pixels; handed to the width routine as a width
    // code it would draw (w + 9) x w twips, an outline of 22 pixels on a 600-dpi printer and
    // 113 (a tenth of an inch) at 1200 dpi, thicker the finer the printer. The pen takes w
    // pixels; it is left at width code 1 afterwards, as the box's steps give.
    const Integer w = nearest(9.6 / TwipsPerPixelX);
    if (w > 1) Surface().SetDrawWidth(w);
    DrawLineOrBox(ItemX1, ItemY1, ItemX2, ItemY2, edge, 1);
    SetDrawWidth(1);
}

}  // namespace

// Splits lo to hi into `count` boxes of equal size. For 0 to 84 with count 3 and gap 6 the step is
// 90 / 3 = 30 and the size (84 - 18) / 3 = 22, so boxes start at 0, 30 and 60.
BoxSeries box_series(Integer lo, Integer hi, Integer count, Integer gap) {
    BoxSeries s;
    // No count, or boxes too small to step, draw the one box of the item.
    if (count <= 0) return s;
    const double step = double(hi - lo + gap) / count;
    s.size = nearest(double(hi - lo - gap * count) / count);
    const Integer istep = nearest(step);
    if (istep <= 0) return s;
    // A box is started only if about half of it fits before hi, which absorbs the rounding of the
    // step. The length check caps the series at 1101 boxes.
    for (Long p = lo; p <= nearest(hi - s.size * 0.5) && s.starts.size() < 1101; p += istep)
        s.starts.push_back(static_cast<Integer>(p));
    return s;
}

void DrawFrameItems() {
    if (!Printing) {
        // The effect belongs to the entry before the current page's number; 11 and 12 leave the
        // existing picture uncovered by a new background.
        const Integer e = RunMode == 2 && CurrentPage >= 1 ? PageEffect(CurrentPage - 1) : Integer(0);
        if (e != 11 && e != 12) DrawPageBackground(ColorEffect, BackColor1, BackColor2);
    }
    // Later kinds paint over earlier ones, so boxes come first and lines last before the texts.
    for (Integer k : {6, 1, 5, 9, 4, 2}) draw_kind(k);
    // Table widths are the rule for texts, switched off for print unless the layout is 4, and for
    // the library when not zoomed. The flag returns to 0 once the texts are done.
    UseTypefaceWidths = -1;
    if (FrameLayout != 4 && Printing) UseTypefaceWidths = 0;
    if (LibraryMode == 1 && ZoomMode == 0) UseTypefaceWidths = 0;
    for (Integer k : {8, 7}) draw_kind(k);
    UseTypefaceWidths = 0;
}

void DrawBoxItem() {
    // The fill value carries two things: its lowest bit says whether to fill and the rest is the
    // shade, so 7 means filled with shade 3.
    Integer shade = static_cast<Integer>(ItemFill / 2);
    ItemFill = static_cast<Integer>(ItemFill % 2);
    if (ItemFill == 0) {
        shade = 0;
        if (ItemColor == 1) ItemColor = 10;
    }
    // fault: a shade past the eight grey levels reads past their table, an error that stops the
    // page; it takes the darkest.
    shade = std::clamp<Integer>(shade, 0, 7);
    if (ItemStyle < 50) {
        draw_one_box(shade);
        return;
    }
    // Styles from 50 up ask for a series of boxes, each with the decoration of style - 50. The
    // sign of ItemSpecial gives the direction and its size the count: style 51 with -4 is four
    // shadowed boxes one below the other.
    const Integer style = static_cast<Integer>(ItemStyle - 50);
    const Integer x1 = ItemX1, y1 = ItemY1, x2 = ItemX2, y2 = ItemY2;
    const bool across = ItemSpecial > 0;
    if (!across) ItemSpecial = static_cast<Integer>(-ItemSpecial);
    const BoxSeries series = across ? box_series(x1, x2, ItemSpecial, 6) : box_series(y1, y2, ItemSpecial, 4);
    if (series.starts.empty()) {
        ItemStyle = style;
        draw_one_box(shade);
        return;
    }
    // draw_one_box shrinks the Item fields as it works, so all four edges are set again for every
    // box from the saved ones.
    for (Integer at : series.starts) {
        ItemStyle = style;
        ItemX1 = across ? at : x1;
        ItemX2 = across ? static_cast<Integer>(at + series.size) : x2;
        ItemY1 = across ? y1 : at;
        ItemY2 = across ? y2 : static_cast<Integer>(at + series.size);
        draw_one_box(shade);
    }
}

void DrawOldArtworkItem() {
    // This kind keeps in ItemSize what DrawArtworkItem reads from ItemField1, so it must be moved
    // before the other fields are cleared.
    ItemField1 = ItemSize;
    ItemColor = ItemFill = ItemSize = ItemSpecial = ItemField2 = 0;
    DrawArtworkItem();
}

void DrawGraphItem() {
    FillShapes = 1;
    GraphTextColor = 0;
    if (!Printing && ItemColor == -1) GraphTextColor = QBColor(15);
    if (ShowGraph()) return;
    if (!Printing) DrawGraphPlaceholder();
    const std::string first = "Graph " + rt::CStr(rt::Long{ItemSpecial});
    SetTextFont(257, 12);
    Integer w = 0, h = 0;
    MeasureDeviceText("Not Found", w, h);
    // The two lines meet at the middle of the box: for 100 to 200 and h 20, the first covers 130
    // to 150 and the second 150 to 170.
    ItemY1 = static_cast<Integer>(ItemY1 + (ItemY2 - ItemY1) / 2 - h);
    // If "Not Found" is too wide for the box, neither line is written.
    if (w >= ItemX2 - ItemX1) return;
    const Integer left = ItemX1, right = ItemX2;
    ItemY2 = static_cast<Integer>(ItemY1 + h);
    ItemColor = 1;
    Integer black = 0, kind = 5;
    std::string text = first;
    DrawTextLines(text, left, right, 1, 257, 12, black, kind);
    ItemY1 = static_cast<Integer>(ItemY1 + h);
    ItemY2 = static_cast<Integer>(ItemY1 + h);
    text = "Not Found";
    DrawTextLines(text, left, right, 1, 257, 12, black, kind);
}

void DrawVariableItem(std::string s) {
    if (ShowVariable) FillTextVariables(s);
    Integer size = std::clamp<Integer>(ItemSize, 5, 500);
    const Integer style = ItemStyle;
    const Integer boxW = static_cast<Integer>(std::abs(ItemX2 - ItemX1)), boxH = static_cast<Integer>(std::abs(ItemY2 - ItemY1));
    Integer alignment = ItemSpecial;
    bool top = false;
    // Alignments 3 to 5 are 0 to 2 with the text kept at the top of the box; a value still out of
    // range is centred.
    if (alignment > 2) {
        alignment = static_cast<Integer>(alignment - 3);
        top = true;
    }
    if (alignment < 0 || alignment > 2) alignment = 1;
    // One value carries two settings: above 255 it asks for black in print, and the low byte is
    // the line spacing.
    Integer print_black = ItemFill > 255 ? -1 : 0;
    const Integer spacing = static_cast<Integer>(ItemFill & 255);
    const Integer n = CountTextLines(s);
    SetTextFont(style, size);
    // A single line must keep within 95% of the box width; several lines may use all of it.
    const Integer maxW = n == 1 ? nearest(boxW * 0.95) : boxW;
    const double f = LineSpacingFactor(spacing);
    Integer w = 0, h = 0, total = 0;
    auto measure = [&] {
        MeasureDeviceText(s, w, h);
        Integer hw = 0;
        // The height of one "H" replaces that of the whole text, since the spacing is added below:
        // h 20, factor 1.2 and three lines give 20 + 48 = 68.
        MeasureDeviceText("H", hw, h);
        total = nearest(h + f * (n - 1) * h);
    };
    // Tries the asked size first and goes down a point at a time until the text fits. It stops at
    // 8 even if the text is still too big, and a size already under 9 is tried just once.
    for (Integer tried = static_cast<Integer>(size + 1);;) {
        --tried;
        Surface().SetFontSize(std::max<double>(tried, 1));
        measure();
        size = tried;
        if ((w < maxW && total < boxH) || tried < 9) break;
    }
    // The trials set the bare size, so the font is set properly and measured again before the text
    // is placed.
    SetTextFont(style, size);
    measure();
    if (!top) {
        // Several lines are centred as a block as wide as the widest, and the alignment then works
        // inside that block. In a box 200 wide, a block of 120 moves in by 40.
        if (n > 1) {
            ItemX1 = static_cast<Integer>(ItemX1 + (boxW - w) / 2);
            ItemX2 = static_cast<Integer>(ItemX1 + w);
        }
        ItemY1 = static_cast<Integer>(ItemY1 + (boxH - total) / 2);
    }
    ItemY2 = static_cast<Integer>(ItemY1 + total);
    Integer kind = 7;
    DrawTextLines(s, ItemX1, ItemX2, alignment, style, size, print_black, kind);
}

}  // namespace gallery
