// The printing status window: what it says, its Cancel, and that PDF runs never show it.
#include "engine/framework/output/printing_status.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QPushButton>

#include "engine/framework/output/qt_warnings_test_support.h"
#include "engine/framework/output/report_preview_test_app.h"
#include "platform/qt/widget_test_support.h"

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
    EXPECT_TRUE(plat::qt::keep_screenshot(window, std::string(KEST_BUILD_DIR) + "/artefacts/window", "printing-status"));
    window->cancel_button().click();
    EXPECT_EQ(cancel, -1);
    EXPECT_TRUE(window->isVisible());  // the output run closes it
    ShowPrintingStatus(run);
    EXPECT_EQ(printing_status_window(), window);
    EXPECT_EQ(cancel, -1);  // the same window keeps the cancel for the run to read
}

// A key given as a user gives it: to the control that has the focus, from which the window
// sees what the control leaves.
void key_in(QWidget& window, int key) {
    QWidget* focus = window.focusWidget();
    testing::press(focus != nullptr ? *focus : window, key);
    QApplication::processEvents();
}

// The engines' window and the workbench's, each closed or answered every way a user does it:
// with no Qt warning, the cursor put back when it unloads.
TEST_F(PrintingStatusTest, KeysAndTheCloseBoxDoWhatEachWindowSays) {
    enum class Way { escape, enter, close_box };
    const struct Row {
        const char* name;
        PrinterStatus::Keys keys;
        Way way;
        bool cancelled, stays;
    } rows[] = {
        {"engine_escape_unloads_without_cancelling", PrinterStatus::Keys::engine, Way::escape, false, false},
        {"engine_enter_cancels", PrinterStatus::Keys::engine, Way::enter, true, true},
        {"engine_close_box_unloads_without_cancelling", PrinterStatus::Keys::engine, Way::close_box, false, false},
        {"workbench_escape_presses_cancel", PrinterStatus::Keys::workbench, Way::escape, true, true},
        {"workbench_enter_presses_cancel", PrinterStatus::Keys::workbench, Way::enter, true, true},
        {"workbench_close_box_unloads", PrinterStatus::Keys::workbench, Way::close_box, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        cancel = 0;
        testing::QtWarnings warnings;
        {
            PrinterStatus window(cancel, nullptr, nullptr, r.keys);
            window.show();
            QApplication::processEvents();
            if (r.way == Way::close_box) window.close();
            else key_in(window, r.way == Way::escape ? Qt::Key_Escape : Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(cancel, r.cancelled ? -1 : 0);
            EXPECT_EQ(window.isVisible(), r.stays);
            EXPECT_EQ(window.loaded(), r.stays);
            if (!r.stays) EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
    }
}

// The output run's window: Escape unloads it and the run goes on; the next report loads it
// again, with the hourglass and its flag cleared.
TEST_F(PrintingStatusTest, EscapeClosesWithoutCancelling) {
    testing::QtWarnings warnings;
    ShowPrintingStatus(run);
    PrinterStatus* window = printing_status_window();
    ASSERT_NE(window, nullptr);
    key_in(*window, Qt::Key_Escape);
    EXPECT_EQ(printing_status_window(), nullptr);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ShowPrintingStatus(run);
    ASSERT_NE(printing_status_window(), nullptr);
    EXPECT_TRUE(printing_status_window()->isVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ClosePrintingStatus();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(warnings.messages().empty()) << warnings.messages().front();
}

}  // namespace
}  // namespace engine
