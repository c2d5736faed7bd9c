#pragma once
// The page picture's background on the viewer: a plain colour, or bands of colour graded
// from one colour to another down, across, in nested boxes or in two halves.
#include "runtime/basic_types.h"

namespace gallery {

void DrawPageBackground(rt::Integer& effect, rt::Long back1, rt::Long back2);

// The band width and the number of colour steps of a graded fill over `extent` pixels.
struct Bands {
    rt::Integer width;
    double steps;
};
Bands background_bands(rt::Integer extent);

}  // namespace gallery
