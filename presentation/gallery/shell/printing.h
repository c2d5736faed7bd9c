#pragma once
// The print run's request: copies, page range and the half of the sheet being printed.
#include "runtime/basic_types.h"

namespace gallery {

extern rt::Integer PrintCopies;
extern rt::Integer PrintFromPage;
extern rt::Integer PrintToPage;
extern rt::Integer SheetHalf;  // 1 upper, 2 lower half of a sheet shared by two frames

void reset_printing_state();

}  // namespace gallery
