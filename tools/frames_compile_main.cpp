// frames_compile SOURCE.txt Frames.pik: builds a presentation Frames file from its readable form.
#include <iostream>

#include "runtime/paths.h"
#include "tools/frames_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: frames_compile SOURCE.txt Frames.pik\n";
        return 2;
    }
    try {
        rt::replace_file(argv[2], tools::compile_frames_source(rt::read_file(argv[1])));
        return 0;
    } catch (const tools::FramesSourceError& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "frames_compile: " << e.what() << "\n";
    }
    return 1;
}
