// Interest-rate and fund rate files (40-byte records): the engines' fund rate search, and
// the workbench's rate list whose write reads back the same.
#include "desk/core/company_rules.h"
#include "desk/core/desk_data_files.h"
#include "desk/core/desk_globals.h"
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/fund_rates.h"
#include "fuzz/desk_case.h"
#include "fuzz/engine_case.h"
#include "runtime/paths.h"

namespace {

// The workbench reads the rates and writes them back over the records; the file it wrote.
std::string read_and_write() {
    rt::Integer complain = 0, failed = 0;
    std::string mode = "READ";
    desk::ReadWriteRateFile(mode, 1, complain, failed);
    mode = "SAVE";
    desk::ReadWriteRateFile(mode, 1, complain, failed);
    return rt::read_file(fuzz::company_file("VLHist.rat"));
}

void workbench_round_trip(std::string_view file) {
    fuzz::fresh_workbench();
    desk::g_aryRateFileFile(1) = "VLHist.rat";
    fuzz::put_file(fuzz::company_file("VLHist.rat"), file);
    std::string written;
    if (!fuzz::desk_runs([&] { written = read_and_write(); })) return;
    fuzz::require_same(written, read_and_write(), "interest-rate file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    fuzz::Input in(data, size);
    const std::string fund = in.text(24);
    fuzz::put_file(engine::ProgDir + "\\Rovo.rat", in.rest());
    fuzz::runs([&] { engine::FindFundRate("Rovo.rat", fund); });
    workbench_round_trip(in.rest());
    return 0;
}
