// The occupation file (Occupat.eng): every record read, then written from the same names and
// codes and read back the same.
#include "desk/mainwin/occupation_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string path = fuzz::scratch_path("Occupat.eng");
    fuzz::put_file(path, in.rest());
    std::vector<desk::Occupation> read;
    if (!fuzz::runs([&] { read = desk::read_occupation_file(path); })) return 0;
    std::vector<std::string> lines;
    std::vector<desk::Occupation> expected;
    for (const desk::Occupation& o : read) {
        std::string line = o.name;
        line.resize(72, ' ');
        lines.push_back(line + o.code);
        expected.push_back(desk::occupation_of_line(lines.back()));
    }
    if (lines.empty()) return 0;
    fuzz::put_file(path, desk::occupation_file_bytes(lines));
    fuzz::require(desk::read_occupation_file(path) == expected, "occupations read back as written");
    return 0;
}
