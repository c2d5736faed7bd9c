#include "engine/framework/core/engine_startup.h"

#include "engine/framework/core/case_folder_fixture.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/rate_test_fixture.h"
#include "engine/framework/core/recording_product_module.h"
#include "engine/framework/core/session_lock.h"
#include "platform/central_error_logger.h"
#include "platform/class_factory.h"

namespace engine::testing {
namespace {

class EngineStartupTest : public RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        folder.prog = ProgDir;
        folder.user = UserDir;
        folder.write_all();
    }
    int run(std::vector<std::string> args) {
        std::vector<char*> argv{const_cast<char*>("FolioOne")};
        for (auto& a : args) argv.push_back(a.data());
        g_strSession.clear();
        return RunEngine(static_cast<int>(argv.size()), argv.data(), module);
    }
    std::string error_file() const { return FileFound(folder.error_path()) ? bytes_of(folder.error_path()) : ""; }

    CaseFolder folder;
    RecordingProductModule module;
};

TEST_F(EngineStartupTest, ExitStatusSaysWhetherTheCaseRan) {
    EXPECT_EQ(run({"SessionID=Case7"}), kExitCaseRan) << error_file();
    EXPECT_EQ(module.calls.front(), "ReadProposalCE");
    EXPECT_EQ(g_strCommandLine, "SessionID=Case7");

    module.fail["PolicyCalc"] = 1234;
    EXPECT_EQ(run({"NOAGENT", "SessionID=Case7"}), kExitCaseFailed);
    EXPECT_NE(error_file().find("1234"), std::string::npos);
    EXPECT_EQ(g_strCommandLine, "NOAGENT SessionID=Case7");
}

TEST_F(EngineStartupTest, UnexpectedFaultIsAFailedRunWithAMessage) {
    module.action["PolicyCalc"] = [] { rt::raise(rt::err::subscript); };
    EXPECT_EQ(run({"SessionID=Case7"}), kExitStopped);
    EXPECT_EQ(error_file(), "Engine stopped: Subscript out of range\r\n");
}

TEST_F(EngineStartupTest, TheLibrariesCanLogTheirErrorsDuringTheRun) {
    // Without the central logger a library's error is logged as the logger's own failure (429).
    plat::UnregisterClass(plat::kCentralLoggerClass);
    bool logger = false;
    module.action["PolicyCalc"] = [&] { logger = plat::CreateObject(plat::kCentralLoggerClass) != nullptr; };
    EXPECT_EQ(run({"SessionID=Case7"}), kExitCaseRan) << error_file();
    EXPECT_TRUE(logger);
}

TEST_F(EngineStartupTest, SessionMustBeSafeAndFree) {
    EXPECT_EQ(run({"SessionID=..\\x"}), kExitBadSession);
    EXPECT_EQ(run({"SessionID=a/b"}), kExitBadSession);
    EXPECT_EQ(run({"SessionID=ab", "NOAGENT"}), kExitBadSession);  // the name takes "ab NOAGE"
    SessionLock other;
    ASSERT_EQ(other.acquire(UserDir, "Case7"), SessionLock::Result::held);
    EXPECT_EQ(run({"SessionID=Case7"}), kExitSessionBusy);
    EXPECT_TRUE(module.calls.empty());
}

}  // namespace
}  // namespace engine::testing
