/*
 * Draws rules, boxes, arcs and pictures on the shared OutputDevice, with PdfOutput at -1 choosing
 * the PDF calls over the plain device calls. ComposeMode and DiskOutputFile decide whether rules
 * and boxes are drawn at all, while line advances still move CurrentY in the counting pass. A
 * framed box is put together from the other steps: device hand-over, caption, straight sides
 * shortened by the corner radius, then the corner arcs. Failures of the colour table are reported
 * through the message text and g_intEngineError, not thrown on.
 */
#include "engine/framework/reports/drawing_primitives.h"

#include <cmath>
#include <numbers>

#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/disk_output.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/report_text_slots.h"
#include "platform/class_factory.h"
#include "platform/output/output_device.h"
#include "presentation/components/read/colour_tables.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_line.h"
#include "runtime/convert.h"

namespace engine {
namespace {

constexpr double kCornerGridUnits = 200;

// An open disk file suppresses rules and boxes except in preview, where they are still drawn on
// the device.
bool drawing_suppressed() {
    return ComposeMode == kComposeCounting || (disk_output_on() && ComposeMode != kComposePreview);
}

void draw_bar(Long x1, Long x2, Long y, Integer style) {
    if (PdfOutput == -1) {
        Integer width = style;
        OutputDevice->DrawLine("(" + std::to_string(x1) + "," + std::to_string(y) + ")-(" + std::to_string(x2) +
                                   "," + std::to_string(y) + ")",
                               width);
        return;
    }
    // The thickness is the height of a filled box, so a negative style extends upwards: y 104 with
    // style -2 fills 104 to 102.
    OutputDevice->Line(x1, y, x2, y + style, 0, plat::LineShape::filled_box);
}

void print_caption(Long left, Long top, const std::string& caption) {
    plat::OutputDevice& d = *OutputDevice;
    d.SetFontBold(true);
    d.SetFontSize(12);
    // The caption starts 50 vertical grid units below the top and one corner radius in from the
    // left, which keeps it clear of a round corner.
    d.SetCurrentY(top + FootnoteScaleY * 100 / 2);
    d.SetCurrentX(left + FootnoteScaleX * kCornerGridUnits);
    if (PdfOutput == -1)
        d.PrintToPDF(caption);
    else
        d.Print(caption);
}

}  // namespace

bool disk_output_on() { return DiskOutputFile != nullptr; }

KestBSKObject2::ReportDevice report_device() { return {*OutputDevice, PdfOutput == -1}; }

void hand_over_device(KestBSKObject2::clsControl& control) {
    // here: the PDF writer is no surface the library's device state can measure (it raises
    // 438 when asked for one), so a PDF run sets that state by the PDF hand-over alone.
    if (PdfOutput != -1) KestBSKObject2::SetReportDevice(control, {*OutputDevice, false});
}

void hand_over_pdf(KestBSKObject2::clsControl& control) { KestBSKObject2::SetReportDevice(control, {*OutputDevice, true}); }

// The rule lies half a text height below CurrentY, and the second bar of a negative style a
// further half of that. With CurrentY 100 and a text height of 8, h is 4 and the bars start at 104
// and 106.
void DrawRule(Integer x1, Long x2, Integer style) {
    if (drawing_suppressed()) return;
    plat::OutputDevice& d = *OutputDevice;
    const double remembered_y = d.CurrentY();
    const Long start = x1 < 0 ? rt::CLng(d.CurrentX()) : Long(x1);
    const Long h = rt::CLng(d.TextHeight("H")) / 2;
    const Long y = rt::CLng(d.CurrentY()) + h;
    draw_bar(start, x2, y, style);
    if (style < 0) draw_bar(start, x2, y + rt::CLng(h / 2.0), style);
    // Drawing may move the device's position, so CurrentY is put back for the text that follows.
    d.SetCurrentY(remembered_y);
}

void DrawFrameBox(Long left, Long top, Long right, Long bottom, Integer rounded, Integer sides,
                  const std::string& caption) {
    if (drawing_suppressed()) return;
    const auto line = plat::CreateObjectAs<KestBSKObject2::clsLine>("KestBSKObject2.clsLine");
    const auto control = plat::CreateObjectAs<KestBSKObject2::clsControl>("KestBSKObject2.clsControl");
    hand_over_device(*control);
    if (!caption.empty()) print_caption(left, top, caption);
    // At a FootnoteScaleX of 0.05 the radius is 10. Both directions use this horizontal scale, so
    // a corner is a circle and not an ellipse.
    const double r = FootnoteScaleX * kCornerGridUnits;
    const bool top_side = sides & 1, bottom_side = sides & 2, left_side = sides & 4, right_side = sides & 8;
    const bool round = rounded != 0;
    // A corner radius stays 0 unless both of its sides are drawn, and the sides below then run
    // their full length. With sides 5 (top and left) only tl is set; with 3 (top and bottom) none
    // is.
    const double tl = round && top_side && left_side ? r : 0;
    const double tr = round && top_side && right_side ? r : 0;
    const double bl = round && bottom_side && left_side ? r : 0;
    const double br = round && bottom_side && right_side ? r : 0;
    // Each side a black hairline of the rendering library.
    const auto draw_line = [&](double x1, double y1, double x2, double y2) {
        DrawFootnoteLine(report_device(), {rt::CLng(x1), rt::CLng(y1), rt::CLng(x2), rt::CLng(y2), 0, 0, 0, 0}, *line);
    };
    // On a PDF run hand_over_device did nothing, so the device state is set here, before the first
    // side is drawn.
    if (PdfOutput == -1) hand_over_pdf(*control);
    if (top_side) draw_line(left + tl, top, right - tr, top);
    if (bottom_side) draw_line(left + bl, bottom, right - br, bottom);
    if (left_side) draw_line(left, top + tl, left, bottom - bl);
    if (right_side) draw_line(right, top + tr, right, bottom - br);
    // Each arc is centred one radius inside its corner and meets the shortened sides. Angles count
    // counter-clockwise from the right, so the top left quarter runs from 90 to 180.
    if (tl > 0) DrawCornerArc(r, rt::CInt(left + r), rt::CInt(top + r), 90, 180);
    if (tr > 0) DrawCornerArc(r, rt::CInt(right - r), rt::CInt(top + r), 0, 90);
    if (bl > 0) DrawCornerArc(r, rt::CInt(left + r), rt::CInt(bottom - r), 180, 270);
    if (br > 0) DrawCornerArc(r, rt::CInt(right - r), rt::CInt(bottom - r), 270, 360);
}

void DrawCornerArc(double radius, Integer cx, Integer cy, double start, double end) {
    if (PdfOutput == -1) {
        OutputDevice->DrawArc(cx, cy, rt::CInt(radius), start, end);
        return;
    }
    // A device arc is given as its box and the points its ends lie towards, each to a whole
    // unit, with the angles turned by 6.28318 / 360 a degree: the arc runs between the rays
    // through those points.
    constexpr double kRadiansPerDegree = 6.28318 / 360;
    const Long left = rt::CLng(cx - radius), right = rt::CLng(cx + radius);
    const Long top = rt::CLng(cy - radius), bottom = rt::CLng(cy + radius);
    const double mx = (left + right) / 2.0, my = (top + bottom) / 2.0;
    // Gives the angle, from the centre of the rounded box, of the end point rounded to whole
    // units. Radius 10 about (50, 50) at 270 degrees gives the point (50, 60), so atan2 yields
    // -90, which becomes 270. At 360 the point is (60, 50) and the result is 0. The y terms are
    // reversed because device y grows downwards.
    const auto toward = [&](double degrees) {
        const double a = degrees * kRadiansPerDegree;
        const Long px = rt::CLng(cx + radius * std::cos(a)), py = rt::CLng(cy - radius * std::sin(a));
        double d = std::atan2(my - double(py), double(px) - mx) * 180 / std::numbers::pi;
        if (d < 0) d += 360;
        return d;
    };
    OutputDevice->Arc(mx, my, (right - left) / 2.0, toward(start), toward(end));
}

void DrawArtwork(const std::string& path, Integer left, Integer top, Integer right, Integer bottom) {
    if (!FileFound(path)) return;
    if (PdfOutput == -1) {
        OutputDevice->DrawImageFile(path, left, top, right, bottom);
        return;
    }
    // The blank starts the page's drawing on the device before the picture goes on it.
    plat::OutputDevice& d = *OutputDevice;
    d.SetScaleMode(3);
    d.SetFontName("Times New Roman");
    d.SetFontSize(11);
    d.Print(" ");
    // The counting pass still sets the scale mode and font and prints the blank; only the picture
    // is left out.
    if (ComposeMode != kComposeCounting) d.PaintPicture(path, left, top, right, bottom);
}

void NextLine() {
    plat::OutputDevice& d = *OutputDevice;
    d.SetCurrentY(d.CurrentY() + d.TextHeight("H"));
    // The position moves in every mode, but the line break reaches the disk file only outside the
    // counting pass, so the file gets no extra lines. The disk_output_on test also guards the null
    // pointer.
    if (ComposeMode != kComposeCounting && disk_output_on()) DiskOutputFile->raw("\r\n");
}

void LoadColorTable(rt::Array<Long>& table) {
    if (LoadedReportFile.ColorTableLoaded) return;
    // Set before the read, so a failed read counts as loaded too. The flag belongs to the run and
    // not to the table: a later call leaves its argument untouched, even if it is another array.
    LoadedReportFile.ColorTableLoaded = true;
    // GetColorInfo fills five arrays at once; the other four are dropped on return.
    rt::Array<Integer> solid, dos;
    rt::Array<Long> pattern, graph_pattern;
    try {
        KestBSKRead::GetColorInfo(table, solid, dos, pattern, graph_pattern);
    } catch (const rt::Error& e) {
        keep_report_text(rpt::MessageDetail, "The following error occurred in text color info: " +
                                                 std::to_string(e.number) + ": " + e.description);
        g_intEngineError = kErrColorTable;
    }
}

}  // namespace engine
