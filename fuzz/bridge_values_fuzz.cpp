// Presentation bridge files (Bridge.<n>) in either form, read into the value table.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/read/bridge_file.h"

// Puts the raw input in a fresh folder as Bridge.1 and has a new clsBridge read it into empty
// arrays. What they then hold is not checked; the harness only exercises the read, under
// fuzz::runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string file = fuzz::fresh_folder("bridge") + "/Bridge.1";
    fuzz::put_file(file, std::string_view(reinterpret_cast<const char*>(data), size));
    rt::Array2<rt::Double> values;
    rt::Array<std::string> key_value, key_id;
    rt::Array<rt::Integer> key_order;
    fuzz::runs([&] { KestBSKRead::clsBridge().ReadBridgeFile(file, values, key_value, key_id, key_order); });
    return 0;
}
