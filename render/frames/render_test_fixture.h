#pragma once
// For the rendering tests: a PDF device state of 540 x 720 points drawn on a
// recording PDF document, the sample colour tables, and a clean state after.
#include <gtest/gtest.h>

#include "platform/output/recording_pdf.h"
#include "render/frames/presentation_readers.h"
#include "render/frames/sample_color_tables.h"

namespace KestBSKObject2 {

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
