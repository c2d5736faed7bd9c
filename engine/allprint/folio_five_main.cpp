// FolioFive: the print engine of every product line. One print run per process:
// FolioFive SessionID=<name>. It links no Qt: it writes PDF documents and the presentation
// bridge, the runs of an interchange batch, loading only what they use. A run with a desktop
// to show windows on, and every other run (to the printer, the disk file, the companions),
// goes to FolioFiveWindows, the print engine with its windows and the devices drawn with Qt.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/allprint/print_engine.h"
#include "engine/allprint/print_run.h"
#include "engine/framework/core/engine_startup.h"
#include "platform/process.h"
#include "runtime/paths.h"

namespace {

// PDF documents (96, 97) and the presentation bridge (99).
bool runs_here(const std::optional<int>& run_kind) {
    return run_kind && (*run_kind == 96 || *run_kind == 97 || *run_kind == 99);
}

}  // namespace

int main(int argc, char** argv) {
    plat::end_with_starter();
    if (engine::desktop_present() || !runs_here(engine::requested_run_kind(argc, argv))) {
        const std::string windows = rt::app_path() + "/FolioFiveWindows";
        ::execv(windows.c_str(), argv);
        std::fprintf(stderr, "%s could not be started (%s): the run goes on without windows or a printer.\n",
                     windows.c_str(), std::strerror(errno));
    }
    return engine::RunPrintEngine(argc, argv);
}
