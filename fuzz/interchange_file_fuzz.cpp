// The interchange file KestApps.dat: read as an outside program hands it over (clients and
// agents stored, a batch listed), then the current client's values saved back into it.
#include "desk/core/desk_globals.h"
#include "desk/core/interchange_file.h"
#include "desk/core/startup_files.h"
#include "fuzz/desk_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    desk::g_intFieldCount = 999;
    fuzz::put_file(desk::interchange_path(), std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::desk_runs([] {
        std::string mode = "READ";
        desk::ReadWriteInterchange(mode);
    });
    fuzz::desk_runs([] {
        std::string mode = "SAVE";
        desk::ReadWriteInterchange(mode);
    });
    return 0;
}
