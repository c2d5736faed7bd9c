#pragma once
// Where the main window's parts go for a window size: the input tab takes the width above
// its minimum, a left task panel the spare width up to its maximum, the work area the
// remaining height. Everything in pixels.
#include <optional>
#include <vector>

namespace desk {

inline constexpr int kMinWindowHeight = 480;
inline constexpr int kMinTabWidth = 645;
inline constexpr int kMaxLeftPanel = 200;
// The work area keeps its heading and a few lines however low the window: the input tab,
// whose pages scroll, gives up the height, down to its own least.
inline constexpr int kMinGridHeight = 96;
inline constexpr int kTabHeight = 330;
inline constexpr int kMinTabHeight = 150;

struct LayoutInput {
    int width = 0;   // W
    int height = 0;  // H
    bool minimized = false;
    int panel_top = 0;      // SSPanel3's top
    int work_area_top = 0;  // CalcArea(0)'s top
    int toolbar_height = 0;
};

struct WindowLayout {
    std::optional<int> window_height;  // set when the window is too low
    std::optional<int> window_width;   // set when the left panel is dropped
    int left_panel_height = 0;         // SSPanel3
    int inner_panel_height = 0;        // SSPanel4
    std::optional<int> grid_height;    // both CalcArea grids; none when no room
    int tab_height = kTabHeight;       // TabCnt
    int work_area_rise = 0;            // how far Label1, the views and the grids move up
    int tab_width = 0;                 // TabCnt
    int title_width = 0;               // SSPanel1 and Label1
    int page_width = 0;                // every ShowBox page
    int grid_width = 0;
    bool left_panel_visible = false;
    int left_panel_width = 0;
    int inner_panel_width = 0;
    int left = 0;        // SSPanel1, TabCnt, Label1
    int grid_left = 0;   // CalcArea
    int radio_left = 0;  // CalcAreaRadioPanel
    int toolbar_width = 0;
    std::vector<int> toolbar_lines;  // y of the four edge lines
};

// Nothing (no value) for a minimised window.
std::optional<WindowLayout> layout_window(const LayoutInput& in);

// Column widths stretched so that together they fill the grid less 22 pixels.
std::vector<int> stretch_columns(const std::vector<int>& widths, int grid_width);

}  // namespace desk
