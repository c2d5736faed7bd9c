// The workbench window and the report preview, each in its own process as they run, meet on
// the revise link: a click on a linked column of the preview opens that input in the
// window, and what the user keys there revises the case. The preview runs from a program
// folder of the test's, as an installation's programs do, and reaches only the workbench of
// its own installation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "desk/core/client_database.h"
#include "desk/dialogs/dialog_test_fixture.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/dde_revise.h"
#include "desk/mainwin/detail_buttons.h"
#include "desk/mainwin/schedule_grid.h"
#include "desk/mainwin/window_test_fixture.h"
#include "platform/qt/link_test_folder.h"
#include "platform/process.h"

namespace desk {
namespace {

class ReviseLinkBetweenPrograms : public testing::DemoWindow {
protected:
    void SetUp() override {
        DemoWindow::SetUp();
        reset_detail_buttons();
        g_intCurrentClient = 2;  // Demo, Brian
        rt::Integer mode = 0;
        LoadClientFile(mode);
        window->SetupInput();
        link = std::make_unique<ReviseLink>(*window, installation("one"));
        ASSERT_TRUE(link->listen());
        bridge = std::filesystem::current_path().string() + "/Case.brg";
        std::ofstream(bridge) << "bridge";
        // The revise arrives while the view that started the preview still runs.
        g_blnCalcBusy = true;
    }
    void TearDown() override {
        g_blnCalcBusy = false;
        link.reset();
        DemoWindow::TearDown();
    }
    // The program folder of an installation, holding the preview program.
    static std::string installation(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::current_path() / name / "Alma";
        const std::filesystem::path program = folder / "preview_revise_click";
        if (!std::filesystem::exists(program)) {
            std::filesystem::create_directories(folder);
            std::error_code linked;
            std::filesystem::create_hard_link(PREVIEW_REVISE_CLICK, program, linked);
            if (linked) std::filesystem::copy_file(PREVIEW_REVISE_CLICK, program);
        }
        return folder.string();
    }
    // The preview program of the installation clicks the column of `command`; the window
    // answers meanwhile.
    void click_in_preview(int command, const std::string& installation_name = "one") {
        plat::ChildProcess preview;
        ASSERT_TRUE(preview.start(installation(installation_name) + "/preview_revise_click", {std::to_string(command), bridge}))
            << preview.error_message();
        const auto ended = preview.wait(std::chrono::seconds(60), [] { QApplication::processEvents(); });
        ASSERT_EQ(ended, plat::ChildProcess::WaitResult::exited);
        EXPECT_EQ(preview.exit_code(), 0);
    }

    plat::qt::ScratchRuntimeFolder runtime;  // the user's runtime folder, its own
    std::unique_ptr<ReviseLink> link;
    std::string bridge;
};

TEST_F(ReviseLinkBetweenPrograms, AClickOnALinkedColumnRevisesTheLoansInTheWindow) {
    ASSERT_EQ(g_aryValues(4, 21), 10000);
    g_aryData(13) = "No";
    std::string caption;
    bool hidden_meanwhile = false;
    testing::when_shown<Spread2>([&](Spread2* grid) {
        caption = g_reviseForm ? g_reviseForm->windowTitle().toStdString() : std::string();
        hidden_meanwhile = !window->isVisible();
        grid->scroll()->setValue(21);
        testing::focus(grid->amount(0));
        grid->amount(0)->selectAll();
        testing::type("12000");
        testing::press(Qt::Key_Return);
        grid->Save_Click();
    });
    click_in_preview(2004);
    EXPECT_EQ(caption, "Loans and Withdrawals");
    EXPECT_TRUE(hidden_meanwhile);
    EXPECT_EQ(g_aryData(13), "Yes");  // loans by year switched on for the revise
    EXPECT_EQ(g_aryValues(4, 20), 0);
    EXPECT_EQ(g_aryValues(4, 21), 12000);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(g_blnReviseRequest);
}

TEST_F(ReviseLinkBetweenPrograms, ANumberTheWindowDoesNotReviseChangesNothing) {
    const rt::Array<std::string> fields = g_aryData;
    click_in_preview(150);
    for (rt::Long f = 1; f <= 999; ++f) EXPECT_EQ(g_aryData(f), fields(f)) << f;
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(g_blnReviseRequest);
}

// Two installations side by side: the preview of the other one reaches its own workbench
// (a stand-in here) and leaves this window alone; this one's preview still revises it.
TEST_F(ReviseLinkBetweenPrograms, APreviewRevisesOnlyTheWorkbenchOfItsOwnInstallation) {
    plat::qt::StandInPeer other_workbench(ReviseLink::socket_path(installation("two")));
    ASSERT_NE(ReviseLink::socket_path(installation("two")), ReviseLink::socket_path(installation("one")));
    const rt::Array<std::string> fields = g_aryData;
    bool opened = false;
    testing::when_shown<Spread2>([&](Spread2* grid) {
        opened = true;
        grid->Save_Click();
    });
    click_in_preview(2004, "two");
    EXPECT_EQ(other_workbench.received(), std::vector<std::string>{"2004"});
    EXPECT_FALSE(opened);
    for (rt::Long f = 1; f <= 999; ++f) EXPECT_EQ(g_aryData(f), fields(f)) << f;

    click_in_preview(2004, "one");
    EXPECT_TRUE(opened);
    EXPECT_EQ(g_aryData(13), "Yes");
    EXPECT_EQ(other_workbench.received().size(), 1u);
}

}  // namespace
}  // namespace desk
