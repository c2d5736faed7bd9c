#pragma once
// Test helpers of the main window: one off-screen Qt application for the test program, a
// fresh window state on top of the workbench's, and a copy of the built demo installation
// that a real start-up reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/companion_programs.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/mainwin/button_lists.h"
#include "desk/mainwin/help_topics.h"
#include "desk/mainwin/menu_options.h"
#include "desk/mainwin/window_commands.h"
#include "desk/screens/qt_test_app.h"
#include "engine/framework/core/testing_options.h"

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
    reset_help_topics();
    engine::reset_testing_options();
}

// The help pages opened, instead of the desktop opening them.
struct OpenedPages {
    std::vector<std::string> paths;
    void install() {
        g_openHelpPage = [this](const std::string& path) { paths.push_back(path); };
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
    std::filesystem::copy(KEST_BASE_DIR, root, std::filesystem::copy_options::recursive);
    return root + "/" + std::filesystem::path(KEST_PROG_DIR).filename().string();
}

// Where the screenshots a person can look at are kept.
inline std::string artefact_folder() {
    const std::string folder = std::string(KEST_BUILD_DIR) + "/artefacts/window";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace desk::testing
