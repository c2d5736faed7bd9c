/*
 * Prepares the output device before reports are drawn and checks the engine kind. InitPreview
 * stores the window, picks the device and runs CheckEngineKind, then LayoutPreview unless a PDF is
 * written. LayoutPreview turns the device's size into the shared width, height and footnote scale,
 * which depend on ComposeMode. An unknown kind is reported through g_intEngineError, and the
 * layout still follows.
 */
#include "engine/framework/reports/preview_setup.h"

#include "engine/framework/core/control_file.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/report_text_slots.h"
#include "platform/output/output_device.h"
#include "runtime/convert.h"

namespace engine {

PreviewWindowParts* PreviewWindow = nullptr;

namespace {

constexpr double kGridUnits = 10000;
constexpr double kPreviewGridWidth = 720;

// The footnote grid: 10000 units across 7.5 of the page's 8.5 inches, 0.35 inch in.
void set_footnote_grid() {
    if (ComposeMode == kComposePreview) {
        FootnoteScaleX = kPreviewGridWidth / kGridUnits;
        FootnoteOffsetX = 0;
    } else {
        // A device width of 850 gives a scale of 0.075 and an offset of 35, so the grid runs from
        // 35 to 785.
        FootnoteScaleX = DeviceScaleWidth * 7.5 / 8.5 / kGridUnits;
        FootnoteOffsetX = DeviceScaleWidth * 0.35 / 8.5;
    }
    FootnoteScaleY = PageHeight / kGridUnits;
}

}  // namespace

void InitPreview(PreviewWindowParts& window) {
    // Only the address is kept, so the window must outlive every later layout in preview mode.
    PreviewWindow = &window;
    // The window and its frame are widgets, laid out in pixels already.
    if (window.Headings != nullptr) window.Headings->SetScaleMode(3);
    if (PdfOutput != -1) {
        OutputDevice = window.ScrollArea;
        OutputDevice->SetScaleMode(3);
    }
    CheckEngineKind();
    CurrentReport = 1;
    if (PdfOutput != -1) LayoutPreview();
}

void CheckEngineKind() {
    const std::string& kind = ControlText(ctl_text::EngineKind);
    if (kind == "WIN3" || kind == "WIN2" || kind == "WIN4") return;
    g_intEngineError = kErrEngineKind;
    // Built before the read below, since kind refers to the slot that ReadControlFile refills.
    keep_report_text(rpt::MessageDetail,
                     "New output should have control file parameter 'Win3' or 'Win4', not " + kind + " **File updated");
    const std::string path = session_file(".txt");
    ReadControlFile(path);
    // A failed read puts its own error in place of 1411, and the file is then left unwritten.
    if (g_intEngineError != kErrEngineKind) return;
    ControlText(ctl_text::EngineKind) = "WIN3";
    WriteControlFile(path);
}

void LayoutPreview() {
    plat::OutputDevice& d = *OutputDevice;
    if (ComposeMode != kComposePreview && PdfOutput != -1) d.SetScaleMode(3);
    DeviceScaleWidth = rt::CLng(d.ScaleWidth());
    if (ComposeMode == kComposePreview && PreviewWindow != nullptr && PreviewWindow->PageWidth > 0)
        DeviceScaleWidth = PreviewWindow->PageWidth;
    PageHeight = rt::CLng(d.ScaleHeight());
    CurrentPrintY = 0;
    if (ComposeMode == kComposePreview) {
        d.Cls();
        if (PreviewWindow != nullptr && PreviewWindow->Headings != nullptr) PreviewWindow->Headings->Cls();
    }
    // Needs the DeviceScaleWidth and PageHeight set above.
    set_footnote_grid();
    d.SetFontName("Times New Roman");
    d.SetFontSize(11);
}

}  // namespace engine
