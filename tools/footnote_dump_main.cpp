// footnote_dump FILE.ITF: writes a footnote file in its readable form.
#include <iostream>

#include "runtime/paths.h"
#include "tools/footnote_file_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: footnote_dump FILE.ITF\n";
        return 2;
    }
    try {
        std::cout << tools::footnote_file_to_text(rt::read_file(argv[1]));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "footnote_dump: " << argv[1] << ": " << e.what() << "\n";
    }
    return 1;
}
