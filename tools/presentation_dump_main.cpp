// presentation_dump PROGRAM_DIR OUTPUT_DIR: writes the readable sources of the presentation
// kit found in the program folder into the output folder; compiling them gives the same bytes.
#include <iostream>

#include "runtime/paths.h"
#include "tools/presentation_kit.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: presentation_dump PROGRAM_DIR OUTPUT_DIR\n";
        return 2;
    }
    try {
        for (const auto& [name, text] : tools::dump_presentation_kit(argv[1])) {
            rt::mkdir_all(rt::parent_path(std::string(argv[2]) + "/" + name));
            rt::replace_file(std::string(argv[2]) + "/" + name, text);
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "presentation_dump: " << e.what() << "\n";
    }
    return 1;
}
