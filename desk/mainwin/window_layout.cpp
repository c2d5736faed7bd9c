#include "desk/mainwin/window_layout.h"

#include <algorithm>

#include "runtime/convert.h"

namespace desk {

namespace {

// fault: at the least window height the grids' room (h) is below nothing, and the work area
// lies under the window's edge; the tab gives up height so that the grids keep their least.
void heights(const LayoutInput& in, int height, WindowLayout& out) {
    out.left_panel_height = height - in.panel_top - 42;
    out.inner_panel_height = out.left_panel_height - 17;
    const int h = height - in.panel_top - in.work_area_top;
    out.work_area_rise = std::clamp(kMinGridHeight + 4 - h, 0, kTabHeight - kMinTabHeight);
    out.tab_height = kTabHeight - out.work_area_rise;
    if (h + out.work_area_rise > 4) out.grid_height = h + out.work_area_rise - 4;
}

// The rest of the width beyond the tab's minimum, at most the panel's maximum.
int widths(int width, WindowLayout& out) {
    int rest = width - kMinTabWidth;
    int tab = kMinTabWidth;
    if (rest > kMaxLeftPanel) {
        tab = width - kMaxLeftPanel;
        rest = kMaxLeftPanel;
    }
    out.tab_width = tab;
    out.title_width = tab - 5;
    out.page_width = tab - 8;
    out.grid_width = tab - 16;
    return rest;
}

void left_panel(int width, int rest, WindowLayout& out) {
    if (rest > 60) {
        out.left_panel_visible = true;
        out.left_panel_width = width - out.tab_width + 1;
        out.inner_panel_width = out.left_panel_width - 20;
        return;
    }
    // Setting the width lays the window out again; that pass finds no rest.
    if (rest != 0) out.window_width = width - rest;
}

void toolbar(int width, int toolbar_height, WindowLayout& out) {
    out.toolbar_width = width;
    out.toolbar_lines = {0, 1, toolbar_height - 3, toolbar_height - 2};
}

}  // namespace

std::optional<WindowLayout> layout_window(const LayoutInput& in) {
    if (in.minimized) return std::nullopt;
    WindowLayout out;
    int height = in.height;
    if (height < kMinWindowHeight) {
        out.window_height = kMinWindowHeight;
        height = kMinWindowHeight;
    }
    heights(in, height, out);
    const int rest = widths(in.width, out);
    left_panel(in.width, rest, out);
    out.left = out.left_panel_width;
    out.grid_left = out.left + 4;
    out.radio_left = out.left + 12;
    toolbar(in.width, in.toolbar_height, out);
    return out;
}

std::vector<int> stretch_columns(const std::vector<int>& widths, int grid_width) {
    double sum = 0;
    for (int w : widths) sum += w;
    if (sum <= 0) return widths;
    const double factor = (grid_width - 22) / sum;
    std::vector<int> out;
    for (int w : widths) out.push_back(rt::CLng(factor * w));
    return out;
}

}  // namespace desk
