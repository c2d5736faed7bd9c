#include "render/frames/report_items.h"

#include "platform/output/output_device.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_shape.h"
#include "render/frames/generic_module.h"
#include "render/frames/graph_drawer.h"
#include "render/frames/presentation_readers.h"
#include "runtime/convert.h"
#include "runtime/strings.h"

namespace KestBSKObject2 {
namespace {

// The button-face colour the reports give shapes as their back colour: the
// system colour &H8000000F as the desktop paints it.
constexpr Long kButtonFace = 240 | (240 << 8) | (240 << 16);

// What the library draws on once the report has set its device.
DeviceRef drawing_device(const ReportDevice& report) {
    if (report.pdf_output) return report.device.GetPDFObj();
    return report.device;
}

}  // namespace

DeviceRef SetReportDevice(clsControl& control, const ReportDevice& report) {
    if (!report.pdf_output) {
        control.SetDeviceInformation(report.device);
        return report.device;
    }
    plat::PdfDocument& pdf = report.device.GetPDFObj();
    control.SetDeviceInformation(pdf, "PDF", report.device.PageWidth(), report.device.PageHeight(), 16);
    return pdf;
}

Integer ShowReportWatermark(const ReportDevice& report, const ReportWatermark& w) {
    const bool testing = w.actuary_keys || (!w.agent_copy && !w.watermark_code.empty() && rt::Val(w.watermark_code) == 2);
    if (!testing && !w.agent_copy && w.watermark_code.empty()) return 0;
    const std::string path = w.program_dir + "\\" + (testing ? "Testingonly.wmf" : "Agentonly.wmf");
    if (!FileExists(path)) return kWatermarkFailed;
    clsControl control;
    const DeviceRef device = SetReportDevice(control, report);
    control.DisplayWatermark(device, !report.pdf_output ? path
                                     : testing          ? "For Testing Use Only"
                                                        : "For Agent Use Only");
    return 0;
}

void DrawFootnoteLine(const ReportDevice& report, const FootnoteLine& l, clsLine& line) {
    const DeviceRef device = drawing_device(report);
    if (report.pdf_output)
        line.DrawArrow(device, l.x1, l.y1, l.x2, l.y2, l.color, report.device.PageWidth(), report.device.PageHeight(),
                       l.thickness, l.arrow_heads, l.dash_style, 1.0f);
    else
        line.DrawArrow(device, l.x1, l.y1, l.x2, l.y2, l.color, 800, 1100, l.thickness, l.arrow_heads, l.dash_style,
                       2.0f);
}

FootnoteShapeValues footnote_shape_values(const std::array<Integer, 7>& attr, Long x1, Long x2) {
    FootnoteShapeValues v;
    v.shape_number = attr[4] <= 0 ? Integer{1} : attr[4];
    // Four times the width, as the reports work it out in 16 bits; wider shapes
    // keep the same rule in 32 bits instead of overflowing.
    const Long quadruple = 4 * (x2 - x1);
    v.fill_mode = rt::CInt(attr[1] / 256.0) % 2 != 0 ? 1 : 0;
    v.fill_index = attr[2];
    v.outline_index = attr[3];
    v.outline_width = static_cast<Integer>(attr[6] & 7);
    v.shadow_style = static_cast<Integer>(attr[5] & 63);
    v.shadow_width = rt::CInt(quadruple * 0.008);
    v.fade_color_index = static_cast<Integer>(attr[1] & 255);
    v.fade_index = static_cast<Integer>((attr[6] & 24) / 8);
    v.fade_steps = rt::CInt(attr[6] / 32.0);
    v.bevel_index = attr[5] / 64.0;
    return v;
}

void DrawFootnoteShape(const ReportDevice& report, Long x1, Long y1, Long x2, Long y2,
                       const std::array<Integer, 7>& attr, const std::vector<Long>& colors,
                       const std::string& system_path, Long device_scale_width, clsShape& shape) {
    const FootnoteShapeValues v = footnote_shape_values(attr, x1, x2);
    const std::string shape_file = system_path + "\\symbol2.int";
    Integer bevel_width = 0;
    Long upper = 0, lower = 0;
    shape.SetBevelOptions(rt::CInt(v.bevel_index), v.fill_index, colors, rt::CLng(device_scale_width * 1.5), false,
                          bevel_width, upper, lower);
    shape.DrawShape(drawing_device(report), x1, y1, x2, y2, v.shape_number, shape_file, v.fill_mode, table_entry(colors, v.fill_index),
                    table_entry(colors, v.outline_index), v.outline_width, v.shadow_style, v.shadow_width, kButtonFace,
                    bevel_width, upper, lower, v.fade_index, table_entry(colors, v.fade_color_index), v.fade_steps);
}

ReportItemResult DrawFootnoteGraph(const ReportDevice& report, const FootnoteGraph& g, const BridgeValueTable& table,
                                   GraphDrawer& graph) {
    if (!FileExists(g.graph_file)) return {kGraphFileMissing, g.graph_file};
    GraphRequest request;
    request.x1 = g.x1;
    request.y1 = g.y1;
    request.x2 = g.x2;
    request.y2 = g.y2;
    request.graph_file = g.graph_file;
    request.point_size = 10;
    // fault: the graph reads the device state, so a picture or printer is handed over too;
    // without it the graph draws by the state a PDF run left (or none) and not on the device.
    // An error raised while drawing reaches the caller.
    clsControl control;
    const DeviceRef device = SetReportDevice(control, report);
    if (graph.DrawGraph(device, request, table)) return {};
    return {kGraphNotDrawn, "Graph did not display " + g.item_text + " (" + rt::Str(Long{g.item_index}) +
                                ")\r\n  - PDF graphs require image manager DLL, and basic graphs require Kest graph libraries"};
}

ReportItemResult DrawFootnoteGraph(const ReportDevice& report, const FootnoteGraph& g, const BridgeValueTable& table) {
    return DrawFootnoteGraph(report, g, table, *plat::CreateObjectAs<GraphDrawer>("KestBSKObject2.clsGraph"));
}

namespace {

constexpr int kMaxSeries = 12;
constexpr double kNoConstant = -100;

// Elements of a comma list, at most 100, as the engines split their lists: after a comma, a
// rest that begins (after blanks) with an apostrophe ends the list; an empty last piece is
// no element.
std::vector<std::string> split_list(const std::string& text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (out.size() < 100) {
        const std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) {
            if (pos < text.size()) out.push_back(text.substr(pos));
            break;
        }
        out.push_back(text.substr(pos, comma - pos));
        pos = comma + 1;
        const std::size_t next = text.find_first_not_of(' ', pos);
        if (next != std::string::npos && text[next] == '\'') break;
    }
    return out;
}

// Writes a series' points, never beyond the table's last row.
void fill_points(BridgeValueTable& t, int series, Long first, Long last, const std::function<double(Long)>& value) {
    if (series > kMaxSeries) return;
    for (Long p = first; p <= std::min(last, t.ColValue.ubound(2)); ++p) t.ColValue(series, p) = value(p);
}

}  // namespace

BridgeValueTable footnote_graph_values(std::string list, const FootnoteGraphCase& c) {
    BridgeValueTable t;
    const Long L = c.last_age;
    t.KeyValue.redim(0, 120);
    t.KeyID.redim(0, 120);
    t.ColValue.redim(0, kMaxSeries, 0, L + 1);
    int shift = 0;
    if (rt::UCase(rt::Left(list, 3)) == "YR0") {
        shift = 1;
        list = rt::Mid(list, 5);
    }
    // One pass an entry: a count from the list's length would read the last entry
    // again after a four-character one, and an empty one after a final comma.
    Long passes = 0;
    for (const std::string& entry : rt::Split(list, ",")) passes += !rt::Trim(entry).empty();
    int series = 0;
    for (Long pass = 1; pass <= passes; ++pass) {
        ++series;
        const char group = list.empty() ? ' ' : list[0];
        const int number = static_cast<int>(rt::Val(rt::Mid(list, 2, 3)));
        double constant = kNoConstant;
        std::string label;
        if (group == '3') {
            label = c.format_by_company(c.case_value(number));
            constant = rt::Val(rt::Str(c.case_value(number + 1)));
        } else if (group == '4' || group == '5') {
            const auto& source = group == '4' ? c.client_data : c.report_text;
            label = source(number);
            constant = rt::Val(source(number + 1));
        } else if (group == '6' || group == '7') {
            const std::vector<std::string> items = split_list((group == '6' ? c.client_data : c.report_text)(number));
            --series;
            for (std::size_t j = 0; j < std::min<std::size_t>(items.size(), 24); j += 2) {
                ++series;
                if (14 + series <= 120) t.KeyValue(14 + series) = rt::Replace(items[j], "^", ",");
                const double v = j + 1 < items.size() ? rt::Val(items[j + 1]) : 0;
                fill_points(t, series, 1, L - c.issue_age + 1, [v](Long) { return v; });
            }
        } else {
            const int column = static_cast<int>(rt::Val(rt::Mid(list, 2, 2)));
            fill_points(t, series, 1, L + shift - c.issue_age + 1,
                        [&](Long p) { return c.ledger(group, column, static_cast<int>(p + c.issue_age - 1 - shift)); });
        }
        if (group == '3' || group == '4' || group == '5') t.KeyValue(14 + series) = label;
        if (constant != kNoConstant) fill_points(t, series, 1, L + 2 - c.issue_age, [constant](Long) { return constant; });
        if (const std::size_t comma = list.find(','); comma != std::string::npos) list = list.substr(comma + 1);
        if (series >= kMaxSeries) break;
    }
    series = std::min(series, kMaxSeries);
    t.KeyValue(2) = rt::Str(Long{series});
    t.KeyValue(3) = rt::Str(L + 1);
    return t;
}

}  // namespace KestBSKObject2
