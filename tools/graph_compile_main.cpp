// graph_compile SOURCE.txt Report<n>.gra: builds a graph definition from its readable form.
#include "tools/graph_source.h"
#include "tools/source_tool.h"

int main(int argc, char** argv) {
    return tools::run_compiler<tools::GraphSourceError>(argc, argv, "graph_compile SOURCE.txt Report<n>.gra",
                                                        tools::compile_graph_source);
}
