#include "engine/framework/core/engine_startup.h"

#include <cstdio>
#include <exception>

#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/case_driver.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_folders.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/ledger_totals.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/report_texts.h"
#include "engine/framework/core/rider_pass.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/core/rate_files.h"
#include "engine/framework/core/session_lock.h"
#include "platform/class_factory.h"
#include "platform/process.h"
#include "runtime/paths.h"
#include "runtime/seq_file.h"

namespace engine {

std::string engine_command_line(int argc, char** argv) {
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    return line;
}

std::optional<ControlFileData> requested_control(int argc, char** argv) {
    const std::string session = session_from_command_line(engine_command_line(argc, argv));
    // The run refuses such a name itself.
    if (!rt::is_safe_name(session)) return std::nullopt;
    if (ProgDir.empty()) SetPaths();
    g_strSession = session;
    ControlFileData control;
    if (read_control_data(session_file(".txt"), control) != 0) return std::nullopt;
    return control;
}

namespace {

// A fault no step reported: the main program must still find a failed run.
void log_stop(const char* what) {
    std::fprintf(stderr, "Engine stopped: %s\n", what);
    try {
        rt::SeqOutput file(session_file(".ERR"), rt::SeqMode::append);
        file.raw(std::string("Engine stopped: ") + what + "\r\n");
        file.close();
    } catch (...) {
        // The error stream already has it.
    }
}

// The framework routines the driver calls that live in other modules of the core.
void install_core_services() {
    auto& s = g_caseDriverServices;
    if (!s.CalcRiderPass) s.CalcRiderPass = CalcRiderPass;
    if (!s.SetCommonReportTexts) s.SetCommonReportTexts = SetCommonReportTexts;
    if (!s.PrepareLedgerTotals) s.PrepareLedgerTotals = PrepareLedgerTotals;
    if (!s.WriteBridgeFile) s.WriteBridgeFile = WriteBridgeFile;
    install_field_code_services();
    install_fund_field_service();
}

int run_case() {
    std::string label;
    Integer testing_keys = 0;
    g_intEngineError = 0;
    CalculateCase(label, testing_keys);
    WriteCaseResults(label, testing_keys);
    RiderFile.reset();
    return g_intEngineError == 0 ? kExitCaseRan : kExitCaseFailed;
}

}  // namespace

int RunEngineSession(int argc, char** argv, const char* busy_text, const std::function<int()>& work) {
    plat::end_with_starter();
    g_strCommandLine = engine_command_line(argc, argv);
    if (ProgDir.empty()) SetPaths();
    const std::string session = session_from_command_line(g_strCommandLine);
    if (!rt::is_safe_name(session)) {
        std::fprintf(stderr, "Session name \"%s\" refused: letters, digits, _ and - only.\n", session.c_str());
        return kExitBadSession;
    }
    g_strSession = session;
    SessionLock lock;
    if (lock.acquire(UserDir, session) == SessionLock::Result::busy) {
        std::fprintf(stderr, "Session %s is already being %s.\n", session.c_str(), busy_text);
        return kExitSessionBusy;
    }
    // The libraries log their errors through the central logger.
    plat::RegisterClasses();
    try {
        return work();
    } catch (const std::exception& e) {
        log_stop(e.what());
    } catch (...) {
        log_stop("unknown fault");
    }
    return kExitStopped;
}

int RunEngine(int argc, char** argv, ProductModule& module) {
    return RunEngineSession(argc, argv, "calculated", [&module] {
        bind_product_module(&module);
        install_core_services();
        return run_case();
    });
}

}  // namespace engine
