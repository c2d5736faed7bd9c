#include "platform/output/picture_device.h"

#include <gtest/gtest.h>

#include "platform/output/font_library.h"
#include "platform/output/test_scratch.h"

namespace plat {
namespace {

bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

TEST(PictureDevice, PrintMovesBehindTheTextByItsMeasuredWidth) {
    PictureDevice pic(400, 200, 96);
    pic.SetFontName("Arial");
    pic.SetFontSize(12);
    pic.SetCurrentX(10);
    pic.SetCurrentY(20);
    const double w = pic.TextWidth("Wall");
    // W a l l in Helvetica metrics at 12 points = 16 pixels.
    EXPECT_NEAR(w, (944 + 556 + 222 + 222) * 16 / 1000.0, 0.05);
    pic.Print("Wall");
    EXPECT_NEAR(pic.CurrentX(), 10 + w, 1e-9);
    EXPECT_EQ(pic.CurrentY(), 20);
    pic.Print("ed");
    const QImage& img = pic.image();
    int left = 400, right = 0, top = 200, bottom = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x)
            if (dark(img, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(left, 10, 1);
    EXPECT_NEAR(right, pic.CurrentX(), 2);
    // The text hangs from the current y: capitals start a little below it.
    const FontMetrics& m = font_metrics(canvas_font_face("Arial", false, false));
    EXPECT_NEAR(top, 20 + (m.ascent() - 716) * 16 / 1000.0, 1.5);
    EXPECT_LT(bottom, 20 + pic.TextHeight("x"));
}

TEST(PictureDevice, LineBoxesAndFillStyle) {
    PictureDevice pic(100, 100);
    pic.Line(10, 10, 40, 40, 0x0000FF, LineShape::filled_box);
    EXPECT_EQ(pic.CurrentX(), 40);
    pic.SetFillStyle(0);
    pic.SetFillColor(0x00FF00);
    pic.Line(50, 50, 90, 90, 0, LineShape::box);
    pic.SetFillStyle(1);
    pic.Line(50, 10, 90, 40, 0, LineShape::box);
    pic.Line(0, 95, 99, 95, 0xFF0000);
    const QImage& img = pic.image();
    EXPECT_EQ(img.pixelColor(25, 25), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(70, 70), QColor(0, 255, 0));
    EXPECT_EQ(img.pixelColor(50, 70), QColor(0, 0, 0));
    EXPECT_EQ(img.pixelColor(70, 25), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(50, 95), QColor(0, 0, 255));
}

TEST(PictureDevice, PolygonFillsAlternately) {
    PictureDevice pic(200, 200);
    pic.SetFillStyle(0);
    pic.SetFillColor(0);
    // A five-pointed star drawn in one stroke: its centre lies inside twice.
    const Point star[] = {{100, 10}, {153, 181}, {15, 75}, {185, 75}, {47, 181}};
    pic.Polygon(star);
    const QImage& img = pic.image();
    EXPECT_FALSE(dark(img, 100, 100));
    EXPECT_TRUE(dark(img, 100, 40));
}

// Rings of one shape fill by winding: a ring inside another turning the same way fills
// (where alternate filling would leave it empty), one turning the other way is a hole.
TEST(PictureDevice, RingsOfOneShapeFillByWinding) {
    PictureDevice pic(200, 100);
    pic.SetFillStyle(0);
    pic.SetFillColor(0);
    const std::vector<Point> outer = {{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    const std::vector<Point> same = {{30, 30}, {70, 30}, {70, 70}, {30, 70}};
    const std::vector<Point> hole = {{130, 30}, {130, 70}, {170, 70}, {170, 30}};
    const std::vector<Point> outer2 = {{110, 10}, {190, 10}, {190, 90}, {110, 90}};
    const std::vector<std::vector<Point>> rings = {outer, same, outer2, hole};
    pic.PolyPolygon(rings);
    const QImage& img = pic.image();
    EXPECT_TRUE(dark(img, 50, 50)) << "inside two rings turning alike";
    EXPECT_TRUE(dark(img, 20, 50));
    EXPECT_FALSE(dark(img, 150, 50)) << "a ring turning the other way is a hole";
    EXPECT_TRUE(dark(img, 120, 50));
}

TEST(PictureDevice, ScaleModesAndPlacement) {
    PictureDevice pic(96, 48, 96);
    EXPECT_EQ(pic.ScaleWidth(), 96);
    pic.SetScaleMode(1);
    EXPECT_EQ(pic.ScaleWidth(), 1440);
    EXPECT_EQ(pic.TwipsPerPixelX(), 15);
    pic.SetScaleMode(5);
    EXPECT_EQ(pic.ScaleHeight(), 0.5);
    EXPECT_THROW(pic.SetScaleMode(0), rt::Error);
    pic.Line(0, 0, 0.5, 0.5, 0, LineShape::filled_box);
    pic.Move(100, 200, 1440 * 2, 1440);
    EXPECT_EQ(pic.Left(), 100);
    EXPECT_EQ(pic.image().width(), 192);
    EXPECT_TRUE(dark(pic.image(), 20, 20));  // kept what was drawn
    pic.Cls();
    EXPECT_FALSE(dark(pic.image(), 20, 20));
    EXPECT_EQ(pic.CurrentX(), 0);
}

TEST(PictureDevice, MembersAPictureDoesNotAnswer) {
    PictureDevice pic(10, 10);
    rt::Integer thick = 1;
    for (auto call : std::initializer_list<std::function<void()>>{
             [&] { pic.PrintToPDF("x"); }, [&] { pic.DrawLine("(0,0)-(1,1)", thick); }, [&] { pic.BookMark("x"); },
             [&] { pic.NewPage(); }, [&] { pic.EndDoc(); }, [&] { pic.GetPDFObj(); }, [&] { pic.DriverName(); }}) {
        try {
            call();
            ADD_FAILURE();
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number, 438);
        }
    }
    EXPECT_FALSE(pic.answers_printer_members());
}

TEST(PictureDevice, PicturesAreStretchedIntoTheirBox) {
    ScratchFolder scratch;
    QImage src(4, 2, QImage::Format_RGB32);
    src.fill(QColor(0, 128, 0));
    src.save("green.png", "PNG");
    PictureDevice pic(100, 100);
    EXPECT_TRUE(pic.PaintPicture("green.png", 10, 10, 90, 50));
    EXPECT_FALSE(pic.PaintPicture("missing.png", 0, 0, 1, 1));
    EXPECT_EQ(pic.image().pixelColor(85, 45), QColor(0, 128, 0));
    EXPECT_EQ(pic.image().pixelColor(85, 55), QColor(255, 255, 255));
}

}  // namespace
}  // namespace plat
