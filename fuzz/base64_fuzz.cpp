// Base64 text decoded into a file, and any file encoded and decoded back to its bytes.
#include "fuzz/fuzz_support.h"
#include "libs/util/string/base64.h"
#include "runtime/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string folder = fuzz::fresh_folder("base64");
    KestBMSString::clsBase64 base64;
    fuzz::runs([&] { base64.Base64DeCode(bytes, folder + "/decoded.bin"); });

    if (bytes.empty()) return 0;  // an empty text is refused by design
    fuzz::put_file(folder + "/original.bin", bytes);
    const std::string text = base64.Base64Encode(folder + "/original.bin");
    fuzz::require(base64.Base64DeCode(text, folder + "/back.bin"), "Base64: own text refused");
    fuzz::require_same(bytes, rt::read_file(folder + "/back.bin"), "Base64");
    return 0;
}
