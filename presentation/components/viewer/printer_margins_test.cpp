// The printed frame's place on the paper, from the printer's sizes.
#include "presentation/components/viewer/printer_margins.h"

#include <gtest/gtest.h>

#include "runtime/expect_error.h"

namespace skyloom {
namespace {

TEST(PrinterMargins, FrameCoversThePaperLessAnInch) {
    const struct {
        const char* name;
        PrinterGeometry g;
        FramePlacement p;
    } cases[] = {
        // Letter paper, 360 twips unprintable across and down, 2 twips per pixel.
        {"letter", {12240, 15840, 11880, 15480, 2, 2}, {5400, 7200, 270, 270}},
        // 600 dpi (2.4 twips per pixel) with no unprintable part: offsets of half an inch.
        {"borderless 600 dpi", {12240, 15840, 12240, 15840, 2.4, 2.4}, {4500, 6000, 300, 300}},
        // An odd pixel count of the one-inch margin is halved down.
        {"odd margin", {12240, 15840, 11882, 15482, 2, 2}, {5400, 7200, 270, 270}},
    };
    for (const auto& c : cases) {
        const FramePlacement p = PlaceFrame(c.g);
        EXPECT_EQ(p.width, c.p.width) << c.name;
        EXPECT_EQ(p.height, c.p.height) << c.name;
        EXPECT_EQ(p.left, c.p.left) << c.name;
        EXPECT_EQ(p.top, c.p.top) << c.name;
    }
}

}  // namespace
}  // namespace skyloom
