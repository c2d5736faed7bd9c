// FolioFive: the print engine of every product line. One print run per process:
// FolioFive SessionID=<name>. It links no Qt and no XML library: it writes PDF documents and
// the presentation bridge, the runs of an interchange batch, loading only what they use. A run
// with a desktop to show windows on, and every other run (to the printer, the disk file, the
// companions, the XML documents), goes to FolioFiveWindows, the print engine with its windows
// and the devices drawn with Qt.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "engine/allprint/print_engine.h"
#include "engine/allprint/print_run.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_startup.h"
#include "engine/framework/core/text_items.h"
#include "platform/process.h"
#include "runtime/paths.h"

namespace {

// PDF documents (96) and the presentation bridge (99), outside testing (whose options may send
// the pages elsewhere or ask for the calculation data's XML). A PDF with an XML result (97)
// needs the XML library.
bool runs_here(const std::optional<engine::ControlFileData>& control) {
    if (!control) return false;
    const int kind = control->run_kind;
    return (kind == 96 || kind == 99) && engine::val_integer(control->text(10)) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    plat::end_with_starter();
    if (engine::desktop_present() || !runs_here(engine::requested_control(argc, argv))) {
        const std::string windows = rt::app_path() + "/FolioFiveWindows";
        ::execv(windows.c_str(), argv);
        std::fprintf(stderr, "%s could not be started (%s): the run goes on without windows or a printer.\n",
                     windows.c_str(), std::strerror(errno));
    }
    return engine::RunPrintEngine(argc, argv);
}
