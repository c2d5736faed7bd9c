// FolioFiveWindows: the print engine with its windows (the report preview, the print options
// and the printing status), to which FolioFive hands a run that has a desktop to show them on.
#include "engine/allprint/print_engine.h"
#include "engine/allprint/print_run.h"
#include "engine/allprint/report_preview_hookup.h"

int main(int argc, char** argv) {
    engine::InstallPrintWindows = engine::install_print_windows;
    return engine::RunPrintEngine(argc, argv);
}
