// file_dump KIND PATH: lists table.itf (as its readable source), a control file or a client
// or agent file.
#include <iostream>

#include "runtime/paths.h"
#include "tools/file_dump.h"
#include "tools/table_text.h"

int main(int argc, char** argv) {
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind != "table" && kind != "control" && kind != "client") {
        std::cerr << "usage: file_dump table|control|client PATH\n";
        return 2;
    }
    try {
        if (kind == "table") std::cout << tools::table_file_to_text(rt::read_file(argv[2]));
        else if (kind == "control") std::cout << tools::dump_control_file(argv[2]);
        else std::cout << tools::dump_client_file(argv[2]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "file_dump: " << argv[2] << ": " << e.what() << "\n";
    }
    return 1;
}
