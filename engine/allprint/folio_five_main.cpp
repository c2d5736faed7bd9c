// FolioFive: the print engine of every product line. One print run per process:
// FolioFive SessionID=<name>. It has no windows, so a run to PDF, to the printer or to the
// disk file loads no widget, mail or link library; a run with a desktop to show windows on
// goes to FolioFiveWindows, the print engine with its windows.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/allprint/print_engine.h"
#include "engine/allprint/print_run.h"
#include "runtime/paths.h"

int main(int argc, char** argv) {
    if (engine::desktop_present()) {
        const std::string windows = rt::app_path() + "/FolioFiveWindows";
        ::execv(windows.c_str(), argv);
        std::fprintf(stderr, "%s could not be started (%s): the run shows no windows.\n", windows.c_str(),
                     std::strerror(errno));
    }
    return engine::RunPrintEngine(argc, argv);
}
