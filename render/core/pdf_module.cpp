#include "render/core/pdf_module.h"

#include <cmath>
#include <vector>

#include "libs/util/error/cls_error.h"
#include "render/core/guarded.h"
#include "platform/class_factory.h"
#include "platform/output/output_device.h"
#include "platform/output/pdf_document.h"
#include "runtime/convert.h"

namespace KestBSKObject2 {
namespace {

KestError::clsError& module_error() {
    static KestError::clsError error;
    return error;
}

// Each build's routines name their own library.
template <class Body>
bool guarded(std::string_view routine, Body&& body) {
    return run_guarded(module_error(), library_source("PDFModule", routine), std::forward<Body>(body));
}

constexpr const char* kFontNames[] = {"Times",        "Helvetica",         "Times-Bold",       "Helvetica-Bold",
                                      "Times-Italic", "Helvetica-Oblique", "Times-BoldItalic", "Helvetica-BoldOblique"};

constexpr Long kWhite = 0xFFFFFF;
constexpr Long kWatermarkColor = 255 | (198 << 8) | (198 << 16);

double pdf_y(Long y) { return static_cast<double>(DeviceState().DeviceHeight()) - y; }

void trace_path(plat::PdfDocument& pdf, std::span<const PointL> points, Long count) {
    pdf.moveto(points[0].x, pdf_y(points[0].y));
    for (Long i = 1; i < count; ++i) pdf.lineto(points[i].x, pdf_y(points[i].y));
}

Long checked_count(Long count, std::span<const PointL> points) {
    if (count > static_cast<Long>(points.size())) rt::raise(rt::err::subscript, "", "Subscript out of range");
    return count;
}

}  // namespace

plat::PdfDocument& DeviceRef::document() const {
    if (pdf_ != nullptr) return *pdf_;
    return device_->GetPDFObj();
}

plat::OutputDevice& DeviceRef::canvas() const {
    if (device_ == nullptr) plat::raise_not_supported("PDF");
    return *device_;
}

bool GetWebColor(Long color, Single& red, Single& green, Single& blue, std::string& text, bool web) {
    return guarded("GetWebColor", [&] {
        const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
        if (!web) {
            red = static_cast<Single>(r) / 255.0f;
            green = static_cast<Single>(g) / 255.0f;
            blue = static_cast<Single>(b) / 255.0f;
            return true;
        }
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02X%02X%02X", r, g, b);
        text = std::string(" color=#") + digits;
        return true;
    });
}

bool SetPDFColor(plat::PdfDocument& pdf, Long color, Integer pattern) {
    return guarded("SetPDFColor", [&] {
        if (!DeviceState().DeviceColor() && pattern > 0) {
            pdf.setcolor("fill", "pattern", pattern - 1, 0, 0, 0);
            return true;
        }
        Single r = 0, g = 0, b = 0;
        std::string unused;
        GetWebColor(color, r, g, b, unused, false);
        pdf.setrgbcolor(r, g, b);
        return true;
    });
}

bool SetPDFFont(plat::PdfDocument& pdf, Integer point_size, Integer face, Integer bold, Integer italic) {
    return guarded("SetPDFFont", [&] {
        clsDevice& state = DeviceState();
        if (point_size < 5) {
            state.SetFontHeight(0);
            return true;
        }
        const int number = std::clamp<int>(face, 0, 1) + (bold != 0 ? 2 : 0) + (italic != 0 ? 4 : 0);
        state.SetFontHeight(rt::CInt(static_cast<Single>(point_size) * state.ZoomY()));
        state.SetFontHandle(pdf.findfont(kFontNames[number], "winansi", 0));
        pdf.setfont(state.FontHandle(), (point_size - 0.5) * static_cast<double>(state.ZoomY()));
        return true;
    });
}

bool DrawPDFLine(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Long color, Single width, bool box,
                 bool fill) {
    return guarded("DrawPDFLine", [&] {
        const bool pdf_output = DeviceState().PDFOutput();
        const bool widened = width != 1.0f;
        if (pdf_output) {
            plat::PdfDocument& pdf = device.document();
            if (widened) pdf.setlinewidth(width);
            SetPDFColor(pdf, color, 0);
            const double top = pdf_y(y1), bottom = pdf_y(y2);
            pdf.moveto(x1, top);
            if (box) {
                pdf.lineto(x2, top);
                pdf.lineto(x2, bottom);
                pdf.lineto(x1, bottom);
                pdf.lineto(x1, top);
            } else {
                pdf.lineto(x2, bottom);
            }
            if (fill) pdf.fill_stroke();
            else pdf.stroke();
            if (widened) pdf.setlinewidth(1);
            return true;
        }
        plat::OutputDevice& canvas = device.canvas();
        if (widened) canvas.SetDrawWidth(rt::CInt(width));
        if (!box) {
            canvas.Line(x1, y1, x2, y2, color);
        } else if (fill) {
            canvas.SetFillColor(color);
            canvas.SetFillStyle(0);
            canvas.Line(x1, y1, x2, y2, color, plat::LineShape::filled_box);
            canvas.SetFillStyle(1);
        } else {
            canvas.SetFillStyle(1);
            canvas.Line(x1, y1, x2, y2, color, plat::LineShape::box);
        }
        if (widened) canvas.SetDrawWidth(1);
        return true;
    });
}

bool DrawBox(DeviceRef device, Long x1, Long y1, Long x2, Long y2, Integer fill, Long color) {
    return guarded("DrawBox",
                   [&] { return DrawPDFLine(device, x1, y1, x2, y2, color, 1.0f, true, fill != 0); });
}

bool FillSimpleRegionPDF(plat::PdfDocument& pdf, Long count, std::span<const PointL> points, Long fill_color,
                         Long line_color, Integer fill_mode, Integer pattern) {
    return guarded("FillSimpleRegionPDF", [&] {
        if (count < 2) return true;
        SetPDFColor(pdf, fill_mode == 1 ? fill_color : line_color, pattern);
        trace_path(pdf, points, checked_count(count, points));
        if (fill_mode == 1) pdf.closepath_fill_stroke();
        else pdf.closepath_stroke();
        return true;
    });
}

bool FillSimpleRegion(DeviceRef device, Long count, std::span<const PointL> points, Long fill_color,
                      Long line_color, Integer fill_mode, Integer pattern) {
    return guarded("FillSimpleRegion", [&] {
        const clsDevice& state = DeviceState();
        if (state.PDFOutput()) {
            plat::PdfDocument& pdf = device.document();
            if (fill_mode == 0) return FillSimpleRegionPDF(pdf, count, points, fill_color, line_color, 0, 0);
            if (!state.DeviceColor() && pattern >= 6) {
                // The pattern goes over a white ground, outlined in black.
                FillSimpleRegionPDF(pdf, count, points, kWhite, line_color, fill_mode, 0);
                SetPDFColor(pdf, 0, 0);
            }
            FillSimpleRegionPDF(pdf, count, points, fill_color, line_color, fill_mode,
                                static_cast<Integer>(pattern - 5));
            if (fill_color != line_color)
                FillSimpleRegionPDF(pdf, count, points, fill_color, line_color, 0, 0);
            return true;
        }
        plat::OutputDevice& canvas = device.canvas();
        const Long n = checked_count(count, points);
        if (fill_mode == 0) {
            for (Long i = 1; i < n; ++i)
                canvas.Line(points[i].x, points[i].y, points[i - 1].x, points[i - 1].y, line_color);
            if (n > 0 && (points[n - 1].x != points[0].x || points[n - 1].y != points[0].y))
                canvas.Line(points[n - 1].x, points[n - 1].y, points[0].x, points[0].y, line_color);
            return true;
        }
        if (canvas.answers_printer_members()) {
            // The printer's fill preparation: a blank opens the page, then copy-pen and solid lines.
            canvas.SetCurrentY(0);
            canvas.Print(" ");
            canvas.SetDrawMode(13);
            canvas.SetDrawStyle(0);
            canvas.SetFillColor(128);
        }
        canvas.SetForeColor(line_color);
        canvas.SetFillStyle(static_cast<Integer>((fill_mode + 1) % 2));
        canvas.SetFillColor(fill_color);
        std::vector<plat::Point> polygon;
        for (Long i = 0; i < n; ++i) polygon.push_back({static_cast<double>(points[i].x), static_cast<double>(points[i].y)});
        canvas.Polygon(polygon);
        return true;
    });
}

bool FillComplexRegionPDF(plat::PdfDocument& pdf, Integer ring_count, Integer total_points,
                          std::span<const PointL> points, std::span<const Long> ring_sizes, Integer fill_mode,
                          Long line_color, Long fill_color, Integer pattern) {
    return guarded("FillComplexRegionPDF", [&] {
        if (total_points < 2 || ring_count == 0) return true;
        SetPDFColor(pdf, fill_mode == 1 ? fill_color : line_color, pattern);
        std::size_t next = 0;
        auto point = [&]() -> const PointL& {
            if (next >= points.size()) rt::raise(rt::err::subscript, "", "Subscript out of range");
            return points[next++];
        };
        for (Integer ring = 0; ring < ring_count; ++ring) {
            if (static_cast<std::size_t>(ring) >= ring_sizes.size()) rt::raise(rt::err::subscript, "", "Subscript out of range");
            const Long size = ring_sizes[ring];
            if (size > 0) {
                const PointL& first = point();
                pdf.moveto(first.x, pdf_y(first.y));
            }
            for (Long i = 2; i <= size; ++i) {
                const PointL& p = point();
                pdf.lineto(p.x, pdf_y(p.y));
            }
        }
        if (fill_mode == 1) pdf.closepath_fill_stroke();
        else pdf.stroke();
        return true;
    });
}

bool ShowWatermarkPDF(plat::PdfDocument& pdf, std::string_view text) {
    return guarded("ShowWatermarkPDF", [&] {
        clsDevice& state = DeviceState();
        const Long allowed = rt::CLng(state.DeviceWidth() * 1.2);
        auto measure = [&](Integer size) {
            SetPDFFont(pdf, size, 1, -1, 0);
            return pdf.stringwidth(text, state.FontHandle(), state.FontHeight());
        };
        Integer found = 0;
        for (Integer size = 75; size >= 15; size -= 5)
            if (measure(size) < allowed) {
                found = size;
                break;
            }
        if (found == 0) rt::raise(kRenderError, library_source("PDFModule", "ShowWatermarkPDF"), "Watermark too large for page.");
        Integer last = found;
        for (; last <= found + 5; ++last)
            if (measure(last) > allowed) break;
        const Integer size = static_cast<Integer>(std::min<int>(last, found + 5) - 1);
        const double width = measure(size);
        const Long extent = rt::CLng((state.FontHeight() + width) / std::sqrt(2.0));
        Long x = rt::CLng((state.DeviceWidth() - extent) / 2.0);
        const Long y = rt::CLng(state.DeviceHeight() - (state.DeviceHeight() - extent) / 2.0);
        if (x < 0) x = 0;
        pdf.save();
        pdf.translate(x, y);
        SetPDFColor(pdf, kWatermarkColor, 0);
        pdf.rotate(-45);
        pdf.show_xy(text, 0, 0);
        pdf.restore();
        return true;
    });
}

}  // namespace KestBSKObject2
