#include "tools/bridge_dump.h"

#include "engine/framework/core/bridge_file_listing.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"
#include "runtime/paths.h"

namespace tools {

namespace {

// The head of the file could not be read, so there is nothing to list.
bool readable(const std::string& path) {
    try {
        rt::read_file(path);
        return true;
    } catch (const rt::Error&) {
        return false;
    }
}

}  // namespace

int write_bridge_listings(const std::vector<std::string>& paths, std::FILE* out) {
    int status = 0;
    for (const std::string& path : paths) {
        engine::reset_case_arrays();
        engine::reset_engine_errors();
        const bool listed = readable(path);
        const std::string text = engine::bridge_file_listing(path);
        // Texts are data: a zero byte in one is printed like any other byte.
        const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (!listed || !written || engine::g_intEngineError != 0) status = 1;
    }
    if (std::fflush(out) != 0) status = 1;
    return status;
}

}  // namespace tools
