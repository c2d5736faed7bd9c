#include "desk/core/program_startup.h"

#include <filesystem>

#include "desk/core/batch_run.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/program_end.h"
#include "desk/core/run_preparation.h"

namespace desk {
namespace {

class StartupTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        inst.standard();
        inst.write(inst.company + "/LARKSPUR.DEF", " 999 ,\"\"\r\n\"35\"\r\n\"Male\"\r\n");
    }
    void TearDown() override {
        ::unsetenv("KEST");
        WorkbenchTest::TearDown();
    }
    StartupOutcome start(const std::string& line = "ALMAPATH=9", bool automation = false) {
        return RunStartup({inst.prog, line, automation});
    }
    std::string last_message() const {
        return messages->shown().empty() ? std::string() : messages->shown().back().prompt;
    }
};

TEST_F(StartupTest, OrdinaryStartIsReadyForTheWindow) {
    EXPECT_EQ(start(""), StartupOutcome::ready);
    EXPECT_TRUE(messages->shown().empty()) << last_message();
    EXPECT_EQ(g_intCompanyNumber, 9);
    EXPECT_EQ(g_strCompanyID, "LARKSPUR");
    EXPECT_EQ(g_strCompanyDir, "\\Larkspur");
    EXPECT_EQ(g_strVersion, "Ver: 3.7D01");
    EXPECT_EQ(g_strProductTitle, "Alma");
    EXPECT_EQ(g_intStartMode, 1);
    EXPECT_FALSE(g_blnBaseSystem);
    EXPECT_EQ(BaseDir, inst.base);
    EXPECT_EQ(UserDir, inst.prog);
    EXPECT_EQ(g_aryData(2), "35");  // the company's defaults
    EXPECT_EQ(g_aryData(338), "No");
    EXPECT_EQ(g_intFieldCount, 999);
    EXPECT_EQ(g_intPlanCount, 2);
    EXPECT_EQ(field_choices(12), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(g_intCurrentClient, 1);
    EXPECT_FALSE(g_aryData(247).empty());
}

TEST_F(StartupTest, ACurrentClientWhoseFileCannotBeReadDoesNotStopTheStart) {
    g_startupHooks.load_client = [](rt::Integer) {
        rt::raise(62, "LoadClientFile", "Prop1.ACD: the client file is damaged.");
    };
    EXPECT_EQ(start(""), StartupOutcome::ready);
    EXPECT_EQ(g_intCurrentClient, 0);  // nothing is saved over the damaged file
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(last_message(), "Run-time error '62':\r\nProp1.ACD: the client file is damaged.");
    EXPECT_EQ(messages->shown().back().style, plat::vbCritical);
}

TEST_F(StartupTest, TestWordTurnsTestModeOn) {
    start("ALMAPATH=9 LarkTest");
    EXPECT_TRUE(g_blnTestMode);
    EXPECT_EQ(g_aryData(338), "Yes");
    EXPECT_FALSE(g_blnActuary);
    start("ALMAPATH=9 NOEDITS LARKTEST HOME");
    EXPECT_EQ(g_strVersion, "Ver: 3.7D01*+");
}

// The maker's development company has a title of its own, under its own number only.
TEST_F(StartupTest, TheDevelopmentCompanyHasItsOwnTitle) {
    engine::CompanyOptionsRecord development = testing::larkspur_options();
    development.CompanyCode = "KESTWDEV";
    for (const int number : {4, 9}) {
        inst.company_options(number, development);
        start("ALMAPATH=" + std::to_string(number));
        EXPECT_EQ(g_strProductTitle, number == 4 ? "Ambrel Illustrator" : "Alma") << "company " << number;
    }
}

TEST_F(StartupTest, QuitSavesWhatTheNextStartReads) {
    start();
    g_intCurrentClient = 3;
    g_aryLastUsed(1) = "Demo, Carla";
    inst.write(inst.base + "/Graph/Grprint.txt", "old job");
    inst.write(inst.company + "/Temp0.ACD", "a calculation line's inputs");
    SaveStateOnQuit();
    EXPECT_EQ(rt::read_file(inst.company + "/STATUS.ISL"), "0,3,2,\"\",1,1,1\r\n1,1\r\n");
    EXPECT_TRUE(rt::file_exists(inst.company + "/Temp0.ACD")) << "the work files stay for the next runs";
    EXPECT_EQ(rt::read_file(inst.company + "/AlmaPref.dat"), "\"Demo, Carla\"\"\"\"\"\"\"\"\"\r\n");
    EXPECT_EQ(rt::read_file(inst.base + "/Graph/Grprint.txt"), "3,1,\"\",0\r\n");
    start();
    EXPECT_EQ(g_intCurrentClient, 1);  // no client index yet: the number falls back to 1
}

// A GLENVA installation of company 1 tests with the word DEDAZ, unless its KESTAPP.INI
// names another.
TEST_F(StartupTest, TheGlenvaTestWordIsDedazByDefault) {
    engine::CompanyOptionsRecord glenva = testing::larkspur_options();
    glenva.CompanyCode = "GLENVA";
    inst.company_options(1, glenva);
    start("ALMAPATH=1");
    EXPECT_EQ(g_udtCompanyOptions.TestCodeWord, "DEDAZ");
    inst.write(inst.base + "/KESTAPP.INI", "[SWITCHES]\r\nGLENVA TEST WORD=Other\r\n");
    start("ALMAPATH=1");
    EXPECT_EQ(g_udtCompanyOptions.TestCodeWord, "OTHER");
}

TEST_F(StartupTest, MissingControlFileEndsCleanly) {
    std::filesystem::remove(inst.prog + "/Control.txt");
    EXPECT_THROW(start(), ProgramEnd);
    EXPECT_NE(last_message().find("Control.txt' could not be read."), std::string::npos) << last_message();
    EXPECT_EQ(messages->shown().back().style, plat::vbCritical);
}

// Any company number above 0 is taken as given, from the command line or the control file;
// one whose options the company file does not hold ends the start, naming it.
TEST_F(StartupTest, ACompanyNumberIsTakenAsGivenAndJudgedByTheCompanyFile) {
    EXPECT_THROW(start("ALMAPATH=30"), ProgramEnd);
    EXPECT_EQ(g_intCompanyNumber, 30);
    EXPECT_NE(last_message().find("The options of company 30 could not be read"), std::string::npos) << last_message();
    inst.write(inst.prog + "/Control.txt", testing::control_text(35, ""));
    EXPECT_THROW(start(""), ProgramEnd);
    EXPECT_EQ(g_intCompanyNumber, 35);
    EXPECT_NE(last_message().find("The options of company 35 could not be read"), std::string::npos) << last_message();
}

TEST_F(StartupTest, NoCompanyAtAllEndsCleanly) {
    inst.write(inst.prog + "/Control.txt", testing::control_text(0, ""));
    EXPECT_THROW(start(""), ProgramEnd);
    EXPECT_NE(last_message().find("No company is chosen"), std::string::npos) << last_message();
}

TEST_F(StartupTest, CompanyWithoutARecordEndsCleanly) {
    EXPECT_THROW(start("ALMAPATH=3"), ProgramEnd);
    EXPECT_NE(last_message().find("Company 3 is not set up"), std::string::npos) << last_message();
    EXPECT_THROW(start("ALMAPATH=12"), ProgramEnd);  // beyond the end of CMP.OPT
    EXPECT_NE(last_message().find("The options of company 12 could not be read"), std::string::npos)
        << last_message();
}

TEST_F(StartupTest, ShowPathsListsTheFolders) {
    start("showpaths");
    ASSERT_FALSE(messages->shown().empty());
    const auto& box = messages->shown().front();
    EXPECT_EQ(box.title, "Path Info");
    EXPECT_EQ(box.style, plat::vbOKOnly);
    const std::string b = inst.base;
    EXPECT_EQ(box.prompt, "App.Path = " + inst.prog + "\r\nProgDir = " + inst.prog + "\r\nBaseDir = " + b +
                              "\r\nGraphSysDir = " + b + "/Graph\r\nGraphUserDir = " + b +
                              "/Graph\r\nConcSysDir = " + b + "/Concepts\r\nConcUserDir = " + b +
                              "/Concepts\r\nWefSysDir = " + b + "/Weftwork\r\nWefUserDir = " + b + "/Weftwork");
    messages->clear();
    start("SHOWPATHS ALMAPATH=9");
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(StartupTest, MultiUserStartSetsUpTheUsersCompanyFolder) {
    const std::string root = inst.root + "/users/ann";
    std::filesystem::create_directories(root);
    ::setenv("KEST", root.c_str(), 1);
    EXPECT_EQ(start(), StartupOutcome::ready);
    EXPECT_EQ(UserDir, root + "\\Rovo");
    EXPECT_TRUE(rt::file_exists(root + "/Rovo/Control.txt"));
    EXPECT_TRUE(rt::file_exists(root + "/Rovo/Larkspur/LARKSPUR.def"));
    EXPECT_EQ(g_aryData(2), "35");
    SaveStateOnQuit();
    EXPECT_TRUE(rt::file_exists(root + "/Rovo/Larkspur/STATUS.ISL"));
}

TEST_F(StartupTest, BatchAndSecondCopyOutcomes) {
    int batches = 0;
    g_startupHooks.read_interchange = [] { g_intBatchCount = 2; };
    g_startupHooks.run_batch = [&batches] { ++batches; };
    EXPECT_EQ(start(), StartupOutcome::ready);  // no interchange file: nothing read
    inst.write(inst.base + "/KestApps.dat", "[SYSTEM]\r\nFILECREATEDBY=KEST\r\n");
    g_startupHooks.read_interchange = [] { g_intBatchCount = 2; };
    g_startupHooks.run_batch = [&batches] { ++batches; };
    EXPECT_EQ(start(), StartupOutcome::batch_done);
    EXPECT_EQ(batches, 1);
    // A batch file that lists no client (each one refused) ends as a batch too, with nothing run.
    g_startupHooks.read_interchange = [] {
        g_intInterchangeAction = kBatchPdf;
        g_intBatchCount = 0;
    };
    EXPECT_EQ(start(), StartupOutcome::batch_done);
    EXPECT_EQ(batches, 1);
    // With a window to open, such a start still ends as a batch.
    EXPECT_EQ(RunStartup({inst.prog, "ALMAPATH=9", false, true}), StartupOutcome::batch_done);
    EXPECT_EQ(batches, 1);
    g_startupHooks.read_interchange = [] { g_intInterchangeAction = 0; };
    EXPECT_EQ(start(), StartupOutcome::ready);
    g_startupHooks.read_interchange = [] { g_intBatchCount = 2; };
    EXPECT_EQ(start("ALMAPATH=9", true), StartupOutcome::ready);  // automation: file unread
    EXPECT_EQ(g_intStartMode, 2);
    EXPECT_EQ(batches, 1);
    g_startupHooks.read_interchange = nullptr;
    g_startupHooks.activate_running_copy = [] { return true; };
    EXPECT_EQ(start(), StartupOutcome::second_copy);
    // An automation start serves its own caller, whatever copy runs.
    EXPECT_EQ(start("ALMAPATH=9", true), StartupOutcome::ready);
}

// A start whose interchange file asks for a batch shows no box from its first step on: even a
// message that ends the start goes to the batch log, and nobody is waited for.
TEST_F(StartupTest, ABatchStartSpeaksIntoItsLogFromItsFirstMessageOn) {
    install_batch_hooks();
    inst.write(inst.base + "/KestApps.dat", "[SYSTEM]\r\nFileCreatedBy=Partner\r\nAction=PDF\r\n[CLIENT]\r\nClientLastName=Solo\r\n");
    std::filesystem::remove(inst.prog + "/Control.txt");
    EXPECT_THROW(start(), ProgramEnd);
    EXPECT_TRUE(messages->shown().empty()) << last_message();
    const std::string log = rt::read_file(inst.base + "/KestApps.log");
    EXPECT_NE(log.find("' - **ERROR** - The control file '" + rt::shown_path(inst.prog + "/Control.txt") +
                       "' could not be read."),
              std::string::npos)
        << log;
    // A file without an action is a start by the user: the box shows.
    inst.write(inst.base + "/KestApps.dat", "[CLIENT]\r\nClientLastName=Solo\r\n");
    messages = plat::use_scripted_messages();
    EXPECT_THROW(start(), ProgramEnd);
    EXPECT_EQ(messages->shown().size(), 1u);
    reset_batch_run();
}

// A link file the workbench left for a partner program names the partner in FileCreatedBy;
// it holds the window's client as it stood, saved or not, and the start never reads it as
// clients sent. A file an outside program sends names the sender and is read.
TEST_F(StartupTest, ALinkFileLeftForAPartnerIsNotReadAsAnInterchangeFile) {
    const struct {
        const char* name;
        const char* created_by;
        bool read;
    } rows[] = {
        {"TheProgramTablesLink", "Estate Tax", false},
        {"TheProgramTablesLinkInOtherCapitals", "ESTATE TAX", false},
        {"TheCompanionProgramsCompanyCode", "LARKSPUR", false},
        {"TheNeedsAnalysisLink", "Alma to Wayfarn Link", false},
        {"ThePrintEnginesLinkToTheSalesProgram", "ALMA", false},
        {"TheRegressionTester", "TESTING", true},
        {"AWebCallerNamingItself", "SequenceTest", true},
        {"TheOtherSystemsLinkOfTheUlAndVulPair", "GalvVUL", true},
        {"AFileThatNamesNoWriter", nullptr, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        inst.write(inst.base + "/KestApps.dat", std::string("[SYSTEM]\r\n") +
                                                    (row.created_by ? std::string("FileCreatedBy=") + row.created_by + "\r\n" : "") +
                                                    "SourceProgramName=AlmaDesk.exe ALMAPATH=9\r\n[CLIENT]\r\n"
                                                    "ClientFirstName=Carla\r\nClientLastName=Demo\r\nFaceAmount=555000\r\n");
        int reads = 0;
        g_startupHooks.read_interchange = [&reads] { ++reads; };
        EXPECT_EQ(start(), StartupOutcome::ready);
        EXPECT_EQ(reads, row.read ? 1 : 0);
        EXPECT_TRUE(rt::file_exists(inst.base + "/KestApps.dat")) << "the partner's file stays for it";
    }
}

// The demo carrier as the build lays it out in the runnable tree.
TEST_F(StartupTest, DemoCarrierStartsReady) {
    const std::string prog = KEST_PROG_DIR;
    ASSERT_TRUE(rt::file_exists(prog + "/CMP.OPT")) << "the demo start-up data is not built";
    EXPECT_EQ(RunStartup({prog, "", false}), StartupOutcome::ready);
    EXPECT_TRUE(messages->shown().empty()) << last_message();
    EXPECT_EQ(g_strCompanyID, "LARKSPUR");
    EXPECT_EQ(g_strVersion, "Ver: 3.7D01");
    EXPECT_EQ(g_intPlanCount, 2);
    EXPECT_EQ(g_intListCount, 15);
    EXPECT_EQ(field_choices(14).size(), 14u);
    EXPECT_EQ(g_aryData(8), "Larkspur Flex UL");
    EXPECT_EQ(g_aryValues(3, 30), 2500.0f);
    EXPECT_EQ(g_aryValues(3, 31), 0.0f);
    std::vector<std::string> states;
    FillStateList(states);
    ASSERT_EQ(states.size(), 54u);
    EXPECT_EQ(states[37], "OH");
}

TEST(VersionText, ByEngineKind) {
    const std::tuple<const char*, const char*, bool, bool, const char*> cases[] = {
        {"WIN2", "D01", false, false, "Ver: 3.5D01"}, {"win4", "", false, false, "Ver: 4.2"},
        {"WIN3", "X  ", true, false, "Ver: 3.7X*"},  {"", "D01", false, true, "Ver: 3.2D01+"},
        {"WIN9", "", true, true, "Ver: 3.2*+"}};
    for (const auto& [kind, suffix, no_edits, home, text] : cases)
        EXPECT_EQ(version_text(kind, suffix, no_edits, home), text) << kind;
}

}  // namespace
}  // namespace desk
