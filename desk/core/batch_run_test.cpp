/*
 * Drives the batch with scripted hooks in place of the window and the engine, and judges it by the
 * lines left in the batch log. A test writes an interchange file through the fixture, puts lambdas
 * into g_batchHooks and calls RunBatch or the start-up hook. The lambdas read the client the batch
 * has just put into the shared arrays, and a failure travels back through g_intRunFailed or as an
 * exception. The hooks and the run request are globals, so a test that runs several batches resets
 * what the previous one left.
 */
#include "desk/core/batch_run.h"

#include <new>

#include "desk/core/engine_runs.h"
#include "desk/core/interchange_test_fixture.h"
#include "engine/framework/core/control_slots.h"
#include "engine/framework/core/testing_options.h"
#include "runtime/strings.h"

namespace desk {
namespace {

// A request entry that records what it was asked and fails for the clients named.
struct ScriptedRequests {
    // Matched exactly against field 1 of the client in memory, so the names must be spelled as the
    // fixture writes them: Client1, Client2 and so on.
    std::vector<std::string> failing;
    std::vector<std::string> seen;  // client name, suffix, print flag
    void install() {
        // The lambda keeps a pointer to this object inside a global hook, so the object must
        // outlive the run; the fixture holds it as a member for that reason.
        g_batchHooks.calc_policy = [this](rt::Integer& action) {
            // PDF is the one action asked for with 96; FILE, VIEW and EDIT arrive as 7 like PRINT.
            EXPECT_EQ(action, g_intInterchangeAction == kBatchPdf ? 96 : 7);
            EXPECT_TRUE(g_blnBatchRunning);
            // The second of several printed clients is recorded as "Client2|02|-1", a lone viewed
            // one as "Client1||0".
            seen.push_back(g_aryData(1) + "|" + g_udtInterchangeRun.client_suffix + "|" +
                           std::to_string(g_udtRunRequest.print_flag));
            // The flag is raised for a match and left alone otherwise, so a success after a
            // failing client depends on the batch having cleared it.
            for (const std::string& name : failing)
                if (name == g_aryData(1)) g_intRunFailed = -1;
        };
    }
};

class BatchRunTest : public testing::InterchangeTestBase {
protected:
    // `more` follows the action line directly, so each line in it must bring its own line end.
    void read(const std::string& action, int clients, const std::string& more = "") {
        read_batch_file("Action=" + action + "\r\n" + more, clients);
    }

    // Lets one test run several batches and compare the log with the lines of the latest one
    // alone.
    void fresh_log() {
        if (rt::file_exists(batch_log_path())) rt::kill(batch_log_path());
        reset_batch_log();
    }

    ScriptedRequests requests;
};

// The failing client stands in the middle: Client3 must still be run, and its good result shows
// that the failure of Client2 was not carried over.
TEST_F(BatchRunTest, EachClientIsRunInOrderWithItsBridgeSuffixAndLogged) {
    read("PRINT", 3);
    requests.failing = {"Client2"};
    requests.install();
    RunBatch();
    EXPECT_EQ(requests.seen, (std::vector<std::string>{"Client1|01|-1", "Client2|02|-1", "Client3|03|-1"}));
    EXPECT_EQ(batch_lines(), (std::vector<std::string>{"'Client1' - ledger printed.",
                                                       "'Client2' - **ERROR** - ledger NOT printed.",
                                                       "'Client3' - ledger printed."}));
}

// An unattended batch never waits without limit for an engine; a time-out the file names
// is kept.
TEST_F(BatchRunTest, EveryEngineRunHasATimeOut) {
    for (const auto& [line, expected] : {std::pair{std::string(), kDefaultBatchTimeout},
                                         std::pair{std::string("CalculationTimeout=90\r\n"), rt::Integer{90}}}) {
        SCOPED_TRACE(line);
        // Zeroed on each pass, so that the 90 or the default seen in the hook must come from the
        // batch and not from the pass before.
        g_intCalculationTimeout = 0;
        read("PRINT", 1, line);
        // Stays -1 if the request entry is not reached, which keeps a skipped run from passing as
        // a run without a limit.
        rt::Integer seen = -1;
        g_batchHooks.calc_policy = [&seen](rt::Integer&) { seen = g_intCalculationTimeout; };
        RunBatch();
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(BatchRunTest, TheActionNamesTheResultAndAloneClientHasNoSuffix) {
    struct Case {
        const char* action;
        const char* line;
        const char* seen;
    };
    const Case cases[] = {
        {"FILE", "'Client1' - ledger printed to file.", "Client1||-1"},
        {"VIEW", "'Client1' - ledger viewed.", "Client1||0"},
        {"PDF", "'Client1' - ledger printed.", "Client1||-1"},
        {"EDIT", "'Client1' - ledger printed.", "Client1||-1"},
    };
    for (const Case& c : cases) {
        fresh_log();
        // Cleared so that a -1 seen by the hook was set for this case; VIEW expects 0 and would
        // otherwise inherit the -1 of FILE.
        g_udtRunRequest.print_flag = 0;
        requests.seen.clear();
        requests.install();
        read(c.action, 1);
        RunBatch();
        EXPECT_EQ(batch_lines(), std::vector<std::string>{c.line}) << c.action;
        EXPECT_EQ(requests.seen, std::vector<std::string>{c.seen}) << c.action;
    }
    EXPECT_TRUE(g_blnTestOptions);  // set by FILE
}

TEST_F(BatchRunTest, ABatchPrintedToFileSendsItsLedgersToTheDiskFile) {
    engine::TestingOptionsRecord saved;  // the user's own choice: the printer
    saved.stamp_header();
    saved.set_integer(6, 0);
    saved.set_text(kTestingDiskFile, kTestingDiskFileWidth, "Mine.txt");
    rt::write_file(UserDir + "/Testing.cfg", saved.bytes());
    read("FILE", 1);
    std::vector<std::string> seen;
    // The options are read inside the hook because the switch to the disk file has to hold during
    // the run: printer option 1, Disk.asc and append -1, while the file on disk still says
    // Mine.txt.
    g_batchHooks.calc_policy = [&seen](rt::Integer&) {
        const engine::TestingOptionsRecord options = read_testing_options();
        seen.push_back(std::to_string(options.PrinterOptions()) + "|" +
                       rt::Trim(options.text_at(kTestingDiskFile, kTestingDiskFileWidth)) + "|" +
                       std::to_string(options.PrintAppend()));
    };
    RunBatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"1|Disk.asc|-1"}));
    EXPECT_EQ(rt::read_file(UserDir + "/Testing.cfg"), saved.bytes());  // the saved options stay the user's
}

TEST_F(BatchRunTest, AViewedLedgerIsWaitedForAndGuidelinesNeedNoRun) {
    read("VIEW", 1);
    requests.install();
    int open_checks = 0, events = 0;
    // Answers open twice and closed on the third check, so a batch that waits properly makes three
    // checks with two rounds of events between them.
    g_batchHooks.ledger_window_open = [&] { return ++open_checks <= 2; };
    g_batchHooks.do_events = [&] { ++events; };
    RunBatch();
    EXPECT_EQ(open_checks, 3);
    EXPECT_EQ(events, 2);

    fresh_log();
    read("GUIDELINES", 1);
    requests.seen.clear();
    int guidelines = 0;
    // The scripted request entry is still installed here, so an empty `seen` proves that
    // GUIDELINES went to this hook instead.
    g_batchHooks.show_premiums_or_guidelines = [&] { ++guidelines; };
    RunBatch();
    EXPECT_EQ(guidelines, 1);
    EXPECT_TRUE(requests.seen.empty());
    EXPECT_EQ(batch_lines(), std::vector<std::string>{"'Client1' - ledger printed."});
}

TEST_F(BatchRunTest, NoActionRunsNothingAndAnXmlRefusalIsNoted) {
    read("NONE", 2);
    requests.install();
    RunBatch();
    EXPECT_TRUE(requests.seen.empty());
    EXPECT_TRUE(batch_lines().empty());

    fresh_log();
    read("XML", 1);
    // The refusal text is placed before the run; its presence turns the result into NOT printed,
    // though without the **ERROR** mark that a failed run gets.
    g_aryControlText.redim(1, 25);
    g_aryControlText(engine::ctl_text::XmlExportFailure) = "template missing";
    RunBatch();
    EXPECT_EQ(batch_lines(), std::vector<std::string>{"'Client1' - ledger NOT printed."});
}

// Without an engine installation the run driver fails the bridge run; the batch goes on
// and says so, and the client's own file is not used for the bridge run.
TEST_F(BatchRunTest, AFailedBridgeRunIsAnErrorLineAndTheBatchGoesOn) {
    // With the action NONE no ledger is run, so the result lines come from the bridge step alone.
    read("NONE", 2, "CreateBridge=YES\r\n");
    install_batch_hooks();
    RunBatch();
    const std::vector<std::string> lines = batch_lines();
    // The failing run may log messages of its own, so the count is a lower limit, the last line is
    // fixed and the line of Client1 is searched for.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "'Client2' - **ERROR** - 'Bridge.02' file NOT created.");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "'Client1' - **ERROR** - 'Bridge.01' file NOT created."),
              lines.end());
    // Left above zero, it would send later loads and saves in mode 0 to TEMPPROP.DAT instead of
    // the client's own file.
    EXPECT_EQ(g_intTempClient, 0);
}

TEST_F(BatchRunTest, TheStartUpBatchWritesMessagesIntoTheLog) {
    read("PDF", 1);
    install_batch_hooks();
    // Goes through the start-up hook rather than RunBatch, since that is the road on which
    // messages are logged instead of shown.
    g_startupHooks.run_batch();
    EXPECT_EQ(batch_lines(),
              (std::vector<std::string>{
                  "'Client1' - **ERROR** - Unable to call edit module Could not create 'KESTBALLARKSPURedit.clsedit",
                  "'Client1' - **ERROR** - ledger NOT printed."}));
}

TEST_F(BatchRunTest, ARunTimeErrorFailsItsRequestAndTheBatchGoesOn) {
    read("PRINT", 2);
    // The hook leaves g_intRunFailed alone; the raised error by itself must produce both the error
    // line and the NOT printed line.
    g_batchHooks.calc_policy = [](rt::Integer&) {
        if (g_aryData(1) == "Client1") rt::raise(75, "PrepareRunFiles", "Path/File access error");
    };
    RunBatch();
    EXPECT_EQ(batch_lines(), (std::vector<std::string>{
                                 "'Client1' - **ERROR** - Run-time error '75': Path/File access error",
                                 "'Client1' - **ERROR** - ledger NOT printed.", "'Client2' - ledger printed."}));
}

// An allocation the system refuses, in a client's run or between its steps, fails that
// client alone, noted as Out of memory; the batch goes on.
TEST_F(BatchRunTest, AnExhaustedAllocationFailsItsClientAndTheBatchGoesOn) {
    read("PRINT", 3);
    // std::bad_alloc is not an rt::Error, so a handler for run-time errors alone would let it end
    // the batch.
    g_batchHooks.calc_policy = [](rt::Integer&) {
        if (g_aryData(1) == "Client1") throw std::bad_alloc();
    };
    // Client2 fails after its request has returned, while the batch checks for an open ledger, so
    // it gets the error line but no ledger result.
    g_batchHooks.ledger_window_open = [] {
        if (g_aryData(1) == "Client2") throw std::bad_alloc();
        return false;
    };
    RunBatch();
    const std::vector<std::string> lines = batch_lines();
    std::vector<std::string> results;
    for (const std::string& line : lines)
        if (line.find("Out of memory") != std::string::npos || line.find("ledger") != std::string::npos)
            results.push_back(line);
    EXPECT_EQ(results, (std::vector<std::string>{"'Client1' - **ERROR** - Run-time error '7': Out of memory",
                                                 "'Client1' - **ERROR** - ledger NOT printed.",
                                                 "'Client2' - **ERROR** - Run-time error '7': Out of memory",
                                                 "'Client3' - ledger printed."}))
        << rt::Join(lines, "\n");
    // Counts clients and not lines: Client1 wrote two error lines and Client2 one, which makes 2.
    EXPECT_EQ(g_intBatchFailures, 2);
}

// A damaged client file, or one with more fields than a client has, is never run (a run
// would save the client in memory over it).
TEST_F(BatchRunTest, AClientWhoseFileCannotBeReadOrIsRefusedIsLoggedAndSkipped) {
    read("PRINT", 3);
    // The header promises 999 fields and 22 columns, but the data stops after one field.
    const std::string damaged = "999,22\r\n\"Client1\",";  // ends early
    std::string too_many = "1000,0\r\n";
    // One field more than the 999 a client has, which is the smallest count that is refused.
    for (int i = 1; i <= 1000; ++i) too_many += "\"Client2\",";
    rt::write_file(client_file_path(1), damaged);
    rt::write_file(client_file_path(2), too_many);
    requests.install();
    RunBatch();
    EXPECT_EQ(requests.seen, (std::vector<std::string>{"Client3|03|-1"}));
    // Loading raises 62 for the damaged file and 9 for the oversized one. The carriage returns
    // inside the second message appear as blanks, which keeps the entry on one log line. Neither
    // client gets a ledger result, as no run was tried.
    EXPECT_EQ(batch_lines(),
              (std::vector<std::string>{
                  "'Client1' - **ERROR** - Run-time error '62': " + rt::resolve_path(client_file_path(1)) + ": the client file is damaged.",
                  "'Client2' - **ERROR** - Run-time error '9': The current client file '" + rt::resolve_path(client_file_path(2)) +
                      "' is larger than what is supported by this version of Alma. This client cannot be run.",
                  "'Client3' - ledger printed."}));
    EXPECT_EQ(rt::read_file(client_file_path(1)), damaged);
    EXPECT_EQ(rt::read_file(client_file_path(2)), too_many);
}

TEST(LedgerResult, NamesWhatWasDone) {
    // The action picks the wording and the flag adds NOT after "ledger"; a PDF reads as printed,
    // like a print.
    EXPECT_EQ(ledger_result_text(kBatchView, true), "ledger viewed.");
    EXPECT_EQ(ledger_result_text(kBatchFile, false), "ledger NOT printed to file.");
    EXPECT_EQ(ledger_result_text(kBatchPdf, true), "ledger printed.");
}

}  // namespace
}  // namespace desk
