#pragma once
// The readable source of a graph definition (Report<n>.gra), its compiler and
// its dump. The dump writes the source form back, so a file round-trips.
//
//   # a comment
//   elements = 3
//   columns = 80 81 82
//   field 1 = 2-D
//   field 107 = Account value/|/Cash value/|/Death benefit/|/
//
// Fields not named are empty; the field count is the highest field named.
// A field's text runs to the end of its line and holds no double quote.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tools {

struct GraphSourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The definition file's text; a fault raises GraphSourceError naming the line.
std::string compile_graph_source(std::string_view source);
// The source form of a definition file, as stored.
std::string dump_graph_file(const std::string& path);

}  // namespace tools
