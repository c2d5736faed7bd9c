// The viewer's printing: one frame (or two sharing a sheet) on the default printer, one
// job a page, or with NetworkPrinting set one job for many pages.
#include "platform/event_pump.h"
#include "platform/output/printer_device.h"
#include "presentation/components/viewer/printer_margins.h"
#include "presentation/components/viewer/control/skyloom_viewer.h"
#include "render/frames/cls_control.h"

namespace skyloom {

namespace {
constexpr Integer kTwips = 1, kPixels = 3;
}  // namespace

plat::PrinterDevice& SkyloomViewer::printer() {
    if (!printer_) printer_ = std::make_unique<plat::PrinterDevice>();
    return *printer_;
}

bool SkyloomViewer::printer_margins(rt::Long& width, rt::Long& height, rt::Long& left, rt::Long& top) {
    try {
        plat::PrinterDevice& p = printer();
        p.SetScaleMode(kTwips);
        const PrinterGeometry g{p.Width(), p.Height(), p.ScaleWidth(), p.ScaleHeight(), p.TwipsPerPixelX(),
                                p.TwipsPerPixelY()};
        p.SetScaleMode(kPixels);
        const FramePlacement f = PlaceFrame(g);
        width = f.width;
        height = f.height;
        left = f.left;
        top = f.top;
        return true;
    } catch (...) {
        log_failure("GetPrinterMargins()");
        return false;
    }
}

bool SkyloomViewer::PrintPage(Integer frame, Integer frame2) {
    return handled("PrintPage()", [&] {
        plat::PrinterDevice& p = printer();
        if (!network_printing_) p.EndDoc();
        auto control = plat::CreateObjectAs<KestBSKObject2::clsControl>(build_.render_control);
        KestBSKObject2::DrawFrameOptions o;
        // A printer whose geometry cannot be read gets the frame at its own size.
        printer_margins(o.p_lngFrameWidth, o.p_lngFrameHeight, o.p_lngFrameOffsetX, o.p_lngFrameOffsetY);
        o.p_strProgramDir = program_dir_;
        o.p_strArtDir = artwork_dir_;
        o.p_strGraphDir = graph_dir_;
        o.p_strPageStamp = page_stamp_;
        o.p_strDateStamp = date_stamp_;
        o.p_strCompanyName = company_;
        o.p_intBorderStyle = page_border_;
        o.p_intFrameNumber2 = frame2;
        o.p_strWatermarkFile = watermark_;
        // A failed frame stays on its open sheet: the next job end sends it.
        const bool drawn = control->DrawFrame(p, frames_file(), frame, table_, o);
        control.reset();
        if (network_printing_) {
            p.NewPage();
            plat::DoEvents();
        } else {
            p.EndDoc();
        }
        return drawn;
    });
}

bool SkyloomViewer::NetworkPrintingFinish() {
    return handled("NetworkPrintingFinish()", [&] {
        if (network_printing_ && printer_) printer_->EndDoc();
        return true;
    });
}

bool SkyloomViewer::NetworkPrintingStart() { return NetworkPrintingFinish(); }

}  // namespace skyloom
