// graph_dump Report<n>.gra: writes a graph definition in its readable source form.
#include <iostream>

#include "tools/graph_source.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: graph_dump Report<n>.gra\n";
        return 2;
    }
    try {
        std::cout << tools::dump_graph_file(argv[1]);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "graph_dump: " << e.what() << "\n";
    }
    return 1;
}
