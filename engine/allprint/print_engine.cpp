#include "engine/allprint/print_engine.h"

#include "engine/allprint/print_run.h"
#include "engine/allprint/print_run_setup.h"
#include "engine/allprint/report_generation.h"
#include "engine/allprint/report_lists.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/engine_startup.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/reports/report_state.h"
#include "libs/pdf/merge/cls_merge.h"

namespace engine {
namespace {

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
    return RunEngineSession(argc, argv, "printed", [] {
        install_services();
        PrintEngineMain();
        return g_intEngineError > 0 ? kExitCaseFailed : kExitCaseRan;
    });
}

}  // namespace engine
