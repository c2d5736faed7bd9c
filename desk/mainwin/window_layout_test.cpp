/*
 * Checks the pixel arithmetic of the main window's layout without a window. Each case feeds a size
 * into layout_window and compares the returned positions, where an optional window width or height
 * is set only if the window itself must be resized. Column stretching is a separate calculation,
 * checked last.
 */
#include "desk/mainwin/window_layout.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

// With these fixed tops the grids' room is height - 45 - 456, so it is 239 at a height of 740 and
// -21 at 480.
LayoutInput size(int width, int height) {
    LayoutInput in;
    in.width = width;
    in.height = height;
    in.panel_top = 45;
    in.work_area_top = 456;
    in.toolbar_height = 43;
    return in;
}

TEST(WindowLayoutTest, AWideWindowGivesTheTabAllButTheLeftPanel) {
    const auto l = layout_window(size(1000, 740));
    ASSERT_TRUE(l);
    // Of the 355 pixels beyond the tab's minimum of 645 the panel may take 200, so the tab gets
    // 800; the panel is then 1000 - 800 + 1 = 201 wide.
    EXPECT_EQ(l->tab_width, 800);
    EXPECT_EQ(l->title_width, 795);
    EXPECT_EQ(l->page_width, 792);
    EXPECT_EQ(l->grid_width, 784);
    EXPECT_TRUE(l->left_panel_visible);
    EXPECT_EQ(l->left_panel_width, 201);
    EXPECT_EQ(l->inner_panel_width, 181);
    EXPECT_EQ(l->left, 201);
    EXPECT_EQ(l->grid_left, 205);
    EXPECT_EQ(l->radio_left, 213);
    EXPECT_FALSE(l->window_width);
    EXPECT_FALSE(l->window_height);
}

TEST(WindowLayoutTest, HeightsFollowTheWindow) {
    const auto l = layout_window(size(1000, 740));
    EXPECT_EQ(l->left_panel_height, 740 - 45 - 42);
    EXPECT_EQ(l->inner_panel_height, 740 - 45 - 42 - 17);
    EXPECT_EQ(l->grid_height, 740 - 45 - 456 - 4);
    EXPECT_EQ(l->toolbar_width, 1000);
    EXPECT_EQ(l->toolbar_lines, (std::vector<int>{0, 1, 40, 41}));
}

TEST(WindowLayoutTest, ANarrowWindowDropsTheLeftPanelAndSnapsTo645) {
    struct Case {
        int width;
        int snapped;
    };
    // The spare widths are 55, -245 and 60. The panel needs more than 60, so 705 is the widest
    // window that still loses it.
    for (const Case& c : {Case{700, 645}, Case{400, 645}, Case{705, 645}}) {
        const auto l = layout_window(size(c.width, 740));
        EXPECT_FALSE(l->left_panel_visible) << c.width;
        EXPECT_EQ(l->left_panel_width, 0) << c.width;
        EXPECT_EQ(l->left, 0) << c.width;
        EXPECT_EQ(l->tab_width, 645) << c.width;
        EXPECT_EQ(l->window_width, c.snapped) << c.width;
    }
    // At exactly 645 nothing is spare and no new width is asked for, which ends the chain of
    // resizing and laying out again.
    const auto again = layout_window(size(645, 740));
    EXPECT_FALSE(again->window_width);
    EXPECT_FALSE(again->left_panel_visible);
}

TEST(WindowLayoutTest, ALowWindowIsRaisedTo480) {
    const auto l = layout_window(size(1000, 400));
    EXPECT_EQ(l->window_height, 480);
    EXPECT_EQ(l->left_panel_height, 480 - 45 - 42);
}

// However low the window, the work area keeps its least height inside it: the tab gives up
// what the grids lack, and the work area moves up by as much; a tall window changes nothing.
TEST(WindowLayoutTest, TheWorkAreaKeepsItsLinesInALowWindow) {
    struct Case {
        const char* name;
        int width, height;
        int rise, grid;
    };
    // The rise is 100 less the room: 100 + 21 = 121 at 480, 100 - 99 = 1 at 600, and none from 601
    // on.
    for (const Case& c : {Case{"760 x 480, the least height", 760, 480, 121, 96},
                          Case{"1024 x 600", 1024, 600, 1, 96},
                          Case{"1024 x 601, room enough", 1024, 601, 0, 96},
                          Case{"1000 x 740", 1000, 740, 0, 740 - 45 - 456 - 4}}) {
        const auto l = layout_window(size(c.width, c.height));
        ASSERT_TRUE(l) << c.name;
        EXPECT_EQ(l->work_area_rise, c.rise) << c.name;
        EXPECT_EQ(l->tab_height, kTabHeight - c.rise) << c.name;
        EXPECT_EQ(l->grid_height, c.grid) << c.name;
        // The grids end inside the window, as far above its bottom as a tall window has them.
        EXPECT_EQ(456 - l->work_area_rise + *l->grid_height, c.height - 45 - 4) << c.name;
    }
}

TEST(WindowLayoutTest, AMinimisedWindowChangesNothing) {
    LayoutInput in = size(1000, 740);
    in.minimized = true;
    EXPECT_FALSE(layout_window(in));
}

TEST(WindowLayoutTest, ColumnsStretchToFillTheGridLess22Pixels) {
    EXPECT_EQ(stretch_columns({140, 140, 360}, 662), (std::vector<int>{140, 140, 360}));
    // The factor is (822 - 22) / 400 = 2.
    EXPECT_EQ(stretch_columns({100, 300}, 822), (std::vector<int>{200, 600}));
    // 0.5 and 1.5 round to the even neighbours.
    EXPECT_EQ(stretch_columns({1, 3}, 24), (std::vector<int>{0, 2}));
    // No columns sum to zero, so the list comes back before the division.
    EXPECT_EQ(stretch_columns({}, 500), std::vector<int>{});
}

}  // namespace
}  // namespace desk
