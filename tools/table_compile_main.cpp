// table_compile SOURCE.txt OUTPUT.itf: builds a keyed lookup table file from its readable form.
#include <iostream>

#include "runtime/paths.h"
#include "tools/table_text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: table_compile SOURCE.txt OUTPUT.itf\n";
        return 2;
    }
    try {
        rt::replace_file(argv[2], tools::compile_table_text(rt::read_file(argv[1])));
        return 0;
    } catch (const tools::TableTextError& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "table_compile: " << e.what() << "\n";
    }
    return 1;
}
