#pragma once
// Where the report fonts live: the program folder carries its own copies (Fonts/), which the
// build lays there from the font packages, so output never depends on what fonts the
// desktop knows.
#include <string>
#include <string_view>

namespace plat {

// The path of a report font file ("LiberationSans-Bold.ttf"): the program folder's copy in
// Fonts/, else the font package's file (programs run outside the tree, such as tests).
std::string report_font_file(std::string_view name);

}  // namespace plat
