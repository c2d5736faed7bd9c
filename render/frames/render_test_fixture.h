#pragma once
// For the rendering tests: a sheet of paper, a PDF device state of 540 x 720 points drawn on a
// recording PDF document, the sample colour tables, and a clean state after.
#include <gtest/gtest.h>

#include "platform/output/picture_device.h"
#include "platform/output/recording_pdf.h"
#include "render/frames/presentation_readers.h"
#include "render/frames/sample_color_tables.h"

namespace KestBSKObject2 {

// A sheet of paper at 600 dots an inch (2.4 twips a dot): a picture that answers the
// printer's members, so the library takes it for a colour printer.
class PaperPicture : public plat::PictureDevice {
public:
    PaperPicture(int width, int height) : plat::PictureDevice(width, height, 600) {}
    bool answers_printer_members() const override { return true; }
    std::string DeviceName() const override { return "Color Paper"; }
    std::string DriverName() const override { return "winspool"; }
    std::string Port() const override { return "LPT1:"; }
};

class PdfRendering : public ::testing::Test {
protected:
    void SetUp() override {
        reset_device_state();
        install_sample_readers();
        clsDevice& d = EnsureDeviceState();
        d.SetOutputType(PDF);
        d.SetDeviceWidth(540);
        d.SetDeviceHeight(720);
        d.SetTwipsX(20);
        d.SetTwipsY(20);
        d.SetDeviceColor(true);
        pdf.begin_page(540, 720);
        pdf.calls.clear();
    }
    void TearDown() override {
        reset_device_state();
        reset_presentation_readers();
    }
    plat::RecordingPdf pdf;
};

}  // namespace KestBSKObject2
