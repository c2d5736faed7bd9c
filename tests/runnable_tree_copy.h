#pragma once
// For the cross-program tests: a copy of the runnable tree of the test's own (the build's
// tree is never written), programs started in it as outside programs start them, with no
// display, and their text files read back as lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/support/tree_copy.h"

namespace kest_testing {

class RunnableTreeCopy : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a "/": one folder a test all the same.
        std::string name = info->name();
        std::replace(name.begin(), name.end(), '/', '.');
        base = (fs::current_path() / name).string();
        fs::remove_all(base);
        copy_runnable_tree(KEST_BASE_DIR, base);
        prog = base + "/Alma";
        company = prog + "/Larkspur";
        // Whatever an earlier run left in the tree is not this run's result.
        for (const std::string& stale : {base + "/KestApps.dat", base + "/KestApps.log", company + "/Control.Prt",
                                         prog + "/Control.ERR"})
            fs::remove(stale);
        // No display: the programs must not need one, and no message box may wait for a user.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KEST"}) ::unsetenv(v);
    }

    // Starts a program of the tree in its own folder and waits for its end; its exit status.
    static int run(const std::string& program, const std::vector<std::string>& args = {}) {
        plat::ChildProcess p;
        EXPECT_TRUE(p.start(program, args, std::filesystem::path(program).parent_path().string()))
            << p.error_message();
        EXPECT_EQ(p.wait(std::chrono::minutes(3)), plat::ChildProcess::WaitResult::exited);
        return p.exit_code();
    }

    // The lines of a text file with CR LF line ends; none when it does not exist.
    static std::vector<std::string> lines_of(const std::string& path) {
        if (!std::filesystem::exists(path)) return {};
        std::vector<std::string> lines = rt::Split(rt::read_file(path), "\r\n");
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }

    std::string base, prog, company;
};

}  // namespace kest_testing
