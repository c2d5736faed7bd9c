// frames_dump Frames.pik: writes a Frames file in its readable source form.
#include "tools/frames_source.h"
#include "tools/source_tool.h"

int main(int argc, char** argv) { return tools::run_dump(argc, argv, "frames_dump Frames.pik", tools::dump_frames_file); }
