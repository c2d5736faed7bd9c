// The link file the workbench writes before another program starts, and the start of a
// program from the caller's program table.
#include "desk/core/companion_programs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "desk/core/agent_database.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/engine_runs.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/report_text_slots.h"
#include "runtime/paths.h"
#include "runtime/text_lines.h"

namespace desk {
namespace {

class LinkForPartner : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.use_company();
        g_aryData(1) = "Demo, Alice";
        g_aryData(11) = "Withdrawal";
        g_aryAgentData(1) = "Agent, Sample";
        link_file = inst.base + "/Kestapps.dat";
    }
    std::vector<std::string> link_lines() const { return rt::file_lines(link_file); }
    bool has(const std::string& line) const {
        const auto lines = link_lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::string link_file;
};

TEST_F(LinkForPartner, TheBaseFolderGetsTheClientInTheCreatorsName) {
    rt::Integer failed = 0;
    WriteLinkFileAndRun("LARKSPUR", failed);
    EXPECT_EQ(failed, 0);
    ASSERT_TRUE(rt::file_exists(link_file));
    EXPECT_EQ(link_lines()[1], "FileCreatedBy=LARKSPUR");
    EXPECT_TRUE(has("SourceProgramName=AlmaDesk.exe ALMAPATH=9"));
    EXPECT_TRUE(has("ClientFirstName=Alice"));
    EXPECT_TRUE(has("DistributionType=Withdrawal to Basis"));
    EXPECT_TRUE(has("AgentName=Agent, Sample"));
}

// The product type is the workbench's report text 6; the texts end up 0 to 450, as the
// partner's link code leaves them, with the values they held.
TEST_F(LinkForPartner, TheProductTypeComesFromTheReportTextsWhichEndUpZeroTo450) {
    const rt::Array<std::string> before = engine::ReportText;
    engine::ReportText.redim(1, 450);
    engine::ReportText(engine::rpt::ProductCode) = "UX";
    engine::ReportText(450) = "last";
    rt::Integer failed = 0;
    WriteLinkFileAndRun("LARKSPUR", failed);
    const rt::Array<std::string> after = engine::ReportText;
    engine::ReportText = before;
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(has("ProductType=UX"));
    ASSERT_TRUE(after.allocated());
    EXPECT_EQ(after.lbound(), 0);
    EXPECT_EQ(after.ubound(), 450);
    EXPECT_EQ(after(engine::rpt::ProductCode), "UX");
    EXPECT_EQ(after(450), "last");
}

TEST_F(LinkForPartner, AClientWithoutANameIsRefusedOnlyWhereTheCarrierSaysSo) {
    g_aryData(1) = "  ";
    rt::Integer failed = 0;
    WriteLinkFileAndRun("LARKSPUR", failed);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(messages->shown().empty());
    g_strCompanyID = "GALVERN";
    WriteLinkFileAndRun("GalvUL", failed);
    EXPECT_EQ(failed, -1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Unable to link to other system if Client Name is empty");
    EXPECT_FALSE(rt::file_exists(link_file));
}

TEST_F(LinkForPartner, AFileThatCannotBeWrittenFailsTheLinkWithoutStoppingTheCaller) {
    std::filesystem::create_directories(link_file);  // a folder where the file should go
    rt::Integer failed = 0;
    WriteLinkFileAndRun("LARKSPUR", failed);
    EXPECT_EQ(failed, -1);
}

TEST_F(LinkForPartner, AProgramOfTheCallersTableStartsInItsFolderAfterTheLinkFile) {
    const std::string folder = inst.base + "/Other";
    inst.write(folder + "/start.sh", "#!/bin/sh\npwd > started.part && mv started.part started.txt\n");
    std::filesystem::permissions(folder + "/start.sh", std::filesystem::perms::owner_all);
    rt::Array2<std::string> table(1, 4, 1, 1);
    table(1, 1) = "OTHER";
    table(2, 1) = "Other System";
    table(3, 1) = folder;
    table(4, 1) = "start.sh";
    RunCompanionProgram(1, table, true, true);
    EXPECT_FALSE(rt::file_exists(link_file)) << "told to skip the link file";
    RunCompanionProgram(1, table, false, false);
    EXPECT_TRUE(has("FileCreatedBy=LARKSPUR")) << "the company code";
    EXPECT_GT(g_lngLastProcessId, 0);
    for (int i = 0; i < 500 && !rt::file_exists(folder + "/started.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(rt::read_file(folder + "/started.txt"), std::filesystem::canonical(folder).string() + "\n");
}

// The presentation folder for the presentation program: the Annuity folder only for the
// plan "ANNUITY" in any case; the file replaced, one line without quotes.
TEST_F(LinkForPartner, DriveGraNamesTheAnnuityFolderOnlyForAnnuityPlans) {
    GraphSysDir = "C:\\Kest\\Graphs";
    GraphUserDir = inst.base;
    const std::string file = inst.base + "/Drive.gra";
    rt::write_file(file, "old line\r\nand more\r\n");
    struct Case {
        const char* plan;
        const char* line;
    };
    for (const Case& c : {Case{"Annuity", "C:\\Kest\\Graphs\\Annuity\r\n"}, Case{"ANNUITY", "C:\\Kest\\Graphs\\Annuity\r\n"},
                          Case{"IMMEDIATE ANNUITY", "C:\\Kest\\Graphs\\Library\r\n"},
                          Case{"UL", "C:\\Kest\\Graphs\\Library\r\n"}}) {
        g_strGenericPlanName = c.plan;
        WriteDriveGra();
        EXPECT_EQ(rt::read_file(file), c.line) << c.plan;
    }
}

}  // namespace
}  // namespace desk
