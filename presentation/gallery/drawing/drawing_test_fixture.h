#pragma once
// Drawing on a page picture of the viewer with the kit's colours, symbols and widths: the
// surface, the device description and the kit's program folder set up, state reset.
#include <QImage>
#include <memory>

#include "platform/output/picture_device.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/settings.h"

namespace gallery::testing {

using PagePicture = SurfaceOf<plat::PictureDevice>;

class DrawingTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        ProgramDir = KEST_GALLERY_DIR;
        ReadColors();
        picture(600, 800);
    }
    void TearDown() override {
        ShowBox = PrinterCanvas = nullptr;
        GalleryTest::TearDown();
    }
    void picture(int width, int height) {
        page = std::make_unique<PagePicture>(width, height, 96.0);
        ShowBox = page.get();
        PageSize[0] = static_cast<Integer>(width);
        PageSize[1] = static_cast<Integer>(height);
        PageLeft = PageTop = 0;
        TwipsPerPixelX = TwipsPerPixelY = 15;
        ZoomX = ZoomY = 1;
    }
    QColor at(int x, int y) { return page->image().pixelColor(x, y); }
    static QColor rgb(rt::Long c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
    void item(Integer x1, Integer y1, Integer x2, Integer y2, Integer fill, Integer colour, Integer special,
              Integer style, Integer size, Integer field1 = 0) {
        ItemX1 = x1, ItemY1 = y1, ItemX2 = x2, ItemY2 = y2, ItemFill = fill, ItemColor = colour;
        ItemSpecial = special, ItemStyle = style, ItemSize = size, ItemField1 = field1, ItemField2 = 0;
    }
    std::unique_ptr<PagePicture> page;
};

}  // namespace gallery::testing
