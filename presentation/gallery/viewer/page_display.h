#pragma once
// The page display: the current position of the page list shown (or printed) with its
// page effect and slide time, paging back and forth, the page texts of the caption, the
// status window and the stamp, the output device's description and the viewer's layout,
// the start of a print run and the viewer's end.
#include <functional>
#include <string>

#include "runtime/basic_types.h"

namespace gallery {

using rt::Integer;

extern Integer ViewerShown;     // the viewer has been laid out once
extern Integer LinkedByCaller;  // the calling program took the viewer over ("{Select}")
// The viewing mode a print from the viewer turned into a printing one (1 or 2; 0 for a job
// that printed from the start), taken up again once the print run is over.
extern Integer ViewingRunMode;

// The slide-show timer: armed with an interval in ms after a page with a slide time and
// disarmed at every display. The viewer's timer; tests put a clock of their own.
struct SlideTimer {
    std::function<void(int ms)> arm;
    std::function<void()> disarm;
};
extern SlideTimer Slides;

void ShowCurrentPage();
void GoToPage(Integer position);
void GoToPreviousPage();
void ShowPageEffect();
void ShowPageStatus();
void SetupOutputDevice();
void LayoutViewer();
void BeginPrinting();
// After a print run: a print started from the viewer hands back its viewing mode.
// fault: a calling program's "{Select}" shows its viewer again by starting the run anew;
// left in the printing mode, that start would print the presentation again, on paper nobody
// asked for, instead of showing it.
void RestoreViewingMode();
void ExitViewer(Integer code);
void StopSlideTimer();
// The program ends as the viewer's end would end it (the caller told, the preferences
// written), whatever window it was started from.
void CloseProgram();

// The wait of a slide time: n > 0 seconds, n < -1 tenths of a second after the first;
// 0 for a page that stays (0) or goes on at once (-1).
int slide_interval(Integer t);

// The viewer window's measures in pixels as the layout reads them.
struct ViewerMetrics {
    int form_width = 0, form_height = 0;
    int toolbar_height = 0;  // 0 without a toolbar
    int vscroll_width = 0, hscroll_height = 0;  // 0 for a bar that is hidden
    double twips_x = 15, twips_y = 15;
};
struct ScrollPlace {
    bool visible = false;
    int left = 0, top = 0, length = 0;
    int small_change = 1, large_change = 1, max = 1;
};
struct ViewerLayout {
    int picture_width = 0, picture_height = 0;  // the page picture, pixels
    ScrollPlace hscroll, vscroll;
    int box_left = 0, box_top = 0, box_width = 0, box_height = 0;  // the visible part of the page
};
// The page picture sized for ZoomMode, the scroll bars a larger page needs, and the frame
// that shows it centred under the toolbar.
ViewerLayout viewer_layout(const ViewerMetrics& m);

void reset_page_display_state();

}  // namespace gallery
