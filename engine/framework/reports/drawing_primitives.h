#pragma once
// The small drawing steps of the report module, on whatever OutputDevice is: rules under
// a line, framed boxes with round corners, corner arcs, pictures, the next text line and
// the run's colour table. None of them draws in the counting pass.
#include <string>

#include "engine/framework/reports/report_state.h"
#include "render/frames/report_items.h"

namespace engine {

// A rule under the current line from x1 (negative: the current x) to x2, `style` units
// thick; a negative style draws it twice. CurrentY is left as it was.
void DrawRule(Integer x1, Long x2, Integer style);

// The sides of a box chosen by `sides` (1 top, 2 bottom, 4 left, 8 right); with `rounded`
// nonzero a corner whose two sides are drawn is a quarter circle of 200 footnote grid units.
// A caption is printed bold at the top left inside the box.
void DrawFrameBox(Long left, Long top, Long right, Long bottom, Integer rounded, Integer sides,
                  const std::string& caption);

// An arc about (cx, cy) counter-clockwise from `start` to `end` degrees.
void DrawCornerArc(double radius, Integer cx, Integer cy, double start, double end);

// The picture file stretched into the box; a missing file draws nothing.
void DrawArtwork(const std::string& path, Integer left, Integer top, Integer right, Integer bottom);

// CurrentY down one line of the current font.
void NextLine();

// Fills the colour table once per run; a failure gives 1422 and is not tried again.
void LoadColorTable(rt::Array<Long>& table);

// True while text goes to the disk text file besides (or instead of) the device.
bool disk_output_on();

// OutputDevice as the rendering library takes it.
KestBSKObject2::ReportDevice report_device();

// The device handed to the library's device state: OutputDevice itself (the plain
// hand-over), and on a PDF run the PDF document with the page's size.
void hand_over_device(KestBSKObject2::clsControl& control);
void hand_over_pdf(KestBSKObject2::clsControl& control);

}  // namespace engine
