#include "render/core/cls_device.h"
#include "render/core/guarded.h"

#include <gtest/gtest.h>

#include "platform/output/recording_pdf.h"

namespace KestBSKObject2 {
namespace {

TEST(ClsDevice, NewObjectState) {
    clsDevice d;
    EXPECT_EQ(d.OutputType(), View);
    EXPECT_FALSE(d.Printing());
    EXPECT_FALSE(d.PDFOutput());
    EXPECT_EQ(d.ZoomX(), 1.0f);
    EXPECT_EQ(d.ZoomY(), 1.0f);
    EXPECT_EQ(d.TwipsX(), 0.0f);
    EXPECT_EQ(d.DeviceWidth(), 0);
    EXPECT_EQ(d.FontHeight(), 0);
    EXPECT_EQ(d.BitmapColorBits(), 0);
}

TEST(ClsDevice, OutputTypeSetsTheTwoFlags) {
    struct Case {
        enmOutput type;
        bool printing, pdf;
    } cases[] = {{View, false, false}, {ViewHTML, true, false}, {Printout, true, false}, {PDF, true, true}};
    clsDevice d;
    for (const Case& c : cases) {
        d.SetOutputType(c.type);
        EXPECT_EQ(d.Printing(), c.printing) << c.type;
        EXPECT_EQ(d.PDFOutput(), c.pdf) << c.type;
    }
    d.SetPDFOutput(false);
    EXPECT_EQ(d.OutputType(), PDF);  // the flags alone do not change the kind
}

TEST(ClsDevice, BitmapIndexIsTheFirstExactMatch) {
    clsDevice d;
    EXPECT_EQ(d.GetPDFBitmapIndex("a.png"), -1);
    d.AddPDFBitmap("a.png");
    d.AddPDFBitmap("b.png");
    d.AddPDFBitmap("a.png");
    EXPECT_EQ(d.GetPDFBitmapIndex("a.png"), 0);
    EXPECT_EQ(d.GetPDFBitmapIndex("b.png"), 1);
    EXPECT_EQ(d.GetPDFBitmapIndex("A.PNG"), -1);
}

TEST(ClsDevice, FinishClosesEveryImageInOrderOnce) {
    clsDevice d;
    plat::RecordingPdf pdf;
    for (const char* n : {"a", "b", "c"}) d.AddPDFBitmap(n);
    EXPECT_TRUE(d.FinishPDFDocument(pdf));
    EXPECT_EQ(pdf.calls, (std::vector<std::string>{"close_image 0", "close_image 1", "close_image 2"}));
    pdf.calls.clear();
    EXPECT_TRUE(d.FinishPDFDocument(pdf));
    EXPECT_TRUE(pdf.calls.empty());
    EXPECT_EQ(d.GetPDFBitmapIndex("a"), -1);
}

TEST(ClsDevice, ACloseFailureKeepsTheListAndNamesTheRoutine) {
    clsDevice d;
    plat::PdfDocument pdf;  // has no image 0
    d.AddPDFBitmap("a");
    try {
        d.FinishPDFDocument(pdf);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.source, "KestBSKObject2.clsDevice.FinishPDFDocument()");
    }
    EXPECT_EQ(d.GetPDFBitmapIndex("a"), 0);
    // The interface build's controller finishing its document names its own library.
    LibraryScope interface_build("KestUISKObject2");
    try {
        d.FinishPDFDocument(pdf);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.source, "KestUISKObject2.clsDevice.FinishPDFDocument()");
    }
}

TEST(ClsDevice, SharedInstanceIsCreatedOnce) {
    reset_device_state();
    EXPECT_THROW(DeviceState(), rt::Error);
    clsDevice& a = EnsureDeviceState();
    a.SetDeviceWidth(612);
    EXPECT_EQ(EnsureDeviceState().DeviceWidth(), 612);
    EXPECT_EQ(&DeviceState(), &a);
    reset_device_state();
}

}  // namespace
}  // namespace KestBSKObject2
