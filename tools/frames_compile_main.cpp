// frames_compile SOURCE.txt Frames.pik: builds a presentation Frames file from its readable form.
#include "tools/frames_source.h"
#include "tools/source_tool.h"

int main(int argc, char** argv) {
    return tools::run_compiler<tools::FramesSourceError>(argc, argv, "frames_compile SOURCE.txt Frames.pik",
                                                         tools::compile_frames_source);
}
