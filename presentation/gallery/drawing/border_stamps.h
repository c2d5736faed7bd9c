#pragma once
// What finishes a printed sheet (the page border of the chosen style, the company name
// above the page, the page stamp and the date and time below it) and the pencil the user
// draws with over the page in the viewer.
#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

// The last mouse position over the page picture; PencilX -1: the next stroke starts afresh.
extern Integer PencilX, PencilY;

void PrintBorderAndStamps();
// The mouse moved over the page picture with `button` (1 the left one) held.
void DrawWithPencil(Integer button, double x, double y);

void reset_pencil_state();

}  // namespace gallery
