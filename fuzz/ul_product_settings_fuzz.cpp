// RATES\ULProducts.ini: the UL engine's carrier settings and the settings of a product the
// input names.
#include "engine/framework/core/engine_globals.h"
#include "engine/ul/ul_product_settings.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    engine::ul::reset_ul_product_settings();
    fuzz::Input in(data, size);
    const std::string product = in.text(32);
    fuzz::put_file(engine::RatesDir + engine::ul::kSettingsFile, in.rest());
    fuzz::runs([&] { engine::ul::ReadULProductSettings(product); });
    return 0;
}
