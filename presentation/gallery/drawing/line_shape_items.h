#pragma once
// Line items (with arrow heads, pen widths and dashes) and shape items (ellipses, rounded
// boxes and the shapes of Symbol2.Int, with drop shadow and bevel).
#include <vector>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

void DrawLineItem(Integer& colour, Integer mode);
void DrawShapeItem();

// The dashes of a dashed line as the routine lays them: each a start and an end.
struct Dash {
    Integer x1, y1, x2, y2;
};
std::vector<Dash> dashes_of_line(Integer x1, Integer y1, Integer x2, Integer y2, Integer special, Integer size);
// The shadow offsets of a shape item in the working fields (depth 1 to 3).
void shadow_offsets(Integer& t, Integer& ty);
// The width of a bevel band of kind 1 to 4; below 2 there is no bevel.
Integer bevel_width(Integer kind);

}  // namespace gallery
