// bridge_dump <bridge file>...: lists each bridge file readably on standard output.
// Exits 1 when a file is refused or cannot be read.
#include <cstdio>

#include "engine/framework/core/bridge_file_listing.h"
#include "engine/framework/core/case_arrays.h"
#include "engine/framework/core/engine_errors.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bridge_dump <bridge file>...\n");
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        engine::reset_case_arrays();
        engine::reset_engine_errors();
        const std::string text = engine::bridge_file_listing(argv[i]);
        std::fputs(text.c_str(), stdout);
        if (engine::g_intEngineError != 0 || text.find("cannot be read") != std::string::npos) status = 1;
    }
    return status;
}
