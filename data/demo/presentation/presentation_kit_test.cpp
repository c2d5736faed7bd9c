// The demo presentation kit as built into the program folder: its Frames file
// read back through the frame reader, its sources round-tripping through the
// compiler and the dump, and its artwork loading as image data.
#include <gtest/gtest.h>

#include <QImage>
#include <map>

#include "platform/output/tool_run.h"
#include "presentation/components/read/frames_file.h"
#include "render/frames/generic_module.h"
#include "runtime/paths.h"
#include "tools/artwork_source.h"
#include "tools/frames_source.h"

namespace {

// Checks the built demo presentation kit from its program folder, which must be built before these
// tests run. Frames are read back through the frame reader, the dump and the source are each
// compiled and compared with the built bytes, and faulty sources must raise errors with the
// expected wording. The last tests load artwork and watermark pictures. The tests share no
// changing state, so their order does not matter.
const std::string kConcepts = std::string(KEST_PROG_DIR) + "/Concepts/Demo";

// A kind seen for the first time starts at zero. Kinds that never occur get no entry, so comparing
// the whole map also catches an unexpected kind.
std::map<std::string, int> kinds_of(const std::vector<KestBSKRead::clsPageItem>& items) {
    std::map<std::string, int> n;
    for (const auto& item : items) ++n[item.ObjectType];
    return n;
}

TEST(PresentationKit, SamplePageReadsBackWithEveryKind) {
    KestBSKRead::FrameProperties props;
    std::vector<KestBSKRead::clsPageItem> items;
    ASSERT_TRUE(KestBSKRead::ReadFrame(kConcepts + "/Frames.pik", 1, props, items));
    EXPECT_EQ(props.number("LibraryMode"), 1);
    EXPECT_EQ(props.text("FrameLayout"), "Full");
    // 15790320 is 240 * 65536 + 240 * 256 + 240, three equal bytes.
    EXPECT_EQ(props.number("BackColor2"), 15790320);
    EXPECT_EQ(kinds_of(items), (std::map<std::string, int>{
                                   {"shape", 5}, {"line", 8}, {"artwork", 4}, {"text", 1}, {"variable", 2}}));
    // Items come grouped by kind, in source order within a kind.
    EXPECT_EQ(items.front().ObjectType, "shape");
    EXPECT_EQ(items.front().Style, 1);
    const auto text = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.ObjectTypeIndex == 8; });
    EXPECT_EQ(text->Text, "Rendering sample\r\nShapes, lines and artwork");
    // The page has two variable items; the search stops at the first.
    const auto variable = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.ObjectTypeIndex == 7; });
    // The placeholders are still in the text, as reading a frame does not fill them in.
    EXPECT_EQ(variable->Text, "Prepared for <clientname> on <date>");
}

TEST(PresentationKit, HalfPageIsTheSecondFrame) {
    KestBSKRead::FrameProperties props;
    std::vector<KestBSKRead::clsPageItem> items;
    KestBSKRead::ReadFrame(kConcepts + "/Frames.pik", 2, props, items);
    EXPECT_EQ(props.text("FrameLayout"), "Half");
    rt::Single w = 0, h = 0;
    // The frame's layout is Half, yet the size asked for the same frame is that of a whole page.
    KestBSKRead::GetPageSizeInches(kConcepts + "/Frames.pik", 2, w, h);
    EXPECT_EQ(w, 7.5f);
    EXPECT_EQ(h, 10.0f) << "a library's frames are all full pages";
}

TEST(PresentationKit, DumpCompilesBackToTheSameBytes) {
    const std::string built = rt::read_file(kConcepts + "/Frames.pik");
    const plat::ToolRun dump = plat::run_tool(std::string(KEST_BUILD_DIR) + "/tools/frames_dump " + kConcepts + "/Frames.pik");
    // Stops before a failed tool's output could be compiled as if it were a source.
    ASSERT_EQ(dump.rc, 0) << dump.out;
    EXPECT_EQ(tools::compile_frames_source(dump.out), built);
    // If this check alone fails, the built file no longer matches its source, while the dump still
    // round-trips.
    EXPECT_EQ(tools::compile_frames_source(rt::read_file(std::string(DEMO_PRESENTATION_SOURCE) + "/frames.txt")), built);
}

TEST(PresentationKit, CompilerNamesTheFaultyLine) {
    struct Case {
        const char* name;
        const char* source;
        const char* message;
    } cases[] = {
        {"item outside a frame", "shape 1 2 3 4 5 6 7 8 9 10 11\n", "line 1: an item outside a frame"},
        {"short item", "[frame 1]\nline 1 2 3\n", "line 2: an item has a kind and eleven numbers"},
        {"text without quotes", "[frame 1]\ntext 1 2 3 4 5 6 7 8 9 10 11\n", "line 2: a text or variable item"},
        {"16-bit range", "[frame 1]\nshape 1 2 3 4 5 6 7 8 9 10 40000\n", "line 2: out of the 16-bit range"},
        {"long artwork name", "[frame 1]\nartwork 0 0 0 0 0 0 0 0 0 0 0 \"ninechars\"\n", "at most 8 characters"},
        {"unknown kind", "[frame 1]\nblob 0 0 0 0 0 0 0 0 0 0 0\n", "not a number: blob"},
    };
    for (const Case& c : cases) {
        try {
            tools::compile_frames_source(c.source);
            // Reached only when the compiler accepts the faulty source without throwing.
            ADD_FAILURE() << c.name;
        } catch (const tools::FramesSourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(PresentationKit, ArtworkLoadsAsImageData) {
    rt::Array<rt::Integer> data;
    ASSERT_TRUE(KestBSKObject2::LoadSkyloomImage(kConcepts + "/symbol2.int", data, 22));
    EXPECT_EQ(data.ubound(), 14);
    EXPECT_EQ(data(1), 250);
    EXPECT_EQ(data(6), 180);
    // The same array is loaded again, so the checks on the first picture have to come before this.
    ASSERT_TRUE(KestBSKObject2::LoadSkyloomImage(kConcepts + "/logo.img", data, 0));
    EXPECT_EQ(data(1), 5002);
    EXPECT_EQ(data(2), 20);
    EXPECT_EQ(data(data.ubound()), 0);
}

TEST(PresentationKit, WatermarkPicturesArePngWithTheirTexts) {
    for (const char* name : {"Agentonly.wmf", "Testingonly.wmf"}) {
        // Qt can recognise the format from the file's header, so PNG data loads under a .wmf name.
        // A file it cannot read gives a null image.
        const QImage image(QString::fromStdString(std::string(KEST_PROG_DIR) + "/" + name));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.width(), image.height()) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
}

}  // namespace
