#pragma once
// Before any report is composed: the preview window handed to the report module, the check
// that the control file names an output kind this framework serves, and the device's page
// geometry and default font.
#include "engine/framework/reports/report_state.h"

namespace engine {

// The parts of the preview window the report module draws on.
struct PreviewWindowParts {
    plat::OutputDevice* ScrollArea = nullptr;  // the report picture
    plat::OutputDevice* Headings = nullptr;    // the headings pane
    Long PageWidth = 0;  // the page's width when narrower than the picture, which scrolls
};
extern PreviewWindowParts* PreviewWindow;

// Makes the window's picture the device (unless the run writes a PDF), checks the engine
// kind, opens at the first report and lays the preview out.
void InitPreview(PreviewWindowParts& window);

// ControlText(ctl_text::EngineKind) must be "WIN2", "WIN3" or "WIN4" exactly. Otherwise 1411, and the
// session's control file is rewritten with "WIN3" so the next run finds a valid kind.
void CheckEngineKind();

// Records the device's usable width and height, clears the preview picture, sets the
// footnote grid and the default font (Times New Roman, 11 points).
void LayoutPreview();

}  // namespace engine
