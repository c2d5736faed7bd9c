/*
 * Holds the single set of working fields that the item routines share, and clears them together so
 * that no value of an earlier item carries over.
 */
#include "presentation/gallery/drawing/item_dispatch.h"

namespace gallery {

Integer ItemX1 = 0, ItemY1 = 0, ItemX2 = 0, ItemY2 = 0, ItemColor = 0, ItemFill = 0, ItemSize = 0, ItemStyle = 0,
        ItemSpecial = 0, ItemField1 = 0, ItemField2 = 0;
Integer UseTypefaceWidths = 0;
rt::Long GraphTextColor = 0;

void reset_item_state() {
    ItemX1 = ItemY1 = ItemX2 = ItemY2 = ItemColor = ItemFill = ItemSize = ItemStyle = ItemSpecial = ItemField1 =
        ItemField2 = 0;
    UseTypefaceWidths = 0;
    GraphTextColor = 0;
}

}  // namespace gallery
