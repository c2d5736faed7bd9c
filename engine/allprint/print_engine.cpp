#include "engine/allprint/print_engine.h"

#include <cstdio>
#include <exception>

#include "engine/allprint/print_run.h"
#include "engine/allprint/print_run_setup.h"
#include "engine/allprint/report_generation.h"
#include "engine/allprint/report_lists.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_folders.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/engine_startup.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/session_lock.h"
#include "engine/framework/reports/report_state.h"
#include "libs/pdf/merge/cls_merge.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"

namespace engine {
namespace {

std::string command_line(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

// A fault no step reported: the main program must still find a failed run.
void log_stop(const char* what) {
    std::fprintf(stderr, "Print engine stopped: %s\n", what);
    try {
        rt::SeqOutput file(session_file(".ERR"), rt::SeqMode::append);
        file.raw(std::string("Print engine stopped: ") + what + "\r\n");
        file.close();
    } catch (...) {
        // The error stream already has it.
    }
}

void install_services() {
    install_field_code_services();
    install_fund_field_service();
    install_report_lists();
    KestBMSMergePDF::RegisterClasses();
}

// The run kind is taken once: the called routines may change it.
void dispatch(Integer run_kind) {
    switch (run_kind) {
    case 1:
        GenerateReports();  // the preview window shows them when one is installed
        g_intCancelPrint = 0;
        break;
    case 2:
    case 98:
        g_intRunKind = 2;
        ComposeMode = kComposeOutput;
        GenerateReports();
        break;
    case 96:
    case 97:
        ComposeMode = kComposeOutput;
        GenerateReports();
        break;
    default:
        // Companion programs (3 to 30) and presentations (99) read the report definitions only.
        if ((run_kind >= 3 && run_kind <= 30 && run_kind != 5 && run_kind != 17) || run_kind == 99)
            GenerateReports();
        break;
    }
}

}  // namespace

void PrintEngineMain() {
    PrintModeSetup();
    if (g_intEngineError > 0) return LogError("");
    dispatch(g_intRunKind);
    if (g_intEngineError > 0) LogError("");
}

int RunPrintEngine(int argc, char** argv) {
    g_strCommandLine = command_line(argc, argv);
    if (ProgDir.empty()) SetPaths();
    const std::string session = session_from_command_line(g_strCommandLine);
    if (!rt::is_safe_name(session)) {
        std::fprintf(stderr, "Session name \"%s\" refused: letters, digits, _ and - only.\n", session.c_str());
        return kExitBadSession;
    }
    g_strSession = session;
    SessionLock lock;
    if (lock.acquire(UserDir, session) == SessionLock::Result::busy) {
        std::fprintf(stderr, "Session %s is already being printed.\n", session.c_str());
        return kExitSessionBusy;
    }
    install_services();
    try {
        PrintEngineMain();
        return g_intEngineError > 0 ? kExitCaseFailed : kExitCaseRan;
    } catch (const std::exception& e) {
        log_stop(e.what());
    } catch (...) {
        log_stop("unknown fault");
    }
    return kExitStopped;
}

}  // namespace engine
