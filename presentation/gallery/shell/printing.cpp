/*
 * Holds the print request in globals; a reset restores one copy, a 0-to-0 range and the upper
 * half.
 */
#include "presentation/gallery/shell/printing.h"

namespace gallery {

rt::Integer PrintCopies = 1;
rt::Integer PrintFromPage = 0;
rt::Integer PrintToPage = 0;
rt::Integer SheetHalf = 1;

void reset_printing_state() {
    PrintCopies = 1;
    PrintFromPage = 0;
    PrintToPage = 0;
    SheetHalf = 1;
}

}  // namespace gallery
