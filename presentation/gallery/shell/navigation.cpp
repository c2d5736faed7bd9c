/*
 * Keeps the run's place in its page list and finds a position by page number, using the PageCount
 * and PageNumber that other modules fill.
 */
#include "presentation/gallery/shell/navigation.h"

#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/page_definitions.h"

namespace gallery {

rt::Integer CurrentPage = 0;
rt::Integer FrameNumber = 0;
std::string PageStamp;
std::string PageNumberText;

// Relies on page numbers that never fall along the list. With numbers 1, 1, 2, asking for 2 gives
// position 3.
rt::Integer position_of_page(rt::Integer n) {
    rt::Integer p = 1;
    while (p <= PageCount && PageNumber(p) < n) ++p;
    return p;
}

void reset_navigation_state() {
    CurrentPage = 0;
    FrameNumber = 0;
    PageStamp.clear();
    PageNumberText.clear();
}

}  // namespace gallery
