// FolioFiveWindows: the print engine with its windows (the report preview, the print options
// and the printing status) and its devices drawn with Qt (the printer, the page in memory),
// to which FolioFive hands a run that has a desktop to show them on, or that prints.
#include "engine/allprint/print_engine.h"
#include "engine/allprint/print_run.h"
#include "engine/allprint/qt_devices.h"
#include "engine/allprint/report_preview_hookup.h"

int main(int argc, char** argv) {
    engine::install_qt_devices();
    engine::InstallPrintWindows = engine::install_print_windows;
    return engine::RunPrintEngine(argc, argv);
}
