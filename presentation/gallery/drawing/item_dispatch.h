#pragma once
// A page drawn item by item: the background on the viewer, then the items kind by kind in
// a fixed order (boxes under everything, variable texts over everything), each copied into
// the working fields its routine reads. Boxes, old artwork, graph items and variable
// texts are drawn here; the other kinds by their own routines.
#include <functional>
#include <string>
#include <vector>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

// The item being drawn, in device pixels; every item routine reads and changes them.
extern Integer ItemX1, ItemY1, ItemX2, ItemY2, ItemColor, ItemFill, ItemSize, ItemStyle, ItemSpecial, ItemField1,
    ItemField2;
extern Integer UseTypefaceWidths;
extern rt::Long GraphTextColor;


void DrawFrameItems();
void DrawBoxItem();
void DrawOldArtworkItem();
void DrawGraphItem();
void DrawVariableItem(std::string text);

// The x positions of a series of n boxes side by side in x1..x2 (6 pixels apart), or the y
// positions of boxes one above the other (4 apart), and their common size.
struct BoxSeries {
    std::vector<Integer> starts;
    Integer size = 0;
};
BoxSeries box_series(Integer lo, Integer hi, Integer count, Integer gap);

void reset_item_state();

}  // namespace gallery
