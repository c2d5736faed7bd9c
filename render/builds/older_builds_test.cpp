// What the two older builds (KestUISKObject, KestBSKObject) do apart from the newer ones
// (KestBSKObject2, KestUISKObject2): each case draws the same item with a newer and an older
// build, created by name as their callers create them, and finds the difference.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/central_error_logger.h"
#include "platform/class_factory.h"
#include "platform/log_folder.h"
#include "render/builds/builds_test_fixture.h"
#include "render/frames/cls_artwork.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/cls_shape.h"
#include "render/frames/cls_text.h"
#include "render/frames/generic_module.h"
#include "render/frames/render_test_fixture.h"
#include "render/graphs/cls_graph.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "tools/frames_source.h"

namespace {

using namespace KestBSKObject2;

const std::string kConcepts = std::string(KEST_PROG_DIR) + "/Concepts/Demo";
constexpr Long kWhite = 0xFFFFFF;

// A picture that notes the lines and polygons drawn on it, in order.
class TracingPicture : public plat::PictureDevice {
public:
    using plat::PictureDevice::PictureDevice;
    void Line(double x1, double y1, double x2, double y2, plat::Color color, plat::LineShape shape) override {
        calls.push_back("line");
        plat::PictureDevice::Line(x1, y1, x2, y2, color, shape);
    }
    void Polygon(std::span<const plat::Point> points) override {
        calls.push_back("polygon " + std::to_string(points.size()));
        plat::PictureDevice::Polygon(points);
    }
    std::vector<std::string> calls;
};

class OlderBuilds : public BuildsTest {
protected:
    void SetUp() override {
        BuildsTest::SetUp();
        plat::RegisterCentralErrorLogger();
    }
    void TearDown() override {
        g_objPDFInfo.reset();
        BuildsTest::TearDown();
    }
    // The device state a newer build's frame on a 96-dpi screen leaves behind.
    static void screen_state() {
        clsDevice& d = EnsureDeviceState();
        d.SetOutputType(View);
        d.SetTwipsX(15);
        d.SetTwipsY(15);
        d.SetDeviceWidth(400);
        d.SetDeviceHeight(200);
        d.SetDeviceColor(true);
        d.SetDeviceColorBits(24);
    }
    template <class T>
    static std::unique_ptr<T> create(const std::string& library, const char* cls) {
        return plat::CreateObjectAs<T>(library + "." + cls);
    }
    static int inked_down(plat::PictureDevice& p, int x, int y1, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y) n += p.image().pixelColor(x, y) != QColor(255, 255, 255);
        return n;
    }
    // The length of the first run of ink along row y from x.
    static int run_along(plat::PictureDevice& p, int x, int y) {
        int n = 0;
        while (p.image().pixelColor(x + n, y) != QColor(255, 255, 255)) ++n;
        return n;
    }
    // Everything the library's error objects have logged so far.
    static std::string logged() {
        std::string all;
        for (const std::string& path : std::vector<std::string>{plat::central_log_path(), plat::fallback_log_path()}) {
            std::ifstream in(path);
            std::stringstream s;
            s << in.rdbuf();
            all += s.str();
        }
        return all;
    }
    static std::size_t count_of(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    BridgeValueTable values = keyed_value_table({{"clientage", "45"}});
};

// A line three wide and a dashed line on paper (2.4 twips a dot) while the device state
// still holds a screen's: the newer builds take the width and the dash from the state (3 and
// 2 x 15 / 15 = 2 dots), the older ones from the printer: (3 + 9) x 3 / 2.4 = 15 dots wide
// and 2 x 15 / 2.4 = 12.5 dots long. The older line drawer needs no device state at all.
TEST_F(OlderBuilds, LineWidthsAndDashesOnPaperComeFromThePrinterItself) {
    const struct {
        const char* library;
        int width, dash;
    } cases[] = {{"KestBSKObject2", 3, 3}, {"KestUISKObject", 15, 13}, {"KestBSKObject", 15, 13}};
    for (const auto& c : cases) {
        screen_state();
        PaperPicture paper(400, 200);
        auto line = create<clsLine>(c.library, "clsLine");
        ASSERT_TRUE(line->DrawArrow(paper, 20, 50, 380, 50, 0, 400, 200, 3, 0, 0)) << c.library;
        EXPECT_NEAR(inked_down(paper, 200, 30, 70), c.width, 1) << c.library;
        ASSERT_TRUE(line->DrawDashedLine(paper, 20, 150, 380, 150, 0, 1, 1)) << c.library;
        EXPECT_NEAR(run_along(paper, 20, 150), c.dash, 1) << c.library;
        EXPECT_EQ(paper.DrawWidth(), 1) << c.library << ": the line width is put back";
    }
    reset_device_state();
    PaperPicture paper(400, 200);
    EXPECT_TRUE(create<clsLine>("KestBSKObject", "clsLine")->DrawArrow(paper, 20, 50, 380, 50, 0, 400, 200, 3));
    EXPECT_BASIC_ERROR(91, create<clsLine>("KestBSKObject2", "clsLine")->DrawArrow(paper, 20, 50, 380, 50, 0, 400, 200, 3));
}

// An arrow head and a bevel: the newer builds fill and outline each polygon in one call;
// the older ones first draw its outline with the device's lines, closed back to its start,
// then fill it.
TEST_F(OlderBuilds, TheOlderBuildsOutlineAPolygonLineByLineBeforeTheyFillIt) {
    using Calls = std::vector<std::string>;
    for (const char* library : {"KestBSKObject2", "KestUISKObject", "KestBSKObject"}) {
        const bool older = std::string(library) != "KestBSKObject2";
        screen_state();
        TracingPicture picture(400, 200);
        create<clsLine>(library, "clsLine")->DrawArrow(picture, 20, 50, 380, 50, 0, 400, 200, 1, 1);
        const Calls head = older ? Calls{"line", "line", "line", "polygon 3", "line"} : Calls{"polygon 3", "line"};
        EXPECT_EQ(picture.calls, head) << library << ": the head, then the shaft";
        picture.calls.clear();
        auto shape = create<clsShape>(library, "clsShape");
        shape->DrawShape(picture, 20, 20, 200, 150, 22, "", 1, 0xC0C0C0, 0, 1, 0, 0, kWhite, 6, kWhite, 0x808080);
        const Calls bevel = older ? Calls{"line", "line", "line", "line", "line", "line", "polygon 6"} : Calls{"polygon 6"};
        const Calls drawn(picture.calls.end() - Long(bevel.size()), picture.calls.end());
        EXPECT_EQ(drawn, bevel) << library << ": the bevel's lower half";
    }
}

// A table of five keys whose identifiers are blank: the newer builds read it by position
// (the client's age in value 5), the older ones take a table with keys in its order for a
// keyed one and find no age. A table without a key order is positional to the newer builds
// and an error to the older ones.
TEST_F(OlderBuilds, PositionalTablesAreKnownByTheirKeyOrderInTheOlderBuilds) {
    rt::write_file("empty.pik", tools::compile_frames_source("[header]\nLibraryMode = 1\n[frame 1]\n"));
    BridgeValueTable blank_ids;
    blank_ids.KeyValue.redim(0, 5);
    blank_ids.KeyID.redim(0, 5);
    blank_ids.KeyOrder.redim(0, 5);
    blank_ids.KeyValue(3) = "30";
    blank_ids.KeyValue(5) = "45";
    blank_ids.KeyOrder(0) = 5;
    for (Integer k = 1; k <= 5; ++k) blank_ids.KeyOrder(k) = k;
    BridgeValueTable no_order = blank_ids;
    no_order.KeyOrder = rt::Array<Integer>();
    for (const char* library : {"KestBSKObject2", "KestUISKObject2", "KestUISKObject", "KestBSKObject"}) {
        const bool older = std::string(library) == "KestUISKObject" || std::string(library) == "KestBSKObject";
        plat::PictureDevice picture(200, 200);
        auto control = create<clsControl>(library, "clsControl");
        control->DrawFrame(picture, "empty.pik", 1, blank_ids);
        EXPECT_EQ(control->client_age(), older ? 1 : 45) << library;
        if (older) {
            EXPECT_BASIC_ERROR(9, control->DrawFrame(picture, "empty.pik", 1, no_order));
        } else {
            control->DrawFrame(picture, "empty.pik", 1, no_order);
            EXPECT_EQ(control->client_age(), 45) << library;
        }
    }
}

// An artwork file that is not there is answered False by every build; only the newer ones
// log it as 55555.
TEST_F(OlderBuilds, AMissingArtworkFileIsLoggedByTheNewerBuildsOnly) {
    for (const char* library : {"KestBSKObject2", "KestUISKObject2", "KestUISKObject", "KestBSKObject"}) {
        const bool older = std::string(library) == "KestUISKObject" || std::string(library) == "KestBSKObject";
        screen_state();
        plat::PictureDevice picture(100, 100);
        const std::size_t before = count_of(logged(), "Artwork file not found");
        EXPECT_FALSE(create<clsArtwork>(library, "clsArtwork")->DrawArtwork(picture, "art\\gone.img", 0, 0, 50, 50))
            << library;
        EXPECT_EQ(count_of(logged(), "Artwork file not found") - before, older ? 0u : 1u) << library;
    }
}

// The watermark picture: the newer builds draw it on any printer or picture and refuse a PDF
// device; the older ones draw it on a printer, or while the older interface build collects
// a PDF page's texts, and nowhere else, and never refuse.
TEST_F(OlderBuilds, TheOlderBuildsWatermarkOnlyPaperOrAPageCollectedForPdf) {
    const std::string mark = std::string(KEST_PROG_DIR) + "/Testingonly.wmf";
    auto drawn_on = [&](plat::PictureDevice& p, const RenderBuild& build) {
        const QImage blank = p.image().copy();
        const bool shown = ShowWatermark(p, mark, build);
        EXPECT_EQ(shown, p.image() != blank) << build.library << ": what it answers is what it drew";
        return shown;
    };
    for (const RenderBuild* build : {&kBSKObject2, &kUISKObject, &kBSKObject}) {
        screen_state();
        plat::PictureDevice screen(300, 400);
        PaperPicture paper(300, 400);
        EXPECT_EQ(drawn_on(screen, *build), build->newer) << build->library << " on screen";
        EXPECT_TRUE(drawn_on(paper, *build)) << build->library << " on paper";
        EnsureDeviceState().SetOutputType(PDF);
        plat::PictureDevice page(300, 400);
        if (build->newer) {
            EXPECT_EQ(rt::testing::error_of([&] { ShowWatermark(page, mark, *build); }).description,
                      "Unable to use with PDF files.");
        } else {
            g_objPDFInfo = std::make_shared<clsPDFInfo>();
            EXPECT_TRUE(drawn_on(page, *build)) << build->library << " collecting a PDF page's texts";
            g_objPDFInfo.reset();
        }
    }
}

// Device text: the older builds set only the fill style (solid), the place and the colour
// before they print, on any device; the newer ones touch the fill style on paper only.
TEST_F(OlderBuilds, TheOlderBuildsLeaveTheFillStyleSolidAfterText) {
    for (const char* library : {"KestBSKObject2", "KestUISKObject", "KestBSKObject"}) {
        screen_state();
        plat::PictureDevice picture(300, 100);
        ASSERT_EQ(picture.FillStyle(), 1);
        create<clsText>(library, "clsText")->ShowParagraph(picture, "Text", 10, 10, 200, 40, 0, 12, 256, 0);
        EXPECT_EQ(picture.FillStyle(), std::string(library) == "KestBSKObject2" ? 1 : 0) << library;
    }
}

// The older builds' public members: the controller answers InsertVariables and DrawFrame
// (and in the oldest DrawFrame2) only; the graph class of the older interface build has no
// GetSkyloomColor, the oldest's neither that nor GetTextWidth.
TEST_F(OlderBuilds, TheOlderBuildsAnswerFewerMembers) {
    plat::RecordingPdf pdf;
    plat::PictureDevice picture(100, 100);
    for (const char* library : {"KestBSKObject2", "KestUISKObject2", "KestUISKObject", "KestBSKObject"}) {
        const std::string name(library);
        const bool older = name == "KestUISKObject" || name == "KestBSKObject";
        auto control = create<clsControl>(library, "clsControl");
        auto graph = create<clsGraph>(library, "clsGraph");
        const auto number = [](auto call) {
            try {
                call();
                return Long{0};
            } catch (const rt::Error& e) {
                return e.number;
            }
        };
        const Long expected = older ? 438 : 0;
        EXPECT_EQ(number([&] { control->SetDeviceInformation(pdf, "PDF", 540, 720, 16); }), expected) << name;
        EXPECT_EQ(number([&] { control->DisplayWatermark(pdf, "Draft"); }), expected) << name;
        EXPECT_EQ(number([&] { control->FinishPDFDocument(pdf); }), expected) << name;
        EXPECT_EQ(number([&] { graph->GetSkyloomColor(3); }), expected) << name;
        screen_state();
        EXPECT_EQ(number([&] { graph->GetTextWidth(picture, "W"); }), name == "KestBSKObject" ? 438 : 0) << name;
        std::string text = "Age <clientage>";
        EXPECT_TRUE(control->InsertVariables(text, values)) << name;
    }
}

// A filled rectangle of colour 12 on a colour screen, drawn with a colour depth of 1 (a
// monochrome device): the builds that take the depth fill it from the pattern table; the
// oldest takes no depth, asks the screen and fills it in colour 12, as a newer build does
// when told the screen's depth.
TEST_F(OlderBuilds, TheOldestBuildTakesNoColourDepthFromItsCaller) {
    rt::write_file("shape.pik", tools::compile_frames_source(
                                    "[header]\nLibraryMode = 1\n[frame 1]\nBackColor1 = 16777215\n"
                                    "shape 0 0 5000 5000 1 12 1 22 0 1 0\n"));
    const auto fill = [&](const char* library, Integer bits) {
        plat::PictureDevice picture(200, 200);
        DrawFrameOptions o;
        o.p_intDeviceColorBits = bits;
        create<clsControl>(library, "clsControl")->DrawFrame(picture, "shape.pik", 1, values, o);
        return picture.image().pixelColor(50, 50);
    };
    const QColor colour_12 = fill("KestBSKObject2", 24);
    ASSERT_NE(colour_12, QColor(Qt::white));
    EXPECT_NE(fill("KestBSKObject2", 1), colour_12);
    EXPECT_NE(fill("KestUISKObject", 1), colour_12);
    EXPECT_EQ(fill("KestBSKObject", 1), colour_12);
}

// The oldest build keeps no device state: it draws the demo logo on paper with none, asking
// the printer for its colour; a newer build cannot draw without one.
TEST_F(OlderBuilds, TheOldestBuildDrawsArtworkWithoutADeviceState) {
    PaperPicture paper(200, 200);
    ASSERT_TRUE(create<clsArtwork>("KestBSKObject", "clsArtwork")
                    ->DrawArtwork(paper, kConcepts + "/logo.img", 10, 10, 190, 190));
    EXPECT_FALSE(g_objDevice) << "no device state was made";
    EXPECT_GT(inked_down(paper, 100, 10, 190), 10) << "the logo is on the paper";
    PaperPicture other(200, 200);
    EXPECT_BASIC_ERROR(91, create<clsArtwork>("KestBSKObject2", "clsArtwork")
                               ->FillImage(other, 10, 10, 190, 190, imgSkyloomImg, rt::Array<Integer>(0, 4), 0));
}

// The builds are libraries of their own: a frame of the older interface build drawn between
// two pages of the interface build's PDF document leaves that document's state as it was,
// its images listed and its PDF settings kept.
TEST_F(OlderBuilds, AnOlderFrameLeavesTheNewerBuildsStateAlone) {
    rt::write_file("empty.pik", tools::compile_frames_source("[header]\nLibraryMode = 1\n[frame 1]\n"));
    reset_device_state();
    clsDevice& newer = EnsureDeviceState();
    newer.SetOutputType(PDF);
    newer.SetDeviceWidth(1620);
    newer.SetTwipsX(20.0f / 3);
    newer.AddPDFBitmap("logo.png");
    plat::PictureDevice picture(200, 200);
    create<clsControl>("KestUISKObject", "clsControl")
        ->DrawFrame(picture, "empty.pik", 1, keyed_value_table({{"clientage", "45"}}));
    ASSERT_EQ(g_objDevice.get(), &newer);
    EXPECT_TRUE(DeviceState().PDFOutput());
    EXPECT_EQ(DeviceState().DeviceWidth(), 1620);
    EXPECT_FLOAT_EQ(DeviceState().TwipsX(), 20.0f / 3);
    EXPECT_EQ(DeviceState().GetPDFBitmapIndex("logo.png"), 0);
}

// A symbol of the demo shape file drawn before any frame: the older interface build makes
// the device state it draws by, the oldest draws without one, a newer build cannot.
TEST_F(OlderBuilds, BeforeAnyFrameTheOlderInterfaceBuildMakesItsDeviceState) {
    const std::string shapes = kConcepts + "/symbol2.int";
    for (const char* library : {"KestUISKObject", "KestBSKObject"}) {
        reset_device_state();
        plat::PictureDevice picture(200, 200);
        EXPECT_TRUE(create<clsShape>(library, "clsShape")->DrawShape(picture, 10, 10, 190, 190, 5, shapes, 1, 0xFF))
            << library;
        EXPECT_EQ(g_objDevice != nullptr, std::string(library) == "KestUISKObject") << library;
        EXPECT_GT(inked_down(picture, 100, 10, 190), 10) << library;
    }
    reset_device_state();
    plat::PictureDevice picture(200, 200);
    EXPECT_BASIC_ERROR(91, create<clsShape>("KestBSKObject2", "clsShape")->DrawShape(picture, 10, 10, 190, 190, 5, shapes));
}

}  // namespace
