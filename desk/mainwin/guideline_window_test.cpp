/*
 * Opens the real guideline window on control numbers placed directly in the globals and checks its
 * lines, title, fonts and mouse pointer, and the text appended to the output file. The fixture's
 * carrier drops two of the standard columns, which shows the remaining lines moving up; single
 * tests switch to another carrier before they create the window, because everything is read while
 * it is constructed.
 */
#include "desk/mainwin/guideline_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "desk/core/run_preparation.h"
#include "desk/mainwin/window_test_fixture.h"
#include "engine/framework/core/control_slots.h"
#include "runtime/paths.h"

namespace desk {
namespace {

// The window on control numbers already read (as a WIN4 run leaves them in memory).
class GuidelineWindowTest : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_aryControlText.redim(1, 25);
        g_aryControlText(engine::ctl_text::EngineKind) = "WIN4";
        g_aryControlValues.redim(1, 19);
        // Control number n is n * 100, so $1,000.00 in a line means number 10.
        for (rt::Long n = 1; n <= 19; ++n) g_aryControlValues(n) = n * 100;
        g_aryData(1) = "Demo, Alice";
        g_aryData(7) = "UL";
        g_aryData(14) = "None";
        g_strCompanyID = "MARLOWEN";  // no target or minimum: the lines close up
        folder = std::filesystem::current_path().string() + "/guideline_window";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        reset_run_preparation();
        WindowTest::TearDown();
    }
    std::string folder;
};

TEST_F(GuidelineWindowTest, ShowsTheLabelledColumnsPackedFromTheTopAndWritesThemOut) {
    const std::string out = folder + "/guidelines.txt";
    // The window appends to its output file, so a file left by an earlier run would put old lines
    // before the expected ones.
    std::filesystem::remove(out);
    g_udtInterchangeRun.output_file = out;
    GuidelineMsg window;
    EXPECT_EQ(window.limit_desc(1)->text(), "Guideline Single");
    EXPECT_EQ(window.solve_val(1)->text(), "$1,000.00");
    EXPECT_EQ(window.limit_desc(2)->text(), "Guideline Level");
    EXPECT_EQ(window.limit_desc(3)->text(), "7-Pay");
    EXPECT_EQ(window.solve_val(3)->text(), "$1,200.00");
    // Only three columns have a label here, and the labels of the other five lines must stay
    // blank.
    for (int n = 4; n <= 8; ++n) EXPECT_EQ(window.limit_desc(n)->text(), "") << n;
    EXPECT_EQ(window.windowTitle(), "Annual Premiums");
    EXPECT_EQ(rt::read_file(out), "ClientName = Demo, Alice\r\nGuideline Single = $1,000.00\r\n"
                                  "Guideline Level = $1,100.00\r\n7-Pay = $1,200.00\r\n");
    // The picture is saved for looking at; nothing is compared with it.
    window.grab().save(QString::fromStdString(testing::artefact_folder() + "/guideline_window.png"));
}

// The run that asked for the window showed the hourglass; the loaded window gives the
// pointer back.
TEST_F(GuidelineWindowTest, LoadingSetsThePointerBack) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    GuidelineMsg window;
    // Qt keeps override cursors on a stack and returns null once it is empty, so the wait cursor
    // set above must have been taken off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The form and its button are in bold 8.25-point type; the lines are larger.
TEST_F(GuidelineWindowTest, TheFormIsBoldEightAndAQuarterPointsAndTheLinesNineAndThreeQuarters) {
    GuidelineMsg window;
    const QFont form = window.findChild<QPushButton*>("Save")->font();
    EXPECT_EQ(form.family(), "MS Sans Serif");
    EXPECT_TRUE(form.bold());
    EXPECT_DOUBLE_EQ(form.pointSizeF(), 8.25);
    EXPECT_DOUBLE_EQ(window.limit_desc(1)->font().pointSizeF(), 9.75);
    EXPECT_DOUBLE_EQ(window.solve_val(1)->font().pointSizeF(), 9.75);
}

TEST_F(GuidelineWindowTest, ACarrierLayoutKeepsTheCaptionAndAnUnwritableFileIsPassedOver) {
    g_strCompanyID = "GALVERN";
    // Opening a file for output does not create missing folders, so the open fails and the lines
    // go only to the window.
    g_udtInterchangeRun.output_file = folder + "/missing/folder/out.txt";
    GuidelineMsg window;
    EXPECT_EQ(window.windowTitle(), "Guideline ");
    // No premium mode is set, so the label is just the blank and the word that follow the mode.
    EXPECT_EQ(window.limit_desc(6)->text(), " Premium");
    EXPECT_EQ(window.limit_desc(3)->text(), "M.E.C.");
    EXPECT_FALSE(rt::file_exists(folder + "/missing/folder/out.txt"));
}

TEST_F(GuidelineWindowTest, ADoubledAmpersandShowsAsOne) {
    g_strCompanyID = "TORVANE";
    GuidelineMsg window;
    EXPECT_EQ(window.limit_desc(6)->text(), "1st Yr COI & PUC Deductions");
}

}  // namespace
}  // namespace desk
