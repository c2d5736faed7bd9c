#include "desk/core/batch_run.h"

#include <new>
#include <string>

#include "desk/core/batch_folder.h"
#include "desk/core/batch_lanes.h"
#include "desk/core/batch_log.h"
#include "desk/core/batch_pdf.h"
#include "desk/core/client_database.h"
#include "desk/core/company_rules.h"
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/engine_runs.h"
#include "desk/core/interchange_file.h"
#include "desk/core/program_startup.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/control_slots.h"
#include "platform/message_box.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

rt::Integer g_intRunFailed = 0;
rt::Integer g_intBatchFailures = 0;
BatchHooks g_batchHooks;

namespace {

void run_hook(const std::function<void()>& hook) {
    if (hook) hook();
}

// A run-time error ends the request it happened in, not the batch: it is noted for the
// client and the request counts as failed. So does an allocation the system refused.
// fault: the error ended the process, and the log held nothing for the clients after it.
bool guarded(const std::function<void()>& step) {
    std::string text;
    try {
        step();
        return true;
    } catch (const rt::Error& e) {
        text = run_time_error_text(e);
    } catch (const std::bad_alloc&) {
        text = out_of_memory_text();
    }
    WriteBatchLog(-1, kLogClient, text);
    return false;
}

// The main window's request entry, or the run driver directly when there is no window.
// here: the batch runs without windows (AlmaDesk links no Qt); the run driver takes the
// request as the window's CalcPolicy hands it on. No window keeps the insured's age on this
// road: the concept set-ups take it as it stands (0).
void request(rt::Integer action) {
    if (g_batchHooks.calc_policy) {
        g_batchHooks.calc_policy(action);
        return;
    }
    rt::Integer failed = 0;
    rt::Integer save_mode = 5;
    RunIllustration(action, failed, save_mode, 0, 0, 0);
    if (failed == -1) g_intRunFailed = -1;
}

// The run's error number is that of a run-time error it raised (the run driver traps none):
// guarded notes it, and the line says NOT.
void create_bridge() {
    rt::Integer failed = 0;
    if (!guarded([&] { CreatePresentationBridge(failed); })) failed = -1;
    std::string text = "'" + g_strBridgePrefix + g_udtInterchangeRun.client_suffix + "' file" +
                       (failed == -1 ? " NOT " : " ") + "created.";
    if (failed == -1) ++g_intBatchFailures;
    WriteBatchLog(failed, kLogClient, text);
}

// The guideline step without a window: the premiums view's own calculation, whose guideline
// premiums the control file then holds. here: AlmaDesk has no window to show them in, so no
// grid and no guideline message show them; the plans the view refuses are passed over as
// the window passes them.
void show_guidelines_without_window() {
    const std::string plan = rt::UCase(g_aryData(cf::PlanType));
    if (!g_features.premiums_view) return;
    if (g_strCompanyID == "RODEVO" && plan == "FIXED ANNUITY DEFERRED") {
        plat::MsgBox("Premiums (F8) functionality not available on " + g_aryData(cf::PlanType) + " plan.",
                     plat::vbExclamation);
        return;
    }
    if (plan == "DI" || plan == "DI/LTC") return;
    rt::Integer action = kActionCalculate, failed = 0, save_mode = 0;
    RunIllustration(action, failed, save_mode, 0, 0, 0);
    if (failed == -1) {
        g_intRunFailed = -1;
        return;
    }
    LoadControlFile(ControlEngineKind() == "WIN4" ? -1 : 0);
}

// `into_document`: the client's pages go into a part of a document made when the batch ends,
// and its result waits for it.
// here: no View Ledger window opens on the batch road, so no copy of the print flag is kept
// for its print command.
void run_action(rt::Integer action, bool into_document = false) {
    if (action != kBatchView) g_udtRunRequest.print_flag = -1;
    g_intRunFailed = 0;
    if (action == kBatchFile) g_blnTestOptions = g_blnBatchToDiskFile = true;
    if (action == kBatchGuidelines) {
        if (g_batchHooks.show_premiums_or_guidelines) g_batchHooks.show_premiums_or_guidelines();
        else if (!guarded(show_guidelines_without_window)) g_intRunFailed = -1;
    } else {
        // fault: a PDF went in as a view or print request, and on a machine without a printer
        // the printer check failed every client; it goes in as the PDF request that it becomes
        // anyway.
        if (!guarded([&] { request(action == kBatchPdf ? kActionPdf : kActionViewOrPrint); })) g_intRunFailed = -1;
    }
    while (g_batchHooks.ledger_window_open && g_batchHooks.ledger_window_open()) run_hook(g_batchHooks.do_events);
    const bool xml_refused = action == kBatchXml && g_aryControlText.allocated() &&
                             g_aryControlText.ubound() >= engine::ctl_text::XmlExportFailure &&
                             !g_aryControlText(engine::ctl_text::XmlExportFailure).empty();
    const bool done = g_intRunFailed != -1 && !xml_refused;
    if (!done) ++g_intBatchFailures;
    if (done && into_document && batch_log_held()) return WriteBatchLogPending();
    std::string text = ledger_result_text(action, done);
    WriteBatchLog(g_intRunFailed, kLogClient, text);
}

// No window shows while the start-up batch runs: a message goes to the batch log as an error
// line of the client in memory and takes its default answer.
class BatchLogMessages : public plat::HeadlessMessageHandler {
public:
    int msg_box(const std::string& prompt, int style, const std::string&) override {
        std::string text = prompt;
        WriteBatchLog(-1, kLogClient, text, true);
        return plat::msgbox_default_answer(style);
    }
};

// The name a batch position's client has in the index, or its file's when it has none.
std::string batch_client_name(rt::Integer number) {
    const bool listed = number >= 1 && number <= g_intClientCount;
    return listed ? g_aryClientNames(number) : client_file_path(number);
}

// A client whose file cannot be read is noted under its own name and not run: the client
// in memory is still the one before it. fault: the run-time error of a damaged file ended the
// batch, with no line for this client or those after it.
bool load_batch_client() {
    try {
        rt::Integer mode = 0;
        LoadClientFile(mode);
        return true;
    } catch (const rt::Error& e) {
        write_batch_log_line(batch_client_name(g_intCurrentClient), true, run_time_error_text(e));
    } catch (const std::bad_alloc&) {
        // fault: a client file too large for the memory ended the batch on an abort, its log empty.
        write_batch_log_line(batch_client_name(g_intCurrentClient), true, out_of_memory_text());
    }
    ++g_intBatchFailures;
    return false;
}

// The client at a batch position: its bridge file and the batch action, its pages into its
// own part of the batch's PDF.
void run_batch_client_steps(rt::Integer i, const BatchPdf& pdf) {
    g_udtInterchangeRun.client_suffix = g_intBatchCount > 1 ? rt::Format(rt::Long{i}, "00") : "";
    g_intCurrentClient = g_aryBatchClients(i);
    if (!load_batch_client()) return;
    if (g_blnCreateBridge) create_bridge();
    if (g_intInterchangeAction <= 0) return;
    if (!pdf.in_parts()) return run_action(g_intInterchangeAction);
    const std::string output = g_udtInterchangeRun.output_file;
    g_udtInterchangeRun.output_file = pdf.part(i);
    run_action(g_intInterchangeAction, true);
    g_udtInterchangeRun.output_file = output;
}

// Whatever fails between the steps (the log's own line, an allocation) ends this client's
// turn, noted under its name, and the batch goes on with the next. fault: it ended the batch.
void run_batch_client(rt::Integer i, const BatchPdf& pdf) {
    const std::string output = g_udtInterchangeRun.output_file;
    std::string text;
    try {
        return run_batch_client_steps(i, pdf);
    } catch (const rt::Error& e) {
        text = run_time_error_text(e);
    } catch (const std::bad_alloc&) {
        text = out_of_memory_text();
    }
    g_udtInterchangeRun.output_file = output;
    write_batch_log_line(batch_client_name(g_aryBatchClients(i)), true, text);
    ++g_intBatchFailures;
}

// Clients run side by side where each one's files come out as in a run one after the other:
// a batch with no window, run by this suite's engines, that writes bridge files or one PDF.
// Testing options may have the engines append traces to files the lanes would share.
bool side_by_side(const BatchPdf& pdf) {
    const bool watched = g_batchHooks.calc_policy || g_batchHooks.show_premiums_or_guidelines ||
                         g_batchHooks.ledger_window_open || g_intStartMode == 2;
    const bool testing = g_blnTestOptions || rt::file_exists(UserDir + "\\Testing.cfg");
    const bool own_engines = ControlEngineKind() == "WIN3";
    const rt::Integer action = g_intInterchangeAction;
    const bool files_apart = (action == kBatchPdf && pdf.in_parts()) || (action <= 0 && g_blnCreateBridge);
    return !watched && !testing && own_engines && files_apart && g_intBatchCount > 1;
}

// What a batch's runs count on, set before its first client runs, in the lanes as in the
// workbench.
void set_up_batch_runs() {
    g_blnBatchRunning = true;
    // fault: nobody watches a batch, and an engine that hung held up the clients after it for
    // ever: a batch whose file gives no time-out waits kDefaultBatchTimeout seconds.
    if (g_intCalculationTimeout <= 0) g_intCalculationTimeout = kDefaultBatchTimeout;
}

// A batch whose lanes started while its clients were still being added: a file whose settings
// all come first (interchange_file.h), whose batch would run side by side once read.
struct EarlyBatch {
    std::unique_ptr<BatchPdf> pdf = std::make_unique<BatchPdf>();
    std::unique_ptr<BatchLanes> lanes;
    rt::Integer sent = 0;  // positions handed to the lanes
};
std::unique_ptr<EarlyBatch> g_earlyBatch;

bool batch_will_run() {
    return g_intInterchangeAction != 0 && g_intStartMode != 2 && g_strOLifeFolder.empty() && g_startupHooks.run_batch;
}

// With two clients added the batch is known to have lanes; each client added sends the one
// before it, the last being kept for the workbench, which runs it after the others.
void client_added(rt::Integer position, rt::Integer named) {
    const int lanes = batch_lane_count(named);
    if (position == 2 && !g_earlyBatch && lanes > 1 && batch_will_run()) {
        auto early = std::make_unique<EarlyBatch>();
        if (side_by_side(*early->pdf)) {
            const BatchPdf& pdf = *early->pdf;
            early->lanes = std::make_unique<BatchLanes>(lanes, [&pdf](rt::Integer i) {
                plat::set_message_handler(batch_log_messages());
                set_up_batch_runs();
                run_batch_client(i, pdf);
            });
            g_earlyBatch = std::move(early);
        }
    }
    if (!g_earlyBatch) return;
    for (; g_earlyBatch->sent < position - 1; ++g_earlyBatch->sent) g_earlyBatch->lanes->send(g_earlyBatch->sent + 1);
}

}  // namespace

void CreatePresentationBridge(rt::Integer& failed) {
    if (g_intTempClient == 0) g_intTempClient = 1000;
    // The copy's marker goes however the run ends.
    struct TempClient {
        ~TempClient() { g_intTempClient = 0; }
    } copy;
    rt::Integer action = kActionBridge;
    rt::Integer save_mode = 0;
    RunIllustration(action, failed, save_mode, 0, 0, 0);
}

std::string ledger_result_text(rt::Integer action, bool done) {
    const char* what = action == kBatchView ? "viewed" : action == kBatchFile ? "printed to file" : "printed";
    return std::string("ledger") + (done ? " " : " NOT ") + what + ".";
}

void RunBatch() {
    // The folder the start's interchange read holds stays held until the process ends: the
    // start removes the batch's calculation copies after it (a web session's batch works on
    // files of its own).
    const bool shared = g_intStartMode != 2;
    if (shared && !hold_batch_folder()) {
        const std::string why = batch_folder_busy_text();
        for (rt::Integer i = 1; i <= g_intBatchCount; ++i)
            write_batch_log_line(batch_client_name(g_aryBatchClients(i)), true, "client NOT run: " + why + ".");
        g_intBatchFailures += g_intBatchCount;
        return;
    }
    run_hook(g_batchHooks.hide_main_window);
    set_up_batch_runs();
    const std::unique_ptr<EarlyBatch> early = std::move(g_earlyBatch);
    std::unique_ptr<BatchPdf> own = early ? nullptr : std::make_unique<BatchPdf>();
    BatchPdf& pdf = early ? *early->pdf : *own;
    // However the batch ends, its held log is written while the program still runs.
    struct LogWritten {
        const BatchPdf& pdf;
        ~LogWritten() {
            try {
                pdf.release_log();
            } catch (const rt::Error&) {
            }
        }
    } log_written{pdf};
    const auto run_client = [&pdf](rt::Integer i) { run_batch_client(i, pdf); };
    const auto before_rerun = [&pdf](rt::Integer i) { pdf.drop_part(i); };
    if (early) {
        for (; early->sent < g_intBatchCount - 1; ++early->sent) early->lanes->send(early->sent + 1);
        early->lanes->finish(g_intBatchCount, before_rerun);
    } else if (const int lanes = side_by_side(pdf) ? batch_lane_count(g_intBatchCount) : 1; lanes > 1) {
        run_batch_in_lanes(g_intBatchCount, lanes, run_client, before_rerun);
    } else {
        for (rt::Integer i = 1; i <= g_intBatchCount; ++i) run_client(i);
    }
    try {
        pdf.assemble(g_intBatchCount);
    } catch (const rt::Error& e) {
        std::string text = run_time_error_text(e);
        WriteBatchLog(-1, kLogClient, text);
    }
}

int batch_exit_status() { return g_intBatchFailures > 0 ? kBatchClientsFailed : 0; }

std::shared_ptr<plat::MessageHandler> batch_log_messages() { return std::make_shared<BatchLogMessages>(); }

void install_batch_hooks() {
    g_startupHooks.read_interchange = [] {
        std::string mode = "READ";
        ReadWriteInterchange(mode);
    };
    g_startupHooks.save_interchange = [] {
        std::string mode = "SAVE";
        ReadWriteInterchange(mode);
    };
    g_startupHooks.run_batch = [] {
        plat::set_message_handler(batch_log_messages());
        RunBatch();
    };
    // fault: a batch's messages before its run (a client index too large, a client file that
    // cannot be read, a disk error) waited on a box nobody watches, with a display too, and
    // the batch never ended for its caller: they go to its log, each taking its default answer.
    g_startupHooks.prepare_batch = [] {
        if (interchange_asks_for_batch()) plat::set_message_handler(batch_log_messages());
    };
    g_clientAddedToBatch = client_added;
    g_runDriverHooks.write_batch_log = [](const std::string& message) {
        std::string text = message;
        WriteBatchLog(-1, kLogClient, text, true);
    };
}

void reset_batch_run() {
    reset_batch_folder();
    g_intRunFailed = 0;
    g_intBatchFailures = 0;
    g_batchHooks = {};
    g_earlyBatch.reset();
    g_clientAddedToBatch = nullptr;
}

}  // namespace desk
