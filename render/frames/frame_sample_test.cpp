// The sample page of the demo kit drawn by the frame drawer: the PDF checked with
// the standard PDF tools, and the preview picture compared with the PDF page as
// pdftoppm renders it.
#include <gtest/gtest.h>

#include <QImage>
#include <cctype>
#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/output/tool_run.h"
#include "render/core/page_compare.h"

namespace {

using plat::ToolRun;

class FrameSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::create_directories(dir());
        const std::string prog = KEST_PROG_DIR;
        result = plat::run_tool(std::string(KEST_BUILD_DIR) + "/tools/frame_sample " + prog + "/Concepts/Demo " + prog +
                                " " + pdf() + " " + dir() + "/picture.png");
    }
    static std::string dir() {
        static const std::string d = std::filesystem::current_path().string() + "/frames." + std::to_string(::getpid());
        return d;
    }
    static std::string pdf() { return dir() + "/sample.pdf"; }
    static inline ToolRun result;
};

TEST_F(FrameSample, ProgramSucceeds) { ASSERT_EQ(result.rc, 0) << result.out; }

TEST_F(FrameSample, QpdfFindsNoFault) {
    const ToolRun check = plat::run_tool("qpdf --check " + pdf());
    EXPECT_EQ(check.rc, 0) << check.out;
    EXPECT_NE(check.out.find("No syntax or stream encoding errors"), std::string::npos);
}

TEST_F(FrameSample, TextsFieldsAndWatermarkComeBackOut) {
    const ToolRun text = plat::run_tool("pdftotext " + pdf() + " -");
    ASSERT_EQ(text.rc, 0);
    for (const char* s : {"Rendering sample", "Shapes, lines and artwork", "Prepared for Demo, Alice on",
                          "Age 45: year 10 value 12,345.67"})
        EXPECT_NE(text.out.find(s), std::string::npos) << s << "\n" << text.out;
    // The watermark runs diagonally, so the text tool gives it a letter a line.
    std::string raw = plat::run_tool("pdftotext -raw " + pdf() + " -").out;
    std::erase_if(raw, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    EXPECT_NE(raw.find("ForTestingUseOnly"), std::string::npos) << raw;
}

TEST_F(FrameSample, PictureArtworkIsPlacedOnce) {
    const ToolRun list = plat::run_tool("pdfimages -list " + pdf());
    ASSERT_EQ(list.rc, 0);
    EXPECT_NE(list.out.find("\n   1 "), std::string::npos) << list.out;
}

TEST_F(FrameSample, PreviewPictureShowsThePdfPage) {
    ASSERT_EQ(plat::run_tool("pdftoppm -png -r 96 " + pdf() + " " + dir() + "/pdf").rc, 0);
    const QImage page(QString::fromStdString(dir() + "/pdf-1.png"));
    const QImage picture(QString::fromStdString(dir() + "/picture.png"));
    ASSERT_FALSE(page.isNull() || picture.isNull());
    EXPECT_EQ(picture.size(), page.size());
    EXPECT_GT(KestBSKObject2::layout_agreement(page, picture), 0.95);
    // The measure tells pages apart: the picture turned upside down does not pass.
    EXPECT_LT(KestBSKObject2::layout_agreement(page, picture.mirrored(false, true)), 0.9);
}

}  // namespace
