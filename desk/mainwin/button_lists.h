#pragma once
// The toolbar and task button lists ("," + two digits per button, "00" a gap), the
// button-picture store's tool tips, and the placing of the buttons that the lists name.
#include <string>
#include <vector>

#include "runtime/basic_types.h"
#include "runtime/bounded_array.h"

namespace desk {

// The toolbar list is the carrier's g_strToolbarOrder; the task list starts as
// kStartTaskButtons. Both only shrink while the program runs.
inline constexpr const char* kStartTaskButtons = ",05,16,06,07,08,23,22";
extern std::string g_strTaskButtons;
// The copies laid out last: button k of the toolbar or the task panel is token k here.
extern std::string g_strToolbarShown;
extern std::string g_strTasksShown;

// Tool tips of button pictures 0 to 39: the action names and the task-panel labels.
extern rt::Array<std::string> g_aryButtonTips;

inline constexpr int kButtonPictureCount = 40;

// Removes the first occurrence of `token` (",23") from the toolbar list, then from the
// task list; an absent token changes nothing.
void remove_button(const std::string& token);

// Number of three-character tokens of a list, and the picture of token k (from 0): its
// number - 1, so -1 for a gap or an index past the list.
int token_count(const std::string& list);
int token_picture(const std::string& list, int k);

// Where LayoutToolbar puts a toolbar button (pixels inside the toolbar strip).
struct ToolbarButtonPlace {
    int index = 0;    // k: the control index, gaps counted
    int picture = 0;  // v
    int left = 0;
    int tab_index = 0;
};
// Where it puts a task button and its label (pixels inside the inner task panel).
struct TaskButtonPlace {
    int index = 0;
    int picture = 0;
    int left = 0;
    int top = 0;
    std::string label;
    int label_top = 0;
    int label_width = 0;
};
struct ToolbarLayout {
    std::vector<ToolbarButtonPlace> toolbar;
    std::vector<TaskButtonPlace> tasks;
};

inline constexpr int kToolbarHeight = 43;
inline constexpr int kToolbarButtonTop = 3;
inline constexpr int kToolbarButtonSize = 36;
inline constexpr int kNarrowPanel = 60;

// Lays out the two lists (setting g_strToolbarShown and g_strTasksShown): the left panel's
// width, its inner panel's width and a task button's width, all in pixels.
ToolbarLayout LayoutToolbar(int left_panel_width, int inner_panel_width, int task_button_width);

// The picture a toolbar button k stands for, -1 for a gap: what ActionBox_Click hands on.
int ActionBox_Click(int index);
// The picture a task button k stands for, -1 for none.
int SpecialTask_Click(int index);

// The menu entry that toolbar command `index` (a picture number, 0 to 31) runs; "" for
// none. Command 8 opens the agent list when the agent database is in use.
std::string toolbar_command(int index);

void reset_button_lists();

}  // namespace desk
