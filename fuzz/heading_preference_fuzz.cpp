// The heading preference of the main program's settings file (system.dat).
#include "engine/allprint/heading_preference.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string path = fuzz::scratch_path("system.dat");
    fuzz::put_file(path, in.rest());
    rt::Integer fixed = 1;
    fuzz::runs([&] { fixed = engine::fixed_headings_preference(path); });
    fuzz::require(fixed == 0 || fixed == -1, "the preference is 0 or -1");
    return 0;
}
