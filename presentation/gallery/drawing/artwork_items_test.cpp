// Arrow heads of line items and the artwork items: simple art, vector files and names.
#include "presentation/gallery/drawing/artwork_items.h"

#include "presentation/gallery/drawing/drawing_test_fixture.h"
#include "presentation/gallery/drawing/line_shape_items.h"
#include "presentation/gallery/drawing/primitives.h"
#include "presentation/gallery/shell/bridge_values.h"

namespace gallery::testing {
namespace {

// The name's eight characters, two to a field, the high byte first.
Integer packed(char high, char low) {
    return static_cast<Integer>((static_cast<unsigned char>(high) << 8) | static_cast<unsigned char>(low));
}

TEST_F(DrawingTest, AStartHeadOnAVerticalLinePointsUpFromItsTip) {
    item(100, 50, 100, 300, 0, 18, 0, 1, 1);
    Integer colour = ItemColor;
    DrawLineItem(colour, 2);
    // Head length 0.016 of the page: its base 15 pixels below the tip (4/3 x 0.016 x cos 30 x 800).
    EXPECT_EQ(ItemY1, 65) << "the line starts at the middle of the head's base";
    EXPECT_EQ(at(100, 56), rgb(DeviceColor(18))) << "the head is filled";
    EXPECT_EQ(at(100, 45), QColor(Qt::white)) << "nothing above the tip";
}

struct LineColourCase {
    const char* name;
    bool printing, colour_device;
    Integer fill, colour, drawn;
};
void PrintTo(const LineColourCase& c, std::ostream* os) { *os << c.name; }
class LineColours : public DrawingTest, public ::testing::WithParamInterface<LineColourCase> {};

TEST_P(LineColours, PrintBlackAndMonochrome) {
    const LineColourCase& c = GetParam();
    PagePicture sheet(600, 800, 96);
    if (c.printing) PrinterCanvas = &sheet, Printing = -1;
    ColorDevice = c.colour_device ? -1 : 0;
    item(100, 200, 500, 200, c.fill, c.colour, 0, 0, 1);
    Integer colour = ItemColor;
    DrawLineItem(colour, 2);
    EXPECT_EQ(colour, c.drawn);
    EXPECT_EQ((c.printing ? sheet.image() : page->image()).pixelColor(300, 200), rgb(DeviceColor(c.drawn)));
    Printing = 0;
    PrinterCanvas = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LineColours,
    ::testing::Values(LineColourCase{"colour_5_on_the_colour_viewer", false, true, 0, 5, 5},
                      LineColourCase{"colour_5_on_a_monochrome_device_is_10", false, false, 0, 5, 10},
                      LineColourCase{"colour_1_on_a_monochrome_device_stays", false, false, 0, 1, 1},
                      LineColourCase{"fill_256_printed_on_a_colour_printer_is_10", true, true, 256, 5, 10},
                      LineColourCase{"fill_256_on_the_viewer_keeps_its_colour", false, true, 256, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, HeadsAtBothEndsLeaveTheEndsExchanged) {
    item(100, 400, 500, 400, 0, 18, 0, 2, 1);
    Integer colour = ItemColor;
    DrawLineItem(colour, 2);
    EXPECT_GT(ItemX1, 400) << "the second head was drawn at the other end";
    EXPECT_LT(ItemX2, 200);
}

TEST_F(DrawingTest, SimpleArtByItsNumber) {
    item(0, 0, 180, 180, 0, 0, 0, 3, 0);
    DrawArtworkItem();
    EXPECT_EQ(at(40, 150), rgb(ColorTable(ColorCodeMap(14)))) << "the house's walls";
    EXPECT_EQ(at(90, 160), rgb(ColorTable(ColorCodeMap(1)))) << "its door";
}

TEST_F(DrawingTest, NamedArtworkFromTheArtworkFolder) {
    BridgeFile = dir + "/Bridge.";
    put(BridgeFile, "keyword\r\n[VALUES]\r\n0 0\r\n");
    ReadBridgeData();
    item(0, 0, 600, 400, packed('R', 'I'), packed('S', 'I'), packed('N', 'G'), 0, packed(' ', ' '));
    std::string name;
    ArtworkNameFromItem(name);
    EXPECT_EQ(name, "rising");
    DrawArtworkItem();
    // The third bar of rising.art on its 600 x 400 grid: 420 to 520 across, 80 to 380 down.
    EXPECT_NE(at(470, 300), QColor(Qt::white));
    EXPECT_EQ(at(300, 40), QColor(Qt::white));
    // A field no name was written to holds zeros: they count as blanks, and the artwork is
    // found by its name all the same.
    picture(600, 400);
    item(0, 0, 600, 400, packed('R', 'I'), packed('S', 'I'), packed('N', 'G'), 0, 0);
    ArtworkNameFromItem(name);
    EXPECT_EQ(name, "rising");
    DrawArtworkItem();
    EXPECT_NE(at(470, 300), QColor(Qt::white));
}

TEST_F(DrawingTest, AOneLineBridgeNamesTheArtworkByItsItem) {
    BridgeFile = dir + "/Bridge.";
    put(BridgeFile, "x,0,0,x,45,x,x,x,x,x,x,x,Qrnlogo.bmp\r\n");
    ReadBridgeData();
    item(0, 0, 300, 120, packed('N', 'O'), packed('N', 'E'), 0, 0, 0, 13);
    std::string name;
    ResolveArtworkName(name);
    EXPECT_EQ(name, "Qrnlogo");
    ItemField1 = 4;  // item 4 names no artwork file: the item's own name stays
    ResolveArtworkName(name);
    EXPECT_EQ(name, "none");
}

TEST_F(DrawingTest, AKeywordBridgeNamesTheArtworkByItsBridgePosition) {
    BridgeFile = dir + "/Bridge.";
    put(BridgeFile, "keyword\r\nBridgePos(4)=acme\r\nbridgepos(5)=\r\n[VALUES]\r\n0 0\r\n");
    ReadBridgeData();
    item(0, 0, 300, 120, packed('N', 'O'), packed('N', 'E'), 0, 0, 0, 4);
    std::string name;
    ResolveArtworkName(name);
    EXPECT_EQ(name, "acme") << "no file check for a keyword bridge";
    ItemField1 = 5;
    ResolveArtworkName(name);
    EXPECT_EQ(name, "none") << "an empty value counts as not found";
}

}  // namespace
}  // namespace gallery::testing
