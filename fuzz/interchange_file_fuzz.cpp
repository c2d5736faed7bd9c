// The interchange file KestApps.dat: read as an outside program hands it over (clients and
// agents stored, a batch listed), then the current client's values saved back into it; a
// second save of the saved file changes nothing.
#include "desk/core/desk_globals.h"
#include "desk/core/interchange_file.h"
#include "desk/core/startup_files.h"
#include "fuzz/desk_case.h"
#include "runtime/paths.h"

namespace {

void interchange(const char* what) {
    std::string mode = what;
    desk::ReadWriteInterchange(mode);
}

// Saves the client's values into the file; its bytes after the save.
std::string save() {
    interchange("SAVE");
    return rt::read_file(desk::interchange_path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_workbench();
    desk::g_intFieldCount = 999;
    fuzz::put_file(desk::interchange_path(), std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::desk_runs([] { interchange("READ"); });
    std::string saved;
    if (!fuzz::desk_runs([&] { saved = save(); })) return 0;
    fuzz::require_same(saved, save(), "interchange file saved twice");
    return 0;
}
