// The regression run killed at random moments: it leaves no output file that reads as a run's
// result, only a whole one, and the test clients a killed run left in the version's client
// folder are gone after the next run, which starts by removing them.
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "platform/process.h"
#include "runtime/dates.h"
#include "runtime/paths.h"
#include "runtime/strings.h"
#include "tests/support/kill_test.h"
#include "tests/support/tree_copy.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* const kCases[] = {"Alice", "Brian", "Carla"};

class KilledRegressionRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = (fs::current_path() / "killed_regression_run").string();
        fs::remove_all(root);
        fs::create_directories(root + "/tree");
        kest_testing::copy_runnable_tree(KEST_BASE_DIR, root + "/tree");
        for (const char* stale : {"/KestApps.dat", "/KestApps.log"}) fs::remove(root + "/tree" + stale);
        version = root + "/tree/Alma";
        // The cases are a copy of the demo clients, apart from the folder the runs add to.
        fs::copy(version + "/Larkspur", root + "/cases", fs::copy_options::recursive);
        output = root + "/ledgers.txt";
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "KEST"}) ::unsetenv(v);
        ::setenv(rt::kFixedClockVariable, "2025-01-15 09:30:00", 1);
        // The programs a killed tool leaves are seen to end.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        desk::set_work_file_base_names();
    }
    void TearDown() override {
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
        ::unsetenv(rt::kFixedClockVariable);
        if (!HasFailure()) fs::remove_all(root);
    }
    void start(plat::ChildProcess& tool) const {
        ASSERT_TRUE(tool.start(std::string(KEST_BUILD_DIR) + "/tools/alma_regress",
                               {"--cases", root + "/cases", "--current", version, "--current-output", output,
                                "--company", "9", "--company-code", "LARKSPUR", "--company-folder", "Larkspur",
                                "--calculation-timeout", "60", "--run-limit", "120"}))
            << tool.error_message();
    }
    // Waits for the tool and for every program it started, which a kill ends with it.
    static void reap() {
        while (::waitpid(-1, nullptr, 0) > 0) {
        }
    }
    // Clients of the version's client folder whose names carry the test mark.
    int test_clients() const {
        desk::UserDir = version + "/Larkspur";
        desk::g_strCompanyDir.clear();
        desk::LoadClientIndex();
        int marked = 0;
        for (rt::Integer n = 1; n <= desk::g_intClientCount; ++n)
            if (rt::Right(rt::RTrim(desk::g_aryClientNames(n)), 4) == ">>ZZ") ++marked;
        return marked;
    }
    // A whole run's output: the batch log and every case's printed ledger.
    bool whole(const std::string& text) const {
        if (text.find("***** Batch processed on ") == std::string::npos) return false;
        for (const char* name : kCases)
            if (text.find(std::string("'Demo, ") + name + ">>ZZ' - ledger printed to file.") == std::string::npos)
                return false;
        return true;
    }

    std::string root, version, output;
};

TEST_F(KilledRegressionRun, LeavesNoPartialResultAndTheNextRunRemovesItsClients) {
    auto started = Clock::now();
    {
        plat::ChildProcess tool;
        start(tool);
        ASSERT_EQ(tool.wait(5min), plat::ChildProcess::WaitResult::exited);
        ASSERT_EQ(tool.exit_code(), 0);
    }
    const auto whole_run = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    const std::string complete = rt::read_file(output);
    ASSERT_TRUE(whole(complete)) << complete;
    ASSERT_EQ(test_clients(), 0);

    std::mt19937 random(85);
    std::uniform_int_distribution<long long> moment(0, whole_run.count());
    int none = 0, kept_clients = 0;
    const int rounds = kest::testing::kill_rounds(30);
    for (int k = 1; k <= rounds; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        {
            plat::ChildProcess tool;
            start(tool);
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            ::kill(tool.pid(), SIGKILL);
            ASSERT_EQ(tool.wait(30s), plat::ChildProcess::WaitResult::exited);
        }
        reap();
        if (!rt::file_exists(output)) ++none;
        else ASSERT_TRUE(whole(rt::read_file(output))) << "a killed run left a partial result";
        kept_clients += test_clients() > 0 ? 1 : 0;
    }
    plat::ChildProcess next;
    start(next);
    ASSERT_EQ(next.wait(5min), plat::ChildProcess::WaitResult::exited);
    EXPECT_EQ(next.exit_code(), 0);
    EXPECT_EQ(rt::read_file(output), complete);
    EXPECT_EQ(test_clients(), 0) << "the next run removed what the killed ones left";
    EXPECT_EQ(desk::g_intClientCount, 3);
    std::cout << "[ kills    ] " << rounds << " kills: " << none << " left no output, " << kept_clients
              << " left test clients for the next run\n";
}

}  // namespace
