/*
 * Runs CreateLinkFile for one run kind at a time and checks what it leaves on disk, which message
 * it shows and whether a companion starts. The fixture replaces the companion lookup with a hook
 * that returns a prepared link, and the companion itself with a shell script that records its
 * arguments and working folder. Messages go to a scripted handler, so the tests read prompts and
 * titles from it instead of meeting a window. The program folder and the link's data folder are
 * kept apart, so a file written to the wrong one shows.
 */
#include "engine/allprint/companion_link.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/allprint/allprint_test_fixture.h"
#include "engine/allprint/presentation_data.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/report_text_slots.h"
#include "platform/message_box.h"
#include "tools/table_text.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

class CompanionLinkTest : public AllPrintTest {
protected:
    void SetUp() override {
        AllPrintTest::SetUp();
        messages = plat::use_scripted_messages();
        fs::create_directories(prog("link"));
        link = CompanionLink{ProgDir, "companion.sh", "Library", "Gallery", prog("link")};
        installed = true;
        // The lambda captures nothing, so it reads the fixture's static link and installed, which
        // a test can still change after SetUp. When installed is false it empties the program file
        // and leaves the warning text in DisplayName.
        FindCompanionLink = [](CompanionLink& l) {
            l = link;
            if (!installed) l.ProgramFile.clear(), l.DisplayName = "Action Not Coded:   18";
            return installed;
        };
        // A companion that says it was started, and where.
        put(prog("companion.sh"), "#!/bin/sh\nprintf '%s\\n' \"$@\" > args.txt\npwd > started.part && mv started.part started.txt\n");
        // The script has to be executable to start. It writes started.part and then renames it, so
        // started.txt appears only with the folder already in it and after args.txt is done.
        fs::permissions(prog("companion.sh"), fs::perms::owner_all);
        put(prog("table.itf"),
            tools::compile_table_text("[#595 'Availability]\nkeys: 1, 3230,5,1, END\nrow: 00000 | A\n"));
        AgentData.redim(0, 60);
        product("UL");
        ControlText(ctl_text::PresentationBridge) = "Bridge.grf";
        ReportCase.FirstName = "Alice Demo";
        g_intMaturityAge = 100;
    }
    void TearDown() override {
        FindCompanionLink = nullptr;
        // Both handlers are global and would outlast the test, so they are cleared before the base
        // fixture is taken down.
        plat::set_message_handler(nullptr);
        AllPrintTest::TearDown();
    }
    bool started() const {
        // The companion runs as a process of its own, so its file may appear after CreateLinkFile
        // has returned: up to 50 looks, 20 ms apart, make about one second. A test that expects no
        // start waits that whole time before it passes.
        for (int i = 0; i < 50 && !fs::exists(prog("started.txt")); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return fs::exists(prog("started.txt"));
    }
    std::shared_ptr<plat::ScriptedMessageHandler> messages;
    static inline CompanionLink link;
    static inline bool installed = true;
};

TEST_F(CompanionLinkTest, TheGraphProgramGetsItsJobDataAndStartsInItsFolder) {
    g_intRunKind = 3;
    CreateLinkFile();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(bytes_of(prog("link/Grprint.txt")), "3,1,\"\",-30,\"Library\",\"Bridge.\"\r\n");
    EXPECT_TRUE(fs::exists(prog("link/Bridge.grf")));
    EXPECT_TRUE(fs::exists(prog("link/STATUS.GRA")));
    ASSERT_TRUE(started());
    // The script ran pwd, so this is the folder it was started in. ProgDir is made canonical
    // because that output may have symbolic links resolved.
    EXPECT_EQ(bytes_of(prog("started.txt")), fs::canonical(ProgDir).string() + "\n");
    EXPECT_EQ(ReportText(rpt::MessageItem), "Gallery");
}

TEST_F(CompanionLinkTest, PresentationsWithoutTheirLibraryWarnAndStartNothing) {
    g_intRunKind = 10;
    CreateLinkFile();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "'" + ProgDir + "\\Library' presentations not installed!");
    EXPECT_EQ(messages->shown()[0].title, "Warning!");
    EXPECT_FALSE(fs::exists(prog("CHPRINT.TXT")));
    EXPECT_FALSE(started());
}

TEST_F(CompanionLinkTest, PresentationsWithTheirLibraryGetTheJobLineInTheirDataFolder) {
    g_intRunKind = 15;
    fs::create_directories(prog("Library"));
    put(prog("Library/Salestrk.cnt"), "x");
    // The kit's status file: source value A (offset 154) 2 and B (156) 771.
    std::string status(200, '\0');
    // Two-byte values, low byte first: 2 and 0 give 2, and 3 + 3 * 256 gives 771.
    status[154] = 2;
    status[156] = 3;
    status[157] = 3;
    put(prog("Colstat.gra"), status);
    CreateLinkFile();
    // The job names the bridge file where the presentation data lands: the data folder.
    EXPECT_EQ(bytes_of(prog("link/CHPRINT.TXT")),
              "2,0,\"\",-30,\"" + prog("link") + "\\Bridge.grf\",\"" + ProgDir + "\\Library\", 0 , 0 ");
    EXPECT_TRUE(fs::exists(prog("link/Bridge.grf")));
    EXPECT_FALSE(fs::exists(prog("CHPRINT.TXT")));
    EXPECT_EQ(bytes_of(prog("link/DRIVE.GRA")), "\"" + ProgDir + "\\Library\"\r\n");
    // The data folder's status file is the kit's, brought up to date; the kit's stays as installed.
    const std::string updated = bytes_of(prog("link/Colstat.gra"));
    // Bytes 18 and 19 are joined low byte first; the casts keep a byte above 127 from turning
    // negative where char is signed.
    EXPECT_EQ(static_cast<unsigned char>(updated[18]) | (static_cast<unsigned char>(updated[19]) << 8), 15203);
    EXPECT_EQ(bytes_of(prog("Colstat.gra")), status);
    EXPECT_TRUE(started());
}

TEST_F(CompanionLinkTest, PlanningLinksEndWithTheirMessageAndNoStart) {
    g_intRunKind = 22;
    CreateLinkFile();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "The Estate Tax Analysis link file for Alice Demo has been created.  Please return to Estate Tax "
              "Analysis program to continue.");
    EXPECT_EQ(messages->shown()[0].title, "Vorpal link");
    EXPECT_FALSE(started());
}

TEST_F(CompanionLinkTest, AnUncodedRunKindWarnsWithItsNumber) {
    installed = false;
    g_intRunKind = 18;
    CreateLinkFile();
    installed = true;
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Action Not Coded:   18");
    EXPECT_EQ(ReportText(rpt::CompanionName), "Action Not Coded:   18");  // the later messages' argument
    EXPECT_FALSE(started());
}

TEST_F(CompanionLinkTest, TheSalesProgramGetsTheInterchangeFileAndStartsWithTheWorkbenchsName) {
    g_intRunKind = 28;
    g_strCompanyID = "DEMO";
    g_intCompanyNumber = 3;
    // The name is given last name first and comes out as ClientFirstName=Alice and
    // ClientLastName=Demo.
    ClientData(1) = "Demo, Alice";
    ClientData(2) = "45";
    // The blanks around the amount and the small first letter of loan are there to be changed: the
    // file below holds 250000 and Loan.
    ClientData(6) = " 250000 ";
    ClientData(11) = "loan";
    AgentData(1) = "Pat Agent";
    AgentData(28) = "A-17";
    ReportText(rpt::ProductCode) = "UL";
    CreateLinkFile();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(bytes_of((root_ / "Kestapps.dat").string()),
              "[SYSTEM]\r\nFileCreatedBy=ALMA\r\nSourceProgramName=AlmaDesk.exe ALMAPATH=3\r\n"
              "[CLIENT]\r\nClientFirstName=Alice\r\nClientLastName=Demo\r\nClientAge=45\r\nClientSex=\r\n"
              "ClientSmoker=\r\nTableRating=\r\nTemporaryFlatTax=\r\nTemporaryFlatTaxYears=\r\n"
              "SpouseFirstName=\r\nSpouseLastName=\r\nSpouseAge=\r\nSpouseSex=\r\nSpouseSmoker=\r\n"
              "SpouseTableRating=\r\nSpouseFlatExtra=\r\nSpouseFlatExtraDuration=\r\nSpousePermFlatExtra=\r\n"
              "State=\r\nFaceAmount=250000\r\nCIRFlag=Specified\r\nCIRDeathBenefit=\r\nFaceOption=\r\nMode=\r\n"
              "PremiumDuration=\r\nPlanName=\r\nProductName=\r\nProductType=UL\r\nIncomeType=\r\n"
              "RetirementCommitment=\r\nRetirementLength=\r\nPermanentFlatTax=\r\nDistributionType=Loan\r\n"
              "[AGENT]\r\nAgentName=Pat Agent\r\nAgentTitle=\r\nAgentBusinessName=\r\nAgentAddressLine1=\r\n"
              "AgentAddressLine2=\r\nAgentPhone=\r\nAgentFax=\r\nAgentNumber=A-17\r\nAgentBrokerNumber=\r\n");
    ASSERT_TRUE(started());
    EXPECT_EQ(bytes_of(prog("args.txt")), "AlmaDesk\n");
}

TEST_F(CompanionLinkTest, RunKind30NeedsNoCompanion) {
    // The lookup hook is empty here, so the run has to reach its message without it.
    FindCompanionLink = nullptr;
    g_intRunKind = 30;
    CreateLinkFile();
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, "Data File created for Vorpal Software in My Documents.");
}

}  // namespace
}  // namespace engine::testing
