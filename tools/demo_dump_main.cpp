// demo_dump PROGRAM_DIR BASE_DIR: lists every compiled file of the demo carrier.
// demo_dump FILE: lists one file.
#include <iostream>

#include "tools/demo_carrier_dump.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: demo_dump PROGRAM_DIR BASE_DIR | demo_dump FILE\n";
        return 2;
    }
    try {
        std::cout << (argc == 3 ? demo::dump_carrier(argv[1], argv[2]) : demo::dump_carrier_file(argv[1]));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "demo_dump: " << e.what() << "\n";
    }
    return 1;
}
