// The PDF road of the calculation request, on the demo carrier's runnable tree: the real
// edits, engine and print engine write the case's ledger as a PDF.
#include "desk/mainwin/calc_request.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "desk/core/run_preparation.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/funds/prem_all_form.h"
#include "desk/screens/flex_grid.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/engine_errors.h"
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
    EXPECT_NE(pages[0].find("Alice Demo"), std::string::npos) << pages[0];
    // The request is an ordinary one: one calculation line, and nothing left named.
    EXPECT_EQ(g_intCalcLine, 1);
    EXPECT_EQ(g_udtInterchangeRun.output_file, "");
    EXPECT_FALSE(g_udtInterchangeRun.internet);
    EXPECT_EQ(g_udtRunRequest.print_flag, 0);
}

// A failed request leaves the file unmade and its output named, with direct output on.
TEST_F(PdfRequestWindow, AFailedRequestLeavesNoFileAndItsOutputNamed) {
    // A face amount the edits refuse.
    auto* face = qobject_cast<QLineEdit*>(window->screens().control_of(6));
    face->setText("1000");
    rt::write_file(pdf, "an older file");
    EXPECT_FALSE(ViewPDFCmd_Click(*window));
    EXPECT_FALSE(rt::file_exists(pdf));
    EXPECT_FALSE(messages->shown().empty());
    EXPECT_EQ(g_intCalcLine, 0);
    EXPECT_EQ(g_udtInterchangeRun.output_file, work_pdf_path());
    EXPECT_TRUE(g_udtInterchangeRun.internet);
}

// The fund allocation button of Alice's Assumptions tab: 60% of her premium stays in the
// fixed account (4.50%) and 40% goes to the index account, which credits 6.00%: the tab's own
// allocation fields show the save, and the illustration run after it (which stores the tab's
// fields first) shows more cash surrender value in year 20 than the one before it.
TEST_F(PdfRequestWindow, AliceSplitOverBothAccountsHasMoreCashValueByYearTwenty) {
    const auto illustrated = [this] {
        ASSERT_TRUE(ViewPDFCmd_Click(*window));
        engine::LoadBridgeFile(g_aryControlText(engine::ctl_text::BridgeFile));  // where the run told the engine to leave it
        ASSERT_EQ(engine::g_intEngineError, 0);
    };
    constexpr rt::Long kYearTwenty = 45 + 19;
    illustrated();
    const double fixed_only = engine::ledger_at("1S", kYearTwenty);

    QPushButton* allocation = nullptr;
    QTabWidget* tabs = window->input_tab();
    for (int t = 0; t < tabs->count() && !allocation; ++t)
        for (QPushButton* b : tabs->widget(t)->findChildren<QPushButton*>())
            if (b->text() == "Fund allocation") allocation = b, tabs->setCurrentIndex(t);
    ASSERT_NE(allocation, nullptr);
    bool saved = false;
    testing::when_shown<PremAllForm>([&saved](PremAllForm* form) {
        QWidget* grid = form->grdPremAlloc();
        for (const char* typed : {"6", "0"}) testing::press(Qt::Key_unknown, Qt::NoModifier, typed, grid);
        testing::press(Qt::Key_Down, Qt::NoModifier, {}, grid);
        for (const char* typed : {"4", "0"}) testing::press(Qt::Key_unknown, Qt::NoModifier, typed, grid);
        testing::keep_screenshot(form, "PremAllForm-Alice-60-40");
        form->Save_Click();
        saved = form->saved();
    });
    allocation->click();
    ASSERT_TRUE(saved);
    EXPECT_EQ(g_aryData(422), "60");
    EXPECT_EQ(g_aryData(424), "40");
    for (auto [field, shown] : {std::pair{422, "60%"}, std::pair{424, "40%"}}) {
        const auto* edit = qobject_cast<QLineEdit*>(window->screens().control_of(field));
        ASSERT_NE(edit, nullptr) << field;
        EXPECT_EQ(edit->text().toStdString(), shown) << field;
    }

    illustrated();
    EXPECT_GT(engine::ledger_at("1S", kYearTwenty), fixed_only);
}

}  // namespace
}  // namespace desk
