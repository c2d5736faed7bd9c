// The report window's drawing operations. Positions are in the device's own units (twips
// on the printer and the picture, points on a PDF page), so a report that places its
// columns as fractions of the page width lays out the same on all three.
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

#include "desk/core/desk_globals.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/report_state.h"
#include "engine/framework/output/cls_pdf_file.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"

namespace desk {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr double kPreviewHeights = 3.2;  // the picture is this many frames high
constexpr double kWidePreview = 1.3;     // one carrier's picture is wider than its frame

}  // namespace

void FixedReport::set_bold(bool on) { m_objDevice->SetFontBold(on); }

void FixedReport::SetupReportDevice() {
    if (on_printer()) {
        m_objDevice->SetFontName("Times New Roman");
    } else if (on_pdf()) {
        // here: the default document lies in the user's folder (see the window's pdf_path).
        const std::string path = g_strPdfFileName.empty() ? work_pdf_path() : g_strPdfFileName;
        pdf_->CreateDocument(path, false, 0, 0, false);
        m_objDevice->SetFontName("Times New Roman");
    } else {
        const double frame_width = BoundingBox->width() * kTwipsPerPixel;
        const double frame_height = BoundingBox->height() * kTwipsPerPixel;
        ScrollPicture->Move(0, 0, frame_width, kPreviewHeights * frame_height);
        ScrollPicture->Cls();
        ScrollPicture->SetFontName("Times New Roman");
    }
    SetFontSize(11);
    if (!on_preview()) {
        m_objDevice->SetScaleMode(1);
        m_intPageWidth = rt::to_integer(m_objDevice->ScaleWidth());
        m_intPageHeight = rt::to_integer(m_objDevice->ScaleHeight());
        return;
    }
    const int small = rt::to_integer(ScrollPicture->TextHeight("H"));
    ScrollBar->setMinimum(0);
    ScrollBar->setMaximum(rt::to_integer(ScrollPicture->ScaleHeight()));
    ScrollBar->setSingleStep(small);
    ScrollBar->setPageStep(rt::to_integer(5.0 * small));
    m_intPageWidth = rt::to_integer(ScrollPicture->ScaleWidth());
    m_intPageHeight = rt::to_integer(ScrollPicture->ScaleHeight());
    // The page width is taken: the wider picture only gives the columns room to the right.
    if (g_strCompanyID == "ZEV") ScrollPicture->SetWidth(kWidePreview * BoundingBox->width() * kTwipsPerPixel);
    const QImage& image = ScrollPicture->image();
    ScrollArea->setGeometry(0, 0, image.width(), image.height());
}

void FixedReport::SetFontSize(rt::Integer size) { m_objDevice->SetFontSize(size); }

void FixedReport::PrintTextAt(const std::string& text, rt::Integer& x, rt::Integer align) {
    const double w = m_objDevice->TextWidth(text);
    if (align == kAlignCentre) x = rt::Integer(rt::to_integer(m_intPageWidth - w) / 2);
    else if (align == kAlignRight) x = rt::to_integer(x - w);
    m_objDevice->SetCurrentX(x);
    if (on_pdf()) m_objDevice->PrintToPDF(text);
    else m_objDevice->Print(text);
}

// The printer and the picture end a line as an empty Print does; the PDF writer gives the
// height of a line as its font size, so a line there is the size plus 2 points.
void FixedReport::NewLine() {
    plat::OutputDevice& d = *m_objDevice;
    if (on_pdf()) {
        d.SetCurrentY(d.CurrentY() + d.TextHeight("H") + 2);
        return;
    }
    d.SetCurrentX(0);
    d.SetCurrentY(d.CurrentY() + d.TextHeight("H"));
}

void FixedReport::DrawLine(rt::Integer x1, rt::Integer x2, rt::Integer thickness, bool advance) {
    plat::OutputDevice& d = *m_objDevice;
    const rt::Integer half = rt::Integer(rt::to_integer(d.TextHeight("H")) / 2);
    const rt::Integer y = rt::to_integer(d.CurrentY() + half);
    if (on_pdf()) {
        const std::string coordinates = "(" + std::to_string(x1) + "," + std::to_string(y) + ")-(" +
                                        std::to_string(x2) + "," + std::to_string(y + thickness) + ")";
        rt::Integer thick = thickness;
        d.DrawLine(coordinates, thick);
        // The writer leaves the position where it was, half a line above the rule: the line
        // ends here, or the next text would be drawn through the rule.
        NewLine();
    } else {
        d.Line(x1, y, x2, y + thickness, d.ForeColor(), thickness == 0 ? plat::LineShape::line : plat::LineShape::box);
    }
    d.SetCurrentY(d.CurrentY() + (advance ? half : -half));
}

void FixedReport::PrintReportTitle(const std::string& title, const std::string& subtitle) {
    if (on_preview()) {
        set_bold(true);
        m_objDevice->SetCurrentY(50);
        setWindowTitle(plat::qt::to_q(title));
    } else {
        set_bold(false);
        m_objDevice->SetCurrentY(50);
        SetFontSize(10);
        rt::Integer x = 0;
        PrintTextAt(g_strCompanyName, x, kAlignCentre);
        NewLine();
        set_bold(true);
    }
    SetFontSize(14);
    rt::Integer x = 0;
    PrintTextAt(title, x, kAlignCentre);
    if (!subtitle.empty()) {
        SetFontSize(12);
        NewLine();
        PrintTextAt(subtitle, x, kAlignCentre);
    }
    NewLine();
    NewLine();
    SetFontSize(10);
    set_bold(false);
}

}  // namespace desk
