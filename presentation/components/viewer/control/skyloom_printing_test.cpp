// The viewer's printing, through the default printer redirected into PDF files (no
// printer is attached here): one job a page, or with NetworkPrinting one job for many
// pages; the frame half an inch in from the paper's edges with the border and stamps.
#include <cstdlib>
#include <filesystem>

#include "platform/output/test_scratch.h"
#include "platform/output/tool_run.h"
#include "presentation/components/viewer/control/viewer_test_fixture.h"

namespace skyloom::testing {
namespace {

namespace fs = std::filesystem;
using plat::tool_output;

class ViewerPrinting : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        file = (scratch.path() / "printed.pdf").string();
        setenv("KEST_PRINTER_PDF", file.c_str(), 1);
        viewer = make();
        ASSERT_TRUE(viewer->SetClientInfo(kKit + "/Bridge."));
        viewer->SetCompanyName("Larkspur Mutual Life");
        viewer->SetPageStamp("Page 1");
        viewer->SetDateStamp("December 18, 2026");
        viewer->SetPageBorder(1);
    }
    void TearDown() override {
        viewer.reset();
        unsetenv("KEST_PRINTER_PDF");
        ViewerTest::TearDown();
    }
    static int pages(const std::string& pdf) {
        const std::string info = tool_output("pdfinfo '" + pdf + "'");
        const std::size_t at = info.find("Pages:");
        return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
    }
    std::string document(int n) const {
        return n == 1 ? file : (scratch.path() / ("printed-" + std::to_string(n) + ".pdf")).string();
    }
    // The first sheet of a printed document as a picture, kept as an artefact.
    static void keep_sheet(const std::string& pdf, const std::string& name) {
        EXPECT_EQ(plat::run_tool("pdftoppm -png -r 40 -singlefile '" + pdf + "' '" + artefacts() + "/" + name + "'").rc,
                  0);
    }

    plat::ScratchFolder scratch;
    std::string file;
    std::unique_ptr<SkyloomViewer> viewer;
};

TEST_F(ViewerPrinting, NetworkPrintingGathersThePagesIntoOneJob) {
    viewer->SetNetworkPrinting(true);
    ASSERT_TRUE(viewer->NetworkPrintingStart());
    for (Integer frame : {1, 2, 9}) EXPECT_TRUE(viewer->PrintPage(frame)) << frame;
    ASSERT_TRUE(viewer->NetworkPrintingFinish());
    EXPECT_EQ(plat::run_tool("qpdf --check '" + file + "'").rc, 0);
    EXPECT_EQ(pages(file), 3) << "no blank sheet after the last NewPage";
    EXPECT_FALSE(fs::exists(document(2))) << "one job";
    const std::string text = tool_output("pdftotext '" + file + "' -");
    EXPECT_NE(text.find("A Financial Plan"), std::string::npos) << text;
    EXPECT_NE(text.find("Your Policy at a Glance"), std::string::npos);
    EXPECT_NE(text.find("Larkspur Mutual Life"), std::string::npos) << "the printer's stamps";
    keep_sheet(file, "printed-cover");
}

TEST_F(ViewerPrinting, WithoutNetworkPrintingEachPageIsAJobOfItsOwn) {
    EXPECT_TRUE(viewer->NetworkPrintingFinish()) << "nothing to finish";
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(viewer->PrintPage(1));
    EXPECT_TRUE(viewer->PrintPage(7, 8));
    ASSERT_EQ(pages(document(1)), 1);
    ASSERT_EQ(pages(document(2)), 1);
    const std::string two = tool_output("pdftotext '" + document(2) + "' -");
    EXPECT_NE(two.find("Protection"), std::string::npos) << two;
    EXPECT_NE(two.find("Accumulation"), std::string::npos) << "the second frame on the same sheet";
    keep_sheet(document(2), "printed-two-frames");
}

// The frame covers the paper less an inch each way: its page border sits half an inch
// in from the paper's edges on a printer without unprintable margins.
TEST_F(ViewerPrinting, TheFrameLiesHalfAnInchInFromThePaper) {
    ASSERT_TRUE(viewer->PrintPage(1));
    const std::string box = tool_output("pdftoppm -r 72 -gray -singlefile '" + file + "' sheet && echo ok");
    ASSERT_NE(box.find("ok"), std::string::npos);
    QImage sheet("sheet.pgm");
    ASSERT_FALSE(sheet.isNull());
    auto inked_row = [&](int x) {
        for (int y = 0; y < sheet.height(); ++y)
            if (qGray(sheet.pixel(x, y)) < 128) return y;
        return -1;
    };
    auto inked_column = [&](int y) {
        for (int x = 0; x < sheet.width(); ++x)
            if (qGray(sheet.pixel(x, y)) < 128) return x;
        return -1;
    };
    // 72 points to the inch: the border's first ink at 36 points, give or take its width
    // (a quarter across, clear of the company stamp above the border's middle).
    EXPECT_NEAR(inked_row(sheet.width() / 4), 36, 3);
    EXPECT_NEAR(inked_column(sheet.height() / 2), 36, 3);
}

TEST_F(ViewerPrinting, AFrameThatFailsIsReportedAndLeftInTheOpenJob) {
    EXPECT_FALSE(viewer->PrintPage(0));
    EXPECT_EQ(viewer->error_object()->Source(), "KestUISkyloom.OCX.PrintPage()");
    EXPECT_EQ(viewer->error_object()->Number(), 50002);
    EXPECT_TRUE(viewer->PrintPage(1));
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace skyloom::testing
