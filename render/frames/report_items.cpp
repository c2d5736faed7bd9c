#include "render/frames/report_items.h"

#include "platform/output/output_device.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_shape.h"
#include "render/frames/generic_module.h"
#include "render/frames/graph_drawer.h"
#include "render/frames/presentation_readers.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

// The button-face colour the reports give shapes as their back colour: the
// system colour &H8000000F as the desktop paints it.
constexpr Long kButtonFace = 240 | (240 << 8) | (240 << 16);

// The library keeps one device state: tell it about the report's device, and on
// a PDF run about the PDF document with the page's size.
DeviceRef hand_over(clsControl& control, const ReportDevice& report) {
    control.SetDeviceInformation(report.device);
    if (!report.pdf_output) return report.device;
    plat::PdfDocument& pdf = report.device.GetPDFObj();
    control.SetDeviceInformation(pdf, "PDF", report.device.PageWidth(), report.device.PageHeight(), 16);
    return pdf;
}

}  // namespace

Integer ShowReportWatermark(const ReportDevice& report, const ReportWatermark& w) {
    const bool testing = w.actuary_keys || (!w.agent_copy && !w.watermark_code.empty() && rt::Val(w.watermark_code) == 2);
    if (!testing && !w.agent_copy && w.watermark_code.empty()) return 0;
    const std::string path = w.program_dir + "\\" + (testing ? "Testingonly.wmf" : "Agentonly.wmf");
    if (!FileExists(path)) return kWatermarkFailed;
    clsControl control;
    const DeviceRef device = hand_over(control, report);
    control.DisplayWatermark(device, !report.pdf_output ? path
                                     : testing          ? "For Testing Use Only"
                                                        : "For Agent Use Only");
    return 0;
}

void DrawFootnoteLine(const ReportDevice& report, const FootnoteLine& l) {
    clsLine line;
    clsControl control;
    const DeviceRef device = hand_over(control, report);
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
                       const std::string& system_path, Long device_scale_width) {
    clsControl control;
    const DeviceRef device = hand_over(control, report);
    const FootnoteShapeValues v = footnote_shape_values(attr, x1, x2);
    const std::string shape_file = system_path + "\\symbol2.int";
    clsShape shape;
    Integer bevel_width = 0;
    Long upper = 0, lower = 0;
    shape.SetBevelOptions(rt::CInt(v.bevel_index), v.fill_index, colors, rt::CLng(device_scale_width * 1.5), false,
                          bevel_width, upper, lower);
    shape.DrawShape(device, x1, y1, x2, y2, v.shape_number, shape_file, v.fill_mode, table_entry(colors, v.fill_index),
                    table_entry(colors, v.outline_index), v.outline_width, v.shadow_style, v.shadow_width, kButtonFace,
                    bevel_width, upper, lower, v.fade_index, table_entry(colors, v.fade_color_index), v.fade_steps);
}

ReportItemResult DrawFootnoteGraph(const ReportDevice& report, const FootnoteGraph& g, const BridgeValueTable& table) {
    if (!FileExists(g.graph_file)) return {kGraphFileMissing, g.graph_file};
    auto graph = plat::CreateObjectAs<GraphDrawer>("KestBSKObject2.clsGraph");
    GraphRequest request;
    request.x1 = g.x1;
    request.y1 = g.y1;
    request.x2 = g.x2;
    request.y2 = g.y2;
    request.graph_file = g.graph_file;
    request.point_size = 10;
    clsControl control;
    const DeviceRef device = report.pdf_output ? hand_over(control, report) : DeviceRef(report.device);
    try {
        graph->DrawGraph(device, request, table);
    } catch (const rt::Error&) {
        // The graph class has logged what failed; the report names the item.
        return {kGraphNotDrawn, "Graph did not display " + g.item_text + " (" + rt::Str(Long{g.item_index}) +
                                    ")\r\n  - PDF graphs require image manager DLL, and basic graphs require Kest graph libraries"};
    }
    return {};
}

}  // namespace KestBSKObject2
