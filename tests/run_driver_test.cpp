// The run driver against engine programs in their own processes: the control file written,
// the engine started with its switches, its error file read, its failures never taken for
// success, a stuck engine ended; then the print engine.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>

#include "desk/core/agent_database.h"
#include "desk/core/client_database.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_test_fixture.h"
#include "desk/core/engine_runs.h"
#include "desk/core/run_components.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/edits/edit_test_fixture.h"
#include "desk/funds/fund_rates_form.h"
#include "desk/screens/flex_grid.h"
#include "desk/screens/qt_test_app.h"
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_access.h"
#include "engine/framework/core/engine_errors.h"
#include "platform/output/tool_run.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/testing_options.h"
#include "tests/support/tree_copy.h"

namespace desk {
namespace {

namespace fs = std::filesystem;

// What the edit double reports, and what it was asked.
struct EditScript {
    // Decides the outcome: zero makes Edit return true, while a nonzero number makes it return
    // false and comes back through ErrorNumber. 50001 stops a request, 50002 is a notice that lets
    // a full run go on.
    rt::Long number = 0;
    std::string description;
    // Counts the Edit calls, so a test can show that the edits ran once, or were not reached at
    // all.
    int calls = 0;
    // Keeps the action code of the latest call; an earlier one is overwritten.
    rt::Integer action_code = 0;
};
// Global because the driver creates the edit object by its class name, so a test has no instance
// to script or question. SetUp clears it, otherwise one test's findings would leak into the next.
EditScript g_edit;

// Stands in for the edit module. It ignores the client data it is handed and answers from g_edit,
// which lets a test choose pass, stop or notice without building a case that really breaks an edit
// rule.
class EditDouble : public EditObject {
public:
    bool Edit(const std::string&, rt::Array<std::string>&, rt::Array2<rt::Single>&, rt::Integer, bool, bool,
              rt::Integer p_intActionCode, const std::string&, bool) override {
        ++g_edit.calls;
        g_edit.action_code = p_intActionCode;
        // The return value and ErrorNumber both come from the same field, so they cannot disagree.
        return g_edit.number == 0;
    }
    rt::Long ErrorNumber() const override { return g_edit.number; }
    std::string ErrorDescription() const override { return g_edit.description; }
    std::string ErrorBoxCaption() const override { return "Edit Error"; }
    // These limits and the product number 3 are recognisable on purpose: the driver copies them
    // into the control file, where the tests look for 25000, 5000000 and values(7) = 3.
    rt::Single MinimumFaceAmount() const override { return 25000; }
    rt::Single MaximumFaceAmount() const override { return 5000000; }
    rt::Integer ProductNumber() const override { return 3; }
    bool WasDataChanged() const override { return false; }
};

// The name under which SetUp registers the double. It has to match the class name the driver asks
// for, which also appears in the message shown when the class cannot be created.
constexpr const char* kEditClass = "KESTBALLARKSPURedit.clsedit";

// The program in place may be a link to the build's own: it is removed, never written over.
void place_program(const std::string& from, const std::string& to) {
    // Removing a name that does not exist is no error, so the same helper serves a first placement
    // and a replacement. The removal is also required: copy_file without an overwrite option fails
    // when the target exists.
    fs::remove(to);
    fs::copy_file(from, to);
    // The driver starts the copy as a process, so its owner needs the execute permission.
    fs::permissions(to, fs::perms::owner_all);
}

// Builds a small program folder in which a stub plays both engines, and fills the workbench
// globals with one client and one plan. The STUB_..._MODE environment variables choose how a stub
// behaves. Tests call run, then compare the messages shown with the files the stubs left beside
// themselves.
class RunDriverTest : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        // The resets come before the assignments below, since the databases and the driver keep
        // their state in globals that outlive a test.
        reset_client_database();
        reset_agent_database();
        reset_engine_runs();
        reset_run_preparation();
        reset_run_driver();
        g_edit = {};
        plat::RegisterClassOf<EditDouble>(kEditClass);
        prog = inst.root + "/Alma";
        fs::create_directories(prog + "/Larkspur");
        place_program(STUB_ENGINE, prog + "/FolioOne");
        place_program(STUB_ENGINE, prog + "/FolioFive");
        // Program, executable and user folders are one and the same here, so whatever the driver
        // or a stub writes is found under prog.
        ProgDir = ExeDir = UserDir = prog;
        use_company();
        g_intControlFormat = 1;
        g_aryControlText.redim(1, 25);
        // WIN3 has the engines run as separate programs; the WIN4 test changes this string to get
        // the components instead.
        g_aryControlText(14) = "WIN3";
        g_aryControlValues.redim(1, 19);
        // A starting value the stub's results replace with 250000, which is how a test sees that
        // the results were read back.
        g_aryControlValues(2) = 100000;
        g_blnPlanFile = true;
        // Links plan UL and its product to the program FolioOne. Fields 7 and 8 below name the
        // same plan and product; the engine to start and control string 9 come from this record.
        g_aryPlans = {PlanRecord{"UL", 1, {ProductEntry{"Larkspur Flex UL", "VESTARO SERIES I"}}, "FolioOne"}};
        g_intPlanCount = 1;
        g_intFieldCount = 999;
        g_aryData(1) = "Baker";
        g_aryData(7) = "UL";
        g_aryData(8) = "Larkspur Flex UL";
    }
    void TearDown() override {
        // The environment belongs to the whole test process, so a mode left set would change how
        // the stub behaves in the next test.
        for (const char* v : {"STUB_FOLIOONE_MODE", "STUB_FOLIOFIVE_MODE"}) ::unsetenv(v);
        plat::UnregisterClass(kEditClass);
        WorkbenchTest::TearDown();
    }

    // Separate from SetUp because RealEngineTest calls it again after loading the control file of
    // its copied tree.
    static void use_company() {
        g_strCompanyDir = "\\Larkspur";
        g_strCompanyID = "LARKSPUR";
        g_intCompanyNumber = 9;
        g_strVersion = "Ver: 3.7D01";
    }

    // Runs one request the way the main window does (save mode 5, a full run).
    rt::Integer run(rt::Integer action) {
        // A run counts as failed when this comes back as -1; zero means success, also when a
        // warning was shown on the way.
        rt::Integer failed = 0, save_mode = 5;
        RunIllustration(action, failed, save_mode, 0, 0, 0);
        // RunIllustration may change the action it is given, so the value is kept after the call.
        // A view-or-print request goes in as 1 and comes back as 2 when print_flag is -1 and a
        // printer is found.
        kind = action;
        return failed;
    }

    // Returns the switches of each start, one line per start in order. A program that was not
    // started has left no file, which reads as an empty string, so comparing with "" proves that
    // it did not run.
    std::string starts(const std::string& program) const {
        const std::string path = prog + "/" + program + ".starts";
        return rt::file_exists(path) ? rt::read_file(path) : std::string();
    }
    // Reads the control data as the engine received it. The control file itself will not do for
    // this, because the engine writes its results back into it.
    engine::ControlFileData control_given(const std::string& program) const {
        engine::ControlFileData d;
        // A failed read is recorded as a test failure, yet the function still returns, with
        // whatever the record then holds; later mismatches may just follow from this one.
        EXPECT_EQ(engine::read_control_data(prog + "/" + program + ".control", d), 0);
        return d;
    }
    // One line per run of the print engine: the kind, a space, then the output file. A view has no
    // output file and leaves "1 " with nothing after the space. The file grows from run to run
    // within a test.
    std::string printed() const {
        const std::string path = prog + "/FolioFive.printed";
        return rt::file_exists(path) ? rt::read_file(path) : std::string();
    }
    // The message texts in the order they were shown, since the last clear of the message double.
    std::vector<std::string> prompts() const {
        std::vector<std::string> out;
        for (const auto& m : messages->shown()) out.push_back(m.prompt);
        return out;
    }

    // Root of all the paths the helpers build. RealEngineTest points it at its copied tree, and
    // the helpers follow.
    std::string prog;
    // The action as the latest run left it.
    rt::Integer kind = 0;
};

TEST_F(RunDriverTest, CalculateRunsTheEngineAloneAndReadsItsResults) {
    EXPECT_EQ(run(kActionCalculate), 0);
    EXPECT_EQ(kind, 5);
    // Without a web session the session name is Control, and no switches come before it.
    EXPECT_EQ(starts("FolioOne"), "SessionID=Control\n");
    EXPECT_EQ(starts("FolioFive"), "");
    EXPECT_TRUE(messages->shown().empty());

    const engine::ControlFileData given = control_given("FolioOne");
    EXPECT_EQ(given.run_kind, 5);
    EXPECT_EQ(given.company_number, 9);
    EXPECT_EQ(given.client_field_count, 999);
    EXPECT_EQ(given.minimum_face, 25000);
    EXPECT_EQ(given.maximum_face, 5000000);
    EXPECT_EQ(given.text(2), "Ver: 3.7D01");
    // Control strings hold backslash paths, this one relative to the program folder; the file on
    // disk is checked below with forward slashes.
    EXPECT_EQ(given.text(3), "Larkspur\\Temp0.ACD");
    EXPECT_EQ(given.text(8), prog + "\\Larkspur\\Control.Prt");
    EXPECT_EQ(given.text(9), "VESTARO SERIES I");
    EXPECT_EQ(given.text(21), "AlmaDesk.exe");
    EXPECT_EQ(given.text(25), "YES,:BENAMT=100000:");
    EXPECT_EQ(given.values(7), 3);  // the product number from the edits
    // The client the engine reads was saved where control string 3 says.
    EXPECT_TRUE(rt::file_exists(prog + "/Larkspur/Temp0.ACD"));
    EXPECT_EQ(g_edit.calls, 1);

    // Neither number is what SetUp stored: values(1) was not set there and values(2) was 100000.
    // Both therefore come from the engine's answer.
    EXPECT_EQ(g_aryControlValues(1), 1234.5);
    EXPECT_EQ(g_aryControlValues(2), 250000);
}

TEST_F(RunDriverTest, ViewAndPdfRunThePrintEngineAfterTheCalculation) {
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(control_given("FolioOne").run_kind, 1);
    // The stub names the client file it was given in the bridge file, so this text ties the
    // calculation to the saved client.
    EXPECT_EQ(rt::read_file(prog + "/Larkspur/Control.Prt"), "bridge of Larkspur\\Temp0.ACD");
    EXPECT_EQ(printed(), "1 \n");

    // The output path is set only now, so the first line printed has none and the second one
    // carries it.
    g_udtRunRequest.pdf_output = prog + "/Baker.pdf";
    EXPECT_EQ(run(kActionPdf), 0);
    EXPECT_EQ(kind, 96);
    EXPECT_EQ(control_given("FolioOne").text(10), "0");  // direct output
    // Both runs are in the file, the view's line first. The matching two starts below show that
    // each request started the print engine once.
    EXPECT_EQ(printed(), "1 \n96 " + prog + "/Baker.pdf\n");
    EXPECT_EQ(starts("FolioFive"), "SessionID=Control\nSessionID=Control\n");
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(RunDriverTest, SwitchesGoBeforeTheSessionName) {
    g_blnNoEdits = g_blnHomeOffice = true;
    // The word difference becomes a switch in capitals, while ALMAPATH=9 does not reach the
    // engine.
    g_strCommandLine = "ALMAPATH=9 difference";
    g_strSession = "00012";  // a web session's own files
    // The session name replaces Control in the switch and in the name of the control file, here
    // 00012.txt, so sessions do not share one.
    g_strClientFileBase = "00012";
    EXPECT_EQ(run(kActionCalculate), 0);
    EXPECT_EQ(starts("FolioOne"), "NOEDITS HOME DIFFERENCE SessionID=00012\n");
    EXPECT_TRUE(rt::file_exists(prog + "/00012.txt"));
}

TEST_F(RunDriverTest, EngineErrorsAreShownAndFailTheRequest) {
    ::setenv("STUB_FOLIOONE_MODE", "error", 1);
    EXPECT_EQ(run(kActionViewOrPrint), -1);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Premium is below the product minimum.\r\n\r\nPlease raise the premium."});
    // The name in the title is client field 1.
    EXPECT_EQ(messages->shown()[0].title, "Warning - policy information incorrect 'Baker'");
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    EXPECT_EQ(starts("FolioFive"), "");
    // The exit code is kept apart from the message, and a test can tell a failing exit from an
    // abnormal end.
    EXPECT_EQ(g_udtLastEngineExit.exit_code, 1);
}

TEST_F(RunDriverTest, AnEngineThatExitsWithAFailureFailsEvenACalculateRequest) {
    ::setenv("STUB_FOLIOONE_MODE", "error", 1);
    EXPECT_EQ(run(kActionCalculate), -1);
    // One failure gives one message, although both the error file and the exit code report it.
    EXPECT_EQ(prompts().size(), 1u);
}

// An engine that could not write a word of its error file: the user hears that it failed and
// where its reason should have been, never an empty message.
TEST_F(RunDriverTest, AnErrorFileWithoutAWordIsSaidAsAFailureWithoutAReason) {
    ::setenv("STUB_FOLIOONE_MODE", "mute", 1);
    EXPECT_EQ(run(kActionViewOrPrint), -1);
    EXPECT_EQ(prompts(), std::vector<std::string>{"The engine failed and its error file " +
                                                  rt::shown_path(g_udtRunFiles.error_file) + " holds no reason."});
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    EXPECT_EQ(starts("FolioFive"), "");
}

TEST_F(RunDriverTest, AWarningIsShownAndThePrintStageStillRuns) {
    ::setenv("STUB_FOLIOONE_MODE", "warning", 1);
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Warning: the face amount was rounded."});
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical) << "the engine's messages carry the critical icon";
    EXPECT_EQ(printed(), "1 \n");
}

TEST_F(RunDriverTest, AnEmptyBridgeFileIsRefusedForEveryRequestButCalculate) {
    ::setenv("STUB_FOLIOONE_MODE", "nobridge", 1);
    // A calculation without printing has no use for the bridge file, so its absence is no failure.
    EXPECT_EQ(run(kActionCalculate), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(rt::read_file(prog + "/Larkspur/Control.Prt"), "") << "looked at, a missing bridge file is made empty";

    // Puts the bridge file in a known empty state before the request that does need it.
    rt::write_file(prog + "/Larkspur/Control.Prt", "");
    EXPECT_EQ(run(kActionViewOrPrint), -1);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Policy cannot be illustrated, error in calculation.\r\n"
                                                  "Please recheck input."});
    EXPECT_EQ(starts("FolioFive"), "");
}

TEST_F(RunDriverTest, AnEngineThatLeftNoResultsOrCrashedFails) {
    for (const char* mode : {"noresults", "crash"}) {
        ::setenv("STUB_FOLIOONE_MODE", mode, 1);
        // Cleared for each mode, so that the count of one below belongs to that mode alone.
        messages->clear();
        EXPECT_EQ(run(kActionCalculate), -1) << mode;
        EXPECT_EQ(prompts().size(), 1u) << mode;
    }
    // Describes the last engine run, so it depends on crash being last in the list.
    EXPECT_TRUE(g_udtLastEngineExit.abnormal);
}

TEST_F(RunDriverTest, AStuckEngineIsEndedAtTheTimeOut) {
    ::setenv("STUB_FOLIOONE_MODE", "hang", 1);
    // A small limit, as the stub in this mode does not end by itself and the test has to wait the
    // limit out.
    g_intCalculationTimeout = 1;
    int pumps = 0;
    // The driver calls this hook while it waits for the engine; counting the calls shows that the
    // wait does not block the window.
    g_doEvents = [&] { ++pumps; };
    EXPECT_EQ(run(kActionViewOrPrint), -1);
    EXPECT_TRUE(g_udtLastEngineExit.timed_out);
    // Signal 0 delivers nothing and only asks whether the process exists. An ended process that
    // was not yet reaped would still be found, so -1 shows that it was collected too.
    EXPECT_EQ(::kill(pid_t(g_lngLastProcessId), 0), -1);  // ended and reaped
    EXPECT_GT(pumps, 5);  // the window kept handling its events meanwhile
    EXPECT_EQ(starts("FolioFive"), "");
}

// However the print engine ends badly the request fails, and the user hears why: from its
// error file when it left one, else from how it ended.
TEST_F(RunDriverTest, APrintEngineThatEndsBadlyIsAlwaysReported) {
    struct Ending {
        const char* mode;
        const char* prompt;
    };
    // Needed for the hang case; the other two endings come well before any limit.
    g_intCalculationTimeout = 1;
    for (const Ending& e : {Ending{"crash", "The print engine stopped before the illustration was finished: it ended "
                                            "abnormally."},
                            Ending{"hang", "The print engine stopped before the illustration was finished: it ran "
                                           "past its time limit and was ended."},
                            Ending{"error", "Premium is below the product minimum.\r\n\r\nPlease raise the premium."}}) {
        ::setenv("STUB_FOLIOFIVE_MODE", e.mode, 1);
        messages->clear();
        EXPECT_EQ(run(kActionViewOrPrint), -1) << e.mode;
        EXPECT_EQ(prompts(), std::vector<std::string>{e.prompt}) << e.mode;
        // Stops the test here when nothing was shown, because the next line takes the first
        // message.
        ASSERT_FALSE(messages->shown().empty());
        EXPECT_EQ(messages->shown()[0].title, "Warning - error in print engine") << e.mode;
    }
}

// An engine file the system cannot run as a program is refused as an invalid program.
TEST_F(RunDriverTest, AnEngineFileThatIsNoProgramIsRefused) {
    // The file is removed before the text is written, since the placed program may be a link and
    // writing through it would change the build's own copy.
    fs::remove(prog + "/FolioOne");
    rt::write_file(prog + "/FolioOne", "no program");
    // Without the execute permission the system refuses to start the file, whatever it holds.
    fs::permissions(prog + "/FolioOne", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(run(kActionCalculate), -1);
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->shown()[0].prompt, "Invalid VB executable.  Change VB CE Path in Testing Options.");
    EXPECT_EQ(messages->shown()[0].title, "Message");
    EXPECT_EQ(messages->shown()[0].style, plat::vbOKOnly);
}

TEST_F(RunDriverTest, AMissingEngineProgramIsReported) {
    fs::remove(prog + "/FolioOne");
    EXPECT_EQ(run(kActionCalculate), -1);
    ASSERT_FALSE(prompts().empty());
    // Compares only the beginning, as the rest of the message names the file. rfind with position
    // 0 can match at the start alone, so 0 means that the prompt begins with this text.
    EXPECT_EQ(prompts()[0].rfind("Unable to calculate policy.\rFile ", 0), 0u);
    EXPECT_EQ(messages->shown()[0].title, "Warning!");
}

TEST_F(RunDriverTest, EditFindingsStopTheRequestUnlessTheyAreANotice) {
    g_edit.number = 50001;
    // Longer than a message may be: the driver keeps the first 1020 characters and adds three
    // dots, which makes 1023 of the 1500.
    g_edit.description = std::string(1500, 'x');
    EXPECT_EQ(run(kActionCalculate), -1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt, std::string(1020, 'x') + "...");
    EXPECT_EQ(messages->shown()[0].title, "Edit Error 'Baker'");
    EXPECT_EQ(starts("FolioOne"), "");

    messages->clear();
    // Assigning a new script also sets calls and action_code back to zero.
    g_edit = {50002, "Check the riders."};
    EXPECT_EQ(run(kActionCalculate), 0);
    EXPECT_EQ(messages->shown()[0].style, plat::vbInformation);
    EXPECT_EQ(starts("FolioOne"), "SessionID=Control\n");

    // In an edit-only call the notice fails it, and nothing is run.
    rt::Integer action = 5, failed = 0, save_mode = 5;
    // The 2 asks for the edits alone and reaches the edit object as its action code; run passes 0
    // there for a full run.
    RunIllustration(action, failed, save_mode, 2, 0, 0);
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(g_edit.action_code, 2);
    // Still the single line of the run before, so the edit-only call started no engine.
    EXPECT_EQ(starts("FolioOne"), "SessionID=Control\n");
}

TEST_F(RunDriverTest, WithoutTheEditModuleNothingRuns) {
    // TearDown unregisters the same name again, so that has to be harmless for a class already
    // gone.
    plat::UnregisterClass(kEditClass);
    EXPECT_EQ(run(kActionCalculate), -1);
    EXPECT_EQ(prompts(), std::vector<std::string>{"Unable to call edit module\rCould not create '" +
                                                  std::string("KESTBALLARKSPURedit.clsedit")});
}

// With the internal-edit switch on the workbench's own edits run, whatever the class
// registry holds.
TEST_F(RunDriverTest, TheInternalEditsRefuseAPlanTheStateDoesNotApprove) {
    g_features.internal_edit = true;
    // The record's extra entry is what refuses the plan in OH; the same state written without it
    // further down lets the case through.
    rt::write_file(prog + "/State.Nam", testing::state_record("OH", {{2, 251}}));
    for (const auto& [field, value] :
         std::map<int, std::string>{{2, "45"}, {4, "Non-Tobacco"}, {5, "OH"}, {6, "250000"}, {12, "No"}})
        g_aryData(field) = value;
    EXPECT_EQ(run(kActionCalculate), -1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].prompt,
              "Product is not available in OH.\rLarkspur Flex UL policy cannot be illustrated.");
    EXPECT_EQ(messages->shown()[0].title, "Error in Policy Information 'Baker'");
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical);
    // Shows that the registered double was passed over, although SetUp had registered it.
    EXPECT_EQ(g_edit.calls, 0);
    EXPECT_EQ(starts("FolioOne"), "");
    EXPECT_EQ(g_aryData(5), "OH");

    messages->clear();
    rt::write_file(prog + "/State.Nam", testing::state_record("OH"));
    EXPECT_EQ(run(kActionCalculate), 0);
    EXPECT_TRUE(messages->shown().empty());
    const engine::ControlFileData given = control_given("FolioOne");
    // The product number 2 and the minimum of 20000 come from the workbench's own edits; the
    // double would have given 3 and 25000.
    EXPECT_EQ(given.values(7), 2);
    EXPECT_EQ(given.minimum_face, 20000);
}

TEST_F(RunDriverTest, PrintNeedsAPrinterButPdfDoesNot) {
    g_udtRunRequest.print_flag = -1;
    // An empty name means that there is no default printer.
    g_runDriverHooks.default_printer = [] { return std::string(); };
    EXPECT_EQ(run(kActionViewOrPrint), -1);
    EXPECT_EQ(prompts(), std::vector<std::string>{"No printer selected!\r"
                                                  "This option is not available without a default printer selected."});
    messages->clear();
    EXPECT_EQ(run(kActionPdf), 0);
    EXPECT_TRUE(messages->shown().empty());
    // An interchange batch with the action FILE prints the text file alone.
    g_blnTestOptions = g_blnBatchToDiskFile = true;
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    EXPECT_TRUE(messages->shown().empty());
    g_blnTestOptions = g_blnBatchToDiskFile = false;
    g_runDriverHooks.default_printer = [] { return std::string("Office Laser"); };
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    // With a printer found, the request that went in as 1 is a print of kind 2.
    EXPECT_EQ(kind, 2);
    // Unset, the printer list answers: it always holds the PDF printer.
    messages->clear();
    // An empty hook makes the driver ask the real printer list instead.
    g_runDriverHooks.default_printer = nullptr;
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(RunDriverTest, PrintEngineRunOptionTwoStartsNoPrintEngine) {
    engine::TestingOptionsRecord options;
    options.stamp_header();
    // The option is read from Testing.cfg in the program folder, so the record is written there
    // before the run. The request still succeeds; it just ends after the calculation.
    options.set_integer(418, 2);
    rt::write_file(prog + "/Testing.cfg", options.bytes());
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    EXPECT_EQ(starts("FolioOne"), "SessionID=Control\n");
    EXPECT_EQ(starts("FolioFive"), "");
}

TEST_F(RunDriverTest, InABatchMessagesGoToTheBatchLog) {
    ::setenv("STUB_FOLIOONE_MODE", "error", 1);
    g_blnBatchRunning = true;
    std::vector<std::string> log;
    // Takes the place of the message box while a batch runs, so nothing waits for a user who is
    // not there. The failure is still returned.
    g_runDriverHooks.write_batch_log = [&](const std::string& line) { log.push_back(line); };
    EXPECT_EQ(run(kActionBridge), -1);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(log, std::vector<std::string>{"Premium is below the product minimum.\r\n\r\nPlease raise the premium."});
}

TEST_F(RunDriverTest, CancelInALedgerBatchStopsTheListWithoutAFailure) {
    ::setenv("STUB_FOLIOONE_MODE", "warning", 1);
    g_udtRunRequest.ledger_batch = true;
    // The answer is queued before the run, because the box opens inside RunIllustration.
    messages->answer_msg_box(plat::vbCancel);
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    // A ledger batch adds a Cancel button to the usual critical box, which gives the user a way to
    // stop the rest of the list.
    EXPECT_EQ(messages->shown()[0].style, plat::vbCritical + plat::vbOKCancel);
    // The caller's list reads its stop from this flag, not from the result, which stays 0. The
    // print engine is skipped for this case too.
    EXPECT_EQ(g_udtRunRequest.stop_runs, -1);
    EXPECT_EQ(starts("FolioFive"), "");
}

TEST_F(RunDriverTest, ARevisePendingEndsTheRequestAfterItsCalculation) {
    // With a revise waiting, the illustration would be out of date at once, so the calculation
    // runs and the print stage is left out.
    g_udtRunRequest.dde_revise = true;
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    EXPECT_EQ(starts("FolioOne"), "SessionID=Control\n");
    EXPECT_EQ(starts("FolioFive"), "");
}

TEST_F(RunDriverTest, AKeyPersonCaseIsIllustratedForItsValueToTheBusiness) {
    g_aryData(799) = "Key Executive Life Insurance";
    g_aryData(910) = "W";
    g_aryData(911) = "4";
    // The face amount is worked out from fields 911 and 912: 4 times 62500 gives the 250000
    // expected in field 6.
    g_aryData(912) = "62500";
    g_aryData(14) = "GAP";
    EXPECT_EQ(run(kActionCalculate), 0);
    EXPECT_EQ(g_aryData(6), "250000");
    EXPECT_EQ(g_aryData(14), "None");
    EXPECT_EQ(g_aryData(44), "No");
    // The input screen still has the last word on the face amount.
    g_runDriverHooks.screen_to_fields = [](rt::Integer& failed) {
        failed = 0;
        g_aryData(6) = "100000";
    };
    EXPECT_EQ(run(kActionCalculate), 0);
    EXPECT_EQ(g_aryData(6), "100000");
}

TEST_F(RunDriverTest, ACaseTheScreenCannotGiveIsNotRun) {
    g_runDriverHooks.screen_to_fields = [](rt::Integer& failed) { failed = -1; };
    EXPECT_EQ(run(kActionCalculate), -1);
    // The screen is asked before the edits, so its failure ends the request with neither edits nor
    // engine run.
    EXPECT_EQ(g_edit.calls, 0);
    EXPECT_EQ(starts("FolioOne"), "");
}

TEST_F(RunDriverTest, ErrorRecordsWarnOrFail) {
    ::setenv("STUB_FOLIOONE_MODE", "warnrecord", 1);
    // A warning record shows its message and lets the print stage go on; the error records below
    // fail the request.
    EXPECT_EQ(run(kActionViewOrPrint), 0);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title.rfind("Warning - policy information incorrect '", 0), 0u);
    EXPECT_EQ(printed(), "1 \n");

    messages->clear();
    ::setenv("STUB_FOLIOONE_MODE", "records", 1);
    EXPECT_EQ(run(kActionViewOrPrint), -1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title.rfind("Error - policy information incorrect '", 0), 0u);
    EXPECT_NE(messages->shown()[0].prompt.find("\r\n"), std::string::npos);  // one line per record
    // Unchanged from the first run: a second line here would mean that the failed request had
    // printed.
    EXPECT_EQ(printed(), "1 \n");
}

// The carrier's own components of engine kind WIN4 stand in for both engine programs.
struct ComponentLog {
    int calculations = 0;
    rt::Integer printed_kind = 0;
    std::string output;
};
// Global for the same reason as g_edit: the driver creates the components by class name. The one
// test that uses it clears it first.
ComponentLog g_components;

// Does the work of the calculation program in the workbench's own process. Its arguments are
// references, so a result stored in them is what the workbench sees afterwards.
class CalcDouble : public CarrierCalcComponent {
public:
    void Calculate(std::string&, rt::Integer&, rt::Integer& company, std::string& session, bool,
                   rt::Array<std::string>&, rt::Array2<rt::Single>&, rt::Array<std::string>&,
                   rt::Array<std::string>& text, rt::Array<double>& values, double&, double&) override {
        ++g_components.calculations;
        EXPECT_EQ(company, 9);
        EXPECT_EQ(session, "Control");
        values(1) = 777;
        // The print stage refuses an empty bridge file, so some text has to be at the path of
        // control string 8.
        rt::write_file(text(8), "bridge");
    }
};

// Records the kind and output it was asked for instead of printing, as the stub does in its
// printed file.
class PrintDouble : public CarrierPrintComponent {
public:
    void PrintLedger(std::string&, rt::Integer& action, std::string& output, rt::Integer&, std::string&,
                     rt::Array<std::string>&, rt::Array<double>&, bool) override {
        g_components.printed_kind = action;
        g_components.output = output;
    }
};

TEST_F(RunDriverTest, EngineKindWin4RunsTheCarriersComponents) {
    g_components = {};
    g_aryControlText(14) = "WIN4";
    plat::RegisterClassOf<CalcDouble>("KestBALLARKSPURCalcFo.clsCalc");
    plat::RegisterClassOf<PrintDouble>("KestBALLARKSPURPrint.clsPrint");
    g_udtRunRequest.pdf_output = "Baker.pdf";
    EXPECT_EQ(run(kActionPdf), 0);
    EXPECT_EQ(g_components.calculations, 1);
    EXPECT_EQ(g_aryControlValues(1), 777);
    EXPECT_EQ(g_components.printed_kind, 96);
    EXPECT_EQ(g_components.output, "Baker.pdf");
    // Joined into one string, both records being empty proves that neither engine program was
    // started.
    EXPECT_EQ(starts("FolioOne") + starts("FolioFive"), "");

    // The classes are taken away to try the same request without components, which also leaves the
    // registry as it was for later tests.
    plat::UnregisterClass("KestBALLARKSPURCalcFo.clsCalc");
    plat::UnregisterClass("KestBALLARKSPURPrint.clsPrint");
    EXPECT_EQ(run(kActionViewOrPrint), -1);
    ASSERT_EQ(prompts().size(), 2u);
    // The missing component is named after the plan's engine, FolioOne. The second message follows
    // because the failed calculation left no bridge file to print, even though the first run had
    // written one.
    EXPECT_EQ(prompts()[0], "Unable to calculate policy.\rCould not create '" + prog + "/FolioOne.dll'");
    EXPECT_EQ(prompts()[1], "Policy cannot be illustrated, error in calculation.\r\nPlease recheck input.");
}

#ifdef HAVE_FOLIO_ONE
// The real UX engine on the demo carrier, in a copy of the runnable tree (single-user: the
// user folder is the program folder), with the stand-in print engine beside it.
class RealEngineTest : public RunDriverTest {
protected:
    void SetUp() override {
        RunDriverTest::SetUp();
        const std::string tree = inst.root + "/tree";
        // The tests save clients and rates, so they work on a copy and leave the source tree
        // alone.
        kest_testing::copy_runnable_tree(KEST_BASE_DIR, tree);
        prog = tree + "/Alma";
        // Stops the set-up when the copy lacks the real engine; the stub that RunDriverTest placed
        // lies in another folder and cannot stand in for it.
        ASSERT_TRUE(rt::file_exists(prog + "/FolioOne"));
        place_program(STUB_ENGINE, prog + "/FolioFive");
        ProgDir = ExeDir = UserDir = prog;
        LoadControlFile();
        use_company();
        g_strCompanyFileName = "LARKSPUR";
        // Drops the one hand-made plan of RunDriverTest, so that the lists read next are the
        // carrier's own.
        reset_product_lists();
        ASSERT_TRUE(ReadProductsCnt());
        ASSERT_TRUE(g_blnPlanFile);
        g_intCurrentClient = 1;
        rt::Integer mode = 0;
        LoadClientFile(mode);
        // The tests below depend on this client's data, so another client in first place has to
        // stop them here.
        ASSERT_EQ(g_aryData(1), "Demo, Alice");
    }
};

TEST_F(RealEngineTest, TheDemoClientIsCalculatedAndPrinted) {
    EXPECT_EQ(run(kActionCalculate), 0);
    // The prompt is evaluated only when the check fails, and then there is at least one message to
    // take.
    EXPECT_TRUE(messages->shown().empty()) << prompts()[0];
    engine::ControlFileData answer;
    ASSERT_EQ(engine::read_control_data(control_file_path(), answer), 0);
    // The request went out with the client's field count, so a zero here marks the file as the
    // engine's answer.
    EXPECT_EQ(answer.client_field_count, 0);  // the engine wrote its results back
    EXPECT_EQ(answer.text(3), "Larkspur\\Temp0.ACD");
    EXPECT_EQ(answer.run_kind, 5);

    EXPECT_EQ(run(kActionViewOrPrint), 0);
    EXPECT_GT(rt::file_len(prog + "/Larkspur/Control.Prt"), 0);
    EXPECT_EQ(printed(), "1 \n");
}

// The demo carrier's fund rates window (the generic layout): the Fixed Account's current rate
// typed from 4.5 down to 4 and saved reaches the premium allocation file the engine reads, so
// Alice's current account values, calculated again, are lower in every year that has one.
TEST_F(RealEngineTest, AFixedAccountRateLoweredInTheFundRatesWindowLowersAlicesValues) {
    // The form is made of widgets, and Qt needs its application object before the first of them.
    testing::qt_app();
    // Runs the whole calculation again and returns one value per age, 0 to 121, so the position in
    // the vector is the age. Called before and after the rate change, it gives two lists of equal
    // length that can be compared by position.
    const auto account_values = [this] {
        std::vector<double> values;
        EXPECT_EQ(run(kActionViewOrPrint), 0);  // the bridge file is left for the (stand-in) print engine
        engine::LoadBridgeFile(prog + "/Larkspur/Control.Prt");
        EXPECT_EQ(engine::g_intEngineError, 0);
        for (rt::Long age = 0; age <= 121; ++age) values.push_back(engine::ledger_at("1C", age));
        return values;
    };
    const std::vector<double> before = account_values();
    {
        PremAllRatesForm form(true);
        // These checks make sure that row 1 is the Fixed Account at 4.5 before anything is typed;
        // otherwise the test would lower some other rate.
        ASSERT_EQ(form.FundGrid->TextMatrix(1, 0), "Fixed Account");
        ASSERT_EQ(form.FundGrid->TextMatrix(1, 1), "4.5");
        form.FundGrid->setRow(1);
        form.FundGrid->setCol(1);
        form.FundGrid_LeaveCell();
        // The first key typed in a cell replaces its contents, so a single 4 turns 4.5 into 4.
        form.FundGrid_KeyPress('4');
        form.Save_Click();
        ASSERT_TRUE(form.saved());
    }
    // Reads the saved file through the dump tool and not through the form, so the check covers
    // what was really written to disk.
    const std::string dump = plat::tool_output(std::string(KEST_BUILD_DIR) + "/tools/demo_dump '" + prog + "/Larkspur/PremAl.Ali'");
    EXPECT_NE(dump.find("[Fund 1]\nnumber = 1\nstatus = A\nkind = Fixed\nname = Fixed Account\ndate = 01/01/2025\nrate = 4\n"),
              std::string::npos) << dump;
    const std::vector<double> after = account_values();
    int lower = 0;
    for (std::size_t a = 0; a < before.size(); ++a) {
        // Ages without an account value before the change have nothing that could become lower.
        if (before[a] <= 0) continue;
        EXPECT_LT(after[a], before[a]) << "age " << a;
        ++lower;
    }
    // Guards against an empty comparison: if all the values were zero, the loop would skip them
    // all and pass without testing anything.
    EXPECT_GT(lower, 20);
}

TEST_F(RealEngineTest, AProductTheEngineDoesNotKnowIsAnError) {
    // Changes only the product name of the loaded client, so the error can have no other cause in
    // the case.
    g_aryData(8) = "No Such Product";
    EXPECT_EQ(run(kActionViewOrPrint), -1);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].title, "Warning - policy information incorrect 'Demo, Alice'");
    EXPECT_NE(g_udtLastEngineExit.exit_code, 0);
    // An empty record shows that the print engine did not run after the failed calculation.
    EXPECT_EQ(printed(), "");
}
#endif

}  // namespace
}  // namespace desk
