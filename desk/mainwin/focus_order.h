#pragma once
// The keyboard's way through the main window. Tab goes from the tabs to the fields of the tab
// shown in their screen order, the work area's views, its buttons and its grids, the toolbar,
// the task panel and the agent box, and round again; the arrows walk a grid's cells.
namespace desk {

class MainMenu;

// Lays the Tab order out again once the input tabs are built.
void order_focus_chain(MainMenu& window);

// The focus in the first field of input tab `tab` that takes it (on the Client tab the
// client's name); true when there is one.
bool focus_first_field(MainMenu& window, int tab);

// True when the focus is on a control of input tab `tab`.
bool focus_on_tab(MainMenu& window, int tab);

// Ctrl+Tab (`direction` 1) and Ctrl+Shift+Tab (-1), wherever the focus is: the next or the
// previous tab shown comes up, round at the ends, with the focus in its first field.
void step_tab(MainMenu& window, int direction);

}  // namespace desk
