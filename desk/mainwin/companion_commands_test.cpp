// The companion programs' runs of the case: the hourglass shows while a run lasts and goes
// when it ends, failed or not.
#include "desk/mainwin/companion_commands.h"

#include <QApplication>
#include <QComboBox>
#include <chrono>
#include <thread>
#include <filesystem>
#include <functional>

#include "desk/core/client_database.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "desk/mainwin/menu_options.h"
#include "engine/framework/core/control_slots.h"
#include "desk/dialogs/ledger_viewer.h"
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

// A Windows engine's case open in the ledger window is the one Quorvex takes: no run for it.
TEST_F(CompanionRuns, QuorvexRunsNoCaseWhileTheLedgerWindowHoldsAWindowsEnginesCase) {
    g_aryControlText.redim(1, 25);
    g_aryControlText(engine::ctl_text::EngineKind) = "WIN2";
    g_blnLedgerViewerOpen = true;
    RunQuorvex();
    EXPECT_FALSE(hourglass_during_run);
    g_blnLedgerViewerOpen = false;
    RunQuorvex();
    EXPECT_TRUE(hourglass_during_run);
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    g_aryControlText.clear();
}

// Quorvex missing is said, and its case is still run.
TEST_F(CompanionRuns, AMissingQuorvexIsSaidAndItsCaseStillRuns) {
    std::filesystem::remove(inst.prog + "/Quorvex");
    RunQuorvex();
    EXPECT_TRUE(hourglass_during_run);
    ASSERT_GE(messages->shown().size(), 1u);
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

// The commands that start another program of the installation, on the demo window: each
// starts its program when it is there and says so in the command's own words when it is not.
class ProgramCommands : public testing::DemoWindow {
protected:
    void TearDown() override {
        reset_companion_commands();
        DemoWindow::TearDown();
    }
    // A program of the installation: a shell script that does `body` in its folder.
    static void program(const std::string& path, const std::string& body) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        rt::write_file(path, "#!/bin/sh\n" + body + "\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    }
    static bool wait_for(const std::string& file) {
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::filesystem::exists(file);
    }
    std::string base() const { return rt::resolve_path(BaseDir); }
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& m : messages->shown()) out.push_back(m.prompt);
        return out;
    }
};

// The agent database program gets the client's agent in its exchange file and hands back the
// agent chosen there: the client and the agent box take it. Without the program nothing
// happens and nothing is said.
TEST_F(ProgramCommands, AgentInformationExchangesTheAgentWithTheAgentDatabase) {
    open_client(1);
    const std::string agent = g_aryData(65);
    ASSERT_FALSE(agent.empty());
    window->run_command("AgentInfo");
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(g_aryData(65), agent);

    program(base() + "/Agent/AgentBase", "cp AgentBase.dat seen.dat\nprintf '\"Other, Agent\"\\r\\n' > AgentBase.dat");
    window->run_command("AgentInfo");
    EXPECT_EQ(rt::read_file(base() + "/Agent/seen.dat"), "\"" + agent + "\"\r\n");
    EXPECT_EQ(g_aryData(65), "Other, Agent");
    EXPECT_EQ(window->agent_name()->currentText().toStdString(), "Other, Agent");
    EXPECT_TRUE(messages->shown().empty());
}

// An agent database that removes the exchange file leaves the agent; one that empties it
// chooses none. Neither stops the workbench.
TEST_F(ProgramCommands, AnExchangeFileRemovedOrEmptiedIsNoError) {
    open_client(1);
    const std::string agent = g_aryData(65);
    program(base() + "/Agent/AgentBase", "rm AgentBase.dat");
    window->run_command("AgentInfo");
    EXPECT_EQ(g_aryData(65), agent);
    program(base() + "/Agent/AgentBase", ": > AgentBase.dat");
    window->run_command("AgentInfo");
    EXPECT_EQ(g_aryData(65), "");
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ProgramCommands, TheApplicationRunsOnlyOnTheBaseSystemAndWhenInstalled) {
    open_client(1);
    g_blnBaseSystem = false;
    window->run_command("ApplicationCmd");
    g_blnBaseSystem = true;
    window->run_command("ApplicationCmd");
    EXPECT_EQ(prompts(), (std::vector<std::string>{"Application not available.", "Application system not installed!"}));
}

// The iQuire forms program gets the client in the link file and runs beside the workbench.
TEST_F(ProgramCommands, TheFormsProgramGetsTheLinkFileAndStarts) {
    open_client(1);
    window->run_command("PaperlynCmd");
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Cannot locate " + shown_path(BaseDir + "\\PAPERLYN\\PAPERLYN") + ".\r Function bypassed.");
    EXPECT_EQ(messages->shown()[0].title, "Warning!");
    EXPECT_FALSE(rt::file_exists(BaseDir + "\\Kestapps.dat"));

    program(base() + "/PAPERLYN/PAPERLYN", "touch started");
    window->run_command("PaperlynCmd");
    EXPECT_TRUE(wait_for(base() + "/PAPERLYN/started"));
    ASSERT_TRUE(rt::file_exists(BaseDir + "\\Kestapps.dat"));
    EXPECT_NE(rt::read_file(BaseDir + "\\Kestapps.dat").find("FileCreatedBy=" + g_strCompanyID), std::string::npos);
    EXPECT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The commands of entries a carrier's rules may show: each runs or says why it cannot.
// A client-update code left by a run goes, whichever companion command ran it.
TEST_F(ProgramCommands, EachCompanionCommandClearsTheClientUpdateCode) {
    for (const char* command : {"WeftworkCmd", "TanglewixCmd", "QuorvexCmd"}) {
        g_intTempClient = 1;
        window->run_command(command);
        EXPECT_EQ(g_intTempClient, 0) << command;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << command;
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

TEST_F(ProgramCommands, EachCommandSaysWhyItCannotRun) {
    open_client(1);
    const struct {
        const char* entry;
        std::function<void()> set_up;
        const char* prompt;  // "" for none
        const char* title;
    } cases[] = {
        {"FormsCmd", [] {}, "", ""},
        {"FormsCmd", [] { g_strCompanyID = "TORVANE"; }, "Forms system not installed!", "Warning!"},
        {"WefTermCompareCmd", [] { g_aryData(7) = "Term"; }, "Advanced Marketing not available with Term products.", ""},
        {"WefTermCompareCmd", [] { g_aryData(7) = "ul"; }, "", ""},
        {"CoverPageCmd", [] {}, "", ""},
        {"StartUpdateCmd", [] { g_blnClientChanged = false; }, "No internet update is set up for this installation.",
         "Start Update"},
        {"cmdUpdateHistoricals", [] {}, "No internet update is set up for this installation.", "Update Historicals"},
        {"CompanyLibSel(2)", [] { g_aryCompanyLibFile(2) = "Estate"; },
         "' presentations not installed!", "Warning!"},
    };
    const std::string company = g_strCompanyID;
    for (const auto& c : cases) {
        messages->clear();
        g_strCompanyID = company;
        c.set_up();
        window->run_command(c.entry);
        if (std::string(c.prompt).empty()) {
            EXPECT_TRUE(messages->shown().empty()) << c.entry << ": " << messages->shown()[0].prompt;
            continue;
        }
        ASSERT_EQ(messages->shown().size(), 1u) << c.entry;
        EXPECT_NE(messages->shown()[0].prompt.find(c.prompt), std::string::npos)
            << c.entry << ": " << messages->shown()[0].prompt;
        if (*c.title) EXPECT_EQ(messages->shown()[0].title, c.title) << c.entry;
    }
    g_strCompanyID = company;
    window->run_command("ViewUpdateCmd");
    EXPECT_EQ(pages.paths, (std::vector<std::string>{ProgDir + "\\updatelog.txt"}));
}

}  // namespace
}  // namespace desk
