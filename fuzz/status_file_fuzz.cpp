// The companions' status file (Colstat.gra), patched in place: its length and every byte but
// the patched fields stay as they were.
#include "engine/allprint/status_file.h"
#include "engine/framework/core/engine_globals.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"
#include "runtime/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    fuzz::Input in(data, size);
    const std::string folder = fuzz::fresh_folder("companion");
    const std::string before(in.rest());
    fuzz::put_file(folder + "/Colstat.gra", before);
    if (!fuzz::runs([&] { engine::WriteCompanyStatusFile(folder); })) return 0;
    const std::string after = rt::read_file(folder + "/Colstat.gra");
    fuzz::require(after.size() == before.size(), "the file keeps its length");
    for (std::size_t i = 0; i < before.size(); ++i)
        if (i != 18 && i != 19 && i != 146 && i != 147) fuzz::require(after[i] == before[i], "unpatched bytes kept");
    return 0;
}
