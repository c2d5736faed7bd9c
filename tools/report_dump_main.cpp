// report_dump FILE.RPT: writes a report definition file in its readable form.
#include <iostream>

#include "runtime/paths.h"
#include "tools/report_definition_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: report_dump FILE.RPT\n";
        return 2;
    }
    try {
        std::cout << tools::report_file_to_text(rt::read_file(argv[1]));
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "report_dump: " << argv[1] << ": " << e.what() << "\n";
    }
    return 1;
}
