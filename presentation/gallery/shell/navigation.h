#pragma once
// Where the run stands in its page list.
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

extern rt::Integer CurrentPage;  // position 1..PageCount; -1 while the frame being edited shows
extern rt::Integer FrameNumber;  // the frame LoadFrame reads next; -1 the frame being edited
extern std::string PageStamp;
extern std::string PageNumberText;

// The position of the first page numbered `n` or above; PageCount + 1 when none is.
rt::Integer position_of_page(rt::Integer n);

void reset_navigation_state();

}  // namespace gallery
