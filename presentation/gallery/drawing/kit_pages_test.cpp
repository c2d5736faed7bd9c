// The demo kit's pages drawn on a viewer's page picture: the cover's logo the bridge names
// and the client's name inside its box, and every other page. The pictures are kept as
// build artefacts.
#include "presentation/gallery/drawing/drawing_test_fixture.h"

namespace gallery::testing {
namespace {

using KitPages = DrawingTest;

TEST_F(KitPages, TheCoverShowsTheLogoTheBridgeNamesAndTheClientInItsBox) {
    open_kit_library();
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
    open_kit_library();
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
    open_kit_library(dir + "/Bridge.");
    draw_frame(1);
    EXPECT_EQ(at(218, 70), QColor(20, 60, 130)) << "the item names Qrnlogo itself";
}

}  // namespace
}  // namespace gallery::testing
