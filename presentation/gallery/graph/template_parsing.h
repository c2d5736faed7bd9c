#pragma once
// A graph template's fields turned into the graph's settings: kind, dimension, grids,
// legend, value scale and format, 3-D depth, bar width, pie offsets and the x-axis points.
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

void ParseGraphTemplate();
// The value-table row a year specification names: "A" an age, "B" a bridge item, "Y" a year.
rt::Integer year_specification(const std::string& field);
// A legend text of the template with its field reference resolved.
std::string resolved_text(const std::string& text);

}  // namespace gallery
