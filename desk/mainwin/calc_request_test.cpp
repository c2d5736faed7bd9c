// The PDF road of the calculation request, on the demo carrier's runnable tree: the real
// edits, engine and print engine write the case's ledger as a PDF.
#include "desk/mainwin/calc_request.h"

#include <QLineEdit>

#include "desk/core/run_preparation.h"
#include "desk/mainwin/window_test_fixture.h"
#include "platform/output/tool_run.h"
#include "runtime/paths.h"

namespace desk {
namespace {

class PdfRequestWindow : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        g_intCurrentClient = 1;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        window->SetupInput();
        pdf = prog + "/illustration.pdf";
    }
    void TearDown() override {
        reset_calc_request();
        DemoWindow::TearDown();
    }
    std::string pdf;
};

TEST_F(PdfRequestWindow, ThePdfCommandWritesTheLedgerThroughThePrintEngine) {
    rt::write_file(pdf, "an older file");
    ASSERT_TRUE(ViewPDFCmd_Click(*window));
    EXPECT_TRUE(messages->shown().empty()) << messages->shown()[0].prompt;
    EXPECT_EQ(plat::run_tool("qpdf --check '" + pdf + "'").rc, 0);
    const std::vector<std::string> pages = plat::pdf_page_texts(pdf);
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages[0].find("Demo, Alice"), std::string::npos) << pages[0];
    // The request is an ordinary one: one calculation line, and nothing left named.
    EXPECT_EQ(g_intCalcLine, 1);
    EXPECT_TRUE(g_udtRunRequest.pdf_output.empty());
    EXPECT_EQ(g_udtRunRequest.print_flag, 0);
}

TEST_F(PdfRequestWindow, AFailedRequestLeavesNoFileAndKeepsTheOutputNamed) {
    // A face amount the edits refuse.
    auto* face = qobject_cast<QLineEdit*>(window->screens().control_of(6));
    face->setText("1000");
    rt::write_file(pdf, "an older file");
    EXPECT_FALSE(ViewPDFCmd_Click(*window));
    EXPECT_FALSE(rt::file_exists(pdf));
    EXPECT_FALSE(messages->shown().empty());
    EXPECT_EQ(g_intCalcLine, 0);
    EXPECT_FALSE(g_udtRunRequest.pdf_output.empty());
    g_udtRunRequest.pdf_output.clear();
}

}  // namespace
}  // namespace desk
