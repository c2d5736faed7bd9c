#include "render/core/pdf_module.h"
#include "render/core/guarded.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

#include "platform/output/picture_device.h"
#include "platform/output/recording_pdf.h"

namespace KestBSKObject2 {
namespace {

using Calls = std::vector<std::string>;

class PdfModule : public ::testing::Test {
protected:
    void SetUp() override {
        reset_device_state();
        clsDevice& d = EnsureDeviceState();
        d.SetOutputType(PDF);
        d.SetDeviceWidth(540);
        d.SetDeviceHeight(720);
        d.SetDeviceColor(true);
    }
    void TearDown() override { reset_device_state(); }
    plat::RecordingPdf pdf;
};

TEST_F(PdfModule, ColourIsRgbOnColourDevicesAndAPatternOnMonochromeOnes) {
    SetPDFColor(pdf, 0x0000FF, 7);
    DeviceState().SetDeviceColor(false);
    SetPDFColor(pdf, 0x0000FF, 7);
    SetPDFColor(pdf, 0x00FF00, 0);
    EXPECT_EQ(pdf.calls, (Calls{"setrgbcolor 1 0 0", "setcolor fill pattern 6 0 0 0", "setrgbcolor 0 1 0"}));
}

TEST_F(PdfModule, WebColourSplitsTheBytes) {
    const Long color = 10 | (255 << 8);
    std::string text = "untouched";
    Single r = -1, g = -1, b = -1;
    GetWebColor(color, r, g, b, text, true);
    EXPECT_EQ(text, " color=#0AFF00");
    EXPECT_EQ(r, -1);
    GetWebColor(color, r, g, b, text, false);
    EXPECT_FLOAT_EQ(r, 10.0f / 255.0f);
    EXPECT_FLOAT_EQ(g, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.0f);
}

TEST_F(PdfModule, FontSelectionByFaceWeightAndSlant) {
    struct Case {
        Integer face, bold, italic;
        const char* name;
    } cases[] = {{0, 0, 0, "Times"},         {1, 0, 0, "Helvetica"},        {0, -1, 0, "Times-Bold"},
                 {1, -1, 0, "Helvetica-Bold"}, {0, 0, -1, "Times-Italic"}, {1, 0, -1, "Helvetica-Oblique"},
                 {0, -1, -1, "Times-BoldItalic"}, {5, -1, -1, "Helvetica-BoldOblique"}};
    for (const Case& c : cases) {
        pdf.calls.clear();
        SetPDFFont(pdf, 10, c.face, c.bold, c.italic);
        ASSERT_FALSE(pdf.with("findfont").empty());
        EXPECT_EQ(pdf.with("findfont")[0], std::string("findfont ") + c.name + " winansi 0") << c.face;
    }
}

TEST_F(PdfModule, FontSizeFollowsTheZoomAndSmallSizesSelectNothing) {
    DeviceState().SetZoomY(1.5f);
    SetPDFFont(pdf, 10, 1, 0, 0);
    EXPECT_EQ(DeviceState().FontHeight(), 15);
    EXPECT_EQ(pdf.with("setfont").back(), "setfont 0 14.25");
    pdf.calls.clear();
    SetPDFFont(pdf, 4, 1, 0, 0);
    EXPECT_EQ(DeviceState().FontHeight(), 0);
    EXPECT_TRUE(pdf.calls.empty());
}

TEST_F(PdfModule, BoxRunsRoundTheCornersInUpwardY) {
    DrawBox(pdf, 10, 20, 110, 70, 0, 0);
    EXPECT_EQ(pdf.calls, (Calls{"setrgbcolor 0 0 0", "moveto 10 700", "lineto 110 700", "lineto 110 650",
                                "lineto 10 650", "lineto 10 700", "stroke"}));
}

TEST_F(PdfModule, LineWidthIsSetAroundThePathOnlyWhenNotOne) {
    DrawPDFLine(pdf, 0, 0, 10, 10, 0, 1.0f, false, false);
    EXPECT_TRUE(pdf.with("setlinewidth").empty());
    pdf.calls.clear();
    DrawPDFLine(pdf, 0, 0, 10, 10, 0, 2.5f, false, true);
    EXPECT_EQ(pdf.calls.front(), "setlinewidth 2.5");
    EXPECT_EQ(pdf.calls.back(), "setlinewidth 1");
    EXPECT_EQ(pdf.with("fill_stroke").size(), 1u);
}

TEST_F(PdfModule, SimpleRegionNeedsTwoPoints) {
    const PointL one[] = {{5, 5}};
    EXPECT_TRUE(FillSimpleRegionPDF(pdf, 1, one, 0, 0, 1, 0));
    EXPECT_TRUE(pdf.calls.empty());
}

TEST_F(PdfModule, MonochromePatternGoesOverWhiteWithOutline) {
    DeviceState().SetDeviceColor(false);
    const PointL tri[] = {{0, 0}, {100, 0}, {50, 50}};
    FillSimpleRegion(pdf, 3, tri, 0x00FF00, 0x0000FF, 1, 8);
    const Calls colours = [&] {
        Calls out;
        for (const std::string& c : pdf.calls)
            if (c.rfind("setrgb", 0) == 0 || c.rfind("setcolor", 0) == 0) out.push_back(c);
        return out;
    }();
    EXPECT_EQ(colours, (Calls{"setrgbcolor 1 1 1", "setrgbcolor 0 0 0", "setcolor fill pattern 2 0 0 0",
                              "setrgbcolor 1 0 0"}));
    EXPECT_EQ(pdf.with("closepath_fill_stroke").size(), 2u);
    EXPECT_EQ(pdf.with("closepath_stroke").size(), 1u);
}

TEST_F(PdfModule, ComplexRegionMovesAtEachRingStart) {
    std::vector<PointL> pts;
    for (int i = 1; i <= 7; ++i) pts.push_back({i, 0});
    const Long rings[] = {4, 0, 3};
    FillComplexRegionPDF(pdf, 3, 7, pts, rings, 0, 0, 0, 0);
    Calls path;
    for (const std::string& c : pdf.calls)
        if (c.rfind("moveto", 0) == 0 || c.rfind("lineto", 0) == 0) path.push_back(c.substr(0, c.find(' ') + 2));
    EXPECT_EQ(path, (Calls{"moveto 1", "lineto 2", "lineto 3", "lineto 4", "moveto 5", "lineto 6", "lineto 7"}));
    EXPECT_EQ(pdf.calls.back(), "stroke");
}

TEST_F(PdfModule, WatermarkSizeSearch) {
    // Allowed width is 540 x 1.2 = 648; the text is 8 characters of `unit` per point.
    struct Case {
        double unit;  // width per point of size
        Integer final_size;
    } cases[] = {
        {648.0 / 80 - 0.001, 79},  // 80 fits too: stops at found + 4
        {648.0 / 80 + 0.001, 79},  // 80 is too wide
        {648.0 / 50 + 0.001, 49},  // found at 45, 50 too wide
    };
    for (const Case& c : cases) {
        pdf.calls.clear();
        pdf.width = [&](std::string_view, double size) { return size * c.unit; };
        ShowWatermarkPDF(pdf, "ILLUSTR.");
        EXPECT_EQ(DeviceState().FontHeight(), c.final_size) << c.unit;
        EXPECT_EQ(pdf.calls[pdf.calls.size() - 6], "save");
        EXPECT_EQ(pdf.calls[pdf.calls.size() - 3], "rotate -45");
        EXPECT_EQ(pdf.calls.back(), "restore");
    }
}

TEST_F(PdfModule, WatermarkTooWideRaises50001) {
    pdf.width = [](std::string_view, double size) { return size * 1000; };
    try {
        ShowWatermarkPDF(pdf, "TOO WIDE");
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 50001);
        EXPECT_EQ(e.description, "Watermark too large for page.");
    }
}

TEST_F(PdfModule, WatermarkIsCentredOnThePage) {
    pdf.width = [](std::string_view, double) { return 400.0; };
    ShowWatermarkPDF(pdf, "X");
    // e = (79 + 400) / sqrt 2 = 339; x = (540 - 339) / 2, y = 720 - (720 - 339) / 2
    EXPECT_EQ(pdf.with("translate").back(), "translate 100 530");
    EXPECT_EQ(pdf.with("show_xy").back(), "show_xy X 0 0");
}

TEST_F(PdfModule, CanvasDevicesGetTheirOwnDrawing) {
    DeviceState().SetOutputType(View);
    plat::PictureDevice picture(100, 100);
    DrawBox(picture, 10, 10, 60, 60, -1, 0x0000FF);
    EXPECT_EQ(picture.FillStyle(), 1);  // the filled box leaves no fill behind
    const PointL tri[] = {{70, 70}, {90, 70}, {80, 90}};
    FillSimpleRegion(picture, 3, tri, 0x00FF00, 0, 1, 0);
    const QImage& img = picture.image();
    EXPECT_EQ(img.pixelColor(35, 35), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(80, 76), QColor(0, 255, 0));
    EXPECT_EQ(picture.DrawWidth(), 1);
    // A width that rounds to 0 is refused by the device; 1.6 draws two pixels wide.
    EXPECT_BASIC_ERROR(380, DrawPDFLine(picture, 0, 95, 99, 95, 0, 0.4f, false, false));
    picture.SetDrawWidth(1);
    EXPECT_TRUE(DrawPDFLine(picture, 0, 95, 99, 95, 0, 1.6f, false, false));
    EXPECT_EQ(picture.image().pixelColor(50, 95), QColor(0, 0, 0));
    EXPECT_EQ(picture.DrawWidth(), 1) << "the width goes back to 1";
}

// A picture that answers the printer's members, so it is taken for a printer.
class PaperPicture : public plat::PictureDevice {
public:
    using plat::PictureDevice::PictureDevice;
    bool answers_printer_members() const override { return true; }
};

TEST_F(PdfModule, APrinterIsPreparedBeforeItsPolygonIsFilled) {
    DeviceState().SetOutputType(Printout);
    PaperPicture paper(100, 100);
    paper.SetDrawMode(6);
    paper.SetDrawStyle(2);
    paper.SetCurrentY(80);
    const PointL tri[] = {{70, 70}, {90, 70}, {80, 90}};
    FillSimpleRegion(paper, 3, tri, 0x00FF00, 0, 1, 0);
    EXPECT_EQ(paper.DrawMode(), 13) << "copy pen";
    EXPECT_EQ(paper.DrawStyle(), 0) << "solid";
    EXPECT_LT(paper.CurrentY(), 80) << "a blank printed at the top of the page";
    EXPECT_EQ(paper.image().pixelColor(80, 76), QColor(0, 255, 0));
}

TEST_F(PdfModule, FailuresAreRaisedWithTheRoutineName) {
    reset_device_state();
    try {
        SetPDFColor(pdf, 0, 0);
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 91);
        EXPECT_EQ(e.source, "KestBSKObject2.PDFModule.SetPDFColor()");
    }
    const rt::Error e = rt::testing::error_of([&] { DrawBox(pdf, 0, 0, 10, 10, 0, 0); });
    EXPECT_EQ(e.number, 91);
    EXPECT_EQ(e.source, "KestBSKObject2.PDFModule.DrawBox()") << "a box fails under its own name";
    // Called by a member of the interface build, the routines name that library.
    LibraryScope interface_build("KestUISKObject2");
    EXPECT_EQ(rt::testing::error_of([&] { SetPDFColor(pdf, 0, 0); }).source, "KestUISKObject2.PDFModule.SetPDFColor()");
}

}  // namespace
}  // namespace KestBSKObject2
