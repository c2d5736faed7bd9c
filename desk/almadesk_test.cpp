// AlmaDesk started on a copy of the runnable tree: with a display it opens its window and
// stays until the window closes; without one it reports that it is ready and quits. One
// copy runs per installation.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/process.h"
#include "runtime/paths.h"
#include "tests/support/tree_copy.h"

namespace {

namespace fs = std::filesystem;

class AlmaDeskStart : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = fs::current_path().string() + "/" + info->name();
        fs::remove_all(base);
        prog = install(base);
        status = prog + "/Larkspur/STATUS.ISL";
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KEST"}) ::unsetenv(v);
    }
    void TearDown() override { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }

    // A copy of the runnable tree at `at`; its program folder.
    static std::string install(const std::string& at) {
        kest_testing::copy_runnable_tree(KEST_BASE_DIR, at);
        fs::remove(at + "/KestApps.dat");
        const std::string program = at + "/" + fs::path(KEST_PROG_DIR).filename().string();
        fs::remove(program + "/Larkspur/STATUS.ISL");
        return program;
    }

    // The single-instance sockets in the link folder, which is this test program's own.
    static int running_copies() {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(std::getenv("XDG_RUNTIME_DIR")))
            if (entry.path().filename().string().rfind("AlmaDesk-", 0) == 0 && entry.is_socket()) ++count;
        return count;
    }
    static bool wait_for_copies(int count, plat::ChildProcess& last) {
        for (int i = 0; i < 600 && last.running(); ++i) {
            if (running_copies() == count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return running_copies() == count;
    }

    std::string base, prog, status;
};

// The workbench that runs batches names no Qt library and no C++ runtime: a batch loads only
// what it uses, and the window program starts only when a window is wanted.
TEST_F(AlmaDeskStart, WithoutWindowsItLinksNoQt) {
    std::string needed;
    if (FILE* p = ::popen(("readelf -d '" + prog + "/AlmaDesk'").c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, p))
            if (std::strstr(line, "(NEEDED)")) needed += line;
        ::pclose(p);
    }
    ASSERT_NE(needed.find("libc.so"), std::string::npos) << "readelf listed nothing";
    EXPECT_EQ(needed.find("Qt"), std::string::npos) << needed;
#if !defined(__SANITIZE_ADDRESS__)  // a sanitised build links its runtime and libstdc++ dynamically
    EXPECT_EQ(needed.find("libstdc++"), std::string::npos) << needed;
#endif
}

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

// Two installations of one user run side by side: a start from the second program folder,
// with a client handed over in its interchange file, opens its own window rather than
// handing the client to the first installation's. A second start from the first folder
// still brings that copy to the front and ends.
TEST_F(AlmaDeskStart, TwoInstallationsRunSideBySide) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string other = install(base + "/Other");
    rt::write_file(other + "/../KestApps.dat",
                   "[SYSTEM]\r\nFileCreatedBy=StartTest\r\n[CLIENT]\r\nClientFirstName=Brian\r\nClientLastName=Demo\r\n");
    plat::ChildProcess first, second, again;
    ASSERT_TRUE(first.start(prog + "/AlmaDesk", {}, prog)) << first.error_message();
    ASSERT_TRUE(wait_for_copies(1, first)) << "the first copy never listened";

    ASSERT_TRUE(second.start(other + "/AlmaDesk", {}, other)) << second.error_message();
    EXPECT_TRUE(wait_for_copies(2, second)) << "the second installation handed its client over";
    EXPECT_TRUE(second.running()) << "exit status " << second.exit_code();

    ASSERT_TRUE(again.start(prog + "/AlmaDesk", {}, prog)) << again.error_message();
    EXPECT_EQ(again.wait(std::chrono::minutes(1)), plat::ChildProcess::WaitResult::exited);
    EXPECT_EQ(again.exit_code(), 0);
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(second.running());
    second.terminate();
    first.terminate();
}

}  // namespace
