#pragma once
// Drawing on a page picture of the viewer with the kit's colours, symbols and widths: the
// surface, the device description and the kit's program folder set up, state reset.
#include <QImage>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/output/picture_device.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/gallery_test_fixture.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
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
    // The kit's concept library, with the client of the bridge file.
    void open_kit_library(const std::string& bridge = std::string(KEST_GALLERY_DIR) + "/Bridge.") {
        ConceptDir = GraphDir = std::string(KEST_GALLERY_DIR) + "/Library";
        FrameCount = 9;
        BridgeFile = bridge;
        ReadBridgeData();
        LibraryMode = 1;
    }
    // A frame of the library drawn on a page picture as big as the viewer shows a page.
    void draw_frame(Integer frame) {
        picture(720, 960);
        FrameNumber = frame;
        LoadFrame();
        DrawFrameItems();
    }
    // The picture kept as a build artefact, under artefacts/gallery.
    void keep(const std::string& name) {
        const std::filesystem::path file = std::string(KEST_BUILD_DIR) + "/artefacts/gallery/" + name + ".png";
        std::filesystem::create_directories(file.parent_path());
        page->save_png(file.string());
    }
    // Pixels of the colour inside the box (x1, y1)-(x2, y2).
    int count(const QColor& colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int x = x1; x < x2; ++x)
            for (int y = y1; y < y2; ++y) n += at(x, y) == colour;
        return n;
    }
    std::unique_ptr<PagePicture> page;
};

}  // namespace gallery::testing
