// graph_compile SOURCE.txt Report<n>.gra: builds a graph definition from its readable form.
#include <iostream>

#include "runtime/paths.h"
#include "tools/graph_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: graph_compile SOURCE.txt Report<n>.gra\n";
        return 2;
    }
    try {
        rt::replace_file(argv[2], tools::compile_graph_source(rt::read_file(argv[1])));
        return 0;
    } catch (const tools::GraphSourceError& e) {
        std::cerr << argv[1] << ": " << e.what() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "graph_compile: " << e.what() << "\n";
    }
    return 1;
}
