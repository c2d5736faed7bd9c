// bridge_dump <bridge file>...: lists each bridge file readably on standard output.
// Exits 1 when a file is refused, cannot be read or its listing cannot be written.
#include <cstdio>

#include "tools/bridge_dump.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bridge_dump <bridge file>...\n");
        return 2;
    }
    return tools::write_bridge_listings(std::vector<std::string>(argv + 1, argv + argc), stdout);
}
