#pragma once
// Test helpers of the main window: one off-screen Qt application for the test program, a
// fresh window state on top of the workbench's, and a copy of the built demo installation
// that a real start-up reads.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/companion_programs.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/batch_run.h"
#include "desk/core/run_preparation.h"
#include "desk/mainwin/button_lists.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/client_commands.h"
#include "desk/mainwin/help_topics.h"
#include "desk/mainwin/input_tab.h"
#include "desk/mainwin/main_window.h"
#include "desk/core/program_startup.h"
#include "desk/screens/screen_set.h"
#include "desk/mainwin/menu_options.h"
#include "desk/mainwin/window_commands.h"
#include "desk/reports/fixed_report.h"
#include "desk/reports/report_state.h"
#include "desk/screens/qt_test_app.h"
#include "desk/funds/allocation_tab.h"
#include "desk/funds/fund_grid.h"
#include "desk/support/portfolio_file.h"
#include "engine/framework/core/testing_options.h"
#include "tests/support/tree_copy.h"

namespace desk::testing {

inline void reset_window() {
    reset_workbench();
    reset_client_database();
    reset_agent_database();
    reset_desk_data_files();
    reset_companion_programs();
    reset_button_lists();
    reset_menu_options();
    reset_window_commands();
    reset_client_commands();
    reset_help_topics();
    reset_input_tab();
    reset_screen_set();
    reset_fixed_report();
    reset_report_state();
    reset_run_preparation();
    engine::reset_testing_options();
}

// The help pages opened, instead of the desktop opening them.
struct OpenedPages {
    std::vector<std::string> paths;
    void install() {
        g_openHelpPage = [this](const std::string& path) {
            paths.push_back(path);
            return true;
        };
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        qt_app();
        reset_window();
        messages = plat::use_scripted_messages();
        ::unsetenv("KEST");
    }
    void TearDown() override { plat::set_message_handler(nullptr); }

    std::shared_ptr<plat::ScriptedMessageHandler> messages;
    Installation inst;
};

// The demo installation tree as the build lays it out, copied so that a test may change it.
inline std::string copy_demo_tree(const std::string& root) {
    std::filesystem::remove_all(root);
    kest_testing::copy_runnable_tree(KEST_BASE_DIR, root);
    return root + "/" + std::filesystem::path(KEST_PROG_DIR).filename().string();
}

// Where the screenshots a person can look at are kept.
inline std::string artefact_folder() {
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/window";
    std::filesystem::create_directories(folder);
    return folder;
}

// Where the pictures taken on one screen are kept: artefacts/screens/<width>x<height>-<platform>
// (the Xvfb runs at the desktop sizes, the off-screen one of every run).
inline std::string screen_folder() {
    const QSize size = QGuiApplication::primaryScreen()->size();
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/screens/" + std::to_string(size.width()) +
                               "x" + std::to_string(size.height()) + "-" + QApplication::platformName().toStdString();
    std::filesystem::create_directories(folder);
    return folder;
}

// The summary ledger of the client on the screen in the report window, its presentation
// bridge made from a copy of the client (no entry of the window opens this report).
inline bool show_summary_ledger(MainMenu& window) {
    window.UpdateDSP();
    rt::Integer failed = 0;
    CreatePresentationBridge(failed);
    if (failed == -1) return false;
    g_intReportKind = kReportSummary;
    g_blnToPrinter = g_blnToPdf = false;
    ShowFixedReport();
    return true;
}

// A top-level window fits the room the screen gives windows.
inline bool fits_the_screen(const QWidget& w) {
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    return w.frameGeometry().width() <= room.width() && w.frameGeometry().height() <= room.height();
}

// The workbench of the installation in `prog` started as AlmaDesk starts it, its window
// loaded and shown; none when the start-up stops.
inline std::unique_ptr<MainMenu> start_demo_window(const std::string& prog) {
    // The libraries the workbench creates by class name, as its start registers them.
    register_ini_library();
    register_fund_grid_classes();
    register_allocation_library();
    g_startupHooks.load_client_index = LoadClientIndex;
    g_startupHooks.load_client = [](rt::Integer number) {
        g_intCurrentClient = number;
        rt::Integer mode = 0;
        LoadClientFile(mode);
    };
    // The interchange file beside the program folder is read at the start and written back
    // at the quit, as AlmaDesk's start installs it.
    install_batch_hooks();
    if (RunStartup({prog, "", false}) != StartupOutcome::ready) return nullptr;
    auto window = std::make_unique<MainMenu>();
    window->Form_Load();
    window->resize(1024, 768);
    window->show();
    QApplication::processEvents();
    return window;
}

// Exit, the save question answered by the caller's script, then the program started again on
// the same installation, as the user starts it once the first has ended; the window as it
// was when Exit was cancelled.
inline std::unique_ptr<MainMenu> restart_demo_window(std::unique_ptr<MainMenu> window, const std::string& prog) {
    window->close();
    QApplication::processEvents();
    if (window->isVisible()) return window;
    window.reset();
    reset_window();
    reset_calc_request();  // a new process has no calculation lines
    return start_demo_window(prog);
}

// The demo carrier's installation, started as AlmaDesk starts it, with its window loaded.
class DemoWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        pages.install();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        prog = copy_demo_tree(std::filesystem::current_path().string() + "/" + info->name());
        window = start_demo_window(prog);
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        window.reset();
        WindowTest::TearDown();
        // Each copy of the tree is large: a passed test's copy goes.
        if (!HasFailure()) std::filesystem::remove_all(std::filesystem::path(prog).parent_path());
    }

    std::vector<std::string> visible_tips(const std::vector<QToolButton*>& buttons) const {
        std::vector<std::string> tips;
        for (QToolButton* b : buttons)
            if (b->isVisible()) tips.push_back(b->toolTip().toStdString());
        return tips;
    }
    // The captions under the task buttons shown (the buttons themselves carry no tool tip).
    std::vector<std::string> visible_task_captions() const {
        std::vector<std::string> captions;
        for (std::size_t k = 0; k < window->special_tasks().size(); ++k)
            if (window->special_tasks()[k]->isVisible()) {
                EXPECT_EQ(window->special_tasks()[k]->toolTip(), "");
                captions.push_back(window->task_labels()[k]->text().toStdString());
            }
        return captions;
    }
    std::vector<std::string> menu_bar_titles() const {
        std::vector<std::string> titles;
        for (QAction* a : window->menuBar()->actions())
            if (a->isVisible()) titles.push_back(a->text().toStdString());
        return titles;
    }
    // Kept per platform: the off-screen one and the X server the Xvfb run uses.
    QImage screenshot(const std::string& name) const {
        const QImage image = window->grab().toImage();
        const std::string file = artefact_folder() + "/" + name + "-" +
                                 QApplication::platformName().toStdString() + ".png";
        EXPECT_TRUE(image.save(QString::fromStdString(file), "PNG"));
        return image;
    }
    void click_button(const std::string& tip) const {
        for (QToolButton* b : window->action_boxes())
            if (b->isVisible() && b->toolTip().toStdString() == tip) return b->click();
        ADD_FAILURE() << "no toolbar button " << tip;
    }
    // A saved client opened into the window, unchanged.
    void open_client(rt::Integer number) {
        g_intCurrentClient = number;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        window->SetupInput();
        g_blnClientChanged = false;
        QApplication::processEvents();
    }
    void close_window() const {
        window->close();
        QApplication::processEvents();
    }
    // Exit answering the save question with `answer`, and a new start of the program.
    void restart(int answer) {
        messages->answer_msg_box(answer);
        window = restart_demo_window(std::move(window), prog);
        ASSERT_TRUE(window);
    }

    OpenedPages pages;
    std::string prog;
    std::unique_ptr<MainMenu> window;
};

}  // namespace desk::testing
