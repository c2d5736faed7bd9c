// The rendering library's shared services: keyword search, the value table's
// rows and age, number formats, file names, device colour and line widths, and
// the two forms of artwork data.
#include "render/frames/generic_module.h"

#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "platform/output/picture_device.h"
#include "render/frames/cls_artwork.h"
#include "platform/output/recording_pdf.h"
#include "runtime/expect_error.h"
#include "runtime/convert.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/paths.h"

namespace KestBSKObject2 {
namespace {

class GenericModule : public ::testing::Test {
protected:
    void SetUp() override { reset_device_state(); }
    void TearDown() override { reset_device_state(); }
};

BridgeValueTable positional(const char* rows, const char* age) {
    BridgeValueTable t;
    t.KeyID.redim(0, 6);
    t.KeyValue.redim(0, 6);
    t.KeyOrder.redim(0, 6);
    t.KeyValue(3) = rows;
    t.KeyValue(5) = age;
    return t;
}

// Names that hold characters 0x80 to 0x9F of the single-byte code page stand where their
// UTF-16 code units put them (the euro sign after the accented letters), as the readers
// sort them: the binary search finds every one.
TEST_F(GenericModule, KeywordSearchComparesAsTheReadersSort) {
    const BridgeValueTable t = keyed_value_table({{"\x80rate", "euro"}, {"\xe9t\xe9", "summer"}, {"zeta", "z"},
                                                  {"\x86note", "dagger"}, {"alpha", "a"}});
    EXPECT_EQ(t.KeyID(t.KeyOrder(3)), "\xe9t\xe9");
    EXPECT_EQ(t.KeyID(t.KeyOrder(4)), "\x86note");
    EXPECT_EQ(t.KeyID(t.KeyOrder(5)), "\x80rate");
    for (const auto& [name, value] : {std::pair<const char*, const char*>{"\x80rate", "euro"},
                                      {"\xe9t\xe9", "summer"}, {"zeta", "z"}, {"\x86note", "dagger"}, {"alpha", "a"}}) {
        std::string v;
        EXPECT_TRUE(SearchKeywords(name, v, t)) << value;
        EXPECT_EQ(v, value);
    }
}

TEST_F(GenericModule, KeywordSearch) {
    BridgeValueTable t = keyed_value_table({{"clientage", "45"}, {"zeta", "z"}, {"alpha", "a"}, {"empty", ""}});
    std::string v;
    EXPECT_TRUE(SearchKeywords("  ClientAge ", v, t));
    EXPECT_EQ(v, "45");
    EXPECT_TRUE(SearchKeywords("alpha", v, t));
    EXPECT_EQ(v, "a");
    EXPECT_FALSE(SearchKeywords("empty", v, t)) << "an empty value counts as not found";
    EXPECT_FALSE(SearchKeywords("", v, t));
    EXPECT_TRUE(SearchKeywords("date", v, t));
    EXPECT_EQ(v, rt::FormatDate(rt::Int(rt::Now()), "mmm d, yyyy"));
    t.KeyID(3) = "Alpha";
    EXPECT_FALSE(SearchKeywords("alpha", v, t)) << "stored capitals are never found";
    t.KeyOrder(0) = 0;
    EXPECT_TRUE(SearchKeywords("zeta", v, t)) << "without a count the whole order is searched";
    // A table with no key order at all has no bounds to search: the subscript error.
    BridgeValueTable bare;
    const rt::Error e = rt::testing::error_of([&] { SearchKeywords("date", v, bare); });
    EXPECT_EQ(e.number, 9);
    EXPECT_EQ(e.source, "KestBSKObject2.GenericModule.SearchKeywords()");
}

// A picture is measured by the screen, whatever its own resolution.
TEST_F(GenericModule, PicturesTakeTheScreensTwips) {
    plat::PictureDevice screen_like(100, 100, 96), fine(100, 100, 600);
    Single x96 = 0, y96 = 0, x600 = 0, y600 = 0;
    GetDeviceTwips(screen_like, x96, y96);
    GetDeviceTwips(fine, x600, y600);
    EXPECT_GT(x96, 0);
    EXPECT_FLOAT_EQ(x600, x96);
    EXPECT_FLOAT_EQ(y600, y96);
}

TEST_F(GenericModule, RowsAndAgeFromKeysOrPositions) {
    const struct {
        const char* name;
        BridgeValueTable table;
        Integer rows, age;
    } cases[] = {
        {"keyed", keyed_value_table({{"bridgerows", "30"}, {"clientage", "45"}}), 30, 45},
        {"rows above 120", keyed_value_table({{"bridgerows", "150"}}), 120, 1},
        {"negative rows", keyed_value_table({{"bridgerows", "-3"}}), 0, 1},
        {"no keys of either", keyed_value_table({{"other", "1"}}), 100, 1},
        {"age 0", keyed_value_table({{"clientage", "0"}}), 100, 1},
        {"age 121", keyed_value_table({{"clientage", "121"}}), 100, 1},
        {"positional", positional("25", "62"), 25, 62},
    };
    for (const auto& c : cases) {
        Integer rows = -1;
        GetBridgeRows(rows, c.table);
        EXPECT_EQ(rows, c.rows) << c.name;
        EXPECT_EQ(SetClientAge(c.table), c.age) << c.name;
    }
    EXPECT_TRUE(ClientInfoPositional(positional("1", "1")));
    EXPECT_TRUE(ClientInfoPositional(keyed_value_table({}))) << "no keys at all";
    EXPECT_FALSE(ClientInfoPositional(keyed_value_table({{"a", "1"}})));
}

TEST_F(GenericModule, NumberFormats) {
    EXPECT_EQ(FormatNumber(0, 2, 1), "");
    EXPECT_EQ(FormatNumber(0, 2, 2), "0*");
    EXPECT_EQ(FormatNumber(0, 2, 3), "0");
    EXPECT_EQ(FormatNumber(0, 2, 0), "0.00");
    EXPECT_EQ(FormatNumber(1234567.891, 1, 0), "1,234,567.9");
    EXPECT_EQ(FormatNumber(-1234.5, 0, 0), "-1,235");
}

TEST_F(GenericModule, FileNames) {
    std::string ext, folder, file;
    GetFileExtension("C:\\Art\\Logo.JPG", ext);
    EXPECT_EQ(ext, ".jpg");
    GetFileExtension("C:\\Art\\Logo", ext);
    EXPECT_EQ(ext, "");
    GetDirAndFile("C:\\a.b\\file", folder, file, ext);
    EXPECT_EQ(folder, "C:\\a.b");
    EXPECT_EQ(file, "file");
    EXPECT_EQ(ext, "b\\file");
}

TEST_F(GenericModule, DeviceColourIsSetOnce) {
    plat::PictureDevice picture(10, 10);
    EXPECT_TRUE(GetDeviceColor(picture)) << "a screen is a colour device";
    EXPECT_FALSE(IsPrinterDevice(picture));
    SetDeviceColor(picture, 1);
    EXPECT_FALSE(DeviceState().DeviceColor());
    EXPECT_EQ(DeviceState().DeviceColorBits(), 1);
    EXPECT_EQ(DeviceState().BitmapColorBits(), 24);
    SetDeviceColor(picture, 16);
    EXPECT_EQ(DeviceState().DeviceColorBits(), 1) << "a second call changes nothing";
    reset_device_state();
    EXPECT_EQ(GetCurrentDeviceColorBits(), 8) << "no device state answers 8";
}

TEST_F(GenericModule, OutlineWidths) {
    plat::PictureDevice picture(10, 10);
    clsDevice& state = EnsureDeviceState();
    const struct {
        const char* name;
        bool printing;
        Integer width;
        Single zoom;
        Integer drawn;
    } cases[] = {
        {"screen", false, 3, 2.0f, 6},     {"zero width", false, 0, 1.0f, 1}, {"zero zoom", false, 3, 0.0f, 1},
        {"printer, width 1", true, 1, 1, 4}, {"printer, width 2", true, 2, 1, 9},
    };
    state.SetTwipsX(2.4f);
    for (const auto& c : cases) {
        state.SetOutputType(c.printing ? Printout : View);
        SetOutlineWidth(picture, c.width, c.zoom);
        EXPECT_EQ(picture.DrawWidth(), c.drawn) << c.name;
    }
    plat::RecordingPdf pdf;
    state.SetOutputType(PDF);
    SetOutlineWidth(pdf, 3, 1.0f);
    EXPECT_EQ(pdf.calls, std::vector<std::string>{"setlinewidth 15"}) << "a PDF prints: (3 + 9) x 3 / 2.4";
}

// A picture of 10,000 colours as a watermark and as a bitmap item: a screen of 8 bits or fewer shows it reduced to
// 256 colours (16 below 8 bits); a true-colour one as it is. The picture is as wide as the
// page, so it is drawn at one pixel per pixel.
TEST_F(GenericModule, PicturesAreReducedToTheColoursOfTheScreen) {
    QImage colours(100, 100, QImage::Format_RGB32);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 100; ++y) colours.setPixel(x, y, qRgb(x * 2, y * 2, (x + y) % 256));
    ASSERT_TRUE(colours.save("colours.png"));
    const struct {
        const char* name;
        Integer bits;
        int at_most, more_than;
    } cases[] = {{"true colour", 24, 10000, 256}, {"256 colours", 8, 256, 16}, {"16 colours", 4, 16, 0}};
    for (const auto& c : cases) {
        reset_device_state();
        EnsureDeviceState().SetDeviceColorBits(c.bits);
        plat::PictureDevice picture(100, 100);
        ASSERT_TRUE(ShowWatermark(picture, "colours.png")) << c.name;
        std::set<QRgb> seen;
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) seen.insert(picture.image().pixel(x, y));
        EXPECT_LE(static_cast<int>(seen.size()), c.at_most) << c.name;
        EXPECT_GT(static_cast<int>(seen.size()), c.more_than) << c.name;
        // A bitmap item takes the depth its caller gives.
        reset_device_state();
        EnsureDeviceState().SetDeviceColorBits(24);
        plat::PictureDevice item(100, 100);
        ASSERT_TRUE(clsArtwork().DrawBitmap(item, "colours.png", 0, 0, 100, 100, c.bits)) << c.name;
        seen.clear();
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 100; ++y) seen.insert(item.image().pixel(x, y));
        EXPECT_LE(static_cast<int>(seen.size()), c.at_most) << c.name << ", bitmap item";
        EXPECT_GT(static_cast<int>(seen.size()), c.more_than) << c.name << ", bitmap item";
    }
}

TEST_F(GenericModule, ArtworkDataOfBothForms) {
    // Whole image: data position 5, 5 bytes: the odd last byte is not read.
    rt::write_file("whole.img", std::string("\x05\x00\x05\x00\x01\x00\x02\x00\x09", 9));
    rt::Array<Integer> data;
    ASSERT_TRUE(LoadSkyloomImage("whole.img", data, 0));
    ASSERT_EQ(data.ubound(), 2);
    EXPECT_EQ(data(0), 5);
    EXPECT_EQ(data(1), 1);
    EXPECT_EQ(data(2), 2);
    // Symbol 2: directory record at byte 10, data at position P + 1200.
    std::string symbols(1203, '\0');
    symbols[10] = 1;
    symbols[12] = 3;
    symbols[1200] = static_cast<char>(250);
    symbols[1201] = 7;
    symbols[1202] = static_cast<char>(200);
    rt::write_file("symbols.int", symbols);
    ASSERT_TRUE(LoadSkyloomImage("symbols.int", data, 2));
    ASSERT_EQ(data.ubound(), 3);
    EXPECT_EQ(data(0), 0);
    EXPECT_EQ(data(1), 250);
    EXPECT_EQ(data(3), 200);
    EXPECT_FALSE(LoadSkyloomImage("missing.img", data, 0)) << "a missing file is only logged";
    EXPECT_EQ(data.ubound(), 0);
}

}  // namespace
}  // namespace KestBSKObject2
