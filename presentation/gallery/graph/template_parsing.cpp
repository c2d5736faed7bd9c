/*
 * Reads the template's numbered text fields, lets the override settings replace some of them, and
 * stores the results in the shared graph state. ParseGraphTemplate runs the steps in a fixed
 * order, because later ones use earlier results: the default side of the value scale depends on
 * the legend's place, and an empty x-axis field borrows the value-scale field. Unusable numbers
 * and letters mostly fall back to defaults instead of raising an error. Points and legend lines
 * are read last, and only when the graph has elements.
 */
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/graph/template_parsing.h"

#include <algorithm>
#include <cmath>

#include "presentation/gallery/graph/graph_state.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/seq_file.h"
#include "runtime/strings.h"

namespace gallery {
namespace {

using rt::Long;

const std::string& field(Integer n) { return GraphField(n); }
std::string first_letter(Integer n) { return rt::Left(field(n), 1); }

// 1-based place of the field's first character in the letter set; an empty field is 1.
Integer position_in(Integer n, const std::string& set) {
    // A character outside the set gives 0, which callers can tell from the default: in "SD", "D"
    // gives 2 and "X" gives 0.
    if (field(n).empty()) return 1;
    const std::size_t at = set.find(field(n)[0]);
    return at == std::string::npos ? Integer(0) : static_cast<Integer>(at + 1);
}

void read_kind_and_dimension() {
    // STACKHIST needs a letter of its own, since its first letter would be just S.
    GraphKind = field(2) == "STACKHIST" ? std::string("T") : first_letter(2);
    MixedStack = field(2) == "MIXEDSTACK" ? -1 : 0;
    if (!GraphTypeOverride.empty()) {
        MixedStack = 0;
        GraphKind = GraphTypeOverride;
    }
    GraphDimension = field(1) == "2-D" ? 2 : 3;
    if (GraphDimensionOverride != 0) GraphDimension = GraphDimensionOverride;
}

void read_grid_and_legend() {
    HorizontalGridStyle = position_in(3, "SD");
    VerticalGridStyle = position_in(4, "SD");
    LegendPlace = position_in(5, "LRTBN");
    if (LegendPlace == 0) LegendPlace = 1;
    // Mode 3 is used up here: it is reset to 0 and forces the legend to place 5, the N of the
    // letter set.
    if (GraphItemMode == 3) {
        GraphItemMode = 0;
        LegendPlace = 5;
    }
}

void read_value_scale() {
    ScaleMinimum = ScaleMaximum = 0;
    AxisLabelKind = AgeAxis == 1 ? "A" : "Y";
    AxisTitle = AgeAxis == 1 ? "Age" : "Year";
    // The scale goes on the side away from a legend on the right, so LegendPlace must be set
    // before this.
    std::string side = LegendPlace == 2 ? "L" : "R";
    if (field(6) == "SPECIFIED") {
        ScaleMinimum = rt::Val(field(80));
        ScaleMaximum = rt::Val(field(81));
        side = first_letter(83);
    }
    LeftScaleOn = 1;
    // E gives the right scale style 2 beside the left one. A letter not tested here, or none,
    // leaves both scales on with 1.
    RightScaleOn = side == "E" ? 2 : 1;
    if (side == "L") RightScaleOn = 0;
    if (side == "R") LeftScaleOn = 0;
    if (side == "N") LeftScaleOn = RightScaleOn = 0;
}

void read_label_file() {
    const std::string path = GraphDir + "\\" + field(24);
    if (!CheckFileExists(path)) {
        for (Integer i = 1; i <= 25; ++i) AxisLabelText(i).clear();
        return;
    }
    try {
        rt::SeqInput in(path);
        for (Integer i = 1; i <= 100 && !in.eof(); ++i) AxisLabelText(i) = in.input_string();
    } catch (const rt::Error&) {
        // A label file shorter than its last item keeps the labels read so far.
    }
}

void read_x_axis_labels() {
    // The borrowed value is written back into the field, so later readers of field 75 see it too.
    if (rt::LTrim(field(75)).empty()) GraphField(75) = field(6);
    if (field(75) == "SPECIFIED") {
        AxisTitle = field(85);
        AxisLabelKind = first_letter(84);
    }
    AxisLabelBase = AgeSetBack;
    if (AxisLabelKind == "Y") AxisLabelBase = InsuredAge;
    // The base counts from 1: an insured age of 45 and a field of 40 give 6.
    if (AxisLabelKind == "N") AxisLabelBase = nearest(InsuredAge - rt::Val(field(89)) + 1);
    if (AxisLabelKind == "D") {
        const std::string today = rt::FormatDate(rt::Today(), "mm-dd-yyyy");
        AxisLabelBase = nearest(InsuredAge - rt::Val(rt::Right(today, 2)) + 1);
    }
    if (AxisLabelKind == "F") read_label_file();
}

void read_shapes() {
    for (Integer i = 1; i <= 7; ++i) SliceExplode(i) = nearest((rt::Val(field(40 + i)) + 1) / 2);
    ValueFormatKind = position_in(48, "$%C");
    if (ValueFormatKind == 0) ValueFormatKind = 4;
    if (ValueFormatKind == 3) LegendPlace = 5;
    Integer n = nearest(rt::Val(field(70)));
    if (GraphDepthOverride > 0) n = GraphDepthOverride;
    // A field of 4 gives 0.25. A field of 7 gives 0.40, which is out of range and falls back to
    // 0.25.
    DepthFractionY = (n + 1) * 0.05;
    if (DepthFractionY < 0.05 || DepthFractionY > 0.35) DepthFractionY = 0.25;
    n = nearest(rt::Val(field(71)));
    if (GraphAngleOverride > 0) n = GraphAngleOverride;
    DepthFractionX = n / 100.0;
    if (DepthFractionX < 0.03 || DepthFractionX > 0.85) DepthFractionX = 0.5;
    BarWidthFraction = rt::Val(field(72)) / 100;
    if (BarWidthFraction < 0.1 || BarWidthFraction > 1) BarWidthFraction = 1;
}

void read_points() {
    Integer first = year_specification(field(31)), last = year_specification(field(32));
    if (first < 0) first = 0;
    if (last < 1) last = static_cast<Integer>(120 - InsuredAge);
    // No point may pass age 119: for an insured age of 45 the last year is at most 75.
    if (last + InsuredAge > 119) last = static_cast<Integer>(120 - InsuredAge);
    Integer step = nearest(rt::Val(field(33)));
    if (step == 0) step = 1;
    if (last > BridgeRowCount) {
        last = BridgeRowCount;
        // When the table is shorter than the wish, the template's step is replaced by one that
        // suits the rows: 1 up to 20, 2 up to 30, 3 up to 40 and 5 beyond.
        step = static_cast<Integer>(1 + (last > 20) + (last > 30) + 2 * (last > 40));
    }
    // A backward step counts nothing: the axis keeps its first point.
    Integer shift = first == 0 && step > 1 ? 1 : 0, count = 0;
    // The wide counter keeps a large step from overflowing 16 bits.
    if (step > 0)
        for (Long k = first; k <= last && count < 120; k += step)
            if (k < 120 - InsuredAge) {
                // Only the first point is shifted: from 0 in steps of 5 the years are 1, 5, 10.
                PointYear(++count) = static_cast<Integer>(k + shift);
                shift = 0;
            }
    // With no point the axis has one all the same: the one the last graph left.
    if (count == 0) count = 1;
    PointCount = count;
}

void read_legend_lines() {
    const std::string rate1 = resolved_text(field(16)), rate2 = resolved_text(field(20));
    for (Integer i = 1; i <= GraphElementCount; ++i) {
        if (GraphColumn(i) >= 51 && GraphColumn(i) <= 58) ElementLegend(1, i) = rate1;
        if (GraphColumn(i) >= 59 && GraphColumn(i) <= 67) ElementLegend(1, i) = rate2;
    }
    LegendColumns = 3;
    if (field(27) != "YES") return;
    for (Integer i = 1; i <= GraphElementCount; ++i)
        for (Integer line = 1; line <= 2; ++line) {
            // Each element has two neighbouring fields: element 1 uses 50 and 51, element 2 uses
            // 52 and 53. They replace the rate texts set above.
            std::string text = resolved_text(field(static_cast<Integer>(47 + line + 2 * i)));
            ReplaceAll(LineBreak, " ", text);
            ElementLegend(line, i) = text;
        }
}

}  // namespace

Integer year_specification(const std::string& f) {
    const std::string letter = rt::Left(f, 1), rest = rt::Mid(f, 2);
    // With an insured age of 45 and no set-back, A65 gives 20.
    if (letter == "A") return nearest(rt::Val(rest) - InsuredAge + AgeSetBack);
    if (letter == "B") {
        const Integer n = nearest(rt::Val(rest));
        // An item outside the bridge's names no year: the axis starts at 0.
        if (n < 0 || n > kBridgeEntries) return 0;
        return std::min<Integer>(nearest(rt::Val(BridgeValue(n))), 120);
    }
    if (letter == "Y") return nearest(rt::Val(rest));
    return nearest(rt::Val(f));
}

std::string resolved_text(const std::string& text) {
    if (text == " " || rt::Left(text, 1) == "_") return {};
    // The marker is followed by up to three digits; a number outside 1 to 50 leaves the text as it
    // is.
    if (rt::Left(text, 1) == "\xB1") {
        const Integer n = nearest(rt::Val(rt::Mid(text, 2, 3)));
        if (n >= 1 && n <= 50) return BridgeValue(n);
    }
    return text;
}

void ParseGraphTemplate() {
    read_kind_and_dimension();
    read_grid_and_legend();
    read_value_scale();
    read_x_axis_labels();
    read_shapes();
    // Without elements, the points and legend lines keep their earlier values.
    if (GraphElementCount == 0) return;
    read_points();
    read_legend_lines();
}

}  // namespace gallery
