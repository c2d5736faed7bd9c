// The demo kit's pages drawn on a viewer's page picture: the cover's logo the bridge names
// and the client's name inside its box, and every other page. The pictures are kept as
// build artefacts.
#include <filesystem>

#include "presentation/gallery/drawing/drawing_test_fixture.h"
#include "presentation/gallery/shell/bridge_values.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"

namespace gallery::testing {
namespace {

class KitPages : public DrawingTest {
protected:
    void open_library(const std::string& bridge) {
        ConceptDir = std::string(KEST_GALLERY_DIR) + "/Library";
        FrameCount = 9;
        BridgeFile = bridge;
        ReadBridgeData();
        LibraryMode = 1;
    }
    void draw_frame(Integer frame) {
        picture(720, 960);
        FrameNumber = frame;
        LoadFrame();
        DrawFrameItems();
    }
    void keep(const std::string& name) {
        const std::string folder = std::string(KEST_BUILD_DIR) + "/artifacts/gallery";
        std::filesystem::create_directories(folder);
        page->save_png(folder + "/" + name + ".png");
    }
    // Pixels of the colour inside the box (x1, y1)-(x2, y2).
    int count(const QColor& colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int x = x1; x < x2; ++x)
            for (int y = y1; y < y2; ++y) n += at(x, y) == colour;
        return n;
    }
    static inline const std::string kKitBridge = std::string(KEST_GALLERY_DIR) + "/Bridge.";
};

TEST_F(KitPages, TheCoverShowsTheLogoTheBridgeNamesAndTheClientInItsBox) {
    open_library(kKitBridge);
    draw_frame(1);
    keep("cover");
    // The logo's box runs from (50, 53) to (237, 168): its blue ground and its gold emblem.
    EXPECT_EQ(at(218, 70), QColor(20, 60, 130));
    EXPECT_EQ(at(87, 110), QColor(235, 190, 40));
    // The client's name in the dark blue the viewer shows colour 15 in, inside the name box.
    EXPECT_GT(count(QColor(0, 0, 128), 158, 442, 562, 509), 100);
    EXPECT_EQ(count(QColor(0, 0, 128), 0, 525, 720, 585), 0) << "nothing of it below the box";
    // The name box's pale green ground around the name.
    EXPECT_EQ(at(150, 390), rgb(ColorTable(26)));
}

TEST_F(KitPages, EveryPageOfTheKitDraws) {
    open_library(kKitBridge);
    for (Integer frame = 1; frame <= 9; ++frame) {
        draw_frame(frame);
        keep("page" + std::to_string(frame));
        int drawn = 0;
        for (int y = 0; y < 960; y += 8)
            for (int x = 0; x < 720; x += 8) drawn += at(x, y) != QColor(Qt::white);
        EXPECT_GT(drawn, 30) << "page " << frame;
    }
    EXPECT_TRUE(messages->shown().empty()) << last_message();
}

TEST_F(KitPages, WithoutABridgeLogoTheItemsOwnNameIsDrawn) {
    put(dir + "/Bridge.", "keyword\r\n[VALUES]\r\n0 0\r\n");
    open_library(dir + "/Bridge.");
    draw_frame(1);
    EXPECT_EQ(at(218, 70), QColor(20, 60, 130)) << "the item names Qrnlogo itself";
}

}  // namespace
}  // namespace gallery::testing
