// demo_compile SOURCE_DIR PROGRAM_DIR BASE_DIR: compiles the demo carrier's readable sources
// into the installation tree.
#include <iostream>

#include "tools/demo_carrier_build.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: demo_compile SOURCE_DIR PROGRAM_DIR BASE_DIR\n";
        return 2;
    }
    try {
        demo::compile_carrier(argv[1], argv[2], argv[3]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "demo_compile: " << e.what() << "\n";
    }
    return 1;
}
