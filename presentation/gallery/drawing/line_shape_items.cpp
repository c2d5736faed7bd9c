/*
 * Draws one line or shape item from the shared working fields, which the drawing also changes. A
 * line first gets its arrow heads, which pull the line's ends back, and is then laid solid or as a
 * list of dashes. A shape is built in layers, shadow, face and bevel, and this order matters
 * because a later layer covers part of an earlier one. Arrow heads and bevel bands are written
 * into the ShapeCodes buffer, so its earlier contents are lost.
 */
#include "presentation/gallery/drawing/line_shape_items.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/artwork_files.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/shape_codes.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"

namespace gallery {
namespace {

using rt::Long;

// The tip lies at ItemX1, ItemY1 and the two back corners 30 degrees to either side of the
// direction towards the other end. ItemX1 and ItemY1 then move to the middle of the back edge, so
// the line drawn afterwards stops there and a wide pen does not blunt the tip.
void arrow_head() {
    // The head grows one step with each 3 of pen size: size 9 gives s = 2, and in styles up to 3 a
    // length of 0.016 + 0.0026 * 6 = 0.0316 of the page.
    const Integer s = std::max<Integer>(0, static_cast<Integer>((ItemSize - 3) / 3));
    const double L = ItemStyle <= 3 ? 0.016 + 0.0026 * 3 * s : 0.028 + 0.0035 * 3 * s;
    const Integer dx = static_cast<Integer>(ItemX2 - ItemX1);
    double angle;
    // A vertical line is taken apart because the slope below divides by dx. Angle 0 points down
    // the page, towards a greater y.
    if (dx == 0)
        angle = ItemY1 < ItemY2 ? 0 : -std::numbers::pi;
    else
        angle = -std::atan(double(ItemY2 - ItemY1) / dx) - std::numbers::pi / 2 + (ItemX1 < ItemX2 ? std::numbers::pi : 0);
    const double A = FrameLayout == 1 && (Printing || LibraryMode == 1) ? 3.0 / 4 : 4.0 / 3;
    Integer base[2][2];
    for (int k = 0; k < 2; ++k) {
        const double theta = angle + (k == 0 ? -1 : 1) * std::numbers::pi / 6;
        base[k][0] = nearest(L * std::sin(theta) * PageSize[0]);
        base[k][1] = nearest(A * L * std::cos(theta) * PageSize[1]);
    }
    const Integer codes[14] = {610, 0, 0, base[0][0], base[0][1], base[1][0], base[1][1], 0, 0, 613, 0, 0, 0, 0};
    for (Integer i = 0; i < 14; ++i) ShapeCodes(i + 1) = codes[i];
    FillShapes = 1;
    OutlineColor = DrawColor;
    Integer kind = 5, count = 14;
    DrawShapeCodes(kind, count, FillShapes);
    ItemX1 = nearest((base[0][0] + base[1][0]) / 2.0 + ItemX1);
    ItemY1 = nearest((base[0][1] + base[1][1]) / 2.0 + ItemY1);
}

void swap_ends() {
    std::swap(ItemX1, ItemX2);
    std::swap(ItemY1, ItemY2);
}

// For the shadow the caller has already set DrawColor and FillShapes. For the face both come from
// the item: the low bit of ItemFill asks for filling and the rest is the grey level, so 5 is
// filled, in level 2 on a monochrome device.
void drawing_step(bool shadow, Integer depth) {
    OutlineColor = DrawColor;
    SetDrawWidth(1);
    if (!shadow) {
        FillShapes = static_cast<Integer>(ItemFill % 2);
        DrawColor = ColorTable(ItemColor);
        // fault: a colour index outside the table (0 to 150), or a shade past the eight grey
        // levels, reads past its table, an error that stops the page; each takes the nearest.
        OutlineColor = ColorTable(std::clamp<Integer>(ItemSpecial, 0, 150));
        if (ColorDevice != -1) DrawColor = GreyLevels(std::clamp<Integer>(static_cast<Integer>(ItemFill / 2), 0, 7));
        SetDrawWidth(ItemField1);
        // An outline shape with a shadow is filled after all, so it hides its own shadow.
        if (FillShapes == 0 && depth >= 1 && depth <= 4) {
            FillShapes = 1;
            DrawColor = Printing ? QBColor(15) : BackColor1;
        }
    }
    if (ItemStyle == 1 || ItemStyle == 21) {
        DrawOvalShape();
        return;
    }
    // A shape missing from the program's shapes draws nothing.
    const Integer count = load_symbol_codes(ProgramDir + "\\Symbol2.Int", ItemStyle);
    if (count <= 0) return;
    Integer kind = 3, n = count;
    DrawShapeCodes(kind, n, FillShapes);
    ResetDrawWidth();
}

void bevel(Integer kind) {
    const Integer b = bevel_width(kind);
    if (b < 2) return;
    // Read before any band is drawn, because a band sets ItemColor to 10 and leaves it so.
    const Integer c = ItemColor;
    Integer light = 1, dark = static_cast<Integer>(c == 55 ? 10 : 8);
    // Kinds 3 and 4 take the neighbouring colours within a group, of ten up to colour 10 and of
    // five above: colour 14 gets 13 and 15. At the ends of a group they fall back to 1 and 10, so
    // colour 15 gets 14 and 10.
    if (kind == 3 || kind == 4) {
        const Integer m = c <= 10 ? 10 : 5, r = static_cast<Integer>(c % m);
        light = r == 1 ? Integer(1) : static_cast<Integer>(c - 1);
        dark = r == 0 ? Integer(10) : static_cast<Integer>(c + 1);
    }
    if (ColorDevice != -1) light = 1, dark = 7;
    const Integer X1 = ItemX1, Y1 = ItemY1, X2 = ItemX2, Y2 = ItemY2;
    auto band = [&](Integer colour, std::initializer_list<Integer> xy) {
        // fault: the dark band of colour 150 is colour 151, past the table (an error that stops
        // the page); it takes colour 150.
        DrawColor = ColorTable(std::clamp<Integer>(colour, 0, 150));
        ItemColor = 10;
        Integer i = 1;
        for (Integer v : xy) ShapeCodes(i++) = v;
        Integer n = 12;
        FillCodePolygon(n);
    };
    // Six corners make an L along the top and left sides; its ends are cut slantwise so that it
    // meets the dark L of the right and bottom sides without overlap.
    band(light, {X1, Y1, X2, Y1, Integer(X2 - b), Integer(Y1 + b), Integer(X1 + b), Integer(Y1 + b), Integer(X1 + b),
                 Integer(Y2 - b), X1, Y2});
    band(dark, {X2, Y2, X2, Y1, Integer(X2 - b), Integer(Y1 + b), Integer(X2 - b), Integer(Y2 - b), Integer(X1 + b),
                Integer(Y2 - b), X1, Y2});
    // The outline in the colour value 10 itself, as the shapes always had it.
    DrawLineOrBox(X1, Y1, X2, Y2, 10, 1);
}

}  // namespace

std::vector<Dash> dashes_of_line(Integer x1, Integer y1, Integer x2, Integer y2, Integer special, Integer size) {
    std::vector<Dash> out;
    const bool vertical = x1 == x2;
    // Putting the ends in rising order lets the loops below step forward and test against x2, or
    // y2 for a vertical line.
    if ((!vertical && x1 > x2) || (vertical && y1 > y2)) std::swap(x1, x2), std::swap(y1, y2);
    const double dx = x2 - x1, dy = y2 - y1;
    // A line whose ends coincide has no direction: nothing is drawn.
    if (dx == 0 && dy == 0) return out;
    // D is the dash length in units of 15 twips and G the distance between dash starts, counted in
    // dashes. At 2.4 twips a pixel, special 2 gives 8 * 15 / 2.4 = 50 pixels, repeated every 2.5 *
    // 50 = 125.
    double G = 4, D = 2;
    if (special == 2) G = 2.5, D = 8;
    if (special == 3) G = 2, D = 20;
    D = nearest(D * 15 / TwipsPerPixelX);
    // fault: past 60 twips a pixel the dash rounds to 0 and the gap below divides by it, an
    // error that stops the page; a dash is at least a pixel.
    if (D < 1) D = 1;
    // A wide pen would close the gaps, so they grow by the pen size: size 6 with 12-pixel dashes
    // adds half a dash, 6 pixels.
    if (size > 3) G += size / D;
    float step_x, step_y;
    // The longer direction advances by D and the other in proportion, which keeps the dashes on
    // the line.
    if (std::abs(dx) > std::abs(dy) && dx != 0) {
        step_x = static_cast<float>(D * (dx > 0 ? 1 : -1));
        step_y = static_cast<float>(step_x / dx * dy);
    } else {
        step_y = static_cast<float>(D * (dy > 0 ? 1 : -1));
        step_x = static_cast<float>(step_y / dy * dx);
    }
    double cx = x1, cy = y1;
    if (!vertical) {
        while (cx < x2) {
            Integer ex = nearest(cx + step_x), ey = nearest(cy + step_y);
            if (ex > x2) ex = x2, ey = y2;
            out.push_back({nearest(cx), nearest(cy), ex, ey});
            cx += G * step_x;
            cy += G * step_y;
        }
    } else {
        while (cy < y2) {
            const Integer ey = std::min<Integer>(nearest(cy + step_y), y2);
            out.push_back({x1, nearest(cy), x2, ey});
            cy += G * step_y;
        }
    }
    return out;
}

// The colour is changed in the caller's variable too. The heads must come before the line, since
// they move the ends it is drawn between.
void DrawLineItem(Integer& colour, Integer mode) {
    if ((ItemFill > 255 && Printing) || (colour != 1 && ColorDevice != -1)) colour = 10;
    DrawColor = DeviceColor(colour);
    if (ItemStyle == 1 || ItemStyle == 2 || ItemStyle == 4 || ItemStyle == 5) arrow_head();
    // Styles 1 and 4 put a head at the first end, 3 and 6 at the second, 2 and 5 at both. A head
    // is drawn at ItemX1, ItemY1, so the ends are swapped for the second one and stay swapped.
    if (ItemStyle == 3 || ItemStyle == 2 || ItemStyle == 6 || ItemStyle == 5) {
        swap_ends();
        arrow_head();
    }
    if (mode == 2) SetDrawWidth(ItemSize);
    if (ItemSpecial == 0)
        DrawLineOrBox(ItemX1, ItemY1, ItemX2, ItemY2, DrawColor, 0);
    else
        for (const Dash& d : dashes_of_line(ItemX1, ItemY1, ItemX2, ItemY2, ItemSpecial, ItemSize))
            DrawLineOrBox(d.x1, d.y1, d.x2, d.y2, DrawColor, 0);
    ResetDrawWidth();
}

void shadow_offsets(Integer& t, Integer& ty) {
    const Integer bw = static_cast<Integer>(std::abs(ItemX2 - ItemX1)), bh = static_cast<Integer>(std::abs(ItemY2 - ItemY1));
    t = nearest(PageSize[0] * 0.008);
    if (ItemField1 > 0) t = nearest(ItemField1 / 2.0 + t);
    ty = nearest(PixelAspect * t);
    // A small shape gets a sixth of its side instead, in both directions: with an offset of 5, a
    // 20-pixel box has 20 / 5 = 4 below 5 and takes 20 / 6, rounded to 3.
    if (bw / 5.0 < t) t = ty = nearest(bw / 6.0);
    if (bh / 5.0 < ty) ty = t = nearest(bh / 6.0);
    t = std::max<Integer>(t, 1);
    ty = std::max<Integer>(ty, 1);
}

Integer bevel_width(Integer kind) {
    // A page 600 pixels wide gives 2.82, so 3 pixels, and 6 for the double kinds 2 and 4.
    const Integer b = nearest(PageSize[0] * 0.0047);
    return kind == 2 || kind == 4 ? static_cast<Integer>(2 * b) : b;
}

void DrawShapeItem() {
    const Integer X1 = ItemX1, Y1 = ItemY1, X2 = ItemX2, Y2 = ItemY2;
    if (ItemColor < 1 || ItemColor > 150) ItemColor = 1;
    const Integer colour = ItemColor;
    // ItemSize packs two values, 64 times the bevel kind plus the shadow depth: 65 is bevel 1 with
    // shadow 1.
    const Integer bevel_kind = static_cast<Integer>(ItemSize / 64), depth = static_cast<Integer>(ItemSize % 64);
    if (depth >= 1 && depth <= 3) {
        Integer t = 0, ty = 0;
        shadow_offsets(t, ty);
        ItemX1 = static_cast<Integer>(ItemX1 + t);
        ItemY1 = static_cast<Integer>(ItemY1 + ty);
        FillShapes = 1;
        ItemColor = depth == 1 ? 10 : depth == 2 ? 9 : 8;
        DrawColor = ColorTable(ItemColor);
        drawing_step(true, depth);
        // Shadow and face together fill the item's box: with an offset of 5 in 100 to 300, the
        // shadow spans 105 to 300 and the face 100 to 295. The end stays shortened, so the bevel
        // follows the face.
        ItemX2 = static_cast<Integer>(X2 - t);
        ItemY2 = static_cast<Integer>(Y2 - ty);
        ItemX1 = X1;
        ItemY1 = Y1;
        ItemColor = colour;
    }
    drawing_step(false, depth);
    ItemX1 = X1;
    ItemY1 = Y1;
    if (bevel_kind >= 1 && bevel_kind <= 4 && ItemStyle == 22) bevel(bevel_kind);
}

}  // namespace gallery
