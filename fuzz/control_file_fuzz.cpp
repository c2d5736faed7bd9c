// The control file in both forms: what reads must write and read back the same.
#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/control_file.h"
#include "engine/framework/core/engine_globals.h"
#include "fuzz/desk_case.h"
#include "fuzz/engine_case.h"

namespace {

// A file that reads must write bytes that read back to the same bytes.
template <class Data>
void round_trip(const std::string& path, engine::Integer (*read)(const std::string&, Data&),
                std::string (*bytes)(const Data&), const char* what) {
    Data d;
    if (read(path, d) != 0) return;
    const std::string written = bytes(d);
    fuzz::put_file(path, written);
    Data back;
    fuzz::require(read(path, back) == 0, what);
    fuzz::require_same(written, bytes(back), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    const std::string path = engine::UserDir + "\\Control.txt";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::put_file(path, bytes);
    fuzz::runs([&] { engine::ReadControlFile(path); });  // the engines' road, into the globals
    fuzz::fresh_workbench();  // the workbench's road
    fuzz::put_file(desk::control_file_path(), bytes);
    fuzz::desk_runs([] { desk::LoadControlFile(); });
    fuzz::put_file(path, bytes);
    round_trip(path, engine::read_control_data, engine::control_file_bytes, "control file");
    fuzz::put_file(path, bytes);
    round_trip(path, engine::read_one_line_control, engine::one_line_control_bytes, "one-line control file");
    return 0;
}
