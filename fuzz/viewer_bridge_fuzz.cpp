// Presentation bridge files as the viewer control reads them into its fixed table.
#include "fuzz/fuzz_support.h"
#include "platform/log_folder.h"
#include "presentation/components/viewer/viewer_bridge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plat::set_log_folder(fuzz::fresh_folder("log"));
    const std::string file = fuzz::fresh_folder("bridge") + "/Bridge.1";
    fuzz::put_file(file, std::string_view(reinterpret_cast<const char*>(data), size));
    static skyloom::ViewerValueTable table;
    KestError::clsError error;
    // Refusals are answered False, never raised.
    skyloom::ReadBridgeFile(file, table, {"KestUISkyloom.OCX.", &error});
    return 0;
}
