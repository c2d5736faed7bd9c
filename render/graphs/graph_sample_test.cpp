// The demo carrier's report graph drawn by the sample program: the PDF checked
// with the standard tools, its colours found inside the graph's rectangle, the
// preview picture compared with the PDF page; and the graph's source form
// round-tripping through the compiler and the dump.
#include <gtest/gtest.h>

#include <QImage>
#include <unistd.h>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "platform/output/tool_run.h"
#include "render/core/page_compare.h"
#include "runtime/paths.h"
#include "tools/graph_source.h"

namespace {

using plat::ToolRun;

const std::string kGraph = std::string(KEST_PROG_DIR) + "/Graphs/Report1.gra";

// The program runs once for the whole suite, and its exit code and output are kept in result
// rather than asserted during set-up. ProgramSucceeds reports a failed run; the other tests read
// the files the run left in dir().
class GraphSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::create_directories(dir());
        result = plat::run_tool(std::string(KEST_BUILD_DIR) + "/tools/graph_sample " + kGraph + " " + pdf() + " " +
                                dir() + "/picture.png");
        // The 96 pixels an inch match the preview picture: 612 by 792 points become 816 by 1056
        // pixels. pdftoppm adds the page number to the prefix, hence pdf-1.png in the tests below.
        plat::run_tool("pdftoppm -png -r 96 " + pdf() + " " + dir() + "/pdf");
    }
    static std::string dir() {
        // The process id keeps test processes running side by side out of each other's files.
        static const std::string d = std::filesystem::current_path().string() + "/graph." + std::to_string(::getpid());
        return d;
    }
    static std::string pdf() { return dir() + "/graph.pdf"; }
    static inline ToolRun result;
};

TEST_F(GraphSample, ProgramSucceeds) { ASSERT_EQ(result.rc, 0) << result.out; }

TEST_F(GraphSample, QpdfFindsNoFault) {
    const ToolRun check = plat::run_tool("qpdf --check " + pdf());
    EXPECT_EQ(check.rc, 0) << check.out;
}

TEST_F(GraphSample, LegendNamesScaleAndYears) {
    const std::string text = plat::run_tool("pdftotext -layout " + pdf() + " -").out;
    for (const char* s : {"Guaranteed Account Value", "Current Account Value", "Current Death Benefit", "Year"})
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    EXPECT_EQ(text.find("Current Cash Surrender Value"), std::string::npos) << "it would lie under the account value";
    // Policy year 1, then every fifth year to the lapse year the case gives the graph (40).
    const std::regex labels(R"(\n\s*1\s+5\s+10\s+15\s+20\s+25\s+30\s+35\s+40\s*\n)");
    EXPECT_TRUE(std::regex_search(text, labels)) << text;
}

TEST_F(GraphSample, PaletteColoursInsideTheGraph) {
    const QImage page(QString::fromStdString(dir() + "/pdf-1.png"));
    ASSERT_FALSE(page.isNull());
    // The graph's rectangle, 54,120 to 558,480 points, at 96 pixels an inch.
    std::set<QRgb> seen;
    // Points become pixels by 96/72, so 54 gives 72, 120 gives 160, 558 gives 744 and 480 gives
    // 640. The mask drops the alpha byte, which leaves plain red, green and blue to compare.
    for (int y = 160; y < 640; y += 2)
        for (int x = 72; x < 744; x += 2) seen.insert(page.pixel(x, y) & 0xFFFFFF);
    for (QRgb color : {0xFF0000u, 0x0000FFu, 0x64A000u})
        EXPECT_TRUE(seen.count(color)) << std::hex << color << ": colours 2, 1 and 13 of the palette";
    // The band starts 60 pixels under the rectangle's bottom edge at 640 and must be pure white at
    // each sampled pixel.
    for (int y = 700; y < 1000; y += 4)
        for (int x = 0; x < 800; x += 4) ASSERT_EQ(page.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << "nothing below the graph";
}

TEST_F(GraphSample, PreviewPictureShowsThePdfPage) {
    const QImage page(QString::fromStdString(dir() + "/pdf-1.png"));
    const QImage picture(QString::fromStdString(dir() + "/picture.png"));
    // Both files must load first, since two null images would have equal sizes and pass the next
    // check.
    ASSERT_FALSE(page.isNull() || picture.isNull());
    EXPECT_EQ(picture.size(), page.size());
    // A threshold stands in for equality because the two pictures come from different renderers:
    // the picture device and pdftoppm.
    EXPECT_GT(KestBSKObject2::layout_agreement(page, picture), 0.95);
}

TEST(GraphSource, DemoGraphRoundTripsThroughTheDump) {
    const ToolRun dump = plat::run_tool(std::string(KEST_BUILD_DIR) + "/tools/graph_dump " + kGraph);
    ASSERT_EQ(dump.rc, 0) << dump.out;
    // The dump's text is itself valid source. Compiling it must give back the file's exact
    // content, so a setting the dump left out or altered would show here.
    EXPECT_EQ(tools::compile_graph_source(dump.out), rt::read_file(kGraph));
    EXPECT_NE(dump.out.find("field 107 = Guaranteed Account Value/|/Current Account Value/|/Current Death Benefit/|/"),
              std::string::npos);
    EXPECT_NE(dump.out.find("field 32 = B18"), std::string::npos) << dump.out;
}

TEST(GraphSource, CompilerNamesTheFaultyLine) {
    const struct {
        const char* source;
        const char* message;
    } cases[] = {
        {"elements = 2\ncolumns = 80\n", "names 1 columns for 2 elements"},
        {"elements = two\n", "line 1: not a 16-bit number: two"},
        {"field 201 = x\n", "line 1: fields run from 1 to 200"},
        {"field 1 = say \"hi\"\n", "line 1: a field holds no double quote"},
        {"colour = 3\n", "line 1: unknown setting: colour"},
    };
    for (const auto& c : cases) {
        try {
            tools::compile_graph_source(c.source);
            // Reached only when the compiler accepts the bad source. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << c.source;
        } catch (const tools::GraphSourceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
