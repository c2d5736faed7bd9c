/*
 * Draws a graph from a definition file and a value table. DrawGraph reads the definition into
 * numbered fields, derives years, values, groups and scale from them, then lays out the legend and
 * plot and calls the drawing routines. The steps pass their results through members, so their
 * order is fixed: point rows come before values, groups before totals, and the scale before the
 * text widths that narrow the plot. The guarded wrapper gives a failure the name of the routine it
 * came from.
 */
#include "render/graphs/cls_graph.h"

#include <algorithm>
#include <cmath>

#include "platform/output/output_device.h"
#include "presentation/components/read/graph_definition.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/generic_module.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {

Integer style_code(const std::string& letter) {
    // The codes run from B = 1 to T = 7. The empty case is tested apart because Basic's InStr
    // finds an empty string at position 1, which would read as B.
    return static_cast<Integer>(letter.empty() ? 0 : rt::InStr("BLHAOST", rt::Left(letter, 1)));
}

clsGraph::clsGraph(const RenderBuild& build) : build_(&build), error_(KestError::Version::one, build.steps) {}

bool clsGraph::ReadReport(const std::string& file, const BridgeValueTable& table, Integer age_flag) {
    return guarded("ReadReport", [&] {
        m_intNumElements = 0;
        Integer count = 0;
        // The newer builds turn a definition of the older layout into the 2003 one; the older
        // builds take it as stored.
        if (build_->newer) KestBSKRead::ReadGraphFile(file, m_astrGraphFields, m_aintColumnNumbers, m_intNumElements, count);
        else KestBSKRead::ReadGraphTemplate(file, m_astrGraphFields, m_aintColumnNumbers, m_intNumElements, count);
        clsControl control(*build_);
        // 200 is the last index of the field array.
        for (Integer i = 1; i <= std::min<Integer>(count, 200); ++i) {
            std::string& f = m_astrGraphFields(i);
            // Rewriting has to precede the filling: "@b{3}" becomes "<B3>", which InsertVariables
            // then replaces with key value 3. Closing braces are changed just in fields that hold
            // the mark, so "a}b" elsewhere survives.
            if (rt::InStr(f, "@") > 0 && rt::InStr(rt::LCase(f), "@b{") > 0)
                f = rt::Replace(rt::Replace(rt::Replace(f, "@B{", "<B"), "@b{", "<B"), "}", ">");
            control.InsertVariables(f, table, age_flag);
        }
        // The element arrays end at 100, and the later loops run to this count.
        if (m_intNumElements > 100) m_intNumElements = 100;
        return true;
    });
}

void clsGraph::set_element_names(const std::string& program_dir, const std::string& graph_dir) {
    // YES takes the names from the definition's own list in field 107; otherwise they are looked
    // up by column number.
    if (field(27) == "YES") {
        for (Integer i = 1; i <= m_intNumElements; ++i) m_astrElementName(i) = KestBSKRead::list_item(field(107), i);
        return;
    }
    KestBSKRead::ReadDefaultColumnNames("", m_astrElementName, m_intNumElements, m_aintColumnNumbers, program_dir,
                                        graph_dir);
}

// A group is what is drawn as one bar, line or stack. Size 0 means that the group number is itself
// an element number; a size above 0 means that the members are listed in m_aintGroupMember.
void clsGraph::set_groups() {
    m_intNumGroups = m_intNumElements;
    m_intStackGroupS = m_intStackGroupH = 0;
    for (Integer i = 1; i <= m_intNumElements; ++i) m_aintGroupSize(i) = 0;
    const bool mixed = field(2) == "MIXEDSTACK";
    if (m_strGraphType != "M") {
        Integer style = style_code(m_strGraphType);
        if (style == 0) style = 1;
        // S and T put every element into one stack. Three elements of type T give one group of
        // size 3, with m_intStackGroupH set to 1.
        if (style == 6 || style == 7) {
            m_intNumGroups = 1;
            m_aintGroupSize(1) = m_intNumElements;
            (style == 7 ? m_intStackGroupH : m_intStackGroupS) = 1;
        }
        for (Integer i = 1; i <= m_intNumElements; ++i) {
            m_aintElementStyle(i) = style;
            if (m_intNumGroups == 1) m_aintGroupMember(1, i) = i;
        }
    } else {
        const std::string& list = field(mixed ? 105 : 104);
        // DecodeMixedStack counts the groups up as it meets the elements, so the count has to
        // start at 0.
        if (mixed) m_intNumGroups = 0;
        for (Integer t = 1; t <= m_intNumElements; ++t) {
            Integer style = style_code(KestBSKRead::list_item(list, t));
            if (style == 0) style = 1;
            if (mixed) DecodeMixedStack(style, t);
            m_aintElementStyle(t) = style;
        }
    }
    // A single plain element also makes one group, but is no stack.
    m_blnStacked = mixed || (m_intNumGroups == 1 && m_intNumElements > 1);
    if (m_blnStacked)
        for (Integer i = 1; i <= m_intNumElements; ++i) m_aintElementOrder(i) = i;
}

// Fills the drawing order and returns the scale top; min receives the lowest group value, or 0
// when none is below 0.
Single clsGraph::order_groups_and_find_top(Single& min) {
    Single max = 0;
    min = 0;
    std::vector<Single> totals(static_cast<std::size_t>(m_intNumGroups) + 1, 0);
    // A stack counts with the sum of its members, so the scale must hold its full height and not
    // just its largest part.
    auto group_value = [&](Integer u, auto&& value) {
        const Integer size = m_aintGroupSize(u);
        double v = size == 0 ? value(u) : 0.0;
        for (Integer j = 1; j <= size; ++j) v += value(m_aintGroupMember(u, j));
        return static_cast<Single>(v);
    };
    for (Integer u = 1; u <= m_intNumGroups; ++u) {
        m_aintElementOrder(u) = u;
        for (Integer k = 1; k <= m_intNumPoints; ++k) {
            const Single v = group_value(u, [&](Integer c) { return point_value(c, k); });
            totals[static_cast<std::size_t>(u)] += v;
            max = std::max(max, v);
            min = std::min(min, v);
        }
    }
    // Bubble sort, smallest total first. The strict comparison leaves equal totals in file order:
    // 10, 2, 10 gives the order 2, 1, 3. Pies and field 22 = NO keep the file's order.
    if (field(22) != "NO" && m_strGraphType != "P" && m_intNumGroups != 1)
        for (Integer pass = 1; pass < m_intNumGroups; ++pass)
            for (Integer k = 2; k <= m_intNumGroups; ++k)
                if (totals[static_cast<std::size_t>(k)] < totals[static_cast<std::size_t>(k - 1)]) {
                    std::swap(totals[static_cast<std::size_t>(k)], totals[static_cast<std::size_t>(k - 1)]);
                    std::swap(m_aintElementOrder(k), m_aintElementOrder(k - 1));
                }
    // max starts at 0, so values that are all zero or negative end here as well.
    if (max == 0) return 1000;
    // 23,456 is 2.3456 units; adding 0.9 and dropping the fraction gives 3, a top of 30,000. A
    // whole number such as 12 stays 12.
    const double unit = max > 10000 ? 10000 : 1;
    return static_cast<Single>(std::floor(max / unit + 0.9) * unit);
}

void clsGraph::set_scale(Single top, Single min) {
    // A legend on the right sends the amounts to the left side.
    std::string side = m_intLegendPosition == 2 ? "L" : "R";
    if (rt::InStr(rt::UCase(field(6)), "SPEC") > 0) {
        const double v = rt::Val(field(81));
        // The test is on 100 times the data's top: with a top of 3, a given 50 is taken and a
        // given 500 is not.
        if (v > 0 && 100.0 * top > v) top = static_cast<Single>(v);
        const Single given = static_cast<Single>(rt::Val(field(80)));
        // -1 means that the lowest value found in the data stays.
        if (given != -1) min = given;
        side = rt::Left(field(83), 1);
    }
    // Both scales are on unless a letter says otherwise, so an empty field 83 shows both. A right
    // scale of 2 stands for labels at the line ends.
    m_intLeftScale = 1;
    m_intRightScale = side == "E" ? 2 : 1;
    if (side == "L") m_intRightScale = 0;
    if (side == "R") m_intLeftScale = 0;
    if (side == "N") m_intLeftScale = m_intRightScale = 0;
    m_sngScaleMax = top;
    m_sngScaleMin = min;
    // Keeps the range from being 0 when top and bottom coincide.
    m_sngScaleRange = top - min == 0 ? 1.0f : top - min;
}

bool clsGraph::printing(DeviceRef device) const {
    return build_->newer ? DeviceState().Printing() : IsPrinterDevice(device);
}

Long clsGraph::collected_points(DeviceRef device, double v) const {
    const plat::OutputDevice& d = device.canvas();
    // An inch is 72 points and 1440 twips, so the first factor is points per device pixel. The
    // second enlarges the result on surfaces wider than 540, doubling it at 1080, and leaves
    // narrower ones alone.
    return rt::CLng(72 / (1440 / d.TwipsPerPixelX()) * v * std::max(1.0, d.ScaleWidth() / 540));
}

Integer clsGraph::axis_points() const {
    return build_->one_point_axis ? m_intNumPoints : std::max<Integer>(m_intNumPoints, 2);
}

bool clsGraph::DrawGraph(DeviceRef device, const GraphRequest& r, const BridgeValueTable& table) {
    return guarded("DrawGraph", [&] {
        m_intAgeAdvancedFlag = r.age_advanced_flag;
        m_lngGraphTextColor = r.text_color;
        m_intLegendOnlyOption = r.legend_only;
        m_lngGraphWidth = r.x2 - r.x1;
        m_lngGraphHeight = r.y2 - r.y1;
        m_blnDeviceIsColor = DeviceState().DeviceColor();
        Integer rows = 0;
        GetBridgeRows(rows, table, *build_);
        std::string graph_dir, file, ext;
        GetDirAndFile(r.graph_file, graph_dir, file, ext);
        std::string program_dir = r.program_dir;
        if (program_dir.empty()) {
            std::string unused;
            // Splitting the graph directory once more yields the directory above it.
            GetDirAndFile(graph_dir, program_dir, unused, ext);
        }
        if (!ReadReport(r.graph_file, table, r.age_advanced_flag)) {
            DrawGraphIcon(device, r.x1, r.y1, r.x2, r.y2);
            return false;
        }
        Integer size = r.point_size;
        // The older interface build sizes the texts of its PDF text list from the graph's width.
        if (g_objPDFInfo && size < 5)
            size = static_cast<Integer>(
                rt::CLng(static_cast<double>(r.x2 - r.x1) / device.canvas().ScaleWidth() * 6500) / 450);
        // May change size, so the PDF text list below must be told the size afterwards.
        SetGraphTextSize(device, r.x2 - r.x1, r.type_face, size, r.zoom);
        if (g_objPDFInfo) {
            g_objPDFInfo->SetFontColor(r.text_color);
            g_objPDFInfo->SetFontSize(size);
            g_objPDFInfo->SetTypeFace(r.type_face);
        }
        // Needed before SetYearsToShow, which turns ages into rows with it.
        m_intClientAge = SetClientAge(table, *build_);
        // The first letter alone would make STACKHIST an S.
        m_strGraphType = field(2) == "STACKHIST" ? "T" : rt::Left(field(2), 1);
        m_intDimension = field(1) == "2-D" ? 2 : 3;
        // Positions are 1 left, 2 right, 3 top, 4 bottom and 5 none; an empty or unknown entry
        // becomes left.
        m_intLegendPosition = static_cast<Integer>(field(5).empty() ? 0 : rt::InStr("LRTBN", rt::Left(field(5), 1)));
        if (m_intLegendPosition == 0) m_intLegendPosition = 1;
        // Option 3 means a graph without a legend. It is cleared here because any option above 0
        // later ends the drawing after the legend.
        if (m_intLegendOnlyOption == 3) {
            m_intLegendOnlyOption = 0;
            m_intLegendPosition = 5;
        }
        if (rt::Left(field(48), 1) == "C" && m_strGraphType == "P") m_intLegendPosition = 5;
        auto grid = [&](int n) { return static_cast<Integer>(field(n).empty() ? 0 : rt::InStr("SD", rt::Left(field(n), 1))); };
        const Integer level_grid = grid(3), point_grid = grid(4);
        set_element_names(program_dir, graph_dir);
        SetYearsToShow(graph_dir, table.KeyValue, rows);
        // Values are computed up to the last row shown, which SetYearsToShow has just determined.
        CalculateValues(table.ColValue, m_aintPointRow(m_intNumPoints));
        SetOutlineWidth(device, 1, 1.0f, *build_);
        set_groups();
        Single min = 0;
        const Single top = order_groups_and_find_top(min);
        set_scale(top, min);
        SetMaxScaleSize(device, m_sngScaleMax, m_sngScaleMin);
        if (!DeviceState().PDFOutput()) {
            device.canvas().SetForeColor(0);
            device.canvas().SetFillStyle(1);
        }
        Long x1 = r.x1, x2 = r.x2;
        if (m_strGraphType != "P") {
            x1 = r.x1 + m_aintMaxTextWidth[1] * m_intLeftScale;
            // Tested rather than multiplied as on the left, because the right scale can be 2 and
            // would take the width twice.
            if (m_intRightScale > 0) x2 = r.x2 - m_aintMaxTextWidth[1];
        }
        Long lx1 = 0, ly1 = 0, lx2 = 0, ly2 = 0;
        Integer columns = 1;
        // Works on the full rectangle, not the narrowed plot. It can drop a legend that is too
        // tall by setting the position to 5, so the plot limits below must read the position after
        // this call.
        SetLegendSize(r.x1, r.y1, r.x2, r.y2, lx1, ly1, lx2, ly2, columns);
        if (m_intLegendOnlyOption > 0) return DrawLegend(device, lx1, ly1, lx2, ly2, columns, r.transparent_color);
        const Long h = m_intTextHeight;
        Long y1, y2;
        if (m_strGraphType == "P") {
            y1 = r.y1;
            y2 = r.y2;
            // A pie starts below a legend on the left, right or top.
            if (m_intLegendPosition >= 1 && m_intLegendPosition <= 3) y1 = ly2;
            if (m_intLegendPosition == 4) y2 = ly1;
            DrawPieGraph(device, x1, y1, x2, y2);
        } else {
            // Half a line is left above the plot and one below it. A flat graph gives up another
            // line and a half: with h = 10 and a bottom of 300, the plot ends at 275.
            y1 = (m_intLegendPosition == 3 ? ly2 : r.y1) + h / 2;
            y2 = (m_intLegendPosition == 4 ? ly1 : r.y2) - h;
            if (m_intDimension == 2) {
                y2 = rt::CLng(y2 - 1.5 * h);
                // Set before the scale is drawn, so that scale and graph use the same value.
                m_intEdgePoints = (m_strGraphType == "A" || m_strGraphType == "L") && m_strAxisType != "F" ? 1 : 0;
                Draw2dScale(device, x1, y1, x2, y2, level_grid, point_grid);
                DrawAmountScale(device, x1, y1, x2, y2, lx1, ly1, lx2, ly2);
                Draw2dGraph(device, x1, y1, x2, y2);
            } else {
                Draw3dScale(device, x1, y1, x2, y2, level_grid, point_grid);
                // Receives the legend's rectangle so that end labels can give way to it.
                DrawAmountScale(device, x1, y1, x2, y2, lx1, ly1, lx2, ly2);
                Draw3dGraph(device, x1, y1, x2, y2);
            }
        }
        // Comes last, so the legend lies over the graph where the two meet.
        return DrawLegend(device, lx1, ly1, lx2, ly2, columns, r.transparent_color);
    });
}

}  // namespace KestBSKObject2
