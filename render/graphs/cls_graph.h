#pragma once
// clsGraph: 2-D, 3-D, stacked and pie graphs drawn from a graph definition and
// the value table into a rectangle of a printer, a picture or a PDF document,
// with scales, year ranges, a legend and the palette. One DrawGraph call draws
// one graph and rebuilds every piece of state it relies on first.
#include <array>
#include <string>
#include <vector>

#include "render/core/pdf_module.h"
#include "render/frames/drawer_base.h"
#include "render/frames/graph_drawer.h"
#include "render/frames/value_table.h"
#include "runtime/bounded_array.h"

namespace KestBSKObject2 {

class clsGraph : public GraphDrawer {
public:
    explicit clsGraph(const RenderBuild& build = kBSKObject2);

    // The palette colour of a colour number for a face, output and device (not a member of
    // the older builds).
    Long GetSkyloomColor(Integer p_intColorIndex, Integer p_intSideNumber = 2, bool p_blnPrinting = false,
                         bool p_blnDeviceIsColor = true, Integer p_intNumGraphItems = 0);
    // Not a member of the oldest build, which measures its texts all the same.
    Long GetTextWidth(DeviceRef p_objDevice, const std::string& p_strText);
    // Draws the graph (or its legend alone); raises on failure.
    bool DrawGraph(DeviceRef device, const GraphRequest& request, const BridgeValueTable& table) override;

    // The graph's state, for the routines of its parts and for tests.
    Integer m_intFillColorIndex = 0;
    Integer m_intEdgePoints = 0;
    Integer m_intTextHeight = 0;
    Integer m_intLeftScale = 1;
    Integer m_intRightScale = 1;
    Integer m_intNumPoints = 0;
    Integer m_intDimension = 2;
    Integer m_intNumElements = 0;
    std::string m_strGraphType;
    Single m_sngScaleMax = 0, m_sngScaleMin = 0, m_sngScaleRange = 1;
    Long m_lngGraphWidth = 0, m_lngGraphHeight = 0;
    Integer m_intLegendPosition = 1;
    Integer m_intLegendOnlyOption = 0;
    rt::Array<std::string> m_astrElementName{0, 100};
    std::array<Integer, 5> m_aintMaxTextWidth{};
    rt::Array<Integer> m_aintElementOrder{0, 101};
    rt::Array<std::string> m_astrGraphFields{0, 200};
    rt::Array<Integer> m_aintColumnNumbers{0, 100};
    rt::Array<Integer> m_aintElementStyle{0, 101};
    rt::Array<Integer> m_aintPointRow{0, 150};
    rt::Array2<double> m_adblGraphValue{0, 100, 0, 150};
    Integer m_intNumGroups = 0;
    rt::Array2<Integer> m_aintGroupMember{0, 100, 0, 100};
    rt::Array<Integer> m_aintGroupSize{0, 100};
    Integer m_intStackGroupH = 0, m_intStackGroupS = 0;
    bool m_blnStacked = false;
    rt::Array<std::string> m_astrFileLabel{0, 150};
    std::string m_strAxisType = "Y";
    std::string m_strAxisTitle = "Year";
    bool m_blnDeviceIsColor = true;
    Integer m_intLabelBase = 0;
    Integer m_intAgeAdvancedFlag = 1;
    Integer m_intClientAge = 0;
    Long m_lngGraphTextColor = 0;

    // Graph field n.
    const std::string& field(int n) const { return m_astrGraphFields(n); }

    // Palette and widths.
    Integer SetColorIndex(Integer k);
    Long ShadeSides(Integer position, Integer side);
    // The older builds' marker of a line's point on a device without colour.
    bool DrawLineSymbol(DeviceRef device, Integer type, Long x, Long y);
    // Value grid.
    bool CalculateValues(const rt::Array2<double>& values, Integer last_row);
    static bool InvRateNeeded(Integer last_row, const std::vector<double>& payments, const std::vector<double>& targets,
                              std::vector<double>& rates);
    bool DecodeMixedStack(Integer style, Integer element);
    Integer SetGroup(Integer member, Integer group, Integer size);
    static Single CheckStackLimits(Single value, double limit);
    // Axis and sizes.
    bool SetYearsToShow(const std::string& graph_dir, const rt::Array<std::string>& key_values, Integer rows);
    Integer GetYear(const std::string& text, const rt::Array<std::string>& key_values);
    bool SetGraphTextSize(DeviceRef device, Long width, Integer face, Integer& size, Single zoom);
    bool SetMaxScaleSize(DeviceRef device, Single top, Single bottom);
    bool SetLegendSize(Long x1, Long y1, Long x2, Long y2, Long& lx1, Long& ly1, Long& lx2, Long& ly2,
                       Integer& columns);
    // The 3-D frame of a plot rectangle.
    struct Frame3d {
        Long x0, xF, xB, x1, y0, yTop, yBase, yBack, yFront;
        Single ratio;
        Integer gap;
    };
    Frame3d Set3dOptions(Long left, Long top, Long right, Long bottom);
    // Drawing primitives and scales.
    bool DrawText(DeviceRef device, const std::string& text, Long x, Long y, Integer alignment);
    bool DrawGridLine(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer style, Long color);
    bool FillPolygon(DeviceRef device, const std::vector<PointL>& points, Long fill_color, Integer fill_mode);
    bool DrawAmountScale(DeviceRef device, Long left, Long top, Long right, Long bottom, Long lx1, Long ly1, Long lx2,
                         Long ly2);
    bool Draw2dScale(DeviceRef device, Long left, Long top, Long right, Long bottom, Integer level_style,
                     Integer point_style);
    bool Draw3dScale(DeviceRef device, Long left, Long top, Long right, Long bottom, Integer level_style,
                     Integer point_style);
    // Graphs and legend.
    bool Draw2dGraph(DeviceRef device, Long left, Long top, Long right, Long bottom);
    bool Draw3dGraph(DeviceRef device, Long left, Long top, Long right, Long bottom);
    bool DrawLegend(DeviceRef device, Long left, Long top, Long right, Long bottom, Integer columns, Long background);
    bool DrawPieGraph(DeviceRef device, Long x1, Long y1, Long x2, Long y2);
    bool draw_pie_slice(DeviceRef device, Long cx, Long cy, Single start, Single end, Long radius, Integer depth,
                        Integer explosion, Single sx, Single sy, const std::string& label, Integer i, Long& bottom);

    // The x label of point o.
    std::string x_label(Integer o) const;
    // Value of element c at x point i.
    double point_value(Integer c, Integer i) const { return m_adblGraphValue(c, m_aintPointRow(i)); }

private:
    template <class Body>
    auto guarded(std::string_view routine, Body&& body) -> decltype(body()) {
        LibraryScope scope(build_->library);
        return run_guarded(error_, build_->source("clsGraph", routine), std::forward<Body>(body));
    }
    Long text_width(DeviceRef device, const std::string& text);
    // The measurement of GetTextWidth, logged by its caller.
    Long measure_text(DeviceRef device, const std::string& text);
    // The graph's icon: nothing is drawn.
    bool DrawGraphIcon(DeviceRef, Long, Long, Long, Long) { return true; }
    bool ReadReport(const std::string& file, const BridgeValueTable& table, Integer age_flag);
    void set_element_names(const std::string& program_dir, const std::string& graph_dir);
    void set_groups();
    Single order_groups_and_find_top(Single& min);
    void set_scale(Single top, Single min);
    // Whether the output is printed: the device state says so in the newer builds, the
    // device itself in the older ones.
    bool printing(DeviceRef device) const;
    // The older interface build's texts of a PDF text list are measured in points.
    Long collected_points(DeviceRef device, double v) const;
    // The x points a flat graph spaces its axis for.
    Integer axis_points() const;
    Long older_shade(Integer position, Integer side);
    // A marker at each point whose flag is set (every point when no flags are given).
    void draw_polyline(DeviceRef device, const std::vector<PointL>& points, Long color, Integer marker,
                       const std::vector<bool>& marked = {});
    void place_label(DeviceRef device, Single v, bool one_decimal, Long end_x, Long y, Long lx1, Long ly1, Long lx2,
                     Long ly2);
    void draw_end_labels(DeviceRef device, Long top, Long first_y, Long bottom, Long right, bool one_decimal,
                         Long lx1, Long ly1, Long lx2, Long ly2);

    const RenderBuild* build_;
    KestError::clsError error_;
};

// "BLHAOST" position of a style letter, 0 when it is none of them.
Integer style_code(const std::string& letter);

// The points one shape of a graph can hold.
inline constexpr Integer kShapePoints = 130;

// A quotient as the run time forms it: by 0 it fails, 0 by 0 with an overflow.
inline double basic_divide(double a, double b) {
    if (b == 0) rt::raise(a == 0 ? rt::err::overflow : rt::err::division_by_zero);
    return a / b;
}
// num(text) rounded half to even.
Integer rounded_number(const std::string& text);

}  // namespace KestBSKObject2
