#include "engine/framework/reports/drawing_primitives.h"

#include "engine/framework/core/engine_errors.h"
#include "engine/framework/reports/reports_test_fixture.h"

namespace engine::testing {
namespace {

class DrawingPrimitivesTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        ComposeMode = kComposeOutput;
        FootnoteScaleX = 0.05;  // corner radius 10
        device.SetFontSize(8);
    }
    std::size_t count(plat::LineShape shape) const {
        std::size_t n = 0;
        for (const DrawnLine& l : device.lines) n += l.shape == shape;
        return n;
    }
};

TEST_F(DrawingPrimitivesTest, RuleStartsAtTheCurrentXAndADoubleRuleDrawsTwoBars) {
    device.SetCurrentX(40);
    device.SetCurrentY(100);
    DrawRule(-1, 200, -2);
    ASSERT_EQ(device.lines.size(), 2u);
    EXPECT_EQ(device.lines[0].x1, 40);
    EXPECT_EQ(device.lines[0].y1, 104);           // half the text height under the line's top
    EXPECT_EQ(device.lines[0].y2 - device.lines[0].y1, -2);
    EXPECT_EQ(device.lines[1].y1, 106);           // a quarter of the text height further
    EXPECT_EQ(device.CurrentY(), 100);
    ComposeMode = kComposeCounting;
    DrawRule(0, 10, 1);
    EXPECT_EQ(device.lines.size(), 2u);
}

TEST_F(DrawingPrimitivesTest, FrameCornersAreRoundOnlyWhereBothSidesAreDrawn) {
    DrawFrameBox(0, 0, 100, 100, -1, 15, "");
    EXPECT_EQ(device.arcs.size(), 4u);
    EXPECT_EQ(count(plat::LineShape::line), 4u);
    EXPECT_EQ(device.lines[0].x1, 10);  // the top side starts after the corner
    device = RecordingDevice();
    DrawFrameBox(0, 0, 100, 100, 0, 15, "");
    EXPECT_TRUE(device.arcs.empty());
    EXPECT_EQ(device.lines[0].x1, 0);
    device = RecordingDevice();
    DrawFrameBox(0, 0, 100, 100, -1, 3, "");
    EXPECT_TRUE(device.arcs.empty());
    EXPECT_EQ(count(plat::LineShape::line), 2u);
    device = RecordingDevice();
    DrawFrameBox(0, 0, 100, 100, -1, 5, "Caption");
    EXPECT_EQ(device.arcs.size(), 1u);
    ASSERT_NE(device.find("Caption"), nullptr);
    EXPECT_TRUE(device.find("Caption")->bold);
}

// Reference: a device arc is drawn between the rays from its box's centre through its end
// points, and the Part's end points are cx + r cos(a), cy - r sin(a) with a in degrees times
// 6.28318 / 360, each rounded to a whole unit, in a box rounded the same way. For r 100.4
// about (500, 500) from 30 to 60 degrees: the box is 400 to 600, the end points (587, 450)
// and (550, 413), whose rays lie at 29.8865 and 60.1135 degrees.
TEST_F(DrawingPrimitivesTest, CornerArcRunsBetweenItsRoundedEndPoints) {
    DrawCornerArc(100.4, 500, 500, 30, 60);
    DrawCornerArc(10.0, 50, 50, 270, 360);  // a frame's corner keeps its quarter exactly
    ASSERT_EQ(device.arcs.size(), 2u);
    EXPECT_EQ(device.arcs[0].x1, 500);
    EXPECT_EQ(device.arcs[0].y1, 500);
    EXPECT_NEAR(device.arcs[0].x2, 29.8865, 1e-4);
    EXPECT_NEAR(device.arcs[0].y2, 60.1135, 1e-4);
    EXPECT_NEAR(device.arcs[1].x2, 270, 1e-9);
    EXPECT_NEAR(device.arcs[1].y2, 0, 1e-9);
}

TEST_F(DrawingPrimitivesTest, ColourTableLoadsOncePerRun) {
    rt::Array<Long> table;
    LoadColorTable(table);
    ASSERT_EQ(table.ubound(), 100);
    EXPECT_EQ(table(37), 0xFF + 0x5B * 256 + 0xFF * 65536);
    table(37) = 0;
    LoadColorTable(table);
    EXPECT_EQ(table(37), 0);
    EXPECT_EQ(g_intEngineError, 0);
}

TEST_F(DrawingPrimitivesTest, MissingArtworkDrawsNothing) {
    DrawArtwork(prog("none.png"), 0, 0, 10, 10);
    EXPECT_TRUE(device.lines.empty());
    EXPECT_EQ(g_intEngineError, 0);
}

}  // namespace
}  // namespace engine::testing
