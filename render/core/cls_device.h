#pragma once
// clsDevice: what the rendering library is drawing on (picture, printer or PDF),
// the drawing area and its zoom, the colour depth, the PDF font last selected,
// and the image files already opened in the current PDF document. One instance
// serves the whole process.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/basic_types.h"

namespace plat {
class PdfDocument;
}

namespace KestBSKObject2 {

using rt::Integer;
using rt::Long;
using rt::Single;

enum enmOutput : Long { View = 0, ViewHTML = 1, Printout = 2, PDF = 3 };

class clsDevice {
public:
    // Appends the name to the image list (a name may be there twice).
    bool AddPDFBitmap(std::string_view p_strFileName);
    // Zero-based position of the first name equal to this one (exact case), -1 when absent.
    Integer GetPDFBitmapIndex(std::string_view p_strFileName);
    // Closes every listed image in the document, handles 0, 1, ... in order, and
    // drops the list. Does not end pages or close the document.
    bool FinishPDFDocument(plat::PdfDocument& p_objDevice);

    Integer FontHeight() const { return font_height_; }
    void SetFontHeight(Integer v) { font_height_ = v; }
    Long FontHandle() const { return font_handle_; }
    void SetFontHandle(Long v) { font_handle_ = v; }
    bool Printing() const { return printing_; }
    void SetPrinting(bool v) { printing_ = v; }
    bool PDFOutput() const { return pdf_output_; }
    void SetPDFOutput(bool v) { pdf_output_ = v; }
    bool ZoomMode() const { return zoom_mode_; }
    void SetZoomMode(bool v) { zoom_mode_ = v; }
    Single TwipsX() const { return twips_x_; }
    void SetTwipsX(Single v) { twips_x_ = v; }
    Single TwipsY() const { return twips_y_; }
    void SetTwipsY(Single v) { twips_y_ = v; }
    Single ZoomX() const { return zoom_x_; }
    void SetZoomX(Single v) { zoom_x_ = v; }
    Single ZoomY() const { return zoom_y_; }
    void SetZoomY(Single v) { zoom_y_ = v; }
    Long DeviceWidth() const { return device_width_; }
    void SetDeviceWidth(Long v) { device_width_ = v; }
    Long DeviceHeight() const { return device_height_; }
    void SetDeviceHeight(Long v) { device_height_ = v; }
    enmOutput OutputType() const { return output_type_; }
    // Also sets PDFOutput (value is PDF) and Printing (value is not View).
    void SetOutputType(enmOutput v);
    Integer BitmapColorBits() const { return bitmap_color_bits_; }
    void SetBitmapColorBits(Integer v) { bitmap_color_bits_ = v; }
    Integer DeviceColorBits() const { return device_color_bits_; }
    void SetDeviceColorBits(Integer v) { device_color_bits_ = v; }
    bool DeviceColor() const { return device_color_; }
    void SetDeviceColor(bool v) { device_color_ = v; }

private:
    std::vector<std::string>& images();

    enmOutput output_type_ = View;
    bool printing_ = false;
    bool pdf_output_ = false;
    Single zoom_x_ = 1.0f, zoom_y_ = 1.0f;
    Single twips_x_ = 0, twips_y_ = 0;
    Long device_width_ = 0, device_height_ = 0;
    bool device_color_ = false;
    Integer device_color_bits_ = 0;
    Integer bitmap_color_bits_ = 0;
    Integer font_height_ = 0;
    Long font_handle_ = 0;
    bool zoom_mode_ = false;
    std::optional<std::vector<std::string>> images_;
};

// The process-wide device state; empty until the device set-up creates it.
extern std::unique_ptr<clsDevice> g_objDevice;
// The device state, created when there is none yet.
clsDevice& EnsureDeviceState();
// The device state a drawing routine reads; raises 91 when none was set up.
clsDevice& DeviceState();
// Forgets the device state (tests, and a library unload).
void reset_device_state();

}  // namespace KestBSKObject2
