// The four builds of the rendering library: each registers the shared classes
// under its own name and draws a frame with its own differences.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/output/picture_device.h"
#include "platform/output/recording_pdf.h"
#include "render/builds/builds_test_fixture.h"
#include "render/frames/cls_artwork.h"
#include "render/frames/cls_control.h"
#include "render/frames/cls_line.h"
#include "render/frames/cls_pdf_info.h"
#include "render/frames/graph_drawer.h"
#include "platform/test_scratch.h"
#include "runtime/expect_error.h"
#include "runtime/paths.h"
#include "tools/frames_source.h"

namespace {

using namespace KestBSKObject2;

const std::string kConcepts = std::string(KEST_PROG_DIR) + "/Concepts/Demo";
const std::string kFrames = kConcepts + "/Frames.pik";

class RenderBuilds : public BuildsTest {
protected:
    BridgeValueTable values = keyed_value_table({{"clientage", "45"}});
};

TEST_F(RenderBuilds, EachBuildRegistersTheClassesUnderItsName) {
    for (const char* library : {"KestBSKObject2", "KestUISKObject2", "KestUISKObject", "KestBSKObject"})
        for (const char* cls : {"clsControl", "clsLine", "clsShape", "clsArtwork", "clsText", "clsGraph"})
            EXPECT_TRUE(plat::IsClassRegistered(std::string(library) + "." + cls)) << library << "." << cls;
    EXPECT_TRUE(plat::IsClassRegistered("KestUISKObject.clsPDFInfo"));
    EXPECT_FALSE(plat::IsClassRegistered("KestBSKObject2.clsPDFInfo"));
}

TEST_F(RenderBuilds, ErrorsNameTheBuildTheyCameFrom) {
    for (const char* library : {"KestBSKObject2", "KestUISKObject"}) {
        auto control = plat::CreateObjectAs<clsControl>(std::string(library) + ".clsControl");
        plat::PictureDevice picture(100, 100);
        const rt::Error e = rt::testing::error_of([&] { control->DrawFrame(picture, "missing.pik", 1, values); });
        EXPECT_EQ(e.number, 50001);
        EXPECT_EQ(e.source, std::string(library) + ".clsControl.DrawFrame()");
    }
}

TEST_F(RenderBuilds, OnlyTheInterfaceBuildDrawsThePdfPageBorder) {
    for (const char* library : {"KestBSKObject2", "KestUISKObject2"}) {
        plat::RecordingPdf pdf;
        pdf.begin_page(540, 720);
        DrawFrameOptions o;
        o.p_strWebOutputType = "PDF";
        o.p_lngFrameWidth = 540;
        o.p_lngFrameHeight = 720;
        o.p_strCompanyName = "Larkspur Mutual Life";
        o.p_strArtDir = kConcepts;
        plat::CreateObjectAs<clsControl>(std::string(library) + ".clsControl")->DrawFrame(pdf, kFrames, 2, values, o);
        const bool stamped = !pdf.with("show_xy Larkspur Mutual Life").empty();
        EXPECT_EQ(stamped, std::string(library) == "KestUISKObject2") << library;
        // Style 4: the border's first rule is 3 x 2.25 wide along the top at 2205.
        EXPECT_EQ(!pdf.with("setlinewidth 6.75").empty(), std::string(library) == "KestUISKObject2") << library;
    }
}

TEST_F(RenderBuilds, OlderInterfaceBuildCollectsPdfTextsForTheCaller) {
    auto control = plat::CreateObjectAs<clsControl>("KestUISKObject.clsControl");
    plat::PictureDevice picture(720, 960);
    DrawFrameOptions o;
    o.p_strWebOutputType = "pdf";
    std::shared_ptr<clsPDFInfo> texts;
    o.p_objPDF = &texts;
    control->DrawFrame(picture, kFrames, 2, values, o);
    ASSERT_TRUE(texts);
    ASSERT_EQ(texts->NumTextItems(), 1);
    std::string text;
    Long x1, y1, x2, y2, color;
    Integer face, size, alignment;
    texts->GetTextInfo(1, text, x1, y1, x2, y2, color, face, size, alignment);
    EXPECT_EQ(text, "A half page");
    EXPECT_EQ(face, 256);
    EXPECT_EQ(size, 14);
    EXPECT_EQ(alignment, 1);
    EXPECT_FALSE(g_objPDFInfo) << "the library lets go of the list when the frame is done";
    EXPECT_EQ(DeviceState().OutputType(), View) << "the older builds never draw into a PDF themselves";
}

TEST_F(RenderBuilds, DrawFrame2BelongsToTheOlderBusinessBuild) {
    plat::PictureDevice picture(720, 960);
    EXPECT_TRUE(plat::CreateObjectAs<clsControl>("KestBSKObject.clsControl")->DrawFrame2(picture, kFrames, 2, values));
    auto newer = plat::CreateObjectAs<clsControl>("KestBSKObject2.clsControl");
    EXPECT_BASIC_ERROR(438, newer->DrawFrame2(picture, kFrames, 2, values));
}

// The demo frame as the builds draw it once registered: colours from the reader
// library's tables, the age offset from the program folder's status file.
TEST_F(RenderBuilds, RegisteringInstallsTheReaderLibrary) {
    reset_presentation_readers();
    KestBSKObject2::RegisterClasses();
    std::filesystem::remove_all("prog");
    DrawFrameOptions o;
    o.p_strWebOutputType = "PDF";
    o.p_lngFrameWidth = 540;
    o.p_lngFrameHeight = 720;
    o.p_strArtDir = kConcepts;
    o.p_strProgramDir = "prog";
    o.p_intDeviceColorBits = 16;
    auto control = plat::CreateObjectAs<clsControl>("KestBSKObject2.clsControl");
    plat::RecordingPdf pdf;
    pdf.begin_page(540, 720);
    const rt::Error e = rt::testing::error_of([&] { control->DrawFrame(pdf, kFrames, 1, values, o); });
    EXPECT_EQ(e.number, 50001) << "no status file, no frame";
    EXPECT_NE(e.description.find("Cannot locate file: prog/colstat.gra"), std::string::npos) << e.description;
    rt::mkdir_all("prog");
    std::string status(200, '\0');
    status[17] = 1;
    rt::write_file("prog/colstat.gra", status);
    pdf.calls.clear();
    EXPECT_TRUE(control->DrawFrame(pdf, kFrames, 1, values, o));
    EXPECT_FALSE(pdf.with("setrgbcolor 0.6 0.6 1").empty()) << "colour 12 of the reader's table fills the first shape";
    EXPECT_FALSE(pdf.with("show_xy Rendering sample").empty());
}

// Simple art from the program folder, or from the artwork folder alone in the oldest
// build; an unknown artwork kind is refused there with an error, elsewhere quietly.
TEST_F(RenderBuilds, TheOldestBuildTakesArtworkFromItsFolderOnly) {
    rt::mkdir_all("prog");
    rt::mkdir_all("art");
    rt::write_file("prog/symbol1.int", "");
    for (const char* library : {"KestBSKObject2", "KestUISKObject2", "KestUISKObject", "KestBSKObject"}) {
        auto art = plat::CreateObjectAs<clsArtwork>(std::string(library) + ".clsArtwork");
        std::string name;
        art->SetArtworkName(name, "art", "logo", "", 3, "symbol1.int", "prog");
        const bool oldest = std::string(library) == "KestBSKObject";
        EXPECT_EQ(name, oldest ? "art\\symbol1.int" : "prog\\symbol1.int") << library;
        plat::PictureDevice picture(100, 100);
        if (oldest) {
            const rt::Error e = rt::testing::error_of([&] { art->DrawArtwork(picture, "art\\logo.xyz", 0, 0, 10, 10); });
            EXPECT_EQ(e.number, 50001);
            EXPECT_EQ(e.description, "Invalid artwork file extension '.xyz'. p_strFileName=art\\logo.xyz");
            EXPECT_EQ(e.source, "KestBSKObject.clsArtwork.DrawArtwork()");
        } else {
            EXPECT_FALSE(art->DrawArtwork(picture, "art\\logo.xyz", 0, 0, 10, 10)) << library;
        }
    }
}

// A record the central logger cannot take: the fallback line gives the step that failed as
// each build numbers it.
TEST_F(RenderBuilds, EachBuildNumbersTheStepOfAFailedRecordItsOwnWay) {
    plat::testing::ScratchFolder dir;
    const struct {
        const char* library;
        plat::LoggerFault fault;
        const char* line;
    } cases[] = {
        {"KestBSKObject2", plat::LoggerFault::create, " Line#=13\r\n"},
        {"KestBSKObject", plat::LoggerFault::call, " Line#=14\r\n"},
        {"KestUISKObject", plat::LoggerFault::create, " Line#=100\r\n"},
        {"KestUISKObject", plat::LoggerFault::call, " Line#=110\r\n"},
        {"KestUISKObject2", plat::LoggerFault::create, " Line#=0\r\n"},
    };
    GraphRequest request;
    request.graph_file = "nowhere.gra";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.library) + (c.fault == plat::LoggerFault::call ? " call" : " create"));
        auto graph = plat::CreateObjectAs<GraphDrawer>(std::string(c.library) + ".clsGraph");
        plat::PictureDevice picture(100, 100);
        plat::set_central_logger_fault(c.fault);
        EXPECT_THROW(graph->DrawGraph(picture, request, values), rt::Error);
        plat::set_central_logger_fault(plat::LoggerFault::none);
        EXPECT_TRUE(plat::testing::read_all(plat::fallback_log_path()).ends_with(c.line))
            << plat::testing::read_all(plat::fallback_log_path());
    }
}

// A frame with the demo carrier's report graph as a graph item.
std::string graph_frame() {
    rt::write_file("graph.pik", tools::compile_frames_source("[header]\nLibraryMode = 1\n[frame 1]\n"
                                                             "graph 0 0 10000 6000 0 0 1 256 10 0 0\n"));
    return "graph.pik";
}

// The demo graph ends at the year key value 18 names: a table of that many keys.
BridgeValueTable graph_values(const BridgeValueTable& values) {
    BridgeValueTable t = values;
    t.KeyValue = rt::Array<std::string>(0, 30);
    for (Long k = values.KeyValue.lbound(); k <= values.KeyValue.ubound(); ++k) t.KeyValue(k) = values.KeyValue(k);
    return t;
}

DrawFrameOptions graph_options() {
    DrawFrameOptions o;
    o.p_strGraphDir = std::string(KEST_PROG_DIR) + "/Graphs";
    return o;
}

TEST_F(RenderBuilds, FrameGraphItemsDrawThroughTheBuildsGraphClass) {
    plat::RecordingPdf pdf;
    pdf.begin_page(540, 720);
    DrawFrameOptions o = graph_options();
    o.p_strWebOutputType = "PDF";
    o.p_lngFrameWidth = 540;
    o.p_lngFrameHeight = 720;
    plat::CreateObjectAs<clsControl>("KestUISKObject2.clsControl")
        ->DrawFrame(pdf, graph_frame(), 1, graph_values(values), o);
    EXPECT_FALSE(pdf.with("show_xy Current Death Benefit").empty());
    EXPECT_FALSE(pdf.with("show_xy Guaranteed Account Value").empty());
}

TEST_F(RenderBuilds, OlderInterfaceBuildCollectsTheGraphsTextsToo) {
    plat::PictureDevice picture(720, 960);
    DrawFrameOptions o = graph_options();
    o.p_strWebOutputType = "PDF";
    std::shared_ptr<clsPDFInfo> texts;
    o.p_objPDF = &texts;
    plat::CreateObjectAs<clsControl>("KestUISKObject.clsControl")
        ->DrawFrame(picture, graph_frame(), 1, graph_values(values), o);
    ASSERT_TRUE(texts);
    std::vector<std::string> shown;
    for (Integer i = 1; i <= texts->NumTextItems(); ++i) {
        std::string text;
        Long x1, y1, x2, y2, color;
        Integer face, size, alignment;
        texts->GetTextInfo(i, text, x1, y1, x2, y2, color, face, size, alignment);
        shown.push_back(text);
        EXPECT_EQ(face, 256) << text;
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Current Account Value"), shown.end());
}

}  // namespace
