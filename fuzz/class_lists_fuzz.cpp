// The occupation and industry class tables (Occeng.txt, Indeng.txt) as their pickers list
// them: every entry keeps the column its list is laid out by.
#include "desk/dialogs/class_lists.h"
#include "fuzz/fuzz_support.h"

namespace {

void check(const std::vector<desk::ClassEntry>& entries, std::size_t column, std::size_t code_width) {
    for (const desk::ClassEntry& e : entries) {
        fuzz::require(e.code.size() <= code_width, "a class wider than its field");
        fuzz::require(e.entry.size() == column + e.code.size(), "an entry out of its column");
        fuzz::require(e.entry.compare(column, std::string::npos, e.code) == 0, "an entry that does not end in its code");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::fresh_folder("lists") + "/Occeng.txt";
    fuzz::put_file(path, std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> lines;
    if (!fuzz::runs([&] { lines = desk::class_list_lines(path); })) return 0;
    check(desk::occupation_entries(lines), 56, 4);
    check(desk::industry_entries(lines), 77, 3);
    return 0;
}
