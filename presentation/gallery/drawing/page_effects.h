#pragma once
// The viewer's page changes: the page picture turned into the new page's plain background
// by a box growing from the centre, wipes from a side or from the middle, or a dissolve of
// random tiles or lines, each strip led by a black line.
#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

// Plays the effect numbered by ItemSize over the rectangle; 1 to 10, 16 and 17 draw.
void DrawPageEffect(Integer x1, Integer y1, Integer x2, Integer y2);

}  // namespace gallery
