// The sample program's PDF checked with the standard PDF tools, and its preview
// picture compared with the PDF page as rendered by pdftoppm.
#include <gtest/gtest.h>

#include <QImage>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/output/tool_run.h"
#include "render/core/page_compare.h"

namespace {

using plat::ToolRun;
using KestBSKObject2::layout_agreement;

class OutputSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::create_directories(dir());
        result = plat::run_tool(std::string(KEST_BUILD_DIR) + "/tools/output_sample " + pdf() + " " + dir() + "/pic");
    }
    // One folder per process: the tests of this suite may run side by side.
    static std::string dir() {
        static const std::string d = std::filesystem::current_path().string() + "/sample." + std::to_string(::getpid());
        return d;
    }
    static std::string pdf() { return dir() + "/sample.pdf"; }
    static inline ToolRun result;
};

TEST_F(OutputSample, ProgramSucceeds) { ASSERT_EQ(result.rc, 0) << result.out; }

TEST_F(OutputSample, QpdfFindsNoFault) {
    const ToolRun check = plat::run_tool("qpdf --check " + pdf());
    EXPECT_EQ(check.rc, 0) << check.out;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors"), std::string::npos);
}

TEST_F(OutputSample, TextsComeBackOut) {
    const ToolRun text = plat::run_tool("pdftotext -layout " + pdf() + " -");
    ASSERT_EQ(text.rc, 0);
    for (const char* s : {"Output devices sample", "Times New Roman regular,", "italic", "Arial regular",
                          "Arial bold italic", "Courier 0123456789", "Underlined Arial", "Coloured text",
                          "PNG picture", "JPEG picture", "Illustrated values", "Death Benefit", "18000.00",
                          "Values are not guaranteed."})
        EXPECT_NE(text.out.find(s), std::string::npos) << s;
}

TEST_F(OutputSample, LetterPagesAndDocumentInformation) {
    const ToolRun info = plat::run_tool("pdfinfo " + pdf());
    ASSERT_EQ(info.rc, 0);
    for (const char* s : {"Pages:           2", "Page size:       612 x 792 pts", "Author:          KEST DEVELOPMENT",
                          "Creator:         RUVAVAD.DLL", "Title:           PDF CREATOR"})
        EXPECT_NE(info.out.find(s), std::string::npos) << s << "\n" << info.out;
}

TEST_F(OutputSample, OutlineHasABookmarkPerPage) {
    const ToolRun json = plat::run_tool("qpdf --json --json-key=outlines " + pdf());
    ASSERT_EQ(json.rc, 0);
    const auto first = json.out.find("\"title\": \"Fonts, lines and pictures\"");
    const auto second = json.out.find("\"title\": \"Ledger\"");
    ASSERT_NE(first, std::string::npos) << json.out;
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(json.out.rfind("\"destpageposfrom1\": 1", first), std::string::npos);
    EXPECT_NE(json.out.find("\"destpageposfrom1\": 2", first), std::string::npos);
}

TEST_F(OutputSample, BothPicturesArePlaced) {
    const ToolRun list = plat::run_tool("pdfimages -list " + pdf());
    ASSERT_EQ(list.rc, 0);
    int images = 0;
    for (std::size_t p = list.out.find("\n   1 "); p != std::string::npos; p = list.out.find("\n   1 ", p + 1)) ++images;
    EXPECT_EQ(images, 2) << list.out;
}

TEST_F(OutputSample, PreviewPictureShowsThePdfPage) {
    ASSERT_EQ(plat::run_tool("pdftoppm -png -r 96 " + pdf() + " " + dir() + "/pdf").rc, 0);
    const QImage pdf1(QString::fromStdString(dir() + "/pdf-1.png"));
    const QImage pdf2(QString::fromStdString(dir() + "/pdf-2.png"));
    const QImage pic1(QString::fromStdString(dir() + "/pic-1.png"));
    const QImage pic2(QString::fromStdString(dir() + "/pic-2.png"));
    ASSERT_FALSE(pdf1.isNull() || pdf2.isNull() || pic1.isNull() || pic2.isNull());
    EXPECT_EQ(pic1.size(), pdf1.size());
    EXPECT_GT(layout_agreement(pdf1, pic1), 0.98);
    EXPECT_GT(layout_agreement(pdf2, pic2), 0.98);
    // The measure tells pages apart: a different page does not pass.
    EXPECT_LT(layout_agreement(pdf1, pic2), 0.95);
}

}  // namespace
