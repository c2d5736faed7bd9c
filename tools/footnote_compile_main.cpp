// footnote_compile SOURCE.txt OUTPUT.ITF: builds a footnote file from its readable form.
#include <iostream>

#include "runtime/paths.h"
#include "tools/footnote_file_text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: footnote_compile SOURCE.txt OUTPUT.ITF\n";
        return 2;
    }
    try {
        rt::replace_file(argv[2], tools::compile_footnote_text(rt::read_file(argv[1])));
        return 0;
    } catch (const tools::FootnoteTextError& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "footnote_compile: " << e.what() << "\n";
    }
    return 1;
}
