// One path look-up, repeated, in a folder of a given number of files: the name asked for is
// spelled in another case than the file's, and a second name is not there at all, the two
// look-ups that cannot be answered by the name as spelled. Run under callgrind by
// path_lookup.py, which counts the instructions of lookups() alone.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "runtime/paths.h"

namespace {

// Kept out of line so that callgrind can count it by name.
[[gnu::noinline]] std::size_t lookups(const std::string& folder, int times) {
    std::size_t found = 0;
    for (int i = 0; i < times; ++i) {
        found += rt::file_exists(folder + "\\CONTROL.ERR") ? 1 : 0;
        found += rt::file_exists(folder + "\\Missing.dat") ? 1 : 0;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: path_lookup_counter FOLDER FILES TIMES\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int files = std::atoi(argv[2]), times = std::atoi(argv[3]);
    std::filesystem::create_directories(folder);
    for (int i = 0; i < files - 1; ++i) rt::write_file(folder + "/Client" + std::to_string(i) + ".ACD", "x");
    rt::write_file(folder + "/Control.err", "x");
    // A folder listed within a time stamp's tick of its last change is listed again on a miss;
    // the counted look-ups are those of a folder that has settled, as a company folder between
    // two runs has. The first look-up of a process reads the folder once.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    rt::file_exists(folder + "\\CONTROL.ERR");
    std::printf("%zu\n", lookups(folder, times));
    return 0;
}
