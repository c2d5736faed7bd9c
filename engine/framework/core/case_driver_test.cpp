#include "engine/framework/core/case_driver.h"

#include "engine/framework/core/case_folder_fixture.h"
#include "engine/framework/core/case_product.h"
#include "engine/framework/core/case_value_slots.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/ledger_columns.h"
#include "engine/framework/core/premium_mode.h"
#include "engine/framework/core/rate_test_fixture.h"
#include "engine/framework/core/recording_product_module.h"
#include "engine/framework/core/report_text_slots.h"
#include "engine/framework/core/bridge_file.h"
#include "runtime/full_disk.h"
#include "runtime/strings.h"

#include <filesystem>

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

int g_riderPasses = 0;
int g_bridgeFiles = 0;
void count_rider_pass() { ++g_riderPasses; }
void count_bridge_file(const std::string&) { ++g_bridgeFiles; }

// A case folder and a module whose proposal reader reads the product and state, and whose
// policy set-up runs scenario indexes 1 and 2 (kinds 0 and 1; kind 1 projects twice).
class CaseDriverTest : public RateTest {
protected:
    void SetUp() override {
        RateTest::SetUp();
        reset_ledger_columns();
        reset_premium_mode();
        g_riderPasses = g_bridgeFiles = 0;
        folder.prog = ProgDir;
        folder.user = UserDir;
        g_strSession = folder.session;
        g_caseDriverServices.CalcRiderPass = count_rider_pass;
        g_caseDriverServices.WriteBridgeFile = count_bridge_file;
        module.action["ReadProposalCE"] = [this] {
            read_case_product();
            AllocateLedgerColumns();
            for (int a = -1; a <= 121; ++a) FaceByAge(a) = 100000;
            CaseValues(cv::LtcAmount) = long_term_care;
            ClientData(105) = field105;
        };
        module.action["PolicyCalc"] = [] {
            g_intFirstScenario = 1;
            g_intLastScenario = 2;
            ScenarioTable(1) = 0;
            ScenarioTable(2) = 1;
            ScenarioRunCounts(0) = 1;
            ScenarioRunCounts(1) = 2;
            ScenarioRunCounts(3) = 1;
        };
        bind_product_module(&module);
    }

    // CalculateCase then WriteCaseResults, as the engine's Main runs them.
    void run() {
        folder.write_all();
        label.clear();
        testing_keys = 0;
        CalculateCase(label, testing_keys);
        WriteCaseResults(label, testing_keys);
    }
    std::string error_file() const { return FileFound(folder.error_path()) ? bytes_of(folder.error_path()) : ""; }
    ControlFileData control() const {
        ControlFileData d;
        EXPECT_EQ(read_control_data(folder.control_path(), d), 0);
        return d;
    }

    CaseFolder folder;
    RecordingProductModule module;
    std::string label;
    Integer testing_keys = 0;
    double long_term_care = 0;
    std::string field105 = "NO";
};

const Calls kUxCalls = {"ReadProposalCE",   "PolicyCalc",      "EditInitial(1)", "EditInitial(2)",
                        "ProjectScenario",  "ProjectScenario", "ProjectScenario", "EditFinal(1)",
                        "SetReportTextVariables", "ProjectScenario"};

TEST_F(CaseDriverTest, HooksAreCalledInTheirOrderAndTheResultsWritten) {
    module.action["SetReportTextVariables"] = [] {
        LedgerMatrix(*column_variable("0P"), 45) = 1234.5f;
        LedgerMatrix(*column_variable("1C"), 99) = 88000;
        LedgerMatrix(*column_variable("1P"), 45) = 11;
        LedgerMatrix(*column_variable("2P"), 45) = 22;
        CaseValues(cv::CommissionPremium) = 8;
        CaseValues(cv::GuidelineSinglePremium) = 10;
        CaseValues(cv::SevenPayPremium) = 12;
    };
    run();
    EXPECT_EQ(module.calls, kUxCalls);
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(error_file(), "");
    EXPECT_EQ(g_intProductRecord, 1);
    EXPECT_EQ(g_intStateNumber, 44);
    EXPECT_EQ(ReportText(rpt::IssueAge), "45");
    EXPECT_EQ(CaseValues(cv::IssueAge), 45);
    EXPECT_EQ(rt::RTrim(AgentData(1)), "Smith, Ann");
    EXPECT_EQ(g_intCalcPhase, 4);
    EXPECT_EQ(g_intScenarioKind, 3);

    const ControlFileData d = control();
    EXPECT_EQ(d.values(1), 1234.5);
    EXPECT_EQ(d.values(2), 100000);
    EXPECT_EQ(d.values(3), -3);  // kept as the main program sent it
    EXPECT_EQ(d.values(4), 88000);
    EXPECT_EQ(d.values(8), 8);
    EXPECT_EQ(d.values(9), 0);
    EXPECT_EQ(d.values(10), 10);
    EXPECT_EQ(d.values(12), 12);
    EXPECT_EQ(d.values(13), 11);
    EXPECT_EQ(d.values(14), 22);
    EXPECT_EQ(d.values(15), -15);
    EXPECT_EQ(g_bridgeFiles, 1);
    EXPECT_EQ(g_riderPasses, 0);
}

TEST_F(CaseDriverTest, ProductLinesDifferInTheirGuidelineTestsAndRiderPass) {
    struct Case {
        const char* product;
        const char* field105;
        double long_term_care;
        Calls calls;
        int rider_passes;
    };
    const Calls scenarios = {"ProjectScenario", "ProjectScenario", "ProjectScenario"};
    auto join = [](std::initializer_list<Calls> parts) {
        Calls all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Case cases[] = {
        {"TM", "NO", 0,
         join({{"ReadProposalCE", "PolicyCalc", "EditInitial(1)", "EditInitial(2)", "CalcBasePremium(45)"},
               scenarios, {"GuidelineMecTest(2)", "EditFinal(1)", "SetReportTextVariables", "ProjectScenario"}}),
         1},
        {"UL", "NO", 0,
         join({{"ReadProposalCE", "PolicyCalc", "EditInitial(1)", "EditInitial(2)", "GuidelineMecTest(1)"},
               scenarios, {"GuidelineMecTest(2)", "EditFinal(1)", "SetReportTextVariables", "ProjectScenario"}}),
         0},
        {"UL", "yes", 0,
         join({{"ReadProposalCE", "PolicyCalc", "EditInitial(1)", "EditInitial(2)", "GuidelineMecTest(3)"},
               scenarios, {"EditFinal(1)", "SetReportTextVariables", "ProjectScenario"}}),
         0},
        {"PL", "NO", 0,
         join({{"ReadProposalCE", "PolicyCalc", "EditInitial(1)", "EditInitial(2)", "GuidelineMecTest(1)"},
               scenarios,
               {"GuidelineMecTest(2)", "GuidelineMecTest(2)", "EditFinal(1)", "SetReportTextVariables",
                "ProjectScenario"}}),
         0},
        {"LT", "NO", 2500,
         join({{"ReadProposalCE", "PolicyCalc", "PolicyCalc", "EditInitial(1)", "EditInitial(2)",
                "GuidelineMecTest(1)"},
               scenarios, {"GuidelineMecTest(2)", "EditFinal(1)", "SetReportTextVariables", "ProjectScenario"}}),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.product << " field 105 " << c.field105);
        module.calls.clear();
        g_riderPasses = 0;
        folder.product_code = c.product;
        field105 = c.field105;
        long_term_care = c.long_term_care;
        std::vector<Integer> passes;
        module.action["PolicyCalc"] = [&, set = module.action["PolicyCalc"]] {
            passes.push_back(g_intPolicyPass);
            set();
        };
        run();
        EXPECT_EQ(module.calls, c.calls);
        EXPECT_EQ(g_riderPasses, c.rider_passes);
        if (c.long_term_care != 0) { EXPECT_EQ(passes, (std::vector<Integer>{1, 0})); }
        EXPECT_EQ(g_intEngineError, 0);
        SetUp();
    }
}

TEST_F(CaseDriverTest, FailedStepStopsTheRunWithItsLabel) {
    struct Case {
        const char* failing_call;
        const char* label;
        std::size_t calls_made;
    };
    const Case cases[] = {
        {"ReadProposalCE", "Proposal Info", 1},
        {"PolicyCalc", "Policy Calc", 2},
        {"EditInitial(1)", "EditInitial(1)", 3},
        {"EditInitial(2)", "EditInitial(1)", 4},
        {"ProjectScenario", "CV Calc 1", 5},
        {"EditFinal(1)", "Edit Final(1)", 8},
        {"SetReportTextVariables", "EditInitial(1)", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing_call);
        SetUp();
        module.calls.clear();
        module.fail.clear();
        module.fail[c.failing_call] = 1234;
        run();
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(module.calls.size(), c.calls_made);
        EXPECT_NE(error_file().find("Error 1234"), std::string::npos) << error_file();
        EXPECT_EQ(control().values(1), -1);  // the control file keeps what the main program wrote
        EXPECT_EQ(g_bridgeFiles, 0);
    }
}

// A failed step that the driver tests only later does not keep the steps up to that test
// from running: the rider pass after EditInitial(1), the base premium and guideline test
// after EditInitial(2), the second guideline test of a PL case.
TEST_F(CaseDriverTest, StepsBeforeTheNextErrorTestRunAfterAFailure) {
    struct Case {
        const char* name;
        const char* product;
        const char* failing_call;
        Calls calls;
        int rider_passes;
        const char* label;
    };
    const Case cases[] = {
        {"TM EditInitial(1)", "TM", "EditInitial(1)", {"ReadProposalCE", "PolicyCalc", "EditInitial(1)"}, 1,
         "EditInitial(1)"},
        {"TM EditInitial(2)", "TM", "EditInitial(2)",
         {"ReadProposalCE", "PolicyCalc", "EditInitial(1)", "EditInitial(2)", "CalcBasePremium(45)"}, 1,
         "EditInitial(1)"},
        {"UL EditInitial(2)", "UL", "EditInitial(2)",
         {"ReadProposalCE", "PolicyCalc", "EditInitial(1)", "EditInitial(2)", "GuidelineMecTest(1)"}, 0,
         "EditInitial(1)"},
        {"PL GuidelineMecTest(2)", "PL", "GuidelineMecTest(2)",
         {"ReadProposalCE", "PolicyCalc", "EditInitial(1)", "EditInitial(2)", "GuidelineMecTest(1)",
          "ProjectScenario", "ProjectScenario", "ProjectScenario", "GuidelineMecTest(2)", "GuidelineMecTest(2)"},
         0, "GuideMec Tamra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        module.calls.clear();
        module.fail.clear();
        folder.product_code = c.product;
        module.fail[c.failing_call] = 77;
        run();
        EXPECT_EQ(module.calls, c.calls);
        EXPECT_EQ(g_riderPasses, c.rider_passes);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(g_intEngineError, 77);
        EXPECT_EQ(g_bridgeFiles, 0);
    }
}

TEST_F(CaseDriverTest, GuidelineFailureAfterTheScenariosIsLabelled) {
    folder.product_code = "UL";
    module.fail["GuidelineMecTest(2)"] = 77;
    run();
    EXPECT_EQ(label, "GuideMec Tamra");
}

TEST_F(CaseDriverTest, MissingRiderFileStopsBeforeTheClientFile) {
    folder.write_all();
    rt::kill(folder.prog + "/RATES/Rider.dat");
    CalculateCase(label, testing_keys);
    WriteCaseResults(label, testing_keys);
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(label, "Main program");
    EXPECT_EQ(ClientData(2), "");
    EXPECT_TRUE(module.calls.empty());
    EXPECT_NE(error_file().find("(" + ProgDir + "/RATES/Rider.dat?"), std::string::npos) << error_file();
}

TEST_F(CaseDriverTest, SetUpFilesAreCheckedFirst) {
    // No control file: nothing else is read.
    folder.write_all();
    rt::kill(folder.control_path());
    CalculateCase(label, testing_keys);
    EXPECT_EQ(g_intEngineError, kErrFileMissing);
    EXPECT_EQ(label, "Control file");
    EXPECT_EQ(g_strCompanyID, "");

    SetUp();
    folder.company_version = 50;
    folder.write_all();
    CalculateCase(label, testing_keys);
    EXPECT_EQ(g_intEngineError, kErrFileVersion);
    EXPECT_EQ(label, "Company Option");

    // A company number the file does not hold.
    SetUp();
    folder.company_version = 1;
    folder.write_all();
    ControlFileData d = control();
    d.company_number = 3;
    write_control_data(folder.control_path(), d);
    CalculateCase(label, testing_keys);
    EXPECT_EQ(g_intEngineError, kErrFileShort);
    EXPECT_EQ(label, "Company Option");
}

TEST_F(CaseDriverTest, RunKindsDecideWhatIsWritten) {
    struct Case {
        Integer run_kind;
        Integer written_kind;  // 0: control file not rewritten
        int bridge_files;
    };
    const Case cases[] = {{-11, -11, 1}, {5, 5, 0}, {28, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run_kind);
        SetUp();
        folder.run_kind = c.run_kind;
        run();
        EXPECT_EQ(g_intEngineError, 0);
        const ControlFileData d = control();
        EXPECT_EQ(d.values(2), c.written_kind ? 100000 : -2);
        if (c.written_kind) { EXPECT_EQ(d.run_kind, c.written_kind); }
        EXPECT_EQ(g_bridgeFiles, c.bridge_files);
        EXPECT_EQ(testing_keys, c.run_kind == -11 ? -1 : 0);
        EXPECT_EQ(g_blnTesting, c.run_kind == -11 ? -1 : 0);
    }
}

TEST_F(CaseDriverTest, WarningIsLoggedAndTheResultsStillWritten) {
    table("[#592]\nkeys: 1, 3230,5,1, END\nrow: 00350 | 0 Premium raised to the minimum\n");
    module.fail["EditFinal(1)"] = 350;
    run();
    EXPECT_EQ(g_intEngineError, 0);
    EXPECT_EQ(error_file(), "Premium raised to the minimum\r\n");
    EXPECT_EQ(control().values(2), 100000);
}

// A bridge file the disk has no room for fails the run with a disk error naming the file (the
// fallback text, as for any number without a row); the earlier bridge file stays.
TEST_F(CaseDriverTest, ABridgeFileTheDiskRefusesFailsTheRunWithADiskError) {
    table("[#592]\nkeys: 1, 3230,5,1, END\nrow: 00057 | 1 Path/File access\n"
          "row: 00061 | 1 The outlay analysis needs a premium of 100,000 or a face of 1,000,000.\n");
    g_caseDriverServices.WriteBridgeFile = [](const std::string& path) {
        FileSizeLimit full(512);
        WriteBridgeFile(path);
    };
    rt::write_file(folder.bridge_path(), "the earlier bridge file");
    run();
    EXPECT_EQ(g_intEngineError, kErrFileWrite);
    EXPECT_EQ(error_file(), "Unknown Error 959 (" + folder.bridge_path() + "?, Device I/O error: " +
                                folder.bridge_path() + " (File too large))\r\n");
    EXPECT_EQ(bytes_of(folder.bridge_path()), "the earlier bridge file");
    for (const auto& e : std::filesystem::directory_iterator(folder.user))
        EXPECT_FALSE(e.path().filename().string().starts_with(".Control.Prt.")) << e.path();
}

TEST_F(CaseDriverTest, SolvedValuesGoBackToTheClientFileAboveCodeThree) {
    for (Integer code : {3, 4}) {
        SetUp();
        folder.client_update_code = code;
        run();
        const bool updated = !module.calls.empty() && module.calls.back() == "UpdateClientFile";
        EXPECT_EQ(updated, code > 3) << code;
    }
}

// The bridge file is written after a client update that failed; the failure is logged once,
// so the run does not pass for a success.
TEST_F(CaseDriverTest, AFailedClientUpdateStillWritesTheBridgeFileAndIsLogged) {
    table("[#592]\nkeys: 1, 3230,5,1, END\nrow: 00077 | 1 The client file was not updated\n");
    folder.client_update_code = 4;
    module.fail["UpdateClientFile"] = 77;
    run();
    EXPECT_EQ(g_bridgeFiles, 1);
    EXPECT_EQ(control().values(2), 100000);  // the control file was written before
    EXPECT_EQ(error_file(), "The client file was not updated\r\n");
    EXPECT_EQ(g_intEngineError, 77);
}

TEST_F(CaseDriverTest, ScenarioRunsFollowTheRunCountTable) {
    module.action["PolicyCalc"] = [] {
        g_intFirstScenario = 1;
        g_intLastScenario = 3;
        ScenarioTable(1) = -1;  // skipped
        ScenarioTable(2) = 4;   // no runs
        ScenarioTable(3) = 2;   // alternate years and rate first, then the normal ones
        ScenarioRunCounts(2) = 2;
        g_intAlternateProjectionYears = 10;
        g_sngAlternateRateAdjust = 0.01f;
    };
    std::vector<std::pair<Integer, Single>> seen;
    module.action["ProjectScenario"] = [&] { seen.emplace_back(g_intProjectionYears, g_sngScenarioRateAdjust); };
    run();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(Integer{10}, 0.01f));
    EXPECT_EQ(seen[1], std::make_pair(Integer{55}, 0.f));
    EXPECT_EQ(g_intProjectionYears, 55);
    EXPECT_EQ(g_sngScenarioRateAdjust, 0);
}

TEST_F(CaseDriverTest, ResultNumbersByProductAndCarrier) {
    struct Case {
        const char* product;
        const char* company;
        const char* series;
        double premium;  // control number 1
    };
    const Case cases[] = {
        {"UX", "LARKSPUR", "FLX", 1234.5},  // the 0P column at the report age
        {"UL", "LARKSPUR", "FLX", 300},     // the module's annual premium
        {"TM", "GALVERN", "FLX", 3600},     // times the payments of the monthly mode
        {"UX", "GALVERN", "SPV", 750},      // the lump sums
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.product << " " << c.company << " " << c.series);
        SetUp();
        folder.product_code = c.product;
        folder.company_code = c.company;
        folder.plan_series = c.series;
        module.action["SetReportTextVariables"] = [] {
            LedgerMatrix(*column_variable("0P"), 45) = 1234.5f;
            CaseValues(cv::ModalPremium) = 300;
            g_intModeIndex = 4;
            ComponentAmounts(0) = 500;
            ComponentAmounts(3) = 250;
        };
        module.action["EditInitial(2)"] = [] {
            ComponentAmounts(0) = 500;
            ComponentAmounts(3) = 250;
        };
        run();
        EXPECT_EQ(control().values(1), c.premium);
    }
}

TEST_F(CaseDriverTest, AnnuityResultsAtTheClientsAges) {
    folder.product_code = "AN";
    module.action["SetReportTextVariables"] = [] {
        ClientData(58) = "50";  // above the issue age: the 1C value at age 49
        ClientData(59) = "45";  // not above it: the main program's number stays
        ClientData(60) = "150";  // past the ledger's last age: nothing there to read, 0
        for (int a = 0; a <= 99; ++a) LedgerMatrix(*column_variable("1C"), a) = static_cast<Single>(a * 10);
    };
    run();
    const ControlFileData d = control();
    EXPECT_EQ(d.values(4), 490);
    EXPECT_EQ(d.values(5), -5);
    EXPECT_EQ(d.values(6), 0);
}

TEST_F(CaseDriverTest, AReportAgePastTheLedgerReadsZero) {
    // Issue age 45 and 77 years in force: age 122 lies past every age array.
    module.action["SetReportTextVariables"] = [] { g_intStartDuration = 77; };
    run();
    EXPECT_EQ(error_file(), "");
    EXPECT_EQ(control().values(1), 0);
    EXPECT_EQ(control().values(2), 0);
}

TEST_F(CaseDriverTest, TesterChoosesTheNextScenarioInThePreview) {
    folder.run_kind = -11;
    module.action["PolicyCalc"] = [] {
        g_intFirstScenario = 1;
        g_intLastScenario = 3;
        g_intTestScenario = 1;
        ScenarioRunCounts(0) = 1;
        ScenarioRunCounts(3) = 1;
    };
    std::vector<Integer> indexes;
    module.action["ProjectScenario"] = [&] {
        indexes.push_back(g_intScenarioIndex);
        if (indexes.size() == 2) g_intTestScenario = 1;  // the tester goes back to scenario 1
    };
    run();
    // The last projection is the final run, after the loop.
    EXPECT_EQ(indexes, (std::vector<Integer>{1, 2, 1, 2, 3, 4}));
    EXPECT_EQ(control().run_kind, -11);
}

TEST(SessionName, TakenFromTheCommandLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "Control"},
        {"NOAGENT", "Control"},
        {"SessionID=abc", "abc"},
        {"sessionid=Case_7", "Case_7"},
        {"SESSIONID=abcdefghijk", "abcdefgh"},
        {"HOME SessionID=x-1", "x-1"},
        // Eight characters as typed, trailing blanks removed: words after the name are taken in.
        {"SessionID=ab   ", "ab"},
        {"SessionID=ab cd", "ab cd"},
        {"X SESSIONID=Q1 NOAGENT", "Q1 NOAGE"},
    };
    for (const auto& [line, session] : cases) EXPECT_EQ(session_from_command_line(line), session) << line;
}

}  // namespace
}  // namespace engine::testing
