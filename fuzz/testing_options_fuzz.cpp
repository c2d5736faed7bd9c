// Testing.cfg, the test and print options record: read, written and read back the same.
#include "engine/framework/core/engine_globals.h"
#include "engine/framework/core/testing_options.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    fuzz::put_file(engine::UserDir + "\\Testing.cfg", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fuzz::runs([] { engine::TestingConfig(0); })) return 0;
    const std::string read = engine::TestingOptions.bytes();
    engine::TestingConfig(1);
    engine::reset_testing_options();
    engine::TestingConfig(0);
    fuzz::require_same(read, engine::TestingOptions.bytes(), "Testing.cfg");
    return 0;
}
