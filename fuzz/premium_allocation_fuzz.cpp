// The premium allocation file PremAl.Ali: the engines' fund tables, and the workbench's copy
// whose write reads back the same.
#include "desk/core/desk_globals.h"
#include "desk/core/premium_allocation_file.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/client_fields.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/premium_allocation.h"
#include "fuzz/desk_case.h"
#include "fuzz/engine_case.h"
#include "runtime/paths.h"

namespace {

// The client's first three chosen funds and their percentages, as the client file holds them.
void choose_funds(fuzz::Input& in) {
    for (int k = 1; k <= 3; ++k) {
        engine::ClientData(cf::fund_number_field(k)) = std::to_string(in.byte());
        engine::ClientData(cf::fund_number_field(k) + 1) = std::to_string(in.byte());
    }
}

void engine_reads(std::string_view file) {
    const std::string path = engine::ProgDir + "\\PremAl.Ali";
    fuzz::put_file(path, file);
    fuzz::runs([&] { engine::ReadPremAlloc(path); });
    engine::g_intEngineError = 0;
    fuzz::runs([&] { engine::LoadFundAllocations(path); });
}

// The workbench reads the file and writes it back; the bytes it wrote.
std::string read_and_write() {
    desk::ReadWritePremAlloc("READ");
    desk::ReadWritePremAlloc("SAVE");
    return rt::read_file(desk::premium_allocation_path());
}

void workbench_round_trip(std::string_view file) {
    fuzz::fresh_workbench();
    fuzz::put_file(desk::premium_allocation_path(), file);
    std::string written;
    if (!fuzz::desk_runs([&] { written = read_and_write(); })) return;
    desk::reset_premium_allocation_file();
    fuzz::require_same(written, read_and_write(), "premium allocation file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    fuzz::Input in(data, size);
    choose_funds(in);
    const std::string_view file = in.rest();
    engine_reads(file);
    workbench_round_trip(file);
    return 0;
}
