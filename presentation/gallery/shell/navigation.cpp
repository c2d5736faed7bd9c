#include "presentation/gallery/shell/navigation.h"

namespace gallery {

rt::Integer CurrentPage = 0;
rt::Integer FrameNumber = 0;
std::string PageStamp;
std::string PageNumberText;

void reset_navigation_state() {
    CurrentPage = 0;
    FrameNumber = 0;
    PageStamp.clear();
    PageNumberText.clear();
}

}  // namespace gallery
