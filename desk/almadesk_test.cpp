// AlmaDesk started on a copy of the runnable tree: with a display it opens its window and
// stays until the window closes; without one it reports that it is ready and quits.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/process.h"
#include "tests/support/tree_copy.h"

namespace {

namespace fs = std::filesystem;

class AlmaDeskStart : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string base = fs::current_path().string() + "/" + info->name();
        fs::remove_all(base);
        kest_testing::copy_runnable_tree(KEST_BASE_DIR, base);
        fs::remove(base + "/KestApps.dat");
        prog = base + "/" + fs::path(KEST_PROG_DIR).filename().string();
        status = prog + "/Larkspur/STATUS.ISL";
        fs::remove(status);
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KEST"}) ::unsetenv(v);
        // A runtime folder of its own, so that no other copy running on this machine takes over.
        const std::string runtime = base + "/runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    std::string prog, status;
};

TEST_F(AlmaDeskStart, WithoutADisplayItQuitsThroughTheQuitSequence) {
    plat::ChildProcess desk;
    ASSERT_TRUE(desk.start(prog + "/AlmaDesk", {}, prog)) << desk.error_message();
    EXPECT_EQ(desk.wait(std::chrono::minutes(1)), plat::ChildProcess::WaitResult::exited);
    EXPECT_EQ(desk.exit_code(), 0);
    EXPECT_TRUE(fs::exists(status));
}

TEST_F(AlmaDeskStart, WithADisplayItOpensTheWindowAndWaitsForTheUser) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::ChildProcess desk;
    ASSERT_TRUE(desk.start(prog + "/AlmaDesk", {}, prog)) << desk.error_message();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_TRUE(desk.running());
    // The quit sequence has not run: the window is still open.
    EXPECT_FALSE(fs::exists(status));
    desk.terminate();
}

}  // namespace
