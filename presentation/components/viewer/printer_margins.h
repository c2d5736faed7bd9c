#pragma once
// Where the viewer prints a frame: the paper less one inch each way, shifted so that a
// printer with equal unprintable margins leaves half an inch on every side.
#include "runtime/basic_types.h"

namespace skyloom {

// The printer's paper and printable sizes in twips, and its twips per pixel.
struct PrinterGeometry {
    double paper_width = 0, paper_height = 0;
    double printable_width = 0, printable_height = 0;
    double twips_per_pixel_x = 0, twips_per_pixel_y = 0;
};

// Frame size and offsets in printer pixels.
struct FramePlacement {
    rt::Long width = 0, height = 0, left = 0, top = 0;
};

// Divisions round half to even; the offsets are then halved, truncating.
FramePlacement PlaceFrame(const PrinterGeometry& g);

}  // namespace skyloom
