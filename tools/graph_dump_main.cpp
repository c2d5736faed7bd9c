// graph_dump Report<n>.gra: writes a graph definition in its readable source form.
#include "tools/graph_source.h"
#include "tools/source_tool.h"

int main(int argc, char** argv) { return tools::run_dump(argc, argv, "graph_dump Report<n>.gra", tools::dump_graph_file); }
