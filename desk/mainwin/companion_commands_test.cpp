// The companion programs' runs of the case: the hourglass shows while a run lasts and goes
// when it ends, failed or not.
#include "desk/mainwin/companion_commands.h"

#include <QApplication>
#include <filesystem>
#include <functional>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "desk/mainwin/window_test_fixture.h"
#include "runtime/paths.h"

namespace desk {
namespace {

class CompanionRuns : public testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        GraphSysDir = QuorvexDir = inst.prog;
        g_companionExecutables.quorvex = "Quorvex.EXE";
        inst.write(inst.prog + "/Skyloom", "program");
        inst.write(inst.prog + "/Quorvex", "program");
        g_aryData(7) = "UL";
        // The case cannot be taken from the screen: the run fails before it calculates.
        g_runDriverHooks.screen_to_fields = [this](rt::Integer& failed) {
            hourglass_during_run = QApplication::overrideCursor() != nullptr;
            failed = -1;
        };
    }
    void TearDown() override {
        reset_run_driver();
        reset_companion_commands();
        WindowTest::TearDown();
    }
    bool hourglass_during_run = false;
};

TEST_F(CompanionRuns, AFailedRunLeavesTheDefaultPointer) {
    const struct {
        const char* program;
        std::function<void()> run;
    } cases[] = {
        {"Quorvex", [] { RunQuorvex(); }},
        {"Skyloom", [] {
             rt::Integer failed = 0;
             RunGraphProgram(failed);
             EXPECT_EQ(failed, -1);
         }},
    };
    for (const auto& c : cases) {
        hourglass_during_run = false;
        c.run();
        EXPECT_TRUE(hourglass_during_run) << c.program;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.program;
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

TEST_F(CompanionRuns, AMissingProgramIsSaidAndNothingRuns) {
    std::filesystem::remove(inst.prog + "/Quorvex");
    RunQuorvex();
    EXPECT_FALSE(hourglass_during_run);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Quorvex system not installed!");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// For VONTRA the concept library takes the client as saved just before its run is tried (here
// the program is missing): the whole-life plan, other than one product, as the premium-solve
// copy, every other case in its own file.
TEST_F(CompanionRuns, VontrasConceptLibraryRunSavesTheClientFirst) {
    inst.use_company();
    g_strCompanyID = "VONTRA";
    g_intCurrentClient = 1;
    const std::string copy = client_folder() + temp_client_file_name(), own = client_file_path(1);
    struct Case {
        const char* plan;
        const char* product;
        bool premium_solve;
    };
    for (const Case& c : {Case{"EIWL", "VQ Premier", true}, Case{"EIWL", "VQ Legend", false}, Case{"UL", "VQ Flex", false}}) {
        std::filesystem::remove(copy);
        std::filesystem::remove(own);
        g_aryData(1) = "Vontra, Client";
        g_aryData(7) = c.plan;
        g_aryData(8) = c.product;
        WeftworkCmd_Click();
        EXPECT_EQ(messages->shown().back().prompt, "Weftwork system not installed!") << c.product;
        EXPECT_EQ(g_intTempClient, c.premium_solve ? 1 : 0) << c.product;
        const std::string saved = c.premium_solve ? copy : own;
        ASSERT_TRUE(rt::file_exists(saved)) << c.product;
        EXPECT_NE(rt::read_file(saved).find(std::string("\"") + c.product + "\""), std::string::npos) << c.product;
        g_intTempClient = 0;
    }
}

}  // namespace
}  // namespace desk
