#include "engine/allprint/print_engine.h"

#include "engine/allprint/companion_link.h"
#include "engine/allprint/presentation_data.h"
#include "engine/allprint/print_run.h"
#include "engine/allprint/print_run_setup.h"
#include "engine/allprint/report_generation.h"
#include "engine/allprint/report_lists.h"
#include "engine/framework/output/companion_programs.h"
#include "engine/framework/output/testing_option_fields.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/engine_startup.h"
#include "engine/framework/core/field_codes.h"
#include "engine/framework/core/premium_allocation.h"
#include "engine/framework/core/product_hooks.h"
#include "engine/framework/reports/report_state.h"
#include "render/builds/render_builds.h"

namespace engine {
namespace {

// The companion program table answers where the current run kind's companion lives.
bool companion_from_table(CompanionLink& link) {
    return GetLinkTarget(link.ProgramFolder, link.ProgramFile, link.LibraryName, link.DisplayName, link.LinkFolder);
}

// The print engine's product module: the report preview's companion buttons call its
// CreateLinkFile, which is the print engine's companion-program link; BeforeOutput and every
// other hook are empty.
class PrintEngineModule final : public ProductModule {
public:
    void CreateLinkFile() override { engine::CreateLinkFile(); }
};

void install_services() {
    FindCompanionLink = companion_from_table;
    install_field_code_services();
    install_fund_field_service();
    install_report_lists();
    if (InstallPrintWindows) InstallPrintWindows();
    // Footnote lines, shapes, graphs and watermarks are drawn by the rendering library.
    KestBSKObject2::RegisterClasses();
}

}  // namespace

// The run kind is taken once: the called routines may change it.
void DispatchRunKind(Integer run_kind) {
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
    case 29:
        GenerateReports();
        break;
    case 99:
        GenerateReports();
        WritePresentationData();
        break;
    default:
        // A companion program's run reads the report definitions only; any other kind does nothing.
        if (!hands_to_companion(run_kind)) break;
        GenerateReports();
        if (g_intEngineError == 0) CreateLinkFile();
        break;
    }
}

bool CalcDataXmlAsked() {
    return g_intRunKind == 94 || g_intRunKind == 95 ||
           (g_intTestingFlag != 0 && testing_value(TestingOptions, testing_field::XmlOutput) != 0);
}

void PrintEngineMain() {
    PrintModeSetup();
    if (g_intEngineError > 0) return LogError("");
    if (CalcDataXmlAsked() && ExportCalcData) ExportCalcData();
    DispatchRunKind(g_intRunKind);
    if (g_intEngineError > 0) LogError("");
}

int RunPrintEngine(int argc, char** argv) {
    static PrintEngineModule module;
    const int status = RunEngineSession(argc, argv, "printed", [] {
        bind_product_module(&module);
        install_services();
        PrintEngineMain();
        return g_intEngineError > 0 ? kExitCaseFailed : kExitCaseRan;
    });
    // The windows' application and the painters' fonts end here, while Qt still runs.
    if (EndGuiSession) EndGuiSession();
    return status;
}

}  // namespace engine
