// The bridge file: what loads must write, load and write again the same (the title with its
// time stamp aside).
#include "engine/framework/core/bridge_file.h"
#include "engine/framework/core/data_file_checks.h"
#include "engine/framework/core/engine_errors.h"
#include "engine/framework/core/engine_globals.h"
#include "fuzz/engine_case.h"
#include "fuzz/fuzz_support.h"
#include "runtime/paths.h"

namespace {

constexpr std::size_t kTitleEnd = engine::kFileHeaderSize + engine::kBridgeTitleWidth;

// Writes the case arrays to `path`; the file's bytes.
std::string write(const std::string& path) {
    engine::WriteBridgeFile(path);
    fuzz::require(engine::g_intEngineError == 0, "bridge file: write failed");
    return rt::read_file(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_engine();
    const std::string path = engine::UserDir + "\\Control.Prt";
    fuzz::put_file(path, std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fuzz::runs([&] { engine::LoadBridgeFile(path); }) || engine::g_intEngineError != 0) return 0;

    const std::string written = write(path);
    fuzz::fresh_engine();
    fuzz::put_file(path, written);
    engine::LoadBridgeFile(path);
    fuzz::require(engine::g_intEngineError == 0, "bridge file: written file refused");
    fuzz::require_same(written.substr(kTitleEnd), write(path).substr(kTitleEnd), "bridge file");
    return 0;
}
