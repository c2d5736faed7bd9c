#pragma once
// The vector pictures of shapes, simple art, artwork files and arrow heads: streams of
// 16-bit codes of design-grid points and markers (start a polygon, toggle filling, set a
// colour, end a group), scaled into the item box and drawn as polygon sets.
#include "runtime/basic_types.h"

namespace gallery {

// Kinds: 1 .img (2000 x 2000, markers from 5000), 2 .art (600 x 400, 610), 3 shapes and
// 4 simple art (180 x 180, 250), 5 arrow heads (pixels, 610).
void DrawShapeCodes(rt::Integer& kind, rt::Integer& count, rt::Integer& fill);

}  // namespace gallery
