// report_compile SOURCE.txt OUTPUT.RPT: builds a report definition file from its readable form.
#include <iostream>

#include "runtime/paths.h"
#include "tools/report_definition_text.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: report_compile SOURCE.txt OUTPUT.RPT\n";
        return 2;
    }
    try {
        rt::replace_file(argv[2], tools::compile_report_text(rt::read_file(argv[1])));
        return 0;
    } catch (const tools::ReportTextError& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "report_compile: " << e.what() << "\n";
    }
    return 1;
}
