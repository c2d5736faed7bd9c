/*
 * Turns the current page item into a plotted graph. ShowGraph calls LoadGraph, which copies the
 * item's position and number into the graph's own state, reads the report and, if there are
 * elements, prepares colours, font, template and series. PlotGraph follows only when elements were
 * found. The remaining functions answer questions about one element, such as its colour slot, fill
 * or value column, from that shared state, so they depend on a loaded graph.
 */
#include "presentation/gallery/graph/graph_loading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/output/painter_canvas.h"
#include "presentation/gallery/drawing/gdi_canvas.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/graph/graph_plotting.h"
#include "presentation/gallery/graph/graph_series.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/graph/template_parsing.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace gallery {

namespace {

// In this case the slots come from the template fields from 34 on, as element 1 reads field 1 +
// 33.
bool specified_colours() { return GraphField(8) == "SPECIFIED"; }

}  // namespace

Integer computed_graph_font_size(Integer width_pixels, double pixels_per_inch) {
    // Converts the width to twips and allows one point of type per 450 of them: 300 pixels at 96
    // per inch are 4500 twips, so size 10. Anything above 14 is cut to 14, and below 5 there are
    // no texts.
    const Integer size = static_cast<Integer>(nearest(width_pixels / pixels_per_inch * 1440) / 450);
    return size < 5 ? Integer(0) : std::min<Integer>(size, 14);
}

std::function<bool()> ViewerMinimised;

bool ShowGraph() {
    // Printing goes ahead even with a minimised viewer. The function is tested before the call
    // because calling an empty std::function throws.
    if (!Printing && ViewerMinimised && ViewerMinimised()) return false;
    // Read now, because drawing a grid line later sets ItemFill to 0.
    GraphItemMode = ItemFill >= 1 && ItemFill <= 3 ? ItemFill : Integer(0);
    LoadGraph();
    if (GraphElementCount == 0) return false;
    PlotGraph();
    return true;
}

void LoadGraph() {
    GraphLeft = ItemX1;
    GraphTop = ItemY1;
    GraphWidth = static_cast<Integer>(ItemX2 - ItemX1);
    GraphHeight = static_cast<Integer>(ItemY2 - ItemY1);
    GraphNumber = ItemSpecial;
    ReadGraphReport();
    if (GraphElementCount <= 0) return;
    SelectGraphColors();
    SetupGraphFonts();
    ReadDescribeColumns();
    ParseGraphTemplate();
    BuildGraphSeries();
}

void SetupGraphFonts() {
    GraphFontSize = ItemSize;
    // The low bit means bold and a high byte of 1 means Arial, so 257 is bold Arial.
    const bool arial = ItemStyle / 256 == 1, bold = ItemStyle & 1;
    plat::PainterCanvas& s = Surface();
    if (GraphFontSize < 5) {
        // 1440 twips to the inch: 15 twips per pixel give 96 pixels per inch.
        GraphFontSize = computed_graph_font_size(GraphWidth, 1440.0 / TwipsPerPixelX);
        if (GraphFontSize == 0) {
            GraphTextHeight = 0;
            return;
        }
    }
    if (!Printing && ZoomMode == 1) {
        // The reduced size can fall below the limit too: 7 becomes 5 and stays, while 6 becomes 4
        // and turns the texts off.
        GraphFontSize = nearest(GraphFontSize * 0.7);
        if (GraphFontSize < 5) {
            GraphFontSize = GraphTextHeight = 0;
            return;
        }
    }
    s.SetFontName(arial ? "Arial" : "Times New Roman");
    s.SetFontItalic(false);
    s.SetFontBold(bold);
    s.SetFontUnderline(false);
    s.SetFontSize(GraphFontSize);
    // Measured last, since it depends on the font just selected.
    GraphTextHeight = nearest(DeviceTextHeight(CurrentSurface()));
}

void SelectGraphColors() {
    for (Integer slot = 1; slot <= 7; ++slot) {
        // Slot 1 has base 14, so its row 2 takes table entry 14 and rows 1 and 3 take 15 on screen
        // or 12 when printing.
        const Integer base = static_cast<Integer>(5 * slot + (slot == 2 || slot == 5 || slot == 6 ? 8 : 9));
        GraphColor(slot, 2) = ColorTable(base);
        GraphColor(slot, 1) = ColorTable(Printing ? base - 2 : base + 1);
        GraphColor(slot, 3) = GraphColor(slot, 1);
    }
}

void GetElementSlot(Integer n, Integer& slot) {
    // Without specified colours the slots run backwards: of 3 elements, element 1 gets slot 3 and
    // element 3 gets slot 1.
    slot = specified_colours() ? nearest(rt::Val(GraphField(static_cast<Integer>(n + 33))))
                               : static_cast<Integer>(GraphElementCount - n + 1);
    // A slot outside the seven takes the nearest one.
    slot = std::clamp<Integer>(slot, 1, 7);
}

void GetElementColor(Integer n, Integer row, Long& color, Integer& patternIndex) {
    patternIndex = specified_colours() ? nearest(rt::Val(GraphField(static_cast<Integer>(ElementOrder(n) + 33))))
                                       : static_cast<Integer>(GraphElementCount - n + 1);
    patternIndex = std::clamp<Integer>(patternIndex, 1, 7);
    if (ColorDevice == -1) {
        color = GraphColor(patternIndex, row);
        return;
    }
    if (row == 1) {
        color = QBColor(15);
        // An index of -1 tells FillGraphPolygon to fill solid in the returned colour.
        patternIndex = -1;
        return;
    }
    // When printing with patterns neither output changes here: the index stays 1 to 7 and color
    // keeps the caller's value, as pattern_fill does not use it.
    if (!(Printing && MonochromePatterns)) {
        color = GreyShade(patternIndex);
        patternIndex = -1;
    }
}

void GetMemberSlotAndColumn(Integer k, Integer& slot, Integer& column) {
    // In a mixed stack k is a position within CurrentGroup, so SelectElementGroup must have run
    // before. A group of one uses its only member whatever k is.
    if (MixedStack) k = ElementOrder(GroupMember(CurrentGroup, CurrentGroupSize == 1 ? Integer(1) : k));
    GetElementSlot(k, slot);
    column = ElementValueColumn(ElementOrder(k));
}

void SelectElementGroup(Integer n, Integer& kind) {
    CurrentGroup = ElementOrder(n);
    CurrentGroupSize = GroupSize(CurrentGroup);
    // The first member's kind stands for the whole group.
    kind = ElementKind(GroupMember(CurrentGroup, 1));
}

}  // namespace gallery
