// The printing status window: what it says, its Cancel, and that PDF runs never show it.
#include "engine/framework/output/printing_status.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "engine/framework/output/report_preview_test_app.h"

namespace engine {
namespace {

class PrintingStatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.CancelFlag = &cancel;
        run.Copies = 12;
        run.DiskFile = "Disk2.asc   ";
    }
    void TearDown() override { ClosePrintingStatus(); }

    Integer cancel = -1;
    PrintingStatusRun run;
};

TEST_F(PrintingStatusTest, PdfRunsShowNothing) {
    run.PdfOutput = true;
    ShowPrintingStatus(run);
    EXPECT_EQ(printing_status_window(), nullptr);
    EXPECT_EQ(cancel, -1);
}

TEST_F(PrintingStatusTest, SaysWhatIsPrintedAndCancelStopsTheRun) {
    run.OutputKind = -1;
    ShowPrintingStatus(run);
    PrinterStatus* window = printing_status_window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(cancel, 0);  // loading clears the flag
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->page_caption().text().toStdString(), "Writing 'Disk2.asc'");
    EXPECT_EQ(window->copies_caption().text().toStdString(), "12");
    window->cancel_button().click();
    EXPECT_EQ(cancel, -1);
    EXPECT_TRUE(window->isVisible());  // the output run closes it
    ShowPrintingStatus(run);
    EXPECT_EQ(printing_status_window(), window);
    EXPECT_EQ(cancel, -1);  // the same window keeps the cancel for the run to read
}

TEST_F(PrintingStatusTest, EscapeClosesWithoutCancelling) {
    ShowPrintingStatus(run);
    testing::press(*printing_status_window(), Qt::Key_Escape);
    EXPECT_EQ(printing_status_window(), nullptr);
    EXPECT_EQ(cancel, 0);
    ShowPrintingStatus(run);  // the next report shows it again
    EXPECT_NE(printing_status_window(), nullptr);
}

}  // namespace
}  // namespace engine
