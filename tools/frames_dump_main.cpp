// frames_dump Frames.pik: writes a Frames file in its readable source form.
#include <iostream>

#include "tools/frames_source.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: frames_dump Frames.pik\n";
        return 2;
    }
    try {
        std::cout << tools::dump_frames_file(argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "frames_dump: " << e.what() << "\n";
    }
    return 1;
}
