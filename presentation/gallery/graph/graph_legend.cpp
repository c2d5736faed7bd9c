// The legend: a swatch in each element's colour (or its point symbol for a 2-D line on a
// device without colour) and the element's legend text, in a corner of the graph box or
// as a band across its top or bottom.
#include <algorithm>
#include <string>

#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/graph/graph_fill.h"
#include "presentation/gallery/graph/graph_loading.h"
#include "presentation/gallery/graph/graph_plotting.h"
#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

std::string legend_text(Integer e) {
    if (e < 0 || e > 7) return {};
    // Trimming removes the joining blank when the first legend line is empty.
    return rt::LTrim(ElementLegend(1, e) + " " + ElementLegend(2, e));
}

bool legend_dropped(const PlotWork& w, Integer width, Integer height, Integer W) {
    // In an item mode above 0 the legend may grow to twice the box height before it is dropped;
    // otherwise 40 percent is the limit.
    const double share = GraphItemMode > 0 ? 2.0 : 0.4;
    return GraphTextHeight == 0 || height >= (GraphBoxBottom - GraphBoxTop) * share ||
           (GraphKind == "P" && ValueFormatKind == 3) || width > W || LegendPlace == 5 || w.Columns <= 0;
}

void drop_legend(PlotWork& w) {
    w.NoLegend = true;
    // LegendPlace is shared, so the legend counts as absent for later code as well. The collapsed
    // rectangle leaves value_label almost nothing to avoid.
    LegendPlace = 5;
    w.LegendLeft = w.LegendRight = 0;
    w.LegendTop = w.LegendBottom = GraphBoxTop;
}

void draw_entry(const PlotWork& w, Integer e) {
    // Elements are placed in reverse, row by row: of 5 elements in 2 columns, element 5 has p = 0
    // and comes first, and element 1 has p = 4, so row 2, column 0. Columns must be at least 1 for
    // the division.
    const Integer TH = GraphTextHeight, p = static_cast<Integer>(GraphElementCount - e);
    const Integer r = static_cast<Integer>(p / w.Columns), c = static_cast<Integer>(p % w.Columns);
    const Integer column_width = nearest(double(w.LegendRight - w.LegendLeft) / w.Columns);
    const Integer x1 = nearest(w.LegendLeft + w.Mark / 4.0 + double(column_width) * c);
    const Integer x2 = static_cast<Integer>(x1 + w.Mark);
    // With TH 10 the first mark starts 8 - 5 = 3 units below the legend's top and, being 7 high,
    // ends at 10.
    const Integer y1 = static_cast<Integer>(w.LegendTop + nearest((r + 0.8) * TH) - TH / 2);
    const Integer y2 = static_cast<Integer>(y1 + w.Mark);
    if (ElementKind(static_cast<Integer>(p + 1)) == 2 && GraphDimension == 2 && ColorDevice != -1) {
        Integer slot = 0;
        GetElementSlot(e, slot);
        DrawSeriesSymbol(slot, static_cast<Integer>((x1 + x2) / 2), static_cast<Integer>(y1 + w.Mark / 2));
    } else {
        set_polygon({{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
        Integer index = 0;
        // Writes the fill colour straight into DrawColor and gives the index that makes
        // FillGraphPolygon choose between solid and pattern.
        GetElementColor(e, 2, DrawColor, index);
        FillGraphPolygon(index);
    }
    PrintGraphText(legend_text(ElementOrder(e)), nearest(y1 - 0.15 * TH), static_cast<Integer>(x2 + w.Mark / 2));
}

}  // namespace

// Leaves the widest legend text in GraphTextWidth(3), which LayOutLegend reads, so it has to run
// first.
void MeasureLegend() {
    GraphTextWidth(3) = 0;
    for (Integer e = 1; e <= GraphElementCount; ++e) {
        Integer width = 0;
        MeasureText(legend_text(e), width);
        GraphTextWidth(3) = std::max(GraphTextWidth(3), width);
    }
}

void LayOutLegend(PlotWork& w) {
    const Integer E = GraphElementCount, TH = GraphTextHeight;
    const Integer W = static_cast<Integer>(GraphBoxRight - GraphBoxLeft);
    w.Mark = nearest(TH * 0.7);
    Integer entry = static_cast<Integer>(GraphTextWidth(3) + 2 * w.Mark);
    // Places above 2 are bands and take as many columns as fit. With W 400, entry 90 and 6
    // elements it stops at 4, as 5 * 90 is too wide. With 5 elements those 4 columns become 3,
    // which gives rows of 3 and 2 instead of 4 and 1.
    w.Columns = 1;
    if (LegendPlace > 2) {
        while ((w.Columns + 1) * entry < W && E >= 2 && w.Columns < E) ++w.Columns;
        // The last row never holds a single entry.
        if (w.Columns + 1 == E && w.Columns >= 3) --w.Columns;
    } else {
        // A corner legend is narrowed to the box, so its width alone never causes it to be
        // dropped.
        entry = std::min(entry, W);
    }
    const Integer width = static_cast<Integer>(entry * w.Columns);
    // Adding 0.45 before rounding rounds up for these small counts: 5 entries in 2 columns give
    // 2.95, so 3 rows, while 4 entries give 2.45, so 2.
    w.Rows = nearest(double(E) / w.Columns + 0.45);
    const Integer height = nearest((w.Rows + 0.4) * TH);
    // Starts at the top left corner; the cases below then centre a band, move place 2 to the right
    // or place 4 to the bottom.
    w.LegendLeft = GraphBoxLeft;
    w.LegendRight = static_cast<Integer>(w.LegendLeft + width);
    w.LegendTop = GraphBoxTop;
    w.LegendBottom = static_cast<Integer>(GraphBoxTop + height);
    if (LegendPlace > 2) {
        w.LegendLeft = static_cast<Integer>(GraphBoxLeft + (GraphBoxRight - GraphBoxLeft) / 2 - width / 2);
        w.LegendRight = static_cast<Integer>(w.LegendLeft + width);
    }
    if (LegendPlace == 2) {
        w.LegendLeft = static_cast<Integer>(GraphBoxRight - width);
        w.LegendRight = GraphBoxRight;
    }
    if (LegendPlace == 4) {
        w.LegendTop = static_cast<Integer>(GraphBoxBottom - height);
        w.LegendBottom = GraphBoxBottom;
    }
    // Cleared before the test because drop_legend sets it again.
    w.NoLegend = false;
    if (legend_dropped(w, width, height, W)) drop_legend(w);
}

void DrawLegend(const PlotWork& w) {
    if (LegendPlace == 5 || w.NoLegend) return;
    if (GraphItemMode != 2) {
        if (LegendPlace == 1 || LegendPlace == 2) {
            // A corner legend lies over the plot area, so its background is painted first and the
            // frame and entries go on top.
            DrawColor = Printing ? QBColor(15) : BackColor1;
            DrawLineOrBox(w.LegendLeft, w.LegendTop, w.LegendRight, w.LegendBottom, DrawColor, 2);
        }
        DrawLineOrBox(w.LegendLeft, w.LegendTop, w.LegendRight, w.LegendBottom, GraphTextColor, 1);
    }
    for (Integer e = GraphElementCount; e >= 1; --e) draw_entry(w, e);
}

}  // namespace gallery
